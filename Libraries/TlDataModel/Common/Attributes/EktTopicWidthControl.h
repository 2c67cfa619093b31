// The values of the Primitive type "TopicWidthControl";
// CktTopicWidthControlAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTopicWidthControl : int32_t {
    kTopicWidthControlFixedWidth = 1,
    kTopicWidthControlAutoWidth = 2,
    kTopicWidthControlNoWrap = 3
};
