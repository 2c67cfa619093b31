// The values of the Primitive type "PageOrientation";
// CktPageOrientationAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPageOrientation : int32_t {
    kPageOrientationAutomatic = 1,
    kPageOrientationPortrait = 2,
    kPageOrientationLandscape = 3
};
