// The values of the Primitive type "ConnectionShape";
// CktConnectionShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktConnectionShape : int32_t {
    kConnectionShapeNoArrow = 1,
    kConnectionShapeArrow = 2,
    kConnectionShapeOpenArrow = 3,
    kConnectionShapeStealthArrow = 4,
    kConnectionShapeDiamondArrow = 5,
    kConnectionShapeOvalArrow = 6
};
