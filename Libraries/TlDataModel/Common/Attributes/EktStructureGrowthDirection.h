// The values of the Primitive type "StructureGrowthDirection";
// CktStructureGrowthDirectionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktStructureGrowthDirection : int32_t {
    kStructureGrowthDirectionLeft = 1,
    kStructureGrowthDirectionRight = 2,
    kStructureGrowthDirectionLeftAndRight = 3,
    kStructureGrowthDirectionAutomatic = 4
};
