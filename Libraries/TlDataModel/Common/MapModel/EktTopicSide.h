// The side of its parent on which a topic lies.
#pragma once

#include <cstdint>

enum EktTopicSide : uint32_t {
    TopicSideLeft = 0,
    TopicSideRight = 1,
    TopicSideTop = 2,
    TopicSideBottom = 3
};
