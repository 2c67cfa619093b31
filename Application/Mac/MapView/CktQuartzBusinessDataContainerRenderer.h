// Paints the business-data indicator frame and the custom-data placeholder with Quartz, and
// draws attribute boxes, tables and chart pictures through their Quartz renderers.
#pragma once

#include "CktMapViewBusinessDataContainerRenderer.h"

class CktQuartzBusinessDataContainerRenderer : public CktMapViewBusinessDataContainerRenderer {
public:
    explicit CktQuartzBusinessDataContainerRenderer(CktMapViewRendererHost* owner);
    ~CktQuartzBusinessDataContainerRenderer() override;

    void DrawAttributeBox(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) override;
    void DrawTable(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) override;
    void DrawIndicatorFrame(CktGraphicsContext* context, const CktFloatRect& frame, const CktFloatRect& imageRect,
                            CktGraphicsImage* image) override;
    void DrawCustomDataPlaceholder(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) override;
};
