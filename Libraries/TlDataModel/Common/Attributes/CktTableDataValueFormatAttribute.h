// An attribute of the Primitive type "TableDataValueFormat":
// an EktTableDataValueFormat written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTableDataValueFormat.h"

class CktTableDataValueFormatAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTableDataValueFormatAttribute, EktTableDataValueFormat)
};
