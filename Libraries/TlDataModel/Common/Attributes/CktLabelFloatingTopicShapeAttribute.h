// An attribute of the Primitive type "LabelFloatingTopicShape":
// an EktLabelFloatingTopicShape written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktLabelFloatingTopicShape.h"

class CktLabelFloatingTopicShapeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktLabelFloatingTopicShapeAttribute, EktLabelFloatingTopicShape)
};
