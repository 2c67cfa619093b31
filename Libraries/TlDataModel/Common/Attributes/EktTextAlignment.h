// The values of the Primitive type "TextAlignment";
// CktTextAlignmentAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTextAlignment : int32_t {
    kTextAlignmentLeft = 1,
    kTextAlignmentRight = 2,
    kTextAlignmentCenter = 3
};
