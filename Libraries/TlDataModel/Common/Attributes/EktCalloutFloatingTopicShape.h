// The values of the Primitive type "CalloutFloatingTopicShape";
// CktCalloutFloatingTopicShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktCalloutFloatingTopicShape : int32_t {
    kCalloutFloatingTopicShapeNone = 1,
    kCalloutFloatingTopicShapeCalloutLine = 2,
    kCalloutFloatingTopicShapeRectangleBalloon = 3,
    kCalloutFloatingTopicShapeRoundedRectangleBalloon = 4,
    kCalloutFloatingTopicShapeOvalBalloon = 5,
    kCalloutFloatingTopicShapeThoughtBubble = 6,
    kCalloutFloatingTopicShapeHighlight = 7,
    kCalloutFloatingTopicShapeImage = 8,
    kCalloutFloatingTopicShapeRectangle = 9,
    kCalloutFloatingTopicShapeHexagon = 10,
    kCalloutFloatingTopicShapeOctagon = 11
};
