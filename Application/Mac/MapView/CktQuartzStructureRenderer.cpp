#include "CktQuartzStructureRenderer.h"

#include "CktColorConstants.h"
#include "CktMapViewMetrics.h"
#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktQuartzStructureRenderer, CObject)

namespace CktQuartzStructureRendererDetail {

// Half the length of the bars of a collapse sign.
constexpr float c_signBarHalf = 0.7f;
// The thinnest outline of a sign or pin.
constexpr float c_minimumOutline = 0.1f;

CGRect CentredRect(const CktFloatPoint& centre, const CktFloatSize& size)
{
    return CGRectMake(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height);
}

} // namespace CktQuartzStructureRendererDetail

CktQuartzStructureRenderer::CktQuartzStructureRenderer(CktMapViewController* controller) : m_pController(controller) {}

CktQuartzStructureRenderer::~CktQuartzStructureRenderer()
{
    m_pController = nullptr;
}

void CktQuartzStructureRenderer::DrawCollapseSign(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                                  bool collapsed, int, int style)
{
    using namespace CktQuartzStructureRendererDetail;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    static const CktRGBAColor white(1, 1, 1, 1), grey(0.75f, 0.75f, 0.75f, 1), black(0, 0, 0, 1);
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    CGContextSetLineWidth(cg, std::max(quartz->GetDevicePixelLength(), c_minimumOutline));
    CGContextSetFillColorWithColor(cg, (style == 2 ? grey : white).GetCGColor());
    CGContextSetStrokeColorWithColor(cg, lineColor.GetCGColor());
    CGContextBeginPath(cg);
    CGContextAddEllipseInRect(cg, CentredRect(centre, CktMapViewMetrics::GetCollapseSignSize()));
    CGContextDrawPath(cg, kCGPathFillStroke);
    CGContextSetStrokeColorWithColor(cg, black.GetCGColor());
    CGContextBeginPath(cg);
    CGContextMoveToPoint(cg, centre.x - c_signBarHalf, centre.y);
    CGContextAddLineToPoint(cg, centre.x + c_signBarHalf, centre.y);
    if (collapsed) {
        CGContextMoveToPoint(cg, centre.x, centre.y - c_signBarHalf);
        CGContextAddLineToPoint(cg, centre.x, centre.y + c_signBarHalf);
    }
    CGContextStrokePath(cg);
    CGContextRestoreGState(cg);
}

void CktQuartzStructureRenderer::DrawConnectionPoint(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                                     bool pinned, int)
{
    using namespace CktQuartzStructureRendererDetail;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    const CGRect rect = CentredRect(centre, CktMapViewMetrics::GetConnectionPointSize());
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    CGContextSetFillColorWithColor(cg, kWhiteCGColor);
    CGContextFillEllipseInRect(cg, rect);
    CGContextSetLineWidth(cg, std::max(quartz->GetDevicePixelLength(), c_minimumOutline));
    CGContextSetStrokeColorWithColor(cg, lineColor.GetCGColor());
    CGContextStrokeEllipseInRect(cg, rect);
    if (pinned) {
        CGContextSetFillColorWithColor(cg, kBlackCGColor);
        CGContextFillEllipseInRect(cg, rect);
    }
    CGContextRestoreGState(cg);
}
