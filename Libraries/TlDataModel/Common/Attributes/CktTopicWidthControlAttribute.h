// An attribute of the Primitive type "TopicWidthControl":
// an EktTopicWidthControl written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTopicWidthControl.h"

class CktTopicWidthControlAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTopicWidthControlAttribute, EktTopicWidthControl)
};
