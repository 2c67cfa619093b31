// Draws the chart of a topic's table as a small fixed-size picture: white, with the numbers of the
// chart cell range as bars, lines, areas, points or a pie in colours from a fixed table. The
// platform fills polygons and strokes polylines; the rest is drawn here through the graphics
// context.
#pragma once

#include "SktChartPreviewData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CktChartBusinessDataGroupProperty;
class CktGraphicsContext;
class CktGraphicsImage;
class CktRGBAColor;
class CktTableBusinessDataProperty;
struct CktFloatPoint;
class CktFloatRect;

class CktChartPreviewRenderer {
public:
    static constexpr int32_t kPixelWidth = 320;
    static constexpr int32_t kPixelHeight = 240;
    static constexpr uint32_t kSeriesColorCount = 8;

    // The renderer of the platform, the caller's.
    static CktChartPreviewRenderer* Create();

    CktChartPreviewRenderer() = default;
    CktChartPreviewRenderer(const CktChartPreviewRenderer&) = delete;
    CktChartPreviewRenderer& operator=(const CktChartPreviewRenderer&) = delete;
    virtual ~CktChartPreviewRenderer();

    // The numbers of the table's chart cell range and the chart's settings. A cell counts with its
    // number when its value is of the number type and holds a finite number (beyond ±1e15 it counts
    // as that end); any other cell, present or not, counts as 0. Rows and columns inside the range that the table lacks are left
    // out. Series are the range's columns unless the chart groups by rows. At most kPixelWidth
    // series and categories are kept: evenly spaced ones, and for a pie each slice sums the values
    // above 0 of its run of categories.
    static SktChartPreviewData ReadChart(CktTableBusinessDataProperty* table, CktChartBusinessDataGroupProperty* chart);

    // The chart drawn on white and encoded as PNG, kPixelWidth × kPixelHeight; the caller's, or
    // none when it cannot be made.
    CktGraphicsImage* CreatePreviewImage(const SktChartPreviewData& data);
    // Draws the chart into the rectangle (device pixels of a canvas mapped one to one).
    void Draw(CktGraphicsContext* context, const CktFloatRect& bounds, const SktChartPreviewData& data);

    // The area the values are plotted in, inside the bounds.
    static CktFloatRect GetPlotRect(const CktFloatRect& bounds);
    // The colour of a series (a pie: of a category); the table repeats.
    static CktRGBAColor GetSeriesColor(size_t index);
    // The ends of the value axis: 0 is always inside unless the settings fix the ends elsewhere.
    static void GetValueScale(const SktChartPreviewData& data, double& low, double& high);

protected:
    virtual void FillPolygon(CktGraphicsContext* context, const CktRGBAColor& color,
                             const std::vector<CktFloatPoint>& points) = 0;
    virtual void StrokePolyline(CktGraphicsContext* context, const CktRGBAColor& color, float width,
                                const std::vector<CktFloatPoint>& points) = 0;

private:
    void DrawGrid(CktGraphicsContext* context, const CktFloatRect& plot, const SktChartPreviewData& data, double low,
                  double high);
    void DrawBars(CktGraphicsContext* context, const CktFloatRect& plot, const SktChartPreviewData& data, double low,
                  double high);
    void DrawLinesAndAreas(CktGraphicsContext* context, const CktFloatRect& plot, const SktChartPreviewData& data,
                           double low, double high);
    void DrawPie(CktGraphicsContext* context, const CktFloatRect& plot, const SktChartPreviewData& data);
};
