// An attribute of the Primitive type "TopicLayoutVerticalAlignment":
// an EktTopicLayoutVerticalAlignment written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTopicLayoutVerticalAlignment.h"

class CktTopicLayoutVerticalAlignmentAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTopicLayoutVerticalAlignmentAttribute,
                                 EktTopicLayoutVerticalAlignment)
};
