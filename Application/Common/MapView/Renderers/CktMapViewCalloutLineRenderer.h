// Draws the line of a callout: from the point the callout points at (its tip) to the point on
// the callout where the line starts (its base), a hairline never thinner than a device pixel.
#pragma once

#include "CktFloatPoint.h"

class CktGraphicsContext;
class CktMapViewRendererHost;

class CktMapViewCalloutLineRenderer {
public:
    explicit CktMapViewCalloutLineRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}
    CktMapViewCalloutLineRenderer(const CktMapViewCalloutLineRenderer&) = delete;
    CktMapViewCalloutLineRenderer& operator=(const CktMapViewCalloutLineRenderer&) = delete;
    virtual ~CktMapViewCalloutLineRenderer();

    virtual void DrawCalloutLine(CktGraphicsContext* context, const CktFloatPoint& tip, const CktFloatPoint& base) = 0;
    CktMapViewRendererHost* GetController() const { return m_pController; }

private:
    CktMapViewRendererHost* m_pController;
};
