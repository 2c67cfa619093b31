// An attribute of the Primitive type "CustomPropertyDataValueFormat":
// an EktAttributeDataValueFormat written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktAttributeDataValueFormat.h"

class CktAttributeDataValueFormatAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktAttributeDataValueFormatAttribute, EktAttributeDataValueFormat)
};
