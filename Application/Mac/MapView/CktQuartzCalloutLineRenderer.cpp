/*
 * Draws a callout's line by handing its two points to a temporary adornment, which is gone when
 * the call ends, so nothing is kept between draws.
 */
#include "CktQuartzCalloutLineRenderer.h"

#include "CalloutLineAdornment.h"

CktQuartzCalloutLineRenderer::CktQuartzCalloutLineRenderer(CktMapViewRendererHost* controller)
    : CktMapViewCalloutLineRenderer(controller)
{
}

CktQuartzCalloutLineRenderer::~CktQuartzCalloutLineRenderer() = default;

void CktQuartzCalloutLineRenderer::DrawCalloutLine(CktGraphicsContext* context, const CktFloatPoint& tip,
                                                   const CktFloatPoint& base)
{
    CalloutLineAdornment(tip, base).Draw(context);
}
