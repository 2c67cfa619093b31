// The callout-line renderer of the program: the line a callout's shape adornment draws.
#pragma once

#include "CktMapViewCalloutLineRenderer.h"

class CktQuartzCalloutLineRenderer : public CktMapViewCalloutLineRenderer {
public:
    explicit CktQuartzCalloutLineRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzCalloutLineRenderer() override;

    void DrawCalloutLine(CktGraphicsContext* context, const CktFloatPoint& tip, const CktFloatPoint& base) override;
};
