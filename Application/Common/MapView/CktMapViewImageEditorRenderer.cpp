/*
 * Draws the frame and the square handles around the picture of the topic being edited. The
 * picture's rectangle is worked out anew on each call from the active image editor, the topic's
 * cached geometry and its text origin, and an empty rectangle stands for nothing to draw. Draw
 * puts the strokes between saving and restoring the context's state.
 */
#include "CktMapViewImageEditorRenderer.h"

#include "CktGraphicsContext.h"
#include "CktImageProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewZoom.h"
#include "CktRGBAColor.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewImageEditorRenderer, CObject)

namespace CktImageEditorRendererDetail {
const float c_lineWidth = 0.1f;
CktRGBAColor LineColor()
{
    return CktRGBAColor(0.0f, 0.5f, 1.0f, 1.0f);
}
CktRGBAColor HandleFillColor()
{
    return CktRGBAColor(0.54f, 0.77f, 1.0f, 1.0f);
}
}  // namespace CktImageEditorRendererDetail

CktMapViewImageEditorRenderer::CktMapViewImageEditorRenderer(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewImageEditorRenderer::~CktMapViewImageEditorRenderer() = default;

CktFloatRect CktMapViewImageEditorRenderer::GetImageRect()
{
    // Each link of this chain may be null: no controller, no managers, no active editor or no
    // topic all end in the empty rectangle, at which Draw stops.
    CktMapViewInteractionManagers* managers = m_pController != nullptr ? m_pController->GetInteractionManagers() : nullptr;
    CktMapViewImageEditor* editor = managers != nullptr ? managers->GetImageEditor() : nullptr;
    CktTopic* topic = editor != nullptr && editor->IsActive() ? editor->GetTopic() : nullptr;
    if (topic == nullptr || topic->GetImageProperty()->GetImage() == nullptr)
        return CktFloatRect();
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    const CktFloatPoint origin = m_pController->GetTopicManager()->GetTextOrigin(topic);
    // The stored image position marks the lower edge of the picture, so one height is taken off y:
    // origin 10, position 30 and height 20 give a top of 20.
    return CktFloatRect(origin.x + record->m_imagePosition.x, origin.y + record->m_imagePosition.y - record->m_imageSize.height,
                        record->m_imageSize.width, record->m_imageSize.height);
}

void CktMapViewImageEditorRenderer::Draw(CktGraphicsContext* context)
{
    const CktFloatRect image = GetImageRect();
    // The negated comparison also turns away sizes that are NaN, which a plain test for zero or
    // less would let through.
    if (context == nullptr || !(image.width > 0.0f && image.height > 0.0f))
        return;
    BeginDraw(context);
    DrawImageFrame(context, image);
    DrawHandles(context, image);
    EndDraw(context);
}

float CktMapViewImageEditorRenderer::GetHandleLength()
{
    // A handle shrinks in map units as the view is magnified: a width of 8 gives 4 at a zoom
    // factor of 2.
    return CktMapViewMetrics::GetImageHandleSize().width / CktMapViewZoom::GetZoomFactor(m_pController);
}

void CktMapViewImageEditorRenderer::DrawHandles(CktGraphicsContext* context, const CktFloatRect& r)
{
    const float handle = GetHandleLength();
    const float minX = r.GetMinX(), maxX = r.GetMaxX(), minY = r.GetMinY(), maxY = r.GetMaxY();
    for (const CktFloatPoint& corner : {CktFloatPoint{minX, minY}, CktFloatPoint{maxX, minY}, CktFloatPoint{maxX, maxY}, CktFloatPoint{minX, maxY}})
        DrawHandle(context, corner);
    // On a shorter edge the two corner handles, each reaching half a handle inwards, already cover
    // the whole edge.
    if (r.width >= handle) {
        DrawHandle(context, CktFloatPoint{r.GetMidX(), minY});
        DrawHandle(context, CktFloatPoint{r.GetMidX(), maxY});
    }
    if (r.height >= handle) {
        DrawHandle(context, CktFloatPoint{minX, r.GetMidY()});
        DrawHandle(context, CktFloatPoint{maxX, r.GetMidY()});
    }
}

void CktMapViewImageEditorRenderer::DrawHandle(CktGraphicsContext* context, const CktFloatPoint& point)
{
    using namespace CktImageEditorRendererDetail;
    const float side = GetHandleLength();
    const CktFloatRect square(point.x - side / 2, point.y - side / 2, side, side);
    context->FillRect(HandleFillColor(), square);
    context->StrokeRect(LineColor(), c_lineWidth, square);
}

void CktMapViewImageEditorRenderer::DrawImageFrame(CktGraphicsContext* context, const CktFloatRect& imageRect)
{
    using namespace CktImageEditorRendererDetail;
    context->StrokeRect(LineColor(), c_lineWidth, imageRect);
}

void CktMapViewImageEditorRenderer::BeginDraw(CktGraphicsContext* context)
{
    context->SaveState();
}

void CktMapViewImageEditorRenderer::EndDraw(CktGraphicsContext* context)
{
    context->RestoreState();
}
