// The values of the Primitive type "SubTopicsGrowthDirection";
// CktSubTopicsGrowthDirectionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsGrowthDirection : int32_t {
    kSubTopicsGrowthDirectionAutomaticHorizontal = 1,
    kSubTopicsGrowthDirectionLeft = 2,
    kSubTopicsGrowthDirectionRight = 3,
    kSubTopicsGrowthDirectionLeftAndRight = 4
};
