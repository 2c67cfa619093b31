/*
 * Paints drag-and-drop feedback rectangles as Quartz paths. Both feedback calls end in DrawRect
 * and differ only in whether the outline is stroked. The target is the inherited m_pContext rather
 * than a parameter, so it must be set before either call.
 */
#include "CktQuartzMapViewDndRenderer.h"

#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGPath.h>

IMPLEMENT_RUNTIME_CLASS(CktQuartzMapViewDndRenderer, CktMapViewDndRenderer)

namespace CktQuartzMapViewDndRendererDetail {
constexpr float kOutlineWidth = 0.1f;
}

CktQuartzMapViewDndRenderer::CktQuartzMapViewDndRenderer(CktMapViewRendererHost* controller) : CktMapViewDndRenderer(controller) {}

CktQuartzMapViewDndRenderer::~CktQuartzMapViewDndRenderer() = default;

void CktQuartzMapViewDndRenderer::DrawFeedbackRect(const CktFloatRect& rect, const CktRGBAColor& fill, const CktRGBAColor& outline)
{
    DrawRect(rect, true, fill, outline);
}

void CktQuartzMapViewDndRenderer::FillFeedbackRect(const CktFloatRect& rect, const CktRGBAColor& fill)
{
    // The default colour only fills the parameter slot, as no outline is stroked here.
    DrawRect(rect, false, fill, CktRGBAColor());
}

void CktQuartzMapViewDndRenderer::DrawRect(const CktFloatRect& rect, bool withOutline, const CktRGBAColor& fill,
                                           const CktRGBAColor& outline)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(m_pContext);
    if (quartz == nullptr)
        return;
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, nullptr, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    quartz->DrawPath(path, fill, outline, CktQuartzMapViewDndRendererDetail::kOutlineWidth, 1, withOutline, true);
    // CGPathCreateMutable hands its caller ownership, so the path has to be released once it is
    // drawn.
    CGPathRelease(path);
}
