// The values of the Primitive type "SubTopicsShape";
// CktSubTopicsShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsShape : int32_t {
    kSubTopicsShapeVertical = 1,
    kSubTopicsShapeConvexEllipse = 2,
    kSubTopicsShapeConcaveEllipse = 3,
    kSubTopicsShapeConvexCorner = 4,
    kSubTopicsShapeConcaveCorner = 5,
    kSubTopicsShapeInclined = 6,
    kSubTopicsShapeDeclined = 7
};
