// The outline of a topic whatever its kind: geometry and drawing read this one value.
#pragma once

#include <cstdint>

enum EktTopicShapeType : int32_t {
    kTopicShapeTypeNoType = 0,
    kTopicShapeTypeNone = 1,
    kTopicShapeTypeLine = 2,
    kTopicShapeTypeRectangle = 3,
    kTopicShapeTypeRoundedRectangle = 4,
    kTopicShapeTypeHexagon = 5,
    kTopicShapeTypeOctagon = 6,
    kTopicShapeTypeCircle = 7,
    kTopicShapeTypeOval = 8,
    kTopicShapeTypeHighlight = 9,
    kTopicShapeTypeThoughtBubble = 10,
    kTopicShapeTypeImage = 11
};
