/*
 * Turns a table's cells and its chart settings into a small PNG picture. ReadChart gathers both
 * into an SktChartPreviewData, a grid of values by series and category plus options, and the
 * drawing takes its data from there. CreatePreviewImage sets up an offscreen canvas and passes its
 * context to Draw, which sends pies one way and the other styles through value scale, grid, shapes
 * and axes, in that order. The scale and the shape drawing each derive the plotted values through
 * the same helpers, so a change to stacking there reaches both and the shapes keep fitting the
 * scale.
 */
#include "CktChartPreviewRenderer.h"

#include "CktCell.h"
#include "CktCellRange.h"
#include "CktCellValue.h"
#include "CktChartAxesOptionsProperty.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartSeriesShapesOptionsProperty.h"
#include "CktColumn.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktRGBAColor.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"

#include <ImageIO/CGImageSource.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace TlChartPreview {

// Series styles fold into these five ways of drawing. Draw branches on them, and they also decide
// whether stacking applies.
enum class Kind { Bars, Lines, Areas, Points, Pie };

// Curved styles share the kind of their straight counterparts, and a style without a case of its
// own is drawn as bars.
Kind KindOf(EktSeriesStyleType style)
{
    switch (style) {
    case kSeriesStyleTypeLine:
    case kSeriesStyleTypeCurve:
        return Kind::Lines;
    case kSeriesStyleTypeArea:
    case kSeriesStyleTypeAreaCurve:
        return Kind::Areas;
    case kSeriesStyleTypeScatter:
        return Kind::Points;
    case kSeriesStyleTypePie:
    case kSeriesStyleTypeDoughnut:
        return Kind::Pie;
    default:
        return Kind::Bars;
    }
}

// Scattered points and pies ignore the stacking setting, so a stacked type left over from another
// style does not change them.
bool IsStacked(const SktChartPreviewData& data)
{
    const Kind kind = KindOf(data.style);
    return data.stacking != kChartStackedTypeSideBySide && kind != Kind::Points && kind != Kind::Pie;
}

// The values as plotted: with 100 % stacking each value is its share of its category's total size.
std::vector<std::vector<double>> Plotted(const SktChartPreviewData& data)
{
    std::vector<std::vector<double>> values = data.values;
    // Without 100 % stacking the cell values pass through unchanged.
    if (data.stacking != kChartStackedTypeStacked100Percent || !IsStacked(data))
        return values;
    for (size_t category = 0; category < data.GetCategoryCount(); ++category) {
        double total = 0.0;
        // Sizes are summed without their signs, so negative values keep their sign and still take
        // a share: 1, -1 and 2 total 4 and become 25, -25 and 50. The scale, its fixed limits and
        // its unit then count in percent.
        for (const auto& series : values)
            total += std::fabs(series[category]);
        // A category of zeros has no total to divide by and stays at 0.
        for (auto& series : values)
            series[category] = total > 0.0 ? series[category] / total * 100.0 : 0.0;
    }
    return values;
}

// Maps a value to a height in the plot, with low at the bottom edge and high at the top. For a
// plot from y 10 to 110 and a scale of 0 to 50, the value 20 has a share of 0.4 and lands at 70.
// Values beyond the scale are pinned to the nearer edge. The scale must have high above low, which
// GetValueScale sees to, or the division fails.
float ValueY(const CktFloatRect& plot, double value, double low, double high)
{
    const double share = (std::clamp(value, low, high) - low) / (high - low);
    return static_cast<float>(plot.GetMaxY() - share * plot.height);
}

// The middle of the pixel a coordinate falls in: lines one pixel wide drawn there cover it whole.
float Crisp(float coordinate)
{
    return std::floor(coordinate) + 0.5f;
}

// The rectangle between two heights.
CktFloatRect Span(float x, float width, float y1, float y2)
{
    // Heights grow downward, so a bar below 0 arrives with its ends swapped; taking the smaller
    // one as the top keeps the height from going negative.
    return CktFloatRect(x, std::min(y1, y2), width, std::fabs(y2 - y1));
}

// Reads an absent property as the caller's fallback instead of whatever the member holds.
template <class TValue>
typename TValue::ValueType ValueOr(const TValue& value, typename TValue::ValueType fallback)
{
    return value.IsNull() ? fallback : value.GetValue();
}

// Any sum of cells stays finite.
constexpr double kLargestNumber = 1e15;

// A cell that is missing, holds another type or has no number counts as 0, so gaps in the table
// still give a full grid. Numbers that are not finite become 0 too, and the rest are clamped so
// that later sums cannot overflow.
double CellNumber(CktRow* row, const CString& columnUri)
{
    CktCell* cell = row->GetCell(columnUri);
    CktCellValue* value = cell != nullptr ? cell->FindCellValue() : nullptr;
    if (value == nullptr || value->m_type.IsNull() || value->m_type.GetValue() != kTableDataValueTypeNumber
        || value->m_number.IsNull())
        return 0.0;
    const double number = value->m_number.GetValue();
    return std::isfinite(number) ? std::clamp(number, -kLargestNumber, kLargestNumber) : 0.0;
}

constexpr uint32_t kSeriesColors[CktChartPreviewRenderer::kSeriesColorCount] = {
    0xFF2F6EBAu, 0xFFE0662Au, 0xFF3C9D4Eu, 0xFF8E44ADu, 0xFFF2C12Eu, 0xFF17A2B8u, 0xFFC0392Bu, 0xFF7F8C8Du};

}  // namespace TlChartPreview

CktChartPreviewRenderer::~CktChartPreviewRenderer() = default;

// Either argument may be null: without a chart the options keep their defaults, and without a
// table or a range the result carries options but no values.
SktChartPreviewData CktChartPreviewRenderer::ReadChart(CktTableBusinessDataProperty* table,
                                                       CktChartBusinessDataGroupProperty* chart)
{
    SktChartPreviewData data;
    bool byRows = false;
    if (chart != nullptr) {
        CktChartSeriesShapesOptionsProperty* series = chart->GetChartSeriesShapesOptionsProperty();
        data.style = TlChartPreview::ValueOr(series->m_seriesStyle, kSeriesStyleTypeBar);
        data.pointShape = TlChartPreview::ValueOr(series->m_pointShape, kPointShapeTypeNone);
        // Decides which way the table is read: by rows each row is a series and the columns are
        // categories, otherwise the reverse.
        byRows = TlChartPreview::ValueOr(series->m_groupBy, kGroupByTypeColumns) == kGroupByTypeRows;
        data.stacking = TlChartPreview::ValueOr(chart->GetGeneralChartOptionsProperty()->m_chartStackedType,
                                                kChartStackedTypeSideBySide);
        CktChartAxesOptionsProperty* values = chart->GetChartYAxesOptionsProperty();
        data.valueGridLines = TlChartPreview::ValueOr(values->m_showGridLines, false);
        data.valueTickMarks = TlChartPreview::ValueOr(values->m_tickMarkType, kTickMarkTypeNone);
        // A limit that is absent or not finite counts as not set, which leaves that end of the
        // scale to the data.
        data.hasMinimum = !values->m_minimumValue.IsNull() && std::isfinite(values->m_minimumValue.GetValue());
        data.minimum = data.hasMinimum ? values->m_minimumValue.GetValue() : 0.0;
        data.hasMaximum = !values->m_maximumValue.IsNull() && std::isfinite(values->m_maximumValue.GetValue());
        data.maximum = data.hasMaximum ? values->m_maximumValue.GetValue() : 0.0;
        const float unit = TlChartPreview::ValueOr(values->m_scaleUnit, 0.0f);
        // Zero stands for no usable unit; DrawGrid then picks its own step.
        data.scaleUnit = std::isfinite(unit) && unit > 0.0f ? unit : 0.0;
        data.categoryGridLines = TlChartPreview::ValueOr(chart->GetChartXAxesOptionsProperty()->m_showGridLines, false);
    }
    CktCellRange* range = table != nullptr ? table->GetChartCellRange() : nullptr;
    if (range == nullptr || !range->HasRange())
        return data;
    uint32_t top = 0, left = 0, bottom = 0, right = 0;
    range->GetRange(top, left, bottom, right);

    // The rows and columns of the range in index order; an index the table lacks is left out.
    std::vector<std::pair<uint32_t, CktRow*>> rows;
    // GetNextRow moves the position on, so it has to be called exactly once a turn, also for rows
    // that are skipped.
    for (POSITION at = table->GetRowHeadPosition(); at != nullptr;) {
        CktRow* row = table->GetNextRow(at);
        // The index is tested for presence before it is compared; both ends of the range are
        // inclusive.
        if (row != nullptr && !row->m_index.IsNull() && row->GetIndex() >= top && row->GetIndex() <= bottom)
            rows.emplace_back(row->GetIndex(), row);
    }
    std::vector<std::pair<uint32_t, CString>> columns;
    for (POSITION at = table->GetColumnHeadPosition(); at != nullptr;) {
        CktColumn* column = table->GetNextColumn(at);
        if (column != nullptr && !column->m_index.IsNull() && column->GetIndex() >= left && column->GetIndex() <= right)
            columns.emplace_back(column->GetIndex(), column->GetColumnUri());
    }
    const auto byIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
    // The table's lists need not be in index order. The stable sort keeps entries that share an
    // index in the order the table gave them.
    std::stable_sort(rows.begin(), rows.end(), byIndex);
    std::stable_sort(columns.begin(), columns.end(), byIndex);
    if (rows.empty() || columns.empty())
        return data;

    // A preview shows no more values than it has pixels across: longer runs of series or categories
    // are sampled evenly, except that a pie sums each run of categories into one slice.
    const bool pie = TlChartPreview::KindOf(data.style) == TlChartPreview::Kind::Pie;
    const size_t seriesTotal = byRows ? rows.size() : columns.size();
    const size_t categoryTotal = byRows ? columns.size() : rows.size();
    const size_t seriesCount = std::min<size_t>(seriesTotal, kPixelWidth);
    const size_t categoryCount = std::min<size_t>(categoryTotal, kPixelWidth);
    // Position in the full run of the kept entry, rounded down. With 1000 entries cut to 400,
    // entries 0, 1 and 2 come from 0, 2 and 5. When nothing is cut it returns the position itself,
    // and for kept equal to count it returns the total, which closes the last run of a pie.
    const auto first = [](size_t kept, size_t total, size_t count) { return kept * total / count; };
    // Takes series and category whichever way the table is read, so the loops below need not know
    // about byRows.
    const auto number = [&](size_t series, size_t category) {
        const size_t r = byRows ? series : category;
        const size_t c = byRows ? category : series;
        return TlChartPreview::CellNumber(rows[r].second, columns[c].second);
    };
    // Each series gets the same number of categories. Plotted, the scale and the drawing index by
    // category without checking, so the grid must stay rectangular.
    data.values.assign(seriesCount, std::vector<double>(categoryCount, 0.0));
    for (size_t s = 0; s < seriesCount; ++s) {
        const size_t series = first(s, seriesTotal, seriesCount);
        for (size_t c = 0; c < categoryCount; ++c) {
            const size_t category = first(c, categoryTotal, categoryCount);
            // Summing is needed just for the first series of a pie that was cut, because DrawPie
            // draws no other series.
            if (!pie || s != 0 || categoryCount == categoryTotal) {
                data.values[s][c] = number(series, category);
                continue;
            }
            // Adds up the categories from this kept one to the next, so small slices between them
            // are not lost. Negative cells count as 0, as they have no slice of their own;
            // otherwise they would shrink their neighbours' slice.
            double slice = 0.0;
            for (size_t each = category; each < first(c + 1, categoryTotal, categoryCount); ++each)
                slice += std::max(0.0, number(series, each));
            data.values[s][c] = std::min(slice, TlChartPreview::kLargestNumber);
        }
    }
    return data;
}

// Bounds of 200 by 100 at the origin give a plot of 160 by 60 at 30, 10. Bounds of 40 or less in a
// direction leave no plot, which DrawPie tests for.
CktFloatRect CktChartPreviewRenderer::GetPlotRect(const CktFloatRect& bounds)
{
    // Margins: 30 left and below, 10 above and right.
    return CktFloatRect(bounds.x + 30.0f, bounds.y + 10.0f, bounds.width - 40.0f, bounds.height - 40.0f);
}

// Colours repeat once the index reaches kSeriesColorCount. Pies pass a category here instead of a
// series.
CktRGBAColor CktChartPreviewRenderer::GetSeriesColor(size_t index)
{
    return CktRGBAColor(TlChartPreview::kSeriesColors[index % kSeriesColorCount]);
}

// Finds the ends of the value axis, starting both at 0 so that the base line belongs to the scale
// unless a fixed limit cuts it off. On return high is meant to lie above low, since ValueY divides
// by the difference.
void CktChartPreviewRenderer::GetValueScale(const SktChartPreviewData& data, double& low, double& high)
{
    low = 0.0;
    high = 0.0;
    const std::vector<std::vector<double>> values = TlChartPreview::Plotted(data);
    const bool stacked = TlChartPreview::IsStacked(data);
    for (size_t category = 0; category < data.GetCategoryCount(); ++category) {
        double positive = 0.0, negative = 0.0;
        for (const auto& series : values) {
            const double value = series[category];
            // Stacked values pile up separately above and below 0, while others count singly. For
            // 3, -2 and 4 in one category the stacked scale runs from -2 to 7, the side-by-side
            // one from -2 to 4.
            if (stacked) {
                (value > 0.0 ? positive : negative) += value;
            } else {
                positive = std::max(positive, value);
                negative = std::min(negative, value);
            }
        }
        high = std::max(high, positive);
        low = std::min(low, negative);
    }
    // Fixed limits replace the ends found, even when they cut off data; ValueY pins such values to
    // the edge.
    if (data.hasMinimum)
        low = data.minimum;
    if (data.hasMaximum)
        high = data.maximum;
    // Reached with no data, with zeros alone, or with limits that cross. A minimum of 50 over data
    // up to 20 gives 50 to 51, so the minimum wins over the other end.
    if (!(high > low))
        high = low + 1.0;
    // Ends too large for a step of 1 to show.
    if (!(high > low))
        high = low + std::fabs(low) * 0x1p-20;
}

// Returns null when the canvas, its image or the encoding cannot be made.
CktGraphicsImage* CktChartPreviewRenderer::CreatePreviewImage(const SktChartPreviewData& data)
{
    const CktFloatRect bounds(0.0f, 0.0f, static_cast<float>(kPixelWidth), static_cast<float>(kPixelHeight));
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(CktOffscreenBitmapCanvas::Create(
        kPixelWidth, kPixelHeight, 0, 0, kPixelWidth, kPixelHeight, bounds, CktGraphicsContext::kExport));
    if (!canvas)
        return nullptr;
    canvas->BeginDrawing();
    // DrawPie paints a doughnut's hole in this same white, so the two colours have to change
    // together.
    canvas->FillBackground(CktRGBAColor(1.0f, 1.0f, 1.0f, 1.0f));
    Draw(canvas->GetGraphicsContext(), bounds, data);
    canvas->EndDrawing();
    // Taken after EndDrawing, once the drawing is complete. This image is freed on return; the
    // caller receives the encoded copy.
    std::unique_ptr<CktGraphicsImage> drawn(canvas->CreateImage());
    return drawn ? drawn->CreateEncodedCopy(CString(kUTTypePNG)) : nullptr;
}

void CktChartPreviewRenderer::Draw(CktGraphicsContext* context, const CktFloatRect& bounds,
                                   const SktChartPreviewData& data)
{
    if (context == nullptr)
        return;
    const CktFloatRect plot = GetPlotRect(bounds);
    // Pies have no axes, so they leave before the scale and grid are worked out.
    if (TlChartPreview::KindOf(data.style) == TlChartPreview::Kind::Pie) {
        DrawPie(context, plot, data);
        return;
    }
    double low = 0.0, high = 0.0;
    // One scale serves the grid, the shapes and the axes; computing it apart for any of them could
    // shift them against each other.
    GetValueScale(data, low, high);
    DrawGrid(context, plot, data, low, high);
    if (TlChartPreview::KindOf(data.style) == TlChartPreview::Kind::Bars)
        DrawBars(context, plot, data, low, high);
    else
        DrawLinesAndAreas(context, plot, data, low, high);
    // The axes on top of what was drawn.
    const CktRGBAColor axis(0.25f, 0.25f, 0.25f, 1.0f);
    // ValueY pins 0 into the scale, so with a scale from 10 to 50 the category axis runs along the
    // bottom edge.
    const float base = TlChartPreview::Crisp(TlChartPreview::ValueY(plot, 0.0, low, high));
    const float left = TlChartPreview::Crisp(plot.x);
    context->DrawLine(axis, 1.0f, CktFloatPoint {left, plot.y}, CktFloatPoint {left, plot.GetMaxY()});
    context->DrawLine(axis, 1.0f, CktFloatPoint {plot.x, base}, CktFloatPoint {plot.GetMaxX(), base});
}

void CktChartPreviewRenderer::DrawGrid(CktGraphicsContext* context, const CktFloatRect& plot,
                                       const SktChartPreviewData& data, double low, double high)
{
    const CktRGBAColor grid(0.85f, 0.85f, 0.85f, 1.0f);
    const CktRGBAColor axis(0.25f, 0.25f, 0.25f, 1.0f);
    const size_t categories = data.GetCategoryCount();
    // Lines fall between neighbouring slots, so four categories give three lines and a single one
    // gives none.
    if (data.categoryGridLines && categories > 1) {
        const float slot = plot.width / static_cast<float>(categories);
        for (size_t category = 1; category < categories; ++category) {
            const float x = TlChartPreview::Crisp(plot.x + slot * static_cast<float>(category));
            context->DrawLine(grid, 1.0f, CktFloatPoint {x, plot.y}, CktFloatPoint {x, plot.GetMaxY()});
        }
    }
    if (!data.valueGridLines && data.valueTickMarks == kTickMarkTypeNone)
        return;
    // Steps from a multiple of the unit; a unit too small for the scale gives way to four steps.
    double step = data.scaleUnit;
    // A range of 50 with a unit of 0.1 would need 500 steps, so it falls back to steps of 12.5.
    // The test also catches a unit of 0 before it is divided by.
    if (!(step > 0.0) || (high - low) / step > 100.0)
        step = (high - low) / 4.0;
    // The first multiple of the step at or above low: a low of -5 with a step of 10 starts at 0,
    // not at -5.
    double value = std::ceil(low / step) * step;
    // Repeated adding drifts a little, and the small allowance keeps the line at high from being
    // missed. The count ends the loop even where adding the step no longer changes a very large
    // value.
    for (int count = 0; count <= 100 && value <= high + step * 1e-9; ++count, value += step) {
        const float y = TlChartPreview::Crisp(TlChartPreview::ValueY(plot, value, low, high));
        if (data.valueGridLines)
            context->DrawLine(grid, 1.0f, CktFloatPoint {plot.x, y}, CktFloatPoint {plot.GetMaxX(), y});
        // Outside marks reach left of the axis and inside marks right of it; the cross type does
        // both and is 8 long.
        const float outside = data.valueTickMarks == kTickMarkTypeOutside || data.valueTickMarks == kTickMarkTypeCross ? 4.0f : 0.0f;
        const float inside = data.valueTickMarks == kTickMarkTypeInside || data.valueTickMarks == kTickMarkTypeCross ? 4.0f : 0.0f;
        if (outside + inside > 0.0f)
            context->DrawLine(axis, 1.0f, CktFloatPoint {plot.x - outside, y}, CktFloatPoint {plot.x + inside, y});
    }
}

void CktChartPreviewRenderer::DrawBars(CktGraphicsContext* context, const CktFloatRect& plot,
                                       const SktChartPreviewData& data, double low, double high)
{
    const size_t categories = data.GetCategoryCount();
    const size_t seriesCount = data.GetSeriesCount();
    if (categories == 0 || seriesCount == 0)
        return;
    const std::vector<std::vector<double>> values = TlChartPreview::Plotted(data);
    const float slot = plot.width / static_cast<float>(categories);
    // Bars start from 0, or from the nearer edge of the plot when the scale leaves 0 out.
    const float base = TlChartPreview::ValueY(plot, 0.0, low, high);
    const bool stacked = TlChartPreview::IsStacked(data);
    for (size_t category = 0; category < categories; ++category) {
        const float left = plot.x + slot * static_cast<float>(category);
        // Running ends of the stack, begun afresh in each category and split by sign just as
        // GetValueScale splits them.
        double positive = 0.0, negative = 0.0;
        for (size_t series = 0; series < seriesCount; ++series) {
            const double value = values[series][category];
            if (stacked) {
                // A reference, so adding the value moves the end where the next bar of that sign
                // begins. For 3, -2 and 4 the bars span 0 to 3, 0 to -2 and 3 to 7.
                double& end = value > 0.0 ? positive : negative;
                const float from = TlChartPreview::ValueY(plot, end, low, high);
                end += value;
                const float to = TlChartPreview::ValueY(plot, end, low, high);
                context->FillRect(GetSeriesColor(series), TlChartPreview::Span(left + slot * 0.2f, slot * 0.6f, from, to));
            } else {
                // The series share the middle 80 % of the slot: in a slot of 100, four series are
                // 20 wide each and start at 10, 30, 50 and 70.
                const float width = slot * 0.8f / static_cast<float>(seriesCount);
                const float x = left + slot * 0.1f + width * static_cast<float>(series);
                const float to = TlChartPreview::ValueY(plot, value, low, high);
                context->FillRect(GetSeriesColor(series), TlChartPreview::Span(x, width, base, to));
            }
        }
    }
}

// Draws series in order, so later ones cover earlier ones. Points sit at the middle of each
// category's slot.
void CktChartPreviewRenderer::DrawLinesAndAreas(CktGraphicsContext* context, const CktFloatRect& plot,
                                                const SktChartPreviewData& data, double low, double high)
{
    const size_t categories = data.GetCategoryCount();
    if (categories == 0)
        return;
    const TlChartPreview::Kind kind = TlChartPreview::KindOf(data.style);
    const std::vector<std::vector<double>> values = TlChartPreview::Plotted(data);
    const bool stacked = TlChartPreview::IsStacked(data);
    const float slot = plot.width / static_cast<float>(categories);
    // The top of the previous series at each category when stacked; it stays at 0 otherwise.
    std::vector<double> below(categories, 0.0);
    for (size_t series = 0; series < data.GetSeriesCount(); ++series) {
        const CktRGBAColor color = GetSeriesColor(series);
        std::vector<double> tops = values[series];
        // Unlike stacked bars, values of both signs go on one running sum: 3, -2 and 4 give tops
        // of 3, 1 and 5. Such sums cannot leave the scale's own range of -2 to 7, though fixed
        // limits may still cut them.
        if (stacked) {
            for (size_t category = 0; category < categories; ++category)
                tops[category] += below[category];
        }
        std::vector<CktFloatPoint> points;
        for (size_t category = 0; category < categories; ++category)
            points.push_back(CktFloatPoint {plot.x + slot * (static_cast<float>(category) + 0.5f),
                                            TlChartPreview::ValueY(plot, tops[category], low, high)});
        if (kind == TlChartPreview::Kind::Areas) {
            // Down to the series below (stacked) or to 0; one category makes a block of its slot.
            std::vector<CktFloatPoint> outline = points;
            std::vector<double> bottoms = stacked ? below : std::vector<double>(categories, 0.0);
            // A single point encloses no area, so the top edge is widened to 60 % of the slot. The
            // second bottom matches the second outline point; without it the loop below would read
            // past the end.
            if (categories == 1) {
                outline = {CktFloatPoint {points[0].x - slot * 0.3f, points[0].y},
                           CktFloatPoint {points[0].x + slot * 0.3f, points[0].y}};
                bottoms.push_back(bottoms[0]);
            }
            // Walks back from right to left so that the outline runs along the top and returns
            // underneath without crossing itself. The starting index is taken before points are
            // added, so the new ones are not visited.
            for (size_t index = outline.size(); index-- > 0;)
                outline.push_back(CktFloatPoint {outline[index].x,
                                                 TlChartPreview::ValueY(plot, bottoms[index], low, high)});
            FillPolygon(context, color, outline);
        } else if (kind == TlChartPreview::Kind::Lines && categories > 1) {
            StrokePolyline(context, color, 2.0f, points);
        }
        // A line with one category has nothing to connect, so it gets a marker whatever its point
        // shape. Markers are squares for every shape; the setting just turns them on.
        const bool markers = kind == TlChartPreview::Kind::Points
                             || (kind == TlChartPreview::Kind::Lines && (categories == 1 || data.pointShape != kPointShapeTypeNone));
        if (markers) {
            for (const CktFloatPoint& point : points)
                context->FillRect(color, CktFloatRect(point.x - 3.5f, point.y - 3.5f, 7.0f, 7.0f));
        }
        // Must follow the drawing, because the area above still needs the previous tops as its
        // lower edge.
        if (stacked)
            below = tops;
    }
}

void CktChartPreviewRenderer::DrawPie(CktGraphicsContext* context, const CktFloatRect& plot,
                                      const SktChartPreviewData& data)
{
    const CktFloatPoint center {plot.GetMidX(), plot.GetMidY()};
    // Half the shorter side, less a small gap. A plot 4 high or lower leaves no radius, and
    // nothing is drawn.
    const float radius = std::min(plot.width, plot.height) * 0.5f - 2.0f;
    if (!(radius > 0.0f))
        return;
    constexpr double kPi = 3.14159265358979323846;
    // Appends points from one angle to the other, both ends included. A slice of 3 degrees takes
    // two segments, and the minimum of one avoids dividing by zero for a very thin slice. Taking
    // off a quarter turn moves the start from the right to the top.
    const auto arc = [&](float r, double from, double to, std::vector<CktFloatPoint>& points) {
        // Segments of at most two degrees, clockwise from the top.
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / (kPi / 90.0))));
        for (int step = 0; step <= steps; ++step) {
            const double angle = from + (to - from) * step / steps - kPi / 2.0;
            points.push_back(CktFloatPoint {center.x + r * static_cast<float>(std::cos(angle)),
                                            center.y + r * static_cast<float>(std::sin(angle))});
        }
    };
    // The first series; slices of its values above 0, in category order.
    double total = 0.0;
    const std::vector<double> none;
    const std::vector<double>& values = data.values.empty() ? none : data.values.front();
    for (double value : values)
        total += value > 0.0 ? value : 0.0;
    // Nothing to divide up, so an empty circle marks the chart. Its last point falls on its first,
    // which closes the line.
    if (!(total > 0.0)) {
        std::vector<CktFloatPoint> circle;
        arc(radius, 0.0, 2.0 * kPi, circle);
        StrokePolyline(context, CktRGBAColor(0.25f, 0.25f, 0.25f, 1.0f), 1.0f, circle);
        return;
    }
    // Each slice starts where the last one ended. Values 1, 0 and 3 give a quarter and three
    // quarters of the circle.
    double start = 0.0;
    for (size_t category = 0; category < values.size(); ++category) {
        // A skipped category still uses up its colour, so in that example the second slice takes
        // the third colour.
        if (!(values[category] > 0.0))
            continue;
        const double end = start + values[category] / total * 2.0 * kPi;
        // Starting at the centre makes the filled shape a wedge; the arc alone would fill just the
        // segment beyond its chord.
        std::vector<CktFloatPoint> wedge {center};
        arc(radius, start, end, wedge);
        FillPolygon(context, GetSeriesColor(category), wedge);
        start = end;
    }
    // Painted last, over the inner half of the finished slices, which turns the pie into a ring.
    if (data.style == kSeriesStyleTypeDoughnut) {
        std::vector<CktFloatPoint> hole;
        arc(radius * 0.5f, 0.0, 2.0 * kPi, hole);
        FillPolygon(context, CktRGBAColor(1.0f, 1.0f, 1.0f, 1.0f), hole);
    }
}
