// The values of the Primitive type "LineDashStyle";
// CktLineDashStyleAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktLineDashStyle : int32_t {
    kLineDashStyleSolid = 1,
    kLineDashStyleRoundDot = 2,
    kLineDashStyleSquareDot = 3,
    kLineDashStyleDash = 4,
    kLineDashStyleDashDot = 5,
    kLineDashStyleLongDash = 6,
    kLineDashStyleLongDashDot = 7,
    kLineDashStyleLongDashDotDot = 8
};
