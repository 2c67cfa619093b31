// An attribute of the Primitive type "TopicLayoutHorizontalAlignment":
// an EktTopicLayoutHorizontalAlignment written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTopicLayoutHorizontalAlignment.h"

class CktTopicLayoutHorizontalAlignmentAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTopicLayoutHorizontalAlignmentAttribute,
                                 EktTopicLayoutHorizontalAlignment)
};
