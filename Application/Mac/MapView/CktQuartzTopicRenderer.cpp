/*
 * Draws the parts of a map topic (information boxes, image, icons, indicators, text, numbering,
 * stamp, selection strip and glow) into a Quartz context, and measures the ones made of text.
 * Drawing takes most sizes from the topic's view record instead of measuring again, so that record
 * has to be up to date before a draw call. Map coordinates are millimetres; topic text, numbering
 * and stamp are laid out in points under a scaled context, while the two information boxes use a
 * font sized directly in millimetres. Images, icons and indicators extend from their anchor
 * towards smaller y, the information boxes towards larger y. Business data goes on to a container
 * renderer that is created at first use.
 */
#include "CktQuartzTopicRenderer.h"

#include "CktAppDataModelUtilities.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCocoaTextUtilities.h"
#include "CktColorProperty.h"
#include "CktDocument.h"
#include "CktFont.h"
#include "CktHyperlink.h"
#include "CktIconsProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktMap.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewCache.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTableManager.h"
#include "CktMapViewTopicManager.h"
#include "CktQuartzBusinessDataContainerRenderer.h"
#include "CktQuartzChartRenderer.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzGraphicsImage.h"
#include "CktQuartzTableRenderer.h"
#include "CktRGBAColor.h"
#include "CktRichTextCache.h"
#include "CktSpellChecker.h"
#include "CktStockImages.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktThreeDLookProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktViewConstants.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlBooleanAttribute.h"

#include <AppKit/TlTextEngine.h>
#include <Quartz/CGContext.h>
#include <Quartz/CGPath.h>
#include <Quartz/QuartzCairo.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace CktQuartzTopicRendererStyle {

const CktRGBAColor kTaskInfoBoxFillColor(0.996f, 0.88f, 0.62f, 0.82f);
const CktRGBAColor kTextLabelsBoxFillColor(1.0f, 1.0f, 0.71f, 0.94f);
// In map units, like the box font size below, because the boxes are drawn without the points
// scale.
const CktFloatMargin kBoxMargins(0.5f, 0.5f, 0.5f, 0.3f);
constexpr float kBoxOutlineWidth = 0.1f;
// Millimetres, not points: 3.5 is about 9.9 points. The stamp's 8.0 further down is in points,
// since the stamp is drawn under the points scale.
constexpr float kBoxFontSize = 3.5f;
constexpr float kIconGap = 0.2f;
constexpr float kStampFontSize = 8.0f;
const CktRGBAColor kSeparatorLineColor(0.5f, 0.5f, 0.5f, 1.0f);
const CktRGBAColor kScrollBackgroundColor(1.0f, 1.0f, 1.0f, 1.0f);
const CktRGBAColor kScrollTrackColor(0.88f, 0.88f, 0.88f, 1.0f);
const CktRGBAColor kScrollThumbColor(0.5f, 0.5f, 0.5f, 1.0f);
constexpr float kScrollBarWidth = 1.1f;
constexpr float kScrollTrackInset = 0.35f;
// In points, because DrawNumbering applies them after it has scaled the context.
const CktFloatMargin kNumberingMargins(1.5f, 0.0f, 0.5f, 0.0f);
// A layout side so long that lines do not wrap, used where the natural size of a text is wanted.
constexpr double kUnlimited = 1000000.0;

// Takes the inset off both sides of each direction, so a width of 5 with an inset of 0.5 becomes
// 4. There is no lower bound: an inset of more than half the side gives a negative size.
CktFloatRect Inset(const CktFloatRect& r, const CktFloatSize& inset)
{
    return CktFloatRect(r.x + inset.width, r.y + inset.height, r.width - 2 * inset.width, r.height - 2 * inset.height);
}

// Copies by length and not up to a terminator, so the result has exactly as many UTF-16 units as
// the string reports.
std::u16string Units(const CString& text)
{
    const char16_t* units = text.GetUTF16Ptr();
    return std::u16string(units, units + text.GetLength());
}

CktFloatSize Scaled(const CktFloatSize& size, float factor)
{
    return {size.width * factor, size.height * factor};
}

}  // namespace CktQuartzTopicRendererStyle

CktQuartzTopicRenderer::CktQuartzTopicRenderer(CktMapViewRendererHost* controller) : CktMapViewTopicRenderer(controller) {}

// Defined here, where the business data container renderer is a complete class, as the owning
// pointer needs that to delete it.
CktQuartzTopicRenderer::~CktQuartzTopicRenderer() = default;

// ---- rows and boxes

TlAttributedString CktQuartzTopicRenderer::JoinRows(const Rows& rows, const TlTextAttributes& attributes)
{
    // Measuring and drawing both build their string here, which keeps their line counts equal. The
    // break goes between rows and not after the last one, so {"a", "b"} gives "a\nb" without an
    // empty third line that would make the box taller. No rows give an empty string.
    std::u16string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += CktQuartzTopicRendererStyle::Units(rows[i]);
    }
    return TlAttributedString(std::move(text), attributes);
}

// Shared by measuring and drawing of the boxes. A change of font or paragraph style here changes
// the size a box needs, so sizes already stored in view records no longer fit until they are
// measured again.
TlTextAttributes CktQuartzTopicRenderer::CreateBoxTextAttributes()
{
    TlTextAttributes attributes;
    attributes.foregroundColor = TlTextColor{0, 0, 0, 1};
    attributes.font = TlFont::SystemFont(CktQuartzTopicRendererStyle::kBoxFontSize);
    TlParagraphStyle paragraph;
    paragraph.lineBreakMode = 4;
    attributes.paragraphStyle = paragraph;
    return attributes;
}

// The result is in the unit of the string's font: millimetres for the box font, points for a
// stamp, which is why MeasureStamp scales it and MeasureTaskInformationRows does not.
CktFloatSize CktQuartzTopicRenderer::GetAttributedTextSize(const TlAttributedString& text)
{
    using CktQuartzTopicRendererStyle::kUnlimited;
    const TlTextRect used = TlTextEngine::GetDefault().CreateLayout(text, kUnlimited, kUnlimited)->GetUsedRect();
    return {static_cast<float>(used.width), static_cast<float>(used.height)};
}

// Lays the text out in the rectangle less its margins and draws it from the inner corner. The
// coordinates are those of the context's current scale, so callers with a font in points must
// scale the context first and pass x, y, width, height and margins in points too.
void CktQuartzTopicRenderer::DrawAttributedTextInRect(CktGraphicsContext* context, const TlAttributedString& text, float x, float y,
                                                      float width, float height, const CktFloatMargin& m)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    // The text engine draws through the cairo context behind the Quartz one, so both a foreign
    // context and a Quartz context without cairo end here with nothing drawn.
    cairo_t* cairo = quartz != nullptr ? CGContextGetCairoContext(quartz->GetCGContext()) : nullptr;
    if (cairo == nullptr)
        return;
    TlTextEngine::GetDefault()
        .CreateLayout(text, width - m.left - m.right, height - m.top - m.bottom)
        ->Draw(cairo, x + m.left, y + m.top);
}

CktFloatSize CktQuartzTopicRenderer::MeasureTaskInformationRows(const Rows& rows)
{
    // DrawBox passes the same margins to DrawAttributedTextInRect, which takes them off again. The
    // layout then gets back the width and height measured here; different margins in the two
    // places would cut or wrap the text.
    const CktFloatMargin& m = CktQuartzTopicRendererStyle::kBoxMargins;
    const CktFloatSize s = GetAttributedTextSize(JoinRows(rows, CreateBoxTextAttributes()));
    return {s.width + m.left + m.right, s.height + m.top + m.bottom};
}

CktFloatSize CktQuartzTopicRenderer::MeasureTextLabelRows(const Rows& rows)
{
    // The labels box has margins of its own, of the same values.
    return MeasureTaskInformationRows(rows);
}

// Draws the box at the size given, whatever the rows need, and still draws the empty frame when
// there are no rows. The anchor is the corner with the smallest x and y.
void CktQuartzTopicRenderer::DrawBox(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor, const CktFloatSize& size,
                                     const CktRGBAColor& fill, const Rows& rows)
{
    using namespace CktQuartzTopicRendererStyle;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    const CktRGBAColor line(topic->GetColorPropertyToRead()->m_lineColor.Get());
    // Both the shadow and the box go through this, so they have the same shape and outline width.
    // The path belongs to the lambda and is released after each drawing.
    const auto drawRect = [quartz](const CktFloatRect& r, const CktRGBAColor& fillColor, const CktRGBAColor& lineColor) {
        CGMutablePathRef path = CGPathCreateMutable();
        CGPathAddRect(path, nullptr, CGRectMake(r.x, r.y, r.width, r.height));
        quartz->DrawPath(path, fillColor, lineColor, kBoxOutlineWidth, 1, true, true);
        CGPathRelease(path);
    };
    quartz->SaveState();
    CktMap* map = GetController()->GetDocument()->GetMap();
    CktThreeDLookProperty* look = map != nullptr ? map->GetStyleGroupProperty()->GetThreeDLookProperty() : nullptr;
    // The shadow appears when the map's style has both an alpha and an offset; if one of them is
    // null the box is drawn alone.
    if (look != nullptr && !look->m_alpha.IsNull() && !look->IsOffsetNull()) {
        float cx = 0, cy = 0;
        look->GetOffset(cx, cy);
        const float a = look->m_alpha.GetValue();
        CktRGBAColor shadowFill(fill), shadowLine(line);
        // The shadow keeps the colours of the box and multiplies their alphas: a fill alpha of
        // 0.82 with a style alpha of 0.5 gives 0.41.
        shadowFill.SetAlpha(fill.GetAlpha() * a);
        shadowLine.SetAlpha(line.GetAlpha() * a);
        drawRect(CktFloatRect(anchor.x + cx, anchor.y + cy, size.width, size.height), shadowFill, shadowLine);
    }
    // Comes after the shadow so that the box lies on top of it. The fill is translucent, so the
    // overlapped part of the shadow still shows through a little.
    drawRect(CktFloatRect(anchor.x, anchor.y, size.width, size.height), fill, line);
    if (!rows.empty())
        DrawAttributedTextInRect(context, JoinRows(rows, CreateBoxTextAttributes()), anchor.x, anchor.y, size.width, size.height,
                                 kBoxMargins);
    quartz->RestoreState();
}

void CktQuartzTopicRenderer::DrawTaskInformation(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task,
                                                 const CktFloatPoint& anchor)
{
    if (!GetController()->GetTopicManager()->HasVisibleTaskInfo(topic))
        return;
    // The size was stored earlier while the rows are built now. If the task changes without the
    // record being measured again, the text is laid out in a box of the old size.
    const CktFloatRect& box = GetController()->GetTopicViewCache(topic)->GetTaskInfoBoxRect();
    Rows rows;
    BuildTaskInformationRows(task, rows);
    DrawBox(context, topic, anchor, {box.width, box.height}, CktQuartzTopicRendererStyle::kTaskInfoBoxFillColor, rows);
}

void CktQuartzTopicRenderer::DrawTextLabels(CktGraphicsContext* context, CktTopic* topic, CktTextLabelsProperty* labels,
                                            const CktFloatPoint& anchor)
{
    if (!GetController()->GetTopicManager()->HasVisibleTextLabels(topic))
        return;
    const CktFloatRect& box = GetController()->GetTopicViewCache(topic)->GetTextLabelsBoxRect();
    Rows rows;
    // The group names are left out when either the map's style or the view setting hides them.
    // Measuring has to build its rows with the same choice, or the stored box would not fit.
    BuildTextLabelRows(labels, !IsHidden(&CktVisibilityStyleProperty::m_hideTextLabelGroupName, kViewHideTextLabelGroupName), rows);
    DrawBox(context, topic, anchor, {box.width, box.height}, CktQuartzTopicRendererStyle::kTextLabelsBoxFillColor, rows);
}

// Outlines the task information and text label boxes that are visible, as one path in one stroke.
// With neither visible the path stays empty and nothing is drawn.
void CktQuartzTopicRenderer::DrawLowerColumnOutline(CktGraphicsContext* context, CktTopic* topic, const CktRGBAColor& color)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CktMapViewTopicManager* manager = GetController()->GetTopicManager();
    const CktTopicMapViewCache* record = GetController()->GetTopicViewCache(topic);
    const CktFloatPoint O = manager->GetTextOrigin(topic);
    CGMutablePathRef path = CGPathCreateMutable();
    // The record holds the boxes relative to the topic's text origin, so the origin is added to
    // get map coordinates.
    const auto add = [&](const CktFloatRect& box) { CGPathAddRect(path, nullptr, CGRectMake(O.x + box.x, O.y + box.y, box.width, box.height)); };
    if (manager->HasVisibleTaskInfo(topic))
        add(record->GetTaskInfoBoxRect());
    if (manager->HasVisibleTextLabels(topic))
        add(record->GetTextLabelsBoxRect());
    if (!CGPathIsEmpty(path))
        quartz->DrawPath(path, color, color, context->ConvertSizeToUser({2.0f, 2.0f}).width, 1, true, false);
    CGPathRelease(path);
}

// ---- image, icons and indicators

void CktQuartzTopicRenderer::DrawImage(CktGraphicsContext* context, CktTopic*, CktImageProperty* image, const CktFloatPoint& anchor)
{
    // The space comes from the image property and not from the loaded picture, so it is the same
    // whether the picture or the placeholder is drawn.
    const CktFloatSize size = GetController()->GetTopicManager()->GetImageSize(image);
    const CktFloatRect rect(anchor.x, anchor.y - size.height, size.width, size.height);
    CktImage* object = image->GetImage();
    // A missing image object, a missing picture and a picture of another type all end as null here
    // and lead to the placeholder.
    auto* picture = object != nullptr ? dynamic_cast<CktGraphicsImage*>(object->GetImageObject(true)) : nullptr;
    if (picture != nullptr)
        picture->Draw(context, rect);
    else
        CktQuartzGraphicsImage::DrawPlaceholder(context, rect);
}

void CktQuartzTopicRenderer::DrawIcons(CktGraphicsContext* context, CktTopic*, CktIconsProperty* icons, const CktFloatPoint& anchor)
{
    if (CktQuartzGraphicsContext::FromGraphicsContext(context) == nullptr)
        return;
    const CktFloatSize icon = CktMapViewMetrics::GetIconSize();
    // The inset is taken once, for the first cell. The step in the loop uses the full icon width,
    // so the pictures end up further apart than the gap alone: by the gap plus twice the
    // horizontal inset.
    CktFloatRect cell = CktQuartzTopicRendererStyle::Inset(CktFloatRect(anchor.x, anchor.y - icon.height, icon.width, icon.height),
                                                           CktViewConstants::IconInset);
    for (uint32_t i = 0; i < icons->GetIconsCount(); ++i) {
        if (auto* image = dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(i)))
            image->Draw(context, cell);
        // Moves on even when an icon has no drawable image. Its place stays empty and the icons
        // after it keep the positions that go with their index.
        cell.x += icon.width + CktQuartzTopicRendererStyle::kIconGap;
    }
}

void CktQuartzTopicRenderer::DrawTaskPriorityIcon(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task,
                                                  const CktFloatPoint& anchor)
{
    if (CktQuartzGraphicsContext::FromGraphicsContext(context) == nullptr)
        return;
    const CktFloatSize& size = GetController()->GetTopicViewCache(topic)->GetPriorityIconSize();
    const CktFloatRect cell = CktQuartzTopicRendererStyle::Inset(CktFloatRect(anchor.x, anchor.y - size.height, size.width, size.height),
                                                                 CktViewConstants::IconInset);
    // A value without a stock picture draws nothing, but the space stored in the record is not
    // changed by that.
    if (CktGraphicsImage* image = CktStockImages::GetTaskPriorityImage(task->m_taskPriority.GetValue()))
        image->Draw(context, cell);
}

void CktQuartzTopicRenderer::DrawTaskPercentageIcon(CktGraphicsContext* context, CktTopic* topic, CktTaskProperty* task,
                                                    const CktFloatPoint& anchor)
{
    if (CktQuartzGraphicsContext::FromGraphicsContext(context) == nullptr)
        return;
    // Placed by the icon height, sized by the record.
    const float ih = CktMapViewMetrics::GetIconSize().height;
    const CktFloatSize& size = GetController()->GetTopicViewCache(topic)->GetPercentageIconSize();
    const CktFloatRect cell = CktQuartzTopicRendererStyle::Inset(CktFloatRect(anchor.x, anchor.y - ih, size.width, size.height),
                                                                 CktViewConstants::IconInset);
    if (CktGraphicsImage* image = CktStockImages::GetTaskPercentageImage(task->m_taskPercentage.GetValue()))
        image->Draw(context, cell);
}

// Common end of the indicator methods. The anchor is at the small x and large y corner of the
// area, and the picture is inset within it. A null image is accepted and leaves the area empty.
void CktQuartzTopicRenderer::DrawIndicatorImage(CktGraphicsContext* context, CktGraphicsImage* image, const CktFloatPoint& anchor,
                                                const CktFloatSize& size)
{
    if (image == nullptr)
        return;
    image->Draw(context, CktQuartzTopicRendererStyle::Inset(CktFloatRect(anchor.x, anchor.y - size.height, size.width, size.height),
                                                            CktViewConstants::IndicatorInset));
}

void CktQuartzTopicRenderer::DrawBookmarkIndicator(CktGraphicsContext* context, CktTopic* topic, CktBookmarkProperty*,
                                                   const CktFloatPoint& anchor)
{
    // The bookmark shows the picture named "TopicTag", and the topic tag the one named "Bookmark".
    DrawIndicatorImage(context, CktStockImages::GetTopicTagImage(), anchor, GetController()->GetTopicViewCache(topic)->GetBookmarkIndicatorSize());
}

void CktQuartzTopicRenderer::DrawTopicTagIndicator(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor)
{
    DrawIndicatorImage(context, CktStockImages::GetBookmarkImage(), anchor, GetController()->GetTopicViewCache(topic)->GetTopicTagIndicatorSize());
}

void CktQuartzTopicRenderer::DrawNotesIndicator(CktGraphicsContext* context, CktTopic* topic, CktNotesGroupProperty*,
                                                const CktFloatPoint& anchor)
{
    DrawIndicatorImage(context, CktStockImages::GetTextNotesImage(), anchor, GetController()->GetTopicViewCache(topic)->GetNotesIndicatorSize());
}

void CktQuartzTopicRenderer::DrawHyperlinkIndicator(CktGraphicsContext* context, CktTopic* topic, CktHyperlinkProperty* hyperlink,
                                                    const CktFloatPoint& anchor)
{
    // The icon of the link's kind; nothing when the property makes no link.
    std::unique_ptr<CktHyperlink> link(CktHyperlink::CreateFromHyperlinkProperty(GetController()->GetDocument(), hyperlink));
    if (link == nullptr)
        return;
    // The link object lives until the method returns, so its icon is drawn while the link still
    // exists.
    DrawIndicatorImage(context, link->GetIcon(), anchor, GetController()->GetTopicViewCache(topic)->GetHyperlinkIndicatorSize());
}

void CktQuartzTopicRenderer::DrawAttachmentIndicator(CktGraphicsContext* context, CktTopic* topic, CktAttachmentGroupProperty*,
                                                     const CktFloatPoint& anchor)
{
    DrawIndicatorImage(context, CktStockImages::GetAttachmentImage(), anchor,
                       GetController()->GetTopicViewCache(topic)->GetAttachmentIndicatorSize());
}

void CktQuartzTopicRenderer::DrawCommentsIndicator(CktGraphicsContext* context, CktTopic* topic, CktCommentsProperty*,
                                                   const CktFloatPoint& anchor)
{
    DrawIndicatorImage(context, CktStockImages::GetReviewCommentsImage(), anchor,
                       GetController()->GetTopicViewCache(topic)->GetCommentsIndicatorSize());
}

void CktQuartzTopicRenderer::DrawReminderIndicator(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor)
{
    DrawIndicatorImage(context, CktStockImages::GetReminderImage(), anchor, GetController()->GetTopicViewCache(topic)->GetReminderIndicatorSize());
}

// ---- business data

void CktQuartzTopicRenderer::DrawSeparator(CktGraphicsContext* context, CktTopic*, const CktFloatRect& rect)
{
    // Never thinner than one device pixel, so the line does not fade away when zoomed out. With a
    // pixel of 0.25 the width is 0.25, with one of 0.05 it stays 0.1. The line runs along the edge
    // of smallest y.
    context->DrawLine(CktQuartzTopicRendererStyle::kSeparatorLineColor, std::max(0.1f, context->GetDevicePixelLength()),
                      {rect.GetMinX(), rect.GetMinY()}, {rect.GetMaxX(), rect.GetMinY()});
}

// Creates the container renderer at the first call and keeps it for the life of this object. The
// pointer returned is borrowed and callers must not delete it.
CktQuartzBusinessDataContainerRenderer* CktQuartzTopicRenderer::GetBusinessDataContainerRenderer()
{
    if (m_pBusinessDataContainerRenderer == nullptr)
        m_pBusinessDataContainerRenderer = std::make_unique<CktQuartzBusinessDataContainerRenderer>(GetController());
    return m_pBusinessDataContainerRenderer.get();
}

void CktQuartzTopicRenderer::DrawBusinessDataContainer(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& container)
{
    GetBusinessDataContainerRenderer()->DrawContent(context, topic, container);
}

void CktQuartzTopicRenderer::DrawBusinessDataIndicator(CktGraphicsContext* context, CktTopic* topic)
{
    GetBusinessDataContainerRenderer()->DrawIndicator(context, topic);
}

void CktQuartzTopicRenderer::DrawBusinessDataButtons(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& corner)
{
    GetBusinessDataContainerRenderer()->DrawButtons(context, topic, corner.x, corner.y);
}

// Draws the bars outside the container, which covers y - h to y: the vertical one beyond x + w,
// the horizontal one beyond y. They share no area, and the corner between them stays unpainted.
void CktQuartzTopicRenderer::DrawBusinessDataScrollBars(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& container)
{
    using namespace CktQuartzTopicRendererStyle;
    const CktTopicMapViewCache* record = GetController()->GetTopicViewCache(topic);
    const float x = container.x, y = container.y, w = container.width, h = container.height;
    // The track is narrower than the bar by an inset on both sides: 1.1 - 2 * 0.35 = 0.4.
    const float track = kScrollBarWidth - 2 * kScrollTrackInset;
    // The test for a natural height above zero guards the divisions by it below.
    if (record->GetBusinessDataTaller() && record->GetAttributeBoxNaturalSize().height > 0) {
        const float ch = record->GetAttributeBoxNaturalSize().height;
        // The distance of the thumb from the start of the track and its length are both scaled by
        // h / ch. With h = 20, ch = 80 and a stored content height of 40, t is 10 and l is 5, so
        // the thumb covers y - 10 to y - 5.
        const float t = record->GetAttributeBoxContentSize().height * h / ch;
        float l = h * h / ch;
        float top = y - h + t;
        // Keeps the thumb within the track. With h = 20, t = 17.5 and l = 5 the end would lie at
        // 22.5, so l becomes 2.5.
        if (t + l > h)
            l = h - t;
        if (l <= kScrollBarWidth) {
            l = kScrollBarWidth;
            top = y - kScrollBarWidth;
        }
        // Painted in this order because each fill covers part of the one before: background,
        // track, thumb.
        context->FillRect(kScrollBackgroundColor, CktFloatRect(x + w, y - h, kScrollBarWidth, h));
        context->FillRect(kScrollTrackColor, CktFloatRect(x + w + kScrollTrackInset, y - h, track, h));
        context->FillRect(kScrollThumbColor, CktFloatRect(x + w + kScrollTrackInset, top, track, l));
    }
    if (record->GetBusinessDataWider() && record->GetAttributeBoxNaturalSize().width > 0) {
        const float cw = record->GetAttributeBoxNaturalSize().width;
        const float t = record->GetAttributeBoxContentSize().width * w / cw;
        // Here the minimum length is applied before the limit, so near the end of the track the
        // thumb may become shorter than the minimum: with w = 20 and t = 19.5 it is 0.5 long.
        float l = std::max(w * w / cw, kScrollBarWidth);
        if (t + l > w)
            l = w - t;
        context->FillRect(kScrollBackgroundColor, CktFloatRect(x, y, w, kScrollBarWidth));
        context->FillRect(kScrollTrackColor, CktFloatRect(x, y + kScrollTrackInset, w, track));
        context->FillRect(kScrollThumbColor, CktFloatRect(x + t, y + kScrollTrackInset, l, track));
    }
}

// ---- text, number and stamp

void CktQuartzTopicRenderer::DrawText(CktGraphicsContext* context, CktTopic* topic, CktTextProperty* text, float x, float y)
{
    DrawTextInSize(context, topic, text, x, y, nullptr);
}

// Draws the text of the topic, or another text in its place, in a rectangle that ends at y and
// starts at y minus the height. Without a size the one in the topic's record is used; a null text
// means the topic's own.
void CktQuartzTopicRenderer::DrawTextInSize(CktGraphicsContext* context, CktTopic* topic, CktTextProperty* text, float x, float y,
                                            const CktFloatSize* size)
{
    using CktViewConstants::MillimetersToPoints;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CktTopicMapViewCache* record = GetController()->GetTopicViewCache(topic);
    const CktFloatSize s = size != nullptr ? *size : record->m_textSize;
    // The text is laid out in the record of the topic that holds it; a text of no topic is laid
    // out here for this drawing.
    CktRichTextCache* laidOut = record->GetRichTextCache();
    // Declared outside the branch that fills it, because laidOut may point to it until the drawing
    // below is done.
    CktRichTextCache own;
    if (text != nullptr && text != topic->GetTextProperty()) {
        // The text belongs to another topic, so that topic's laid out text is drawn and not the
        // one of the topic passed in.
        if (auto* owner = dynamic_cast<CktTopic*>(text->GetContainingObject())) {
            laidOut = GetController()->GetTopicViewCache(owner)->GetRichTextCache();
        } else {
            own.Layout(text, s.width, 0.0f);
            laidOut = &own;
        }
    }
    // Spelling marks belong to the screen; a context of another kind, or a view with checking
    // switched off, gets none, and the language is then passed as 0 without being looked up.
    const bool spelling = GetController()->GetMapViewCache()->IsSpellAsYouType() && context->m_kind == CktGraphicsContext::kDisplay;
    quartz->SaveState();
    // Fonts are in points and the map is in millimetres. The context is scaled down and the
    // coordinates are multiplied up by the inverse factor, so the rectangle stays where it was and
    // only the glyphs are converted.
    CGContextScaleCTM(quartz->GetCGContext(), CktViewConstants::PointsToMillimeters, CktViewConstants::PointsToMillimeters);
    laidOut->Draw(quartz->GetCGContext(), text != nullptr ? text : topic->GetTextProperty(), true, x * MillimetersToPoints,
                  (y - s.height) * MillimetersToPoints, s.width * MillimetersToPoints, s.height * MillimetersToPoints, spelling,
                  spelling ? CktSpellChecker::GetDocumentLanguage(GetController()->GetDocument()) : 0);
    quartz->RestoreState();
}

CktFloatRect CktQuartzTopicRenderer::GetTextEditorFrame(CktTopic* topic)
{
    // Text containers here lay lines out without a fragment padding.
    const CktTopicMapViewCache* record = GetController()->GetTopicViewCache(topic);
    const CktFloatPoint O = GetController()->GetTopicManager()->GetTextOrigin(topic);
    return CktFloatRect(O.x + record->m_textPosition.x, O.y + record->m_textPosition.y, record->m_textSize.width,
                        record->m_textSize.height);
}

CktFloatSize CktQuartzTopicRenderer::MeasureNumbering(CktTopic* topic)
{
    const CString& number = GetController()->GetTopicViewCache(topic)->GetText();
    if (number.IsEmpty())
        return {};
    // The space after the number is measured with it and so becomes the gap before the topic's
    // text.
    return MeasureNumberingText(topic, number + CString(u" "));
}

CktFloatSize CktQuartzTopicRenderer::MeasureNumberingString(CktTopic* topic, const CString& text)
{
    return MeasureNumberingText(topic, text);
}

// Measures in points without wrapping and returns millimetres. The first line alone counts, so a
// line break within the text would not add to the height.
CktFloatSize CktQuartzTopicRenderer::MeasureNumberingText(CktTopic* topic, const CString& text)
{
    using CktQuartzTopicRendererStyle::kUnlimited;
    const TlAttributedString string = CktCocoaTextUtilities::CreateAttributedStringInTopicFont(topic, text);
    const std::vector<TlLineFragment> lines = TlTextEngine::GetDefault().CreateLayout(string, kUnlimited, kUnlimited)->GetLineFragments();
    if (lines.empty())
        return {};
    return CktQuartzTopicRendererStyle::Scaled({static_cast<float>(lines.front().usedRect.width),
                                                static_cast<float>(lines.front().usedRect.height)},
                                               CktViewConstants::PointsToMillimeters);
}

void CktQuartzTopicRenderer::DrawNumbering(CktGraphicsContext* context, CktTopic* topic, const CktFloatPoint& anchor)
{
    using CktViewConstants::MillimetersToPoints;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    // An absent value means that there is no numbering to draw, and the method then leaves before
    // it touches the context state.
    const std::optional<TlAttributedString> string = CktCocoaTextUtilities::CreateNumberingAttributedString(topic, GetController());
    if (quartz == nullptr || !string)
        return;
    const CktFloatSize& s = GetController()->GetTopicViewCache(topic)->GetNumberingSize();
    quartz->SaveState();
    CGContextScaleCTM(quartz->GetCGContext(), CktViewConstants::PointsToMillimeters, CktViewConstants::PointsToMillimeters);
    DrawAttributedTextInRect(context, *string, anchor.x * MillimetersToPoints, anchor.y * MillimetersToPoints, s.width * MillimetersToPoints,
                             s.height * MillimetersToPoints, CktQuartzTopicRendererStyle::kNumberingMargins);
    quartz->RestoreState();
}

// Builds the stamp in the central topic's font at the stamp's own size, or in the system font if
// there is no central topic. It sets no colour, as measuring does not need one; DrawStamp adds it.
TlAttributedString CktQuartzTopicRenderer::CreateStampString(CktVersionProperty* version, CktDateTimeStampsProperty* stamps)
{
    CktTopic* central = GetController()->GetDocument()->GetCentralTopic();
    const CString text = CktAppDataModelUtilities::GetVersionHintText(version, stamps);
    TlTextAttributes attributes;
    // The central topic's font is read from a string made in it. That string is one space and not
    // empty, because the attributes are taken at index 0, which must exist.
    if (central != nullptr)
        attributes.font = CktCocoaTextUtilities::CreateAttributedStringInTopicFont(central, CString(u" "))
                              .AttributesAtIndex(0, nullptr)
                              .font->WithSize(CktQuartzTopicRendererStyle::kStampFontSize);
    else
        attributes.font = TlFont::SystemFont(CktQuartzTopicRendererStyle::kStampFontSize);
    return TlAttributedString(CktQuartzTopicRendererStyle::Units(text), attributes);
}

CktFloatSize CktQuartzTopicRenderer::MeasureStamp(CktVersionProperty* version, CktDateTimeStampsProperty* stamps)
{
    // The same test stands in DrawStamp. Keep the two alike, or space is reserved for a stamp that
    // is not drawn, or a stamp is drawn without space.
    if (version == nullptr || IsStyleHiding(&CktVisibilityStyleProperty::m_hideMapVersionNumber))
        return {};
    return CktQuartzTopicRendererStyle::Scaled(GetAttributedTextSize(CreateStampString(version, stamps)), CktViewConstants::PointsToMillimeters);
}

void CktQuartzTopicRenderer::DrawStamp(CktGraphicsContext* context, CktTopic* topic, CktVersionProperty* version,
                                       CktDateTimeStampsProperty* stamps, const CktFloatPoint& anchor)
{
    using CktViewConstants::MillimetersToPoints;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr || version == nullptr || IsStyleHiding(&CktVisibilityStyleProperty::m_hideMapVersionNumber))
        return;
    TlAttributedString string = CreateStampString(version, stamps);
    CktFont* font = topic->GetTextProperty()->GetFont();
    // The range covers the whole string, so the stamp has one colour, that of the topic's font or
    // the fixed fallback when the topic has none.
    string.AddForegroundColor({0, string.GetLength()},
                              CktCocoaTextUtilities::ColorFromPacked(font != nullptr ? font->m_color.Get() : 0xFF000000u));
    quartz->SaveState();
    CGContextScaleCTM(quartz->GetCGContext(), CktViewConstants::PointsToMillimeters, CktViewConstants::PointsToMillimeters);
    using CktQuartzTopicRendererStyle::kUnlimited;
    // The unlimited sides keep the stamp on unwrapped lines, as it was measured, and there are no
    // margins here.
    DrawAttributedTextInRect(context, string, anchor.x * MillimetersToPoints, anchor.y * MillimetersToPoints, kUnlimited, kUnlimited, {});
    quartz->RestoreState();
}

// ---- selection strip and glow frames

void CktQuartzTopicRenderer::DrawResizeStrip(CktGraphicsContext* context, CktFloatRect& rect, const CktRGBAColor& frameColor,
                                             const CktRGBAColor& stripColor, const CktRGBAColor& darkColor,
                                             const CktRGBAColor& lightColor, float zoomFactor, bool grip, bool arrows, bool frame)
{
    // One point at the current zoom, in map units. All measures below are multiples of it, so the
    // strip keeps its size on the screen: at zoom 2 the unit is half as long. The zoom factor must
    // not be zero.
    const float u = CktViewConstants::PointsToMillimeters / zoomFactor;
    const float bar = 6.0f * u;
    rect.Inflate(u, u);
    // Moving y and adding the same amount to the height extends the rectangle on one side; the
    // opposite edge stays in place.
    rect.y -= bar;
    rect.height += bar;
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    // Straight lines of one unit come out sharp without smoothing. It is switched on again below
    // for the slanted arrows, and the restore at the end brings back the caller's setting.
    CGContextSetShouldAntialias(cg, false);
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, nullptr, CGRectMake(x, y, w, bar));
    quartz->DrawPath(path, stripColor, frameColor, u, 1, true, true);
    CGPathRelease(path);
    if (frame) {
        path = CGPathCreateMutable();
        // The line is 2u wide and centred u outside the left and right sides, so it touches the
        // rectangle without covering it there: on the left it reaches from x - 2u to x.
        CGPathAddRect(path, nullptr, CGRectMake(x - u, y + u, w + 2 * u, h));
        quartz->DrawPath(path, frameColor, frameColor, 2 * u, 1, true, false);
        CGPathRelease(path);
    }
    if (grip || arrows) {
        CGContextSetShouldAntialias(cg, true);
        const float g = 0.33f * w;
        // Leaves grip and arrows out of a narrow strip. As g is a third of the width, the limit is
        // near 18u: a width of 18u needs 17.94u and passes, one of 17u needs 17.61u and does not.
        if (w >= 8 * u + g + 4 * u) {
            const float c = y + 3 * u;
            if (arrows) {
                // Two triangles point away from each other, 9u across in all. The first has its
                // tip at t and its base at t - 3u, the second its base at t - 6u and its tip at t
                // - 9u; both are as high as the bar.
                const float t = x + w - 3 * u;
                path = CGPathCreateMutable();
                CGPathMoveToPoint(path, nullptr, t, c);
                CGPathAddLineToPoint(path, nullptr, t - 3 * u, y);
                CGPathAddLineToPoint(path, nullptr, t - 3 * u, y + 6 * u);
                CGPathCloseSubpath(path);
                CGPathMoveToPoint(path, nullptr, t - 9 * u, c);
                CGPathAddLineToPoint(path, nullptr, t - 6 * u, y);
                CGPathAddLineToPoint(path, nullptr, t - 6 * u, y + 6 * u);
                CGPathCloseSubpath(path);
                quartz->DrawPath(path, lightColor, lightColor, u, 1, false, true);
                CGPathRelease(path);
            }
            if (grip)
                DrawGrip(context, CktFloatPoint{x + 2 * u, c}, CktFloatPoint{x + 2 * u + g, c}, darkColor, lightColor, u);
        }
    }
    CGContextRestoreGState(cg);
}

// Turns the length of the grip into a number of dots. The length is rounded to whole units, 4 are
// taken off and each further 4 give a dot, between none and four: 8 units give 1, 20 give 4, and
// 30 give 6, limited to 4.
int CktQuartzTopicRenderer::GetGripDotCount(const CktFloatPoint& start, const CktFloatPoint& end, float u)
{
    const int m = static_cast<int>((end.x - start.x) / u + 0.5f);
    return std::clamp((m - 4) / 4, 0, 4);
}

void CktQuartzTopicRenderer::DrawGrip(CktGraphicsContext* context, const CktFloatPoint& start, const CktFloatPoint& end,
                                      const CktRGBAColor& darkColor, const CktRGBAColor& lightColor, float u)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    const int n = GetGripDotCount(start, end, u);
    for (int i = 0; i < n; ++i) {
        // Dots are 4u apart and each takes 3u with its light part, which leaves a gap of u.
        const float x = start.x + 4 * u * i;
        context->FillRect(lightColor, CktFloatRect(x + u, start.y, 2 * u, 2 * u));
        // The dark square is shifted by -u in both directions and overlaps the light one, so it
        // has to be drawn second; what remains visible of the light square looks like a raised
        // edge.
        context->FillRect(darkColor, CktFloatRect(x, start.y - u, 2 * u, 2 * u));
    }
}

// Builds the gradient from strokes along the same path, the widest first in the outer colour, then
// narrower ones on top that move towards the inner colour. The outer colour therefore remains at
// both edges of the band and the inner one lies along its middle.
void CktQuartzTopicRenderer::DrawGradientOutline(CktGraphicsContext* context, const CktFloatRect& rect, const CktRGBAColor& outerColor,
                                                 const CktRGBAColor& innerColor, bool ellipse, float width)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CGMutablePathRef path = CGPathCreateMutable();
    const CGRect r = CGRectMake(rect.x, rect.y, rect.width, rect.height);
    if (ellipse)
        CGPathAddEllipseInRect(path, nullptr, r);
    else
        CGPathAddRect(path, nullptr, r);
    // One stroke for each 0.1 of width, rounded: a width of 1.0 gives 10 strokes, from 1.0 down to
    // 0.1. Below about 0.05 the count is 0, the loop does not run, and so nothing is divided by
    // it.
    const int n = static_cast<int>(width / 0.1f + 0.5f);
    const float outer[4] = {outerColor.GetRed(), outerColor.GetGreen(), outerColor.GetBlue(), outerColor.GetAlpha()};
    const float inner[4] = {innerColor.GetRed(), innerColor.GetGreen(), innerColor.GetBlue(), innerColor.GetAlpha()};
    for (int i = 0; i < n; ++i) {
        float c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = outer[k] - i * (outer[k] - inner[k]) / n;
        const CktRGBAColor color(c[0], c[1], c[2], c[3]);
        quartz->DrawPath(path, color, color, width - 0.1f * i, 1, true, false);
    }
    CGPathRelease(path);
}

// Takes the areas of the topic's boxes, connection point and collapse sign out of the context's
// clip, so that later drawing spares them. The clip stays narrowed on return; the caller has to
// save the state before and restore it afterwards.
bool CktQuartzTopicRenderer::ClipOutTopicDecorations(CktGraphicsContext* context, CktTopic* topic)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr || topic == nullptr)
        return false;
    CktMapViewRendererHost* controller = GetController();
    CktMapViewTopicManager* manager = controller->GetTopicManager();
    CktMapViewStructureManager* structure = controller->GetStructureManager();
    const CktTopicMapViewCache* record = controller->GetTopicViewCache(topic);
    CGContextRef cg = quartz->GetCGContext();
    // Read once, before the first hole. The later, smaller clips all lie within this box, so it
    // serves for each of them.
    const CGRect clip = CGContextGetClipBoundingBox(cg);
    bool removed = false;
    // The clip's box with the area as a hole, clipped even-odd.
    const auto remove = [&](const CktFloatRect& area, bool ellipse) {
        // Set before the clip is looked at, so the result depends on what the topic shows and not
        // on whether that part is being drawn.
        removed = true;
        // Nothing is drawn through an empty clip anyway.
        if (CGRectIsNull(clip))
            return;
        CGContextBeginPath(cg);
        CGContextAddRect(cg, clip);
        const CGRect r = CGRectMake(area.x, area.y, area.width, area.height);
        if (ellipse)
            CGContextAddEllipseInRect(cg, r);
        else
            CGContextAddRect(cg, r);
        // Each area is clipped on its own. In a single even-odd path the overlap of two areas
        // would count as outside the holes and be drawn on again. The part of an area beyond the
        // box does no harm either, as the new clip is intersected with the current one.
        CGContextEOClip(cg);
    };
    const CktFloatPoint origin = manager->GetTextOrigin(topic);
    const auto box = [&](const CktFloatRect& stored) {
        return CktFloatRect(origin.x + stored.x, origin.y + stored.y, stored.width, stored.height);
    };
    if (manager->HasVisibleTaskInfo(topic))
        remove(box(record->GetTaskInfoBoxRect()), false);
    if (manager->HasVisibleTextLabels(topic))
        remove(box(record->GetTextLabelsBoxRect()), false);
    if (structure->HasConnectionPoint(topic))
        remove(structure->GetConnectionPointRect(topic), true);
    // The central topic is left out, as is a topic that cannot be expanded.
    if (topic != controller->GetCentralTopic() && structure->IsExpandable(topic)) {
        CktDocument* document = controller->GetDocument();
        CktStyleGroupProperty* style = document != nullptr && document->GetMap() != nullptr ? document->GetMap()->GetStyleGroupProperty() : nullptr;
        CktStructureProperty* structureStyle = style != nullptr ? style->GetStructureProperty() : nullptr;
        // A missing document, map, style or setting counts as signs being shown.
        const bool signsHidden =
            structureStyle != nullptr && !structureStyle->m_hideCollapseSign.IsNull() && structureStyle->m_hideCollapseSign.GetValue();
        // Hiding the signs affects expanded topics; a collapsed topic has its sign area taken out
        // even then.
        if (structure->IsCollapsed(topic) || !signsHidden)
            remove(structure->GetCollapseSignRect(topic), true);
    }
    CktBusinessDataGroupProperty* data = topic->FindBusinessDataGroupProperty();
    // Business data makes the result true although no area is removed for it, so true does not by
    // itself mean that the clip has changed.
    return removed || (data != nullptr && !data->IsEmpty());
}
