// The fixed sizes of what the map view draws beside the style sheet: icons, indicators,
// collapse signs, connection points, handles and the tolerances with which they are hit. Two
// application options choose between the sets: large icons and pen mode.
#pragma once

#include "CktFloatSize.h"

class CktMapViewMetrics {
public:
    static CktFloatSize GetBusinessDataContainerIconSize();
    static CktFloatSize GetImageHandleSize();
    static CktFloatSize GetImageHandleHitSize();
    static float GetRelationshipHandleLength();
    static CktFloatSize GetCollapseSignSize();
    static CktFloatSize GetConnectionPointSize();
    static CktFloatSize GetConnectionPointHitSize();
    static float GetCollapseSignDistance();
    static float GetRelationshipHitTolerance();
    static CktFloatSize GetCollapseSignHitSize();
    static CktFloatSize GetIconSize();
    static CktFloatSize GetIndicatorIconSize();
    static CktFloatSize GetBusinessDataIndicatorSize();

    // The two switches, false without options.
    static bool IsPenMode();
    static bool IsLargeIcons();
};
