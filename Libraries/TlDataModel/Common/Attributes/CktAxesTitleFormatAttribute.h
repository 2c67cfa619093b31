// An attribute of the Primitive type "AxesTitleFormat":
// an EktAxesTitleFormatType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktAxesTitleFormatType.h"

class CktAxesTitleFormatAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktAxesTitleFormatAttribute, EktAxesTitleFormatType)
};
