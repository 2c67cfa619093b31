// The values of the Primitive type "TopicLayoutVerticalAlignment";
// CktTopicLayoutVerticalAlignmentAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTopicLayoutVerticalAlignment : int32_t {
    kTopicLayoutVerticalAlignmentTop = 1,
    kTopicLayoutVerticalAlignmentCenter = 2,
    kTopicLayoutVerticalAlignmentBottom = 3
};
