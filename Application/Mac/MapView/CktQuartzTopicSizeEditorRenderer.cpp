/*
 * Draws the feedback for a topic whose width is being dragged. DrawResizing asks GetStripRect for
 * the rectangle at the new width, then paints back to front: the panel, the selection strip, the
 * preview text. The handle, the new text width and the preview rectangle are read from the size
 * editor at draw time, so nothing is kept here between calls. Lengths are document millimetres,
 * and dividing by the zoom gives them a constant size on screen.
 */
#include "CktQuartzTopicSizeEditorRenderer.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicRenderer.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewZoom.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktViewConstants.h"

#include <Quartz/CGPath.h>
#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktQuartzTopicSizeEditorRenderer, CktMapViewTopicSizeEditorRenderer)

CktQuartzTopicSizeEditorRenderer::CktQuartzTopicSizeEditorRenderer(CktMapViewRendererHost* controller)
    : CktMapViewTopicSizeEditorRenderer(controller)
{
}

CktQuartzTopicSizeEditorRenderer::~CktQuartzTopicSizeEditorRenderer() = default;

void CktQuartzTopicSizeEditorRenderer::DrawExtra(CktGraphicsContext*) {}

// The change in text width is applied to the shape bounds on the dragged side. With bounds from 10
// to 50 and a text 5 wider, the right handle gives 10 to 55 and the left handle 5 to 50. With any
// other handle the bounds keep their width.
CktFloatRect CktQuartzTopicSizeEditorRenderer::GetStripRect(CktTopic* topic, bool preview)
{
    CktMapViewTopicSizeEditor* editor = m_pController->GetInteractionManagers()->GetTopicSizeEditor();
    const float p = CktViewConstants::PointsToMillimeters / CktMapViewZoom::GetZoomFactor(m_pController);
    const CktFloatRect b = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    const CktFloatRect& l = editor->m_previewTextRect;
    const float dw = editor->m_textWidth - m_pController->GetTopicViewCache(topic)->m_textSize.width;
    CktFloatRect n = b;
    if (editor->GetHandle() == CktMapViewTopicSizeEditor::kHandleRight) {
        n.width += dw;
    } else if (editor->GetHandle() == CktMapViewTopicSizeEditor::kHandleLeft) {
        n.width += dw;
        // A preview not yet placed does not pull the edge.
        n.x = l.IsEmpty() ? b.GetMinX() - dw : std::min(b.GetMinX() - dw, l.x);
    }
    if (preview)
        n.Union(l);
    n.Inflate(p, p);
    return n;
}

void CktQuartzTopicSizeEditorRenderer::DrawResizing(CktGraphicsContext* context)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    CktMapViewTopicSizeEditor* editor = m_pController->GetInteractionManagers()->GetTopicSizeEditor();
    CktTopic* topic = editor->GetTopic();
    if (quartz == nullptr || topic == nullptr)
        return;
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // Without application options the preview is shown.
    const bool preview = options == nullptr || options->GetFlag(kOptionFlagShowTextPreviewDuringResizing);
    const float zoom = CktMapViewZoom::GetZoomFactor(m_pController);
    const float p = CktViewConstants::PointsToMillimeters / zoom;
    CktFloatRect n = GetStripRect(topic, preview);
    if (preview) {
        CktFloatRect panel = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
        panel.Union(n);
        // The strip rectangle was already grown by one point, so an inset of two leaves the
        // panel's edge one point inside the ungrown bounds, under the strip drawn next.
        panel.Inflate(-2 * p, -2 * p);
        CGMutablePathRef path = CGPathCreateMutable();
        CGPathAddRect(path, nullptr, CGRectMake(panel.x, panel.y, panel.width, panel.height));
        const CktRGBAColor white(1.0f, 1.0f, 1.0f, 0.847f);
        quartz->DrawPath(path, white, white, 0.0f, 1, false, true);
        CGPathRelease(path);
    }
    CktDocument* document = m_pController->GetDocument();
    // The first visible topic gets no grip; without a document the grip is shown.
    const bool grip = document == nullptr || document->GetFirstVisibleTopic(m_pController) != topic;
    CktMapViewTopicRenderer* renderer = m_pController->GetTopicRenderer();
    renderer->DrawResizeStrip(context, n, CktDocumentCache::GetSelectionLineColor(true, false, true),
                              CktDocumentCache::GetSelectionFillColor(true, false, true),
                              CktDocumentCache::GetSelectionDarkColor(true, false, true),
                              CktDocumentCache::GetSelectionLightColor(true, false, true), zoom, grip, true, true);
    if (preview) {
        const CktFloatRect& l = editor->m_previewTextRect;
        const CktFloatSize size{l.width, l.height};
        // The text is placed from the edge at y plus height, not from the rectangle's own y.
        renderer->DrawTextInSize(context, topic, topic->GetTextProperty(), l.x, l.y + l.height, &size);
    }
}
