// An attribute of the Primitive type "IconType":
// an EktIconType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktIconType.h"

class CktIconTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktIconTypeAttribute, EktIconType)
};
