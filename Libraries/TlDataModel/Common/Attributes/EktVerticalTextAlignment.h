// The values of the Primitive type "VerticalTextAlignment";
// CktVerticalTextAlignmentAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktVerticalTextAlignment : int32_t {
    kVerticalTextAlignmentTop = 1,
    kVerticalTextAlignmentCenter = 2,
    kVerticalTextAlignmentBottom = 3
};
