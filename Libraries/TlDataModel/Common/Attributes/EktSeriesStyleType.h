// The values of the Primitive type "SeriesStyle";
// CktSeriesStyleAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSeriesStyleType : int32_t {
    kSeriesStyleTypeLine = 1,
    kSeriesStyleTypeArea = 2,
    kSeriesStyleTypeCurve = 3,
    kSeriesStyleTypeAreaCurve = 4,
    kSeriesStyleTypeScatter = 5,
    kSeriesStyleTypeBar = 6,
    kSeriesStyleTypeGantt = 7,
    kSeriesStyleTypeCube = 8,
    kSeriesStyleTypePie = 9,
    kSeriesStyleTypeDoughnut = 10,
    kSeriesStyleTypePyramid = 11
};
