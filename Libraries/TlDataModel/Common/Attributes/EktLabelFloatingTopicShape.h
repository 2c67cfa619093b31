// The values of the Primitive type "LabelFloatingTopicShape";
// CktLabelFloatingTopicShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktLabelFloatingTopicShape : int32_t {
    kLabelFloatingTopicShapeNone = 1,
    kLabelFloatingTopicShapeRectangle = 2,
    kLabelFloatingTopicShapeRoundedRectangle = 3,
    kLabelFloatingTopicShapeOval = 4,
    kLabelFloatingTopicShapeHighlight = 5,
    kLabelFloatingTopicShapeImage = 6,
    kLabelFloatingTopicShapeHexagon = 7,
    kLabelFloatingTopicShapeOctagon = 8,
    kLabelFloatingTopicShapeCircle = 9,
    kLabelFloatingTopicShapeLine = 10
};
