// The values of the Primitive type "SubTopicsConnectionStyle";
// CktSubTopicsConnectionStyleAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsConnectionStyle : int32_t {
    kSubTopicsConnectionStyleNone = 1,
    kSubTopicsConnectionStyleStraight = 2,
    kSubTopicsConnectionStyleArc = 3,
    kSubTopicsConnectionStyleCurve = 4,
    kSubTopicsConnectionStyleElbow = 5,
    kSubTopicsConnectionStyleRoundedElbow = 6,
    kSubTopicsConnectionStyleShearedElbow = 7,
    kSubTopicsConnectionStyleAngle = 8
};
