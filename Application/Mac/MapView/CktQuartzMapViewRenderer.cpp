/*
 * Paints the map background and the insertion marker through Quartz and hands out the overlay
 * renderers. Background state is shared through m_background: a repaint rereads the fill colour
 * and transparency from the map's style but carries the image pointer over, which changes only on
 * a load or when the image property changes. The insertion marker consults the same state to
 * choose a light or dark placeholder, so it follows the background last read. Sizes given in
 * points or device pixels are converted to map units before drawing.
 */
#include "CktQuartzMapViewRenderer.h"

#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktMap.h"
#include "CktMapViewZoom.h"
#include "CktQuartzImageEditorRenderer.h"
#include "CktQuartzMapViewDndRenderer.h"
#include "CktQuartzRelationshipEditorRenderer.h"
#include "CktQuartzTopicSizeEditorRenderer.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewShapeRenderer.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewStructureRenderer.h"
#include "CktQuartzVisualHintsRenderer.h"
#include "CktTopic.h"

#include <memory>
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"

#include <Quartz/CGContext.h>
#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktQuartzMapViewRenderer, CktMapViewRenderer)

CktQuartzMapViewRenderer::CktQuartzMapViewRenderer(CktMapViewRendererHost* controller)
    : CktMapViewRenderer(controller, std::make_unique<CktQuartzMapViewDndRenderer>(controller))
{
}

CktQuartzMapViewRenderer::~CktQuartzMapViewRenderer() = default;

CktMapViewVisualHintsRenderer* CktQuartzMapViewRenderer::GetVisualHintsRenderer()
{
    if (m_visualHintsRenderer == nullptr)
        m_visualHintsRenderer = std::make_unique<CktQuartzVisualHintsRenderer>(m_pController);
    return m_visualHintsRenderer.get();
}

void CktQuartzMapViewRenderer::DrawBackground(CktGraphicsContext* context)
{
    // Without a document the values last loaded stay in use, so a background handed to
    // LoadBackground is still painted.
    if (m_pController != nullptr && m_pController->GetDocument() != nullptr)
        m_background = ReadBackground(false);
    CktFloatRect mapArea;
    m_pController->GetMapBounds(mapArea);
    DrawBackground(context, context->m_updateBounds, mapArea);
}

void CktQuartzMapViewRenderer::LoadBackground(const SktBackground& background)
{
    m_background = background;
}

CktQuartzMapViewRenderer::SktBackground CktQuartzMapViewRenderer::ReadBackground(bool withImage)
{
    SktBackground background;
    // Copied before the early return, so a read that does not ask for the image never drops the
    // one already loaded.
    background.image = m_background.image;
    CktMap* map = m_pController->GetDocument()->GetMap();
    if (map == nullptr)
        return background;
    CktStyleGroupProperty* style = map->GetStyleGroupProperty();
    CktBackgroundFillProperty* fill = style->GetBackgroundFillProperty();
    // A null value means the style sets no colour; hasFillColor then stays false, and that flag is
    // what keeps the fill from being drawn.
    if (!fill->m_fillColor.IsNull()) {
        background.hasFillColor = true;
        background.fillColor = fill->m_fillColor.GetValue();
    }
    CktBackgroundImageDataProperty* image = style->GetBackgroundImageDataProperty();
    if (!image->m_transparency.IsNull())
        background.transparency = image->m_transparency.GetValue();
    // A missing or different image object casts to null and replaces the old pointer, so a reload
    // can also take the image away.
    if (withImage)
        background.image = dynamic_cast<CktGraphicsImage*>(image->GetImageObject(false));
    return background;
}

void CktQuartzMapViewRenderer::LoadBackgroundImage()
{
    if (m_pController == nullptr || m_pController->GetDocument() == nullptr)
        return;
    LoadBackground(ReadBackground(true));
}

void CktQuartzMapViewRenderer::OnBackgroundPropertyChanged(CObject* property)
{
    CktMapViewRenderer::OnBackgroundPropertyChanged(property);
    // Tiles disappear until the image is loaded again. Changes of fill colour or transparency need
    // no handling here, because the next DrawBackground rereads both.
    if (property != nullptr && property->IsKindOf(&CktBackgroundImageDataProperty::classCktBackgroundImageDataProperty))
        m_background.image = nullptr;
}

void CktQuartzMapViewRenderer::DrawConnection(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic,
                                              bool withLine, bool collapseSigns, bool withConnectionPoint)
{
    const bool faded = m_pController->IsTopicFadedInView(topic);
    m_pController->GetStructureRenderer()->DrawConnection(context, parentPoint, topic, faded, withLine, collapseSigns,
                                                         withConnectionPoint);
}

void CktQuartzMapViewRenderer::DrawBackground(CktGraphicsContext* context, const CktFloatRect& update,
                                              const CktFloatRect& mapArea)
{
    // The colour goes down first so that it shows through a partly transparent image; the other
    // way round it would cover the tiles.
    if (m_background.hasFillColor)
        FillBackground(context, m_background.fillColor, update);
    if (m_background.image != nullptr)
        DrawBackgroundImage(context, mapArea);
}

void CktQuartzMapViewRenderer::FillBackground(CktGraphicsContext* graphicsContext, uint32_t packedColor,
                                              const CktFloatRect& r)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    // Saving the state keeps the colour space and fill colour set below from leaking into later
    // drawing.
    CGContextSaveGState(context);
    CGContextSetFillColorSpace(context, CktRGBAColor::GetGenericRGBColorSpace());
    // For example, 0x80FF0000 gives red 1.0, green and blue 0, and an alpha of 128 / 255, about
    // 0.5.
    CGContextSetRGBFillColor(context, ((packedColor >> 16) & 0xFF) / 255.0, ((packedColor >> 8) & 0xFF) / 255.0,
                             (packedColor & 0xFF) / 255.0, (packedColor >> 24) / 255.0);
    // In a flipped space the converted height is negative; the rectangle grows on both axes.
    const CktFloatSize m = graphicsContext->ConvertSizeToUser(CktFloatSize{3.0f, 3.0f});
    const float mw = std::fabs(m.width), mh = std::fabs(m.height);
    // If one map unit is two device pixels, the margin is 1.5 units, and a 10 by 10 rectangle at
    // (0, 0) is filled from (-1.5, -1.5) with a side of 13.
    CGContextFillRect(context, CGRectMake(r.x - mw, r.y - mh, r.width + 2 * mw, r.height + 2 * mh));
    CGContextRestoreGState(context);
}

void CktQuartzMapViewRenderer::DrawBackgroundImage(CktGraphicsContext* graphicsContext, const CktFloatRect& area)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    CktGraphicsImage* image = m_background.image;
    if (quartz == nullptr || image == nullptr)
        return;
    const CktFloatSize pixels = image->GetPixelSize();
    // The test is negated so that a NaN size fails it too, along with anything under one pixel.
    if (!(pixels.width >= 1.0f && pixels.height >= 1.0f))
        return;
    // A tile keeps its size in device units whatever the zoom.
    const CktFloatSize tile = graphicsContext->ConvertSizeToUser(pixels);
    const float tw = std::fabs(tile.width), th = std::fabs(tile.height);
    // The tile size is both divisor and loop step below: at zero the loops would never advance.
    if (!(tw > 0.0f && th > 0.0f))
        return;
    CGContextRef context = quartz->GetCGContext();
    // Only the tiles the clip lets through.
    const CGRect clip = CGContextGetClipBoundingBox(context);
    // Rectangles that do not meet give a null rectangle, which counts as empty, so a map outside
    // the clip draws nothing.
    const CGRect fill = CGRectIntersection(CGRectMake(area.x, area.y, area.width, area.height), clip);
    if (CGRectIsEmpty(fill))
        return;
    // Capping at 100 keeps the alpha from going negative: 30 gives 0.7, and 100 or more gives 0.
    const double alpha = (100.0 - std::min<uint32_t>(m_background.transparency, 100)) / 100.0;
    CGContextSaveGState(context);
    // Tiles are drawn whole and may overhang the area, so this clip is what cuts them off at its
    // edges.
    CGContextClipToRect(context, fill);
    CGContextSetAlpha(context, alpha);
    // Starts at the last multiple of the tile size at or before the edge, so the pattern does not
    // shift as the clip moves. With a tile 50 wide and an edge at 120, floor(2.4) * 50 gives 100;
    // an edge at -30 gives -50.
    const double x0 = std::floor(CGRectGetMinX(fill) / tw) * tw;
    const double y0 = std::floor(CGRectGetMinY(fill) / th) * th;
    for (double y = y0; y < CGRectGetMaxY(fill); y += th)
        for (double x = x0; x < CGRectGetMaxX(fill); x += tw)
            image->Draw(graphicsContext, CktFloatRect(static_cast<float>(x), static_cast<float>(y), tw, th));
    CGContextRestoreGState(context);
}

CktFloatRect CktQuartzMapViewRenderer::GetInsertionArrowRect(const CktFloatPoint& p, float zoomFactor)
{
    // Dividing by the zoom keeps the marker the same size on screen. At zoom 2 a point is about
    // 0.176 map units, so the 12 point width becomes about 2.12. The factor must not be zero.
    const float u = kMillimetresPerPoint / zoomFactor;
    const float a = kInsertionMarkerWidth * u;
    const float b = kInsertionMarkerHeight * u;
    // The arrow's right edge lies two points left of p.x. Vertically it runs from p.y - 1.3b to
    // p.y - 0.3b, which at zoom 1 is from about 5.50 to 1.27 units before p.y.
    return CktFloatRect(p.x - a - 2.0f * u, p.y - 1.3f * b, a, b);
}

CktFloatRect CktQuartzMapViewRenderer::GetPlaceholderRect(const CktFloatPoint& p, float zoomFactor, float fontSize)
{
    const float u = kMillimetresPerPoint / zoomFactor;
    const float a = kInsertionMarkerWidth * u;
    const float b = kInsertionMarkerHeight * u;
    const CktFloatRect arrow = GetInsertionArrowRect(p, zoomFactor);
    const float h = 1.2f * fontSize * u + b;
    // The box starts half an arrow width before the arrow and ends half an arrow height past its
    // maximum y, so its height grows towards smaller y. Font size 10 at zoom 1 gives h = 4.23 +
    // 4.23, about 8.47, and a width of about 27.9.
    return CktFloatRect(arrow.x - 0.5f * a, arrow.GetMaxY() - h + 0.5f * b, 3.3f * h, h);
}

bool CktQuartzMapViewRenderer::UsesLightPlaceholder() const
{
    // With no fill colour the background counts as light, so the dark placeholder is used.
    if (!m_background.hasFillColor)
        return false;
    // A missing image lets all of the fill through.
    const float transparency = m_background.image == nullptr ? 1.0f : m_background.transparency / 100.0f;
    const uint32_t c = m_background.fillColor;
    const float sum = (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 255.0f;
    // The packed alpha plays no part in the sum. 0x202020 adds up to 96 / 255, about 0.38, and
    // gets the light box; 0x808080 adds up to about 1.51 and gets the dark one.
    return transparency > 0.196f && sum <= 0.784f;
}

void CktQuartzMapViewRenderer::DrawInsertionMarker(CktGraphicsContext* graphicsContext, const CktFloatPoint& point,
                                                   const CktRGBAColor& lineColor, float zoomFactor,
                                                   bool inlineEditing, float labelFontSize)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    const float u = kMillimetresPerPoint / zoomFactor;
    if (!inlineEditing) {
        const CktFloatRect box = GetPlaceholderRect(point, zoomFactor, labelFontSize);
        const CktRGBAColor color = UsesLightPlaceholder() ? CktRGBAColor(1, 1, 1, 0.25f) : CktRGBAColor(0, 0, 0, 0.125f);
        CGMutablePathRef path = CGPathCreateMutable();
        CGPathAddRect(path, nullptr, CGRectMake(box.x, box.y, box.width, box.height));
        // Drawn before the arrow so that the arrow lies on top. The box is only filled, so the
        // second colour and the width have no visible effect.
        quartz->DrawPath(path, color, color, u, 1, false, true);
        CGPathRelease(path);
    }
    // The caller's line colour becomes the arrow's fill, while its outline is white and one screen
    // point wide.
    DrawInsertionArrow(graphicsContext, GetInsertionArrowRect(point, zoomFactor), CktRGBAColor(1, 1, 1, 1), lineColor, u);
}

void CktQuartzMapViewRenderer::DrawInsertionArrow(CktGraphicsContext* graphicsContext, const CktFloatRect& r,
                                                  const CktRGBAColor& outline, const CktRGBAColor& fill, float width)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, r.GetMinX(), r.GetMinY());
    CGPathAddLineToPoint(path, nullptr, r.GetMinX(), r.GetMaxY());
    // The tip sits halfway along the right edge; closing the subpath adds the second slanted side
    // back to the start.
    CGPathAddLineToPoint(path, nullptr, r.GetMaxX(), (r.GetMinY() + r.GetMaxY()) / 2.0f);
    CGPathCloseSubpath(path);
    quartz->DrawPath(path, fill, outline, width, 1, true, true);
    CGPathRelease(path);
}

CktMapViewRelationshipEditorRenderer* CktQuartzMapViewRenderer::GetRelationshipEditorRenderer()
{
    if (m_relationshipEditorRenderer == nullptr)
        m_relationshipEditorRenderer = std::make_unique<CktQuartzRelationshipEditorRenderer>(m_pController);
    return m_relationshipEditorRenderer.get();
}

CktMapViewTopicSizeEditorRenderer* CktQuartzMapViewRenderer::GetSizeEditorRenderer()
{
    if (m_sizeEditorRenderer == nullptr)
        m_sizeEditorRenderer = std::make_unique<CktQuartzTopicSizeEditorRenderer>(m_pController);
    return m_sizeEditorRenderer.get();
}

CktMapViewImageEditorRenderer* CktQuartzMapViewRenderer::GetImageEditorRenderer()
{
    if (m_imageEditorRenderer == nullptr)
        m_imageEditorRenderer = std::make_unique<CktQuartzImageEditorRenderer>(m_pController);
    return m_imageEditorRenderer.get();
}

float CktQuartzMapViewRenderer::GetLabelFontSize()
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    // A size of 0 is usable: GetPlaceholderRect then makes the box exactly as high as the arrow.
    if (style == nullptr)
        return 0.0f;
    CktTopicDefaultsGroupProperty* labels = style->GetLabelTopicDefaultsGroupProperty();
    if (labels == nullptr)
        labels = style->CreateOrGetLabelTopicDefaultsGroupProperty();
    CktTextProperty* text = labels != nullptr ? labels->GetDefaultTextProperty() : nullptr;
    return text != nullptr ? text->GetFontSize(0, 0) : 0.0f;
}

// The fill colour is left unnamed because the arrow is filled with the line colour. Zoom, editing
// state and font size are read on each call, so the marker follows changes to them.
void CktQuartzMapViewRenderer::DrawInsertionMarker(CktGraphicsContext* context, const CktFloatPoint& point, const CktRGBAColor& lineColor,
                                                   const CktRGBAColor&)
{
    DrawInsertionMarker(context, point, lineColor, CktMapViewZoom::GetZoomFactor(m_pController),
                        m_pController != nullptr && m_pController->IsInlineEditing(), GetLabelFontSize());
}
