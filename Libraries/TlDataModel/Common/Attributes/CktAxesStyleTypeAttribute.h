// An attribute of the Primitive type "AxesStyleType":
// an EktAxesStyleType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktAxesStyleType.h"

class CktAxesStyleTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktAxesStyleTypeAttribute, EktAxesStyleType)
};
