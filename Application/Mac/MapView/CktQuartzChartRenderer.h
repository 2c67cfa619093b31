// Draws a table's stored chart picture into its container.
#pragma once

#include "CktMapViewChartRenderer.h"

class CktQuartzChartRenderer : public CktMapViewChartRenderer {
public:
    using CktMapViewChartRenderer::CktMapViewChartRenderer;

    static CktQuartzChartRenderer* CreateRenderer(CktMapViewRendererHost* controller, CktTopic* topic);
    bool Draw(CktGraphicsContext* context, const CktFloatRect& rect) override;
};
