/*
 * Measures and draws visual hints: a framed anchor with a text label, and the highlight of the
 * topic that is the current hint object. MeasureHint turns a text into a size in points and passes
 * it with the zoom to ComputeLabelGeometry; DrawLabelHint later paints from the geometry held by
 * the hint. Measuring and drawing build the same string and lay it out without limits, so the two
 * must change together or the label box no longer fits its text. DrawHighlight is separate from
 * the labels and works from the visual hints manager's state.
 */
#include "CktQuartzVisualHintsRenderer.h"

#include "CktColorConstants.h"
#include "CktDocument.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicRenderer.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMapViewZoom.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzPathUtilities.h"
#include "CktRGBAColor.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktViewConstants.h"
#include "CktVisualHint.h"

#include <AppKit/TlTextEngine.h>
#include <Quartz/CGContext.h>
#include <Quartz/CGPath.h>
#include <Quartz/QuartzCairo.h>

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktQuartzVisualHintsRenderer, CktMapViewVisualHintsRenderer)

namespace CktQuartzVisualHintsStyle {

const CktRGBAColor kHintLabelFrameColor(1.0f, 0.251f, 0.251f, 1.0f);
const CktRGBAColor kHintLabelFillColor(1.0f, 1.0f, 1.0f, 1.0f);
const CktRGBAColor kHintItemStrokeColor(0.0f, 0.0f, 1.0f, 1.0f);
const CktRGBAColor kHintItemFillColor(0.0f, 0.0f, 1.0f, 0.25f);
const CktRGBAColor kHintTopicStrokeColor(0.0f, 0.0f, 1.0f, 0.282f);
const CktRGBAColor kHintTopicFillColor(0.0f, 0.0f, 1.0f, 0.125f);
constexpr float kHighlightLineWidth = 0.1f;
constexpr float kTopicCornerRadius = 0.5f;
// Used as both width and height of a layout, so that a hint text is not wrapped to fit.
constexpr double kUnlimited = 1e9;

// A rounded rectangle whose radius is kept within half its shorter side.
CGMutablePathRef CreateRoundedRect(const CktFloatRect& r, float radius)
{
    // A rectangle of 10 by 4 allows a radius of at most 2. The outer maximum turns the limit into
    // 0 when a side is negative.
    const float limit = std::max(0.0f, std::min(r.width, r.height) / 2.0f);
    return CreateRoundedRectPath(CGRectMake(r.x, r.y, r.width, r.height), std::min(radius, limit));
}

}  // namespace CktQuartzVisualHintsStyle

const char* const CktQuartzVisualHintsRenderer::kHintFontName = "Arial";

CktQuartzVisualHintsRenderer::CktQuartzVisualHintsRenderer(CktMapViewRendererHost* controller)
    : CktMapViewVisualHintsRenderer(controller)
{
}

CktQuartzVisualHintsRenderer::~CktQuartzVisualHintsRenderer() = default;

TlAttributedString CktQuartzVisualHintsRenderer::CreateHintString(const CString& text, const std::string& fontName, float size)
{
    TlTextAttributes attributes;
    // The named face may be missing; the system font at the same size then stands in, for
    // measuring and drawing alike.
    std::optional<TlFont> font = TlFont::WithName(fontName, size);
    attributes.font = font ? *font : TlFont::SystemFont(size);
    const char16_t* units = text.GetUTF16Ptr();
    return TlAttributedString(std::u16string(units, units + text.GetLength()), attributes);
}

CktFloatSize CktQuartzVisualHintsRenderer::MeasureHintText(const CString& text)
{
    using CktQuartzVisualHintsStyle::kUnlimited;
    const TlAttributedString string = CreateHintString(text, kHintFontName, kHintFontSize);
    const TlTextRect used = TlTextEngine::GetDefault().CreateLayout(string, kUnlimited, kUnlimited)->GetUsedRect();
    return {static_cast<float>(used.width), static_cast<float>(used.height)};
}

// Looks the text up among those already measured and lays it out only when it is not found. The
// search is linear, which the small limit keeps cheap.
CktFloatSize CktQuartzVisualHintsRenderer::MeasureKnownHintText(const CString& text)
{
    for (const SktMeasuredHintText& measured : m_measured)
        if (measured.text == text)
            return measured.size;
    // A handful of texts at most; a text never seen before replaces the oldest.
    constexpr size_t kKeptTexts = 8;
    // Making room before the insertion keeps the list at eight entries or fewer. New texts go to
    // the back, so the front one is the oldest; a lookup does not move an entry.
    if (m_measured.size() == kKeptTexts)
        m_measured.erase(m_measured.begin());
    m_measured.push_back({text, MeasureHintText(text)});
    return m_measured.back().size;
}

void CktQuartzVisualHintsRenderer::MeasureHint(const CktFloatRect& anchor, const CString& text, CktFloatRect& bounds,
                                               CktFloatRect& anchorFrame, CktFloatRect& labelBox, CktFloatPoint& textOrigin)
{
    ComputeLabelGeometry(anchor, MeasureKnownHintText(text), CktMapViewZoom::GetZoomFactor(m_pController), bounds, anchorFrame, labelBox,
                         textOrigin);
}

// The order of the tests matters: the bounds are read only after Refresh has succeeded for this
// view. The anchor frame is painted first, so the label box covers it where they overlap.
void CktQuartzVisualHintsRenderer::DrawLabelHint(CktGraphicsContext* context, CktVisualHint* hint)
{
    using namespace CktQuartzVisualHintsStyle;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    // A hint outside the area being drawn shows nothing of itself there.
    if (quartz == nullptr || !hint->Refresh(m_pController) || !context->IntersectsUpdateRects(hint->m_bounds))
        return;
    const float K = CktViewConstants::PointsToMillimeters;
    const float z = CktMapViewZoom::GetZoomFactor(m_pController);
    // Three points on screen at any zoom: at zoom 2 the line is 1.5 points wide in the document
    // and is magnified back to 3.
    const float w = 3.0f / z * K;

    // This radius is not divided by the zoom, so the anchor's corners grow with the document,
    // unlike those of the label box.
    CGMutablePathRef frame = CreateRoundedRect(hint->m_anchorFrame, 4.0f * K);
    quartz->DrawPath(frame, kHintLabelFillColor, kHintLabelFrameColor, w, 1, true, false);
    CGPathRelease(frame);
    CGMutablePathRef box = CreateRoundedRect(hint->m_labelBox, 4.0f / z * K);
    quartz->DrawPath(box, kHintLabelFillColor, kHintLabelFrameColor, w, 1, true, true);
    CGPathRelease(box);

    // Leaving here without a cairo context is balanced, because the state is saved only further
    // down.
    cairo_t* cairo = CGContextGetCairoContext(quartz->GetCGContext());
    if (cairo == nullptr)
        return;
    // The text is laid out in points and scaled so that it keeps its size on screen.
    const float toPoints = z * CktViewConstants::MillimetersToPoints;
    quartz->SaveState();
    // One unit now equals one point on screen. The origin is multiplied by the inverse factor, so
    // it lands on the same document position while the glyphs keep their size: at zoom 2 the scale
    // is halved and the origin's coordinates are doubled.
    CGContextScaleCTM(quartz->GetCGContext(), K / z, K / z);
    TlTextEngine::GetDefault()
        .CreateLayout(CreateHintString(hint->m_text, kHintFontName, kHintFontSize), kUnlimited, kUnlimited)
        ->Draw(cairo, hint->m_textOrigin.x * toPoints, hint->m_textOrigin.y * toPoints);
    quartz->RestoreState();
}

void CktQuartzVisualHintsRenderer::DrawOtherHint(CktGraphicsContext*, CktVisualHint*) {}

// Works in two independent steps: first the shape over the highlighted item, then the resize strip
// around the topic. Either can be absent without affecting the other. A hint object that is not a
// topic gets neither.
void CktQuartzVisualHintsRenderer::DrawHighlight(CktGraphicsContext* context)
{
    using namespace CktQuartzVisualHintsStyle;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr || m_pController->IsPreviewView())
        return;
    CktMapViewVisualHintsManager* manager = m_pController->GetInteractionManagers()->GetVisualHintsManager();
    auto* topic = dynamic_cast<CktTopic*>(manager->GetHintObject());
    // The pointer may still rest where a topic the view now hides was.
    if (topic == nullptr || !m_pController->IsObjectVisible(topic, false))
        return;
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    // Without a group property the topic counts as not selected.
    const bool selected = group != nullptr && group->GetSelectionProperty()->HasDataModelObject(topic);
    const bool edited = IsTopicBeingEdited(topic);

    const SktHighlightItem item = GetHighlightItem(topic);
    const CGRect r = CGRectMake(item.rect.x, item.rect.y, item.rect.width, item.rect.height);
    CGMutablePathRef path = nullptr;
    // The stronger item colours are the default; the whole-topic case replaces them with fainter
    // ones.
    const CktRGBAColor* fill = &kHintItemFillColor;
    const CktRGBAColor* stroke = &kHintItemStrokeColor;
    switch (item.kind) {
    case SktHighlightItem::kRectangle:
        path = CGPathCreateMutable();
        CGPathAddRect(path, nullptr, r);
        break;
    case SktHighlightItem::kEllipse:
        path = CGPathCreateMutable();
        CGPathAddEllipseInRect(path, nullptr, r);
        break;
    case SktHighlightItem::kWholeTopic:
        // This condition applies to the whole topic alone; rectangle and ellipse items are drawn
        // even when the highlight is not visible. Breaking out leaves the path null, which skips
        // the drawing below.
        if (!manager->IsHighlightVisible() || edited)
            break;
        fill = &kHintTopicFillColor;
        stroke = &kHintTopicStrokeColor;
        // A selected topic gets square corners, an unselected one rounded corners.
        if (selected) {
            path = CGPathCreateMutable();
            CGPathAddRect(path, nullptr, r);
        } else {
            path = CreateRoundedRect(item.rect, kTopicCornerRadius);
        }
        break;
    case SktHighlightItem::kNone:
        break;
    }
    if (path != nullptr) {
        quartz->DrawPath(path, *fill, *stroke, kHighlightLineWidth, 1, true, true);
        CGPathRelease(path);
    }

    // A selected topic, or one being resized, gets no hint strip.
    if (!manager->IsHintVisible() || selected || IsTopicBeingResized(topic))
        return;
    const float K = CktViewConstants::PointsToMillimeters;
    const float z = CktMapViewZoom::GetZoomFactor(m_pController);
    CktMapViewTopicRenderer* renderer = m_pController->GetTopicRenderer();
    CktFloatRect strip = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    // Grown by one screen point on every side: the origin moves by one, so the size needs two.
    strip = CktFloatRect(strip.x - K / z, strip.y - K / z, strip.width + 2 * K / z, strip.height + 2 * K / z);
    const bool grip = topic != m_pController->GetDocument()->GetFirstVisibleTopic(m_pController);
    // A topic without text gets a strip without arrows.
    const bool arrows = !topic->GetTextProperty()->GetPlainText().IsEmpty();
    // The clip that keeps the strip off the topic's decorations must end with the strip, hence the
    // saved state around both.
    context->SaveState();
    renderer->ClipOutTopicDecorations(context, topic);
    renderer->DrawResizeStrip(context, strip, kHintStripFrameColor, kHintStripFillColor, kHintStripDarkColor, kHintStripLightColor, z, grip,
                              arrows, true);
    context->RestoreState();
}
