// The values of the Primitive type "SubTopicsAlignment";
// CktSubTopicsAlignmentAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsAlignment : int32_t {
    kSubTopicsAlignmentTop = 1,
    kSubTopicsAlignmentBottom = 2,
    kSubTopicsAlignmentCenter = 3
};
