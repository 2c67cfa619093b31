// The values of the Primitive type "PointShape";
// CktPointShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPointShapeType : int32_t {
    kPointShapeTypeNone = 1,
    kPointShapeTypeStacked = 2,
    kPointShapeTypeCircleOne = 3,
    kPointShapeTypeTriangle = 4,
    kPointShapeTypeDiamond = 5,
    kPointShapeTypeHorizontalLine = 6,
    kPointShapeTypeVerticalLine = 7,
    kPointShapeTypeCross = 8,
    kPointShapeTypeTriangleDown = 9,
    kPointShapeTypeCascade = 10,
    kPointShapeTypeThreeShapes = 11,
    kPointShapeTypeCircleTwo = 12
};
