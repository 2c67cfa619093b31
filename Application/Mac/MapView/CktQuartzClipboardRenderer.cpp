/*
 * Draws a clipboard object at a given alpha by setting that alpha on the Quartz context around the
 * base class's drawing.
 */
#include "CktQuartzClipboardRenderer.h"

#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>

CktQuartzClipboardRenderer::CktQuartzClipboardRenderer(CktMapViewRendererHost* controller)
    : CktMapViewClipboardRenderer(controller)
{
}

CktQuartzClipboardRenderer::~CktQuartzClipboardRenderer() = default;

void CktQuartzClipboardRenderer::DrawObject(CktGraphicsContext* context, CktTopic* topic, float alpha, bool subtree)
{
    auto* quartz = dynamic_cast<CktQuartzGraphicsContext*>(context);
    if (quartz == nullptr)
        return;
    CGContextSetAlpha(quartz->GetCGContext(), alpha);
    CktMapViewClipboardRenderer::DrawObject(context, topic, alpha, subtree);
    // Alpha belongs to the context's graphics state, so without this line later drawing would stay
    // faded.
    CGContextSetAlpha(quartz->GetCGContext(), 1.0);
}
