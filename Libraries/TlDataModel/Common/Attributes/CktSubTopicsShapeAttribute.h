// An attribute of the Primitive type "SubTopicsShape":
// an EktSubTopicsShape written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicsShape.h"

class CktSubTopicsShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicsShapeAttribute, EktSubTopicsShape)
};
