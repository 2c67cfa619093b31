/*
 * Brackets the subclass's Draw with a saved graphics state, so its context changes do not reach
 * the caller.
 */
#include "CktMapViewChartRenderer.h"

#include "CktGraphicsContext.h"

CktMapViewChartRenderer::~CktMapViewChartRenderer() = default;

bool CktMapViewChartRenderer::DrawChart(CktGraphicsContext* context, const CktFloatRect& rect)
{
    context->SaveState();
    const bool drawn = Draw(context, rect);
    context->RestoreState();
    return drawn;
}
