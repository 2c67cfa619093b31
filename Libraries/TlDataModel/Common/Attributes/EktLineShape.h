// The values of the Primitive type "LineShape";
// CktLineShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktLineShape : int32_t {
    kLineShapeBezier = 1,
    kLineShapeStraight = 2,
    kLineShapeAngled = 3,
    kLineShapeCurved = 4
};
