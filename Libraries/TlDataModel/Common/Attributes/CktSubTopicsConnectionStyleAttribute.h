// An attribute of the Primitive type "SubTopicsConnectionStyle":
// an EktSubTopicsConnectionStyle written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsConnectionStyle.h"

class CktSubTopicsConnectionStyleAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsConnectionStyleAttribute, EktSubTopicsConnectionStyle)
};
