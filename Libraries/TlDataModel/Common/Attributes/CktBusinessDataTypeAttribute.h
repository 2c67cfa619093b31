// An attribute of the Primitive type "BusinessDataType":
// an EktBusinessDataType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktBusinessDataType.h"

class CktBusinessDataTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktBusinessDataTypeAttribute, EktBusinessDataType)
};
