// An attribute of the Primitive type "TopicTextAndImagePosition":
// an EktTopicTextAndImagePosition written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktTopicTextAndImagePosition.h"

class CktTopicTextAndImagePositionAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktTopicTextAndImagePositionAttribute,
                                 EktTopicTextAndImagePosition)
};
