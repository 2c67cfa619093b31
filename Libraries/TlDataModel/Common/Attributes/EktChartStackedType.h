// The values of the Primitive type "ChartStackedType";
// CktChartStackedTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktChartStackedType : int32_t {
    kChartStackedTypeSideBySide = 1,
    kChartStackedTypeStacked = 2,
    kChartStackedTypeStacked100Percent = 3
};
