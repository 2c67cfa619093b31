// An attribute of the Primitive type "CustomPropertyDataValueType":
// an EktAttributeDataValueType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktAttributeDataValueType.h"

class CktAttributeDataValueTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktAttributeDataValueTypeAttribute, EktAttributeDataValueType)
};
