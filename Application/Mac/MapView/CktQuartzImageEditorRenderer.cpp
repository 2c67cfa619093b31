/*
 * Turns anti-aliasing off on the Quartz context as the image editor's drawing begins.
 */
#include "CktQuartzImageEditorRenderer.h"

#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>

IMPLEMENT_RUNTIME_CLASS(CktQuartzImageEditorRenderer, CktMapViewImageEditorRenderer)

CktQuartzImageEditorRenderer::CktQuartzImageEditorRenderer(CktMapViewRendererHost* controller) : CktMapViewImageEditorRenderer(controller) {}

CktQuartzImageEditorRenderer::~CktQuartzImageEditorRenderer() = default;

void CktQuartzImageEditorRenderer::BeginDraw(CktGraphicsContext* context)
{
    CktMapViewImageEditorRenderer::BeginDraw(context);
    // The setting stays in the graphics state after this returns, which is how it reaches the
    // drawing that follows.
    if (CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context))
        CGContextSetShouldAntialias(quartz->GetCGContext(), false);
}
