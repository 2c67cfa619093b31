// An attribute of the Primitive type "TableDataValueType":
// an EktTableDataValueType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTableDataValueType.h"

class CktTableDataValueTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTableDataValueTypeAttribute, EktTableDataValueType)
};
