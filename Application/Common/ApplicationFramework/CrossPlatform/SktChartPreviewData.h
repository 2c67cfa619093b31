// What a chart preview shows: the numbers of a table's chart cell range, grouped into series, and
// the chart settings the preview follows.
#pragma once

#include "EktChartStackedType.h"
#include "EktPointShapeType.h"
#include "EktSeriesStyleType.h"
#include "EktTickMarkType.h"

#include <cstddef>
#include <vector>

struct SktChartPreviewData {
    // values[series][category]; every series has one value per category.
    std::vector<std::vector<double>> values;
    EktSeriesStyleType style = kSeriesStyleTypeBar;
    EktChartStackedType stacking = kChartStackedTypeSideBySide;
    EktPointShapeType pointShape = kPointShapeTypeNone;
    // Value axis: grid lines and tick marks at each scale step, and fixed ends when present.
    bool valueGridLines = false;
    EktTickMarkType valueTickMarks = kTickMarkTypeNone;
    bool hasMinimum = false;
    bool hasMaximum = false;
    double minimum = 0.0;
    double maximum = 0.0;
    // The distance of the scale steps; 0 divides the scale into four.
    double scaleUnit = 0.0;
    // Category axis: a line between each two categories.
    bool categoryGridLines = false;

    size_t GetSeriesCount() const { return values.size(); }
    size_t GetCategoryCount() const { return values.empty() ? 0 : values.front().size(); }
};
