#pragma once

// Length units of the geometry types: map lengths are millimetres, drawing lengths are points.
inline constexpr float c_pointsPerMillimeter = 72.0f / 25.4f;  // 2.8346457
inline constexpr float c_millimetersPerPoint = 25.4f / 72.0f;  // 0.35277778
