// The values of the Primitive type "SubTopicsGrowth";
// CktSubTopicsGrowthAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsGrowth : int32_t {
    kSubTopicsGrowthHorizontal = 1,
    kSubTopicsGrowthVertical = 2
};
