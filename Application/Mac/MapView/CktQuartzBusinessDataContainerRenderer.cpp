/*
 * Paints the business data of a topic: attribute boxes, tables or their charts, indicator frames
 * and a placeholder for custom data. Attribute boxes, tables and charts go to renderers made for a
 * single call and destroyed after it, so no drawing state is kept here between calls. The frame
 * and the placeholder are drawn directly with Quartz, inside a saved graphics state, and are
 * skipped when no Quartz context is found.
 */
#include "CktQuartzBusinessDataContainerRenderer.h"

#include "CktGraphicsImage.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewTableManager.h"
#include "CktMapViewTopicManager.h"
#include "CktQuartzChartRenderer.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzTableRenderer.h"
#include "CktTableBusinessDataProperty.h"
#include "QuartzAttributeBoxBusinessDataRenderer.h"

#include <Quartz/CGContext.h>

#include <memory>

CktQuartzBusinessDataContainerRenderer::CktQuartzBusinessDataContainerRenderer(CktMapViewRendererHost* owner)
    : CktMapViewBusinessDataContainerRenderer(owner)
{
}

CktQuartzBusinessDataContainerRenderer::~CktQuartzBusinessDataContainerRenderer() = default;

void CktQuartzBusinessDataContainerRenderer::DrawAttributeBox(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect)
{
    QuartzAttributeBoxBusinessDataRenderer renderer(m_pOwner, topic);
    renderer.Draw(context, topic, rect);
}

void CktQuartzBusinessDataContainerRenderer::DrawTable(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect)
{
    const CktTableBusinessDataProperty* data = CktMapViewTableManager::GetTopicTable(topic);
    if (data == nullptr)
        return;
    bool overlay = false;
    // A table shown as a chart draws its picture, or the table under the missing-chart overlay.
    if (!data->m_isTableChartView.IsNull() && data->m_isTableChartView.GetValue()) {
        std::unique_ptr<CktQuartzChartRenderer> chart(CktQuartzChartRenderer::CreateRenderer(m_pOwner, topic));
        if (chart != nullptr) {
            if (chart->DrawChart(context, rect))
                return;
            // Set only when a chart renderer exists but could not draw. If none could be made, the
            // table below appears without the overlay.
            overlay = true;
        }
    }
    // The managers are reached through the owner without null checks, so they must exist before a
    // table is drawn.
    CktMapViewBusinessDataContainerManager* manager = m_pOwner->GetTopicManager()->GetBusinessDataContainerManager();
    std::unique_ptr<CktQuartzTableRenderer> table(
        CktQuartzTableRenderer::CreateRenderer(m_pOwner, manager->GetTableManager(), topic));
    if (table == nullptr)
        return;
    table->DrawTable(context, rect);
    // Drawn after the table so that the overlay lies on top of it.
    if (overlay)
        table->DrawMissingChart(context, rect);
}

void CktQuartzBusinessDataContainerRenderer::DrawIndicatorFrame(CktGraphicsContext* context, const CktFloatRect& frame,
                                                                const CktFloatRect& imageRect, CktGraphicsImage* image)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    CGContextSetLineWidth(cg, context->GetDevicePixelLength());
    CGContextSetRGBStrokeColor(cg, 0.03, 0.13, 0.42, 1.0);
    CGContextSetRGBFillColor(cg, 1.0, 1.0, 1.0, 1.0);
    CGContextBeginPath(cg);
    CGContextAddRect(cg, CGRectMake(frame.x, frame.y, frame.width, frame.height));
    CGContextDrawPath(cg, kCGPathFillStroke);
    // The image comes after the white fill, which would otherwise cover it; without an image the
    // empty frame remains.
    if (image != nullptr)
        image->Draw(context, imageRect);
    CGContextRestoreGState(cg);
}

void CktQuartzBusinessDataContainerRenderer::DrawCustomDataPlaceholder(CktGraphicsContext* context, CktTopic*, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CGContextRef cg = quartz->GetCGContext();
    const float p = context->GetDevicePixelLength();
    // A stroke lies half on each side of its path, so the ends of the diagonals move in by half a
    // pixel.
    const float h = p / 2;
    CGContextSaveGState(cg);
    CGContextSetRGBFillColor(cg, 0.0, 0.0, 0.0, 0.33);
    CGContextFillRect(cg, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    CGContextSetLineWidth(cg, p);
    CGContextSetRGBStrokeColor(cg, 1.0, 1.0, 1.0, 1.0);
    CGContextBeginPath(cg);
    CGContextMoveToPoint(cg, rect.GetMinX() + h, rect.GetMinY() + h);
    CGContextAddLineToPoint(cg, rect.GetMaxX() - h, rect.GetMaxY() - h);
    CGContextMoveToPoint(cg, rect.GetMaxX() - h, rect.GetMinY() + h);
    CGContextAddLineToPoint(cg, rect.GetMinX() + h, rect.GetMaxY() - h);
    // Inset two pixels on each side: with p 0.25, a rectangle at 0 of width 10 gives one from 0.5
    // to 9.5.
    CGContextAddRect(cg, CGRectMake(rect.x + 2 * p, rect.y + 2 * p, rect.width - 4 * p, rect.height - 4 * p));
    // Three pixels on, two off. Both diagonals and the inner rectangle belong to the one path
    // stroked below, so all are dashed.
    const CGFloat dashes[] = {3 * p, 2 * p};
    CGContextSetLineDash(cg, 0, dashes, 2);
    CGContextStrokePath(cg);
    CGContextRestoreGState(cg);
}
