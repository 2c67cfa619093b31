// The values of the Primitive type "SubTopicShape";
// CktSubTopicShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicShape : int32_t {
    kSubTopicShapeNone = 1,
    kSubTopicShapeLine = 2,
    kSubTopicShapeRectangle = 3,
    kSubTopicShapeRoundedRectangle = 4,
    kSubTopicShapeHexagon = 5,
    kSubTopicShapeOctagon = 6,
    kSubTopicShapeCircle = 7,
    kSubTopicShapeOval = 8,
    kSubTopicShapeImage = 9
};
