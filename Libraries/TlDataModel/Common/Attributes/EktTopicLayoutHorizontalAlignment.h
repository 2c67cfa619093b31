// The values of the Primitive type "TopicLayoutHorizontalAlignment";
// CktTopicLayoutHorizontalAlignmentAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTopicLayoutHorizontalAlignment : int32_t {
    kTopicLayoutHorizontalAlignmentLeft = 1,
    kTopicLayoutHorizontalAlignmentCenter = 2,
    kTopicLayoutHorizontalAlignmentRight = 3
};
