// The record of one connection line from a parent to a sub-topic: the inputs the caller fills
// (points, widths, colours, parent gap) and the shape parameters the structure manager computes.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktRGBAColor.h"

#include <cstdint>

struct SktStructureGeometry {
    // Degrees by which the start of the band is turned.
    float m_turnAngle = 0.0f;
    // Share of the way from start to end at which a curve's first control point lies.
    float m_bend = 0.0f;
    // Length taken off the first leg before an elbow's corner.
    float m_cornerSize = 0.0f;
    // Length of the last leg, ending at the child.
    float m_runLength = 0.0f;
    // Free distance between parent and child along the growth axis.
    float m_parentGap = 10000.0f;
    CktRGBAColor m_lineColor;
    CktRGBAColor m_fillColor;
    CktFloatRect m_topicRect;
    // 1 rounded, 2 sheared, 0 square.
    int32_t m_cornerStyle = 0;
    CktFloatPoint m_startPoint;
    CktFloatPoint m_endPoint;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    uint8_t m_fillOnly = 0;
    uint8_t m_curved = 0;
    uint8_t m_curveAntialiasing = 0;
};
