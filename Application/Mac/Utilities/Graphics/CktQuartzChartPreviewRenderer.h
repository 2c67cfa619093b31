/*
 * Declares the Quartz implementation of the chart preview's two shape-drawing steps, which the
 * base class's Create function returns.
 */
#pragma once

#include "CktChartPreviewRenderer.h"

// Fills and strokes the chart preview's shapes as Quartz paths.
class CktQuartzChartPreviewRenderer : public CktChartPreviewRenderer
{
public:
    CktQuartzChartPreviewRenderer() = default;
    ~CktQuartzChartPreviewRenderer() override;

protected:
    // Protected, so outside code reaches these through the base class.
    void FillPolygon(CktGraphicsContext* context, const CktRGBAColor& color,
                     const std::vector<CktFloatPoint>& points) override;
    void StrokePolyline(CktGraphicsContext* context, const CktRGBAColor& color, float width,
                        const std::vector<CktFloatPoint>& points) override;
};
