// The values of the Primitive type "BoundaryShape";
// CktBoundaryShapeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktBoundaryShape : int32_t {
    kBoundaryShapeLines = 1,
    kBoundaryShapeZigzag = 2,
    kBoundaryShapeScallops = 3,
    kBoundaryShapeWaves = 4,
    kBoundaryShapeCurvedLine = 5,
    kBoundaryShapeRectangle = 6,
    kBoundaryShapeCurvedRectangle = 7,
    kBoundaryShapeSummaryElbow = 8,
    kBoundaryShapeSummaryShearedElbow = 9,
    kBoundaryShapeSummaryArc = 10,
    kBoundaryShapeSummaryCurve = 11
};
