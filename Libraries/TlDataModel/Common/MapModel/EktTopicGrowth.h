// Where a topic's sub-topics are placed: the horizontal growths 0 to 2, the vertical ones 3
// to 5.
#pragma once

#include <cstdint>

enum EktTopicGrowth : uint32_t {
    TopicGrowthLeft = 0,
    TopicGrowthRight = 1,
    TopicGrowthLeftAndRight = 2,
    TopicGrowthUp = 3,
    TopicGrowthDown = 4,
    TopicGrowthUpAndDown = 5
};
