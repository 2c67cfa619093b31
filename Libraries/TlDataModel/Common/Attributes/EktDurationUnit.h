// The values of the Primitive type "DurationUnit";
// CktDurationUnitAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktDurationUnit : int32_t {
    kDurationUnitHour = 1,
    kDurationUnitDay = 2,
    kDurationUnitWeek = 3,
    kDurationUnitMonth = 4
};
