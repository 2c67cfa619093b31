// An attribute of the Primitive type "SubTopicShape":
// an EktSubTopicShape written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktSubTopicShape.h"

class CktSubTopicShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktSubTopicShapeAttribute, EktSubTopicShape)
};
