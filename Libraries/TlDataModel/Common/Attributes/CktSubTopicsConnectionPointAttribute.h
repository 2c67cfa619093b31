// An attribute of the Primitive type "SubTopicsConnectionPoint":
// an EktSubTopicsConnectionPoint written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsConnectionPoint.h"

class CktSubTopicsConnectionPointAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsConnectionPointAttribute, EktSubTopicsConnectionPoint)
};
