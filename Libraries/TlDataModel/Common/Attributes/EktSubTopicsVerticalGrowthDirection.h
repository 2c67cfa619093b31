// The values of the Primitive type "SubTopicsVerticalGrowthDirection";
// CktSubTopicsVerticalGrowthDirectionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsVerticalGrowthDirection : int32_t {
    kSubTopicsVerticalGrowthDirectionAutomaticVertical = 1,
    kSubTopicsVerticalGrowthDirectionUp = 2,
    kSubTopicsVerticalGrowthDirectionDown = 3,
    kSubTopicsVerticalGrowthDirectionUpAndDown = 4
};
