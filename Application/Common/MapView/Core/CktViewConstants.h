// The drawing constants that the layout and the rendering share, in millimetres of the map.
#pragma once

#include "CktFloatMargin.h"
#include "CktFloatSize.h"

namespace CktViewConstants {

inline const CktFloatMargin BusinessDataContainerMargins(0.5f, 2.0f, 0.5f, 0.5f);
inline const CktFloatMargin ShapeMargins1(0.3f, 0.0f, 0.0f, 0.0f);
inline const CktFloatMargin ShapeMargins2(0.3f, 0.0f, 0.0f, 0.0f);
inline const CktFloatMargin ShapeMargins3(0.9f, 0.5f, 0.5f, 0.5f);
// The margin every CktTopicShape starts with; the same on all four sides, so the margin rectangle
// is 1 wider and 1 higher than the inner one.
inline const CktFloatMargin ShapeMargins4(0.5f, 0.5f, 0.5f, 0.5f);
inline constexpr float ShapeMarginFactor = 0.1f;
// The hit sizes of connection points, collapse signs and image handles are twice the drawn sizes,
// here 3.0 against 1.5. Change them in pairs to keep that ratio.
inline constexpr CktFloatSize ConnectionPointHitBasePen{3.0f, 3.0f};
inline constexpr CktFloatSize ConnectionPointSize{1.5f, 1.5f};
inline constexpr CktFloatSize CollapseSignHitSizePen{6.0f, 6.0f};
inline constexpr CktFloatSize CollapseSignSize{3.0f, 3.0f};
inline constexpr CktFloatSize ImageHandleHitSizePen{4.8f, 4.8f};
inline constexpr CktFloatSize ImageHandleSize{2.4f, 2.4f};
// Large and normal are equal for this icon, unlike the indicator and icon sizes below, which
// differ (6.291 and 5.233).
inline constexpr CktFloatSize BusinessDataContainerIconSizeLarge{4.44f, 4.44f};
inline constexpr CktFloatSize BusinessDataContainerIconSize{4.44f, 4.44f};
inline constexpr CktFloatSize BusinessDataIndicatorSizeLarge{6.291f, 6.291f};
inline constexpr CktFloatSize BusinessDataIndicatorSize{5.233f, 5.233f};
inline constexpr CktFloatSize IndicatorIconSizeLarge{6.291f, 6.291f};
inline constexpr CktFloatSize IndicatorIconSize{5.233f, 5.233f};
inline constexpr CktFloatSize IconSizeLarge{6.291f, 6.291f};
inline constexpr CktFloatSize IconSize{5.233f, 5.233f};
inline constexpr CktFloatSize FurtherSize3x3{3.0f, 3.0f};
inline constexpr CktFloatSize FurtherSize1_5{1.5f, 1.5f};
inline constexpr CktFloatSize FurtherSize0_75{0.75f, 0.75f};
inline const CktFloatMargin HalfMargins(0.5f, 0.5f, 0.5f, 0.5f);
inline constexpr CktFloatSize HalfFactors{0.5f, 0.5f};
inline constexpr CktFloatSize IconInset{0.5f, 0.5f};
inline constexpr CktFloatSize IndicatorInset{0.5f, 0.5f};
// An inch has 72 points and 25.4 millimetres, so a 12 point font is about 4.23 mm high.
inline constexpr float PointsToMillimeters = 25.4f / 72.0f;
// The inverse of the factor above: 10 mm are about 28.35 points.
inline constexpr float MillimetersToPoints = 72.0f / 25.4f;

}  // namespace CktViewConstants
