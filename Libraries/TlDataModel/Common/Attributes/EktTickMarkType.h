// The values of the Primitive type "TickMarkType";
// CktChartTickMarkTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTickMarkType : int32_t {
    kTickMarkTypeNone = 1,
    kTickMarkTypeOutside = 2,
    kTickMarkTypeInside = 3,
    kTickMarkTypeCross = 4
};
