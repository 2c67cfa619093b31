/*
 * Paints the feedback of the image editor in map coordinates, reading the editor's state again on
 * each draw and keeping none of its own. Draw asks GetImageRect first, whose empty result stands
 * for every reason not to draw, then paints frame and handles, and during a resize the preview and
 * the candidate frame over them. BeginDraw and EndDraw bracket the work so that changes to the
 * graphics state stay inside. Handle sizes are divided by the zoom at each use.
 */
#include "CktMapViewImageEditorRenderer.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktMapViewRendererHost.h"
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
// Used as it stands, not divided by the zoom as the handle length is.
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

CktMapViewImageEditorRenderer::CktMapViewImageEditorRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewImageEditorRenderer::~CktMapViewImageEditorRenderer() = default;

// Null when controller, managers or editor is absent; GetImageRect turns that into an empty
// rectangle.
CktMapViewImageEditor* CktMapViewImageEditorRenderer::GetEditor() const
{
    CktMapViewInteractionManagers* managers = m_pController != nullptr ? m_pController->GetInteractionManagers() : nullptr;
    return managers != nullptr ? managers->GetImageEditor() : nullptr;
}

CktFloatRect CktMapViewImageEditorRenderer::GetImageRect()
{
    CktMapViewImageEditor* editor = GetEditor();
    CktTopic* topic = editor != nullptr && editor->IsActive() ? editor->GetTopic() : nullptr;
    if (topic == nullptr || topic->GetImageProperty()->GetImage() == nullptr)
        return CktFloatRect();
    return editor->GetImageRect();
}

void CktMapViewImageEditorRenderer::Draw(CktGraphicsContext* context)
{
    const CktFloatRect image = GetImageRect();
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    // Past this point the editor exists and is active, since GetImageRect gives a filled rectangle
    // in no other case, which is why GetEditor is used unchecked below.
    if (context == nullptr || !(image.width > 0.0f && image.height > 0.0f))
        return;
    BeginDraw(context);
    DrawImageFrame(context, image);
    DrawHandles(context, image);
    CktMapViewImageEditor* editor = GetEditor();
    if (editor->IsResizing()) {
        const CktFloatRect feedback = editor->GetFeedbackRect();
        const CktApplicationOptions* options = CktApplication::GetOptions();
        // Without application options the preview is shown; the flag can only turn it off. The
        // candidate frame is drawn either way.
        if (options == nullptr || options->GetFlag(kOptionFlagShowImagePreviewDuringResizing))
            DrawPreview(context, image, feedback);
        DrawFeedbackFrame(context, feedback);
    }
    EndDraw(context);
}

void CktMapViewImageEditorRenderer::DrawPreview(CktGraphicsContext* context, const CktFloatRect& imageRect, const CktFloatRect& feedbackRect)
{
    // Half-transparent white fades the picture at its old size, so the candidate drawn next stands
    // out. If no drawable picture is at hand, the veil alone remains.
    context->FillRect(CktRGBAColor(1.0f, 1.0f, 1.0f, 0.5f), imageRect);
    CktTopic* topic = GetEditor()->GetTopic();
    CktImage* image = topic != nullptr ? topic->GetImageProperty()->GetImage() : nullptr;
    auto* picture = image != nullptr ? dynamic_cast<CktGraphicsImage*>(image->GetImageObject(false)) : nullptr;
    if (picture != nullptr)
        picture->Draw(context, feedbackRect);
}

void CktMapViewImageEditorRenderer::DrawFeedbackFrame(CktGraphicsContext* context, const CktFloatRect& feedbackRect)
{
    using namespace CktImageEditorRendererDetail;
    context->StrokeRect(LineColor(), c_lineWidth, feedbackRect);
}

float CktMapViewImageEditorRenderer::GetHandleLength()
{
    // Dividing by the zoom cancels the view's scaling: a handle 8 wide is 4 map units at zoom 2
    // and 16 at zoom 0.5. Width serves for both sides, so handles are square.
    return CktMapViewMetrics::GetImageHandleSize().width / CktMapViewZoom::GetZoomFactor(m_pController);
}

void CktMapViewImageEditorRenderer::DrawHandles(CktGraphicsContext* context, const CktFloatRect& r)
{
    const float handle = GetHandleLength();
    const float minX = r.GetMinX(), maxX = r.GetMaxX(), minY = r.GetMinY(), maxY = r.GetMaxY();
    for (const CktFloatPoint& corner : {CktFloatPoint{minX, minY}, CktFloatPoint{maxX, minY}, CktFloatPoint{maxX, maxY}, CktFloatPoint{minX, maxY}})
        DrawHandle(context, corner);
    // Each pair depends on its own dimension. With a handle of 4, a picture 10 wide and 3 high
    // gets the corners plus the top and bottom midpoints, six handles in all.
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
    // Centred on the point: at (10, 10) with a side of 4 the square spans 8 to 12 both ways, half
    // of it outside the picture at an edge.
    const CktFloatRect square(point.x - side / 2, point.y - side / 2, side, side);
    // Fill before stroke, or the fill would cover the inner half of the outline.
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
