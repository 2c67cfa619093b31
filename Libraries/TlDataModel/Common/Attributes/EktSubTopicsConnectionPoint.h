// The values of the Primitive type "SubTopicsConnectionPoint";
// CktSubTopicsConnectionPointAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsConnectionPoint : int32_t {
    kSubTopicsConnectionPointCenter = 1,
    kSubTopicsConnectionPointOutside = 2,
    kSubTopicsConnectionPointSpread = 3,
    kSubTopicsConnectionPointInside = 4
};
