/*
 * Paints the current band rectangle straight onto a context, the fill first and the outline over
 * it. The band is looked up through the controller's managers on each call, so nothing is
 * remembered between draws.
 */
#include "CktMapViewRubberBandRenderer.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktGraphicsContext.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRubberBandManager.h"
#include "CktRGBAColor.h"

#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewRubberBandRenderer, CObject)

CktMapViewRubberBandRenderer::CktMapViewRubberBandRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewRubberBandRenderer::~CktMapViewRubberBandRenderer() = default;

void CktMapViewRubberBandRenderer::Draw(CktGraphicsContext* context)
{
    CktMapViewInteractionManagers* managers = m_pController != nullptr ? m_pController->GetInteractionManagers() : nullptr;
    CktMapViewRubberBandManager* band = managers != nullptr ? managers->GetRubberBandManager() : nullptr;
    // A missing controller, manager set, band manager or context ends the draw quietly.
    if (context == nullptr || band == nullptr)
        return;
    const float w = std::fabs(context->GetDevicePixelLength());
    CktFloatRect rect = band->GetBandRect();
    // Shrinking by half the line width keeps the centred stroke inside the band: with w = 1, a
    // left edge at 10 moves to 10.5 and the stroke covers 10 to 11.
    rect.Inflate(-w / 2, -w / 2);
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // With no options object the band is filled, as if the flag were set.
    if (options == nullptr || options->GetFlag(kOptionFlagFillRubberBandRectangle))
        context->FillRect(CktRGBAColor(0.5f, 0.5f, 0.5f, 0.4f), rect);
    context->StrokeRect(CktRGBAColor(1.0f, 1.0f, 1.0f, 1.0f), w, rect);
}
