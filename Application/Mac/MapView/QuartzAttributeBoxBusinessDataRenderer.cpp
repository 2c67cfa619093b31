/*
 * Paints the parts of an attribute box: background, column separators, names, values and the
 * message for empty data. The text methods all go through DrawBoxText, differing in colour and
 * centring. Rectangles arrive in millimetres while text is laid out in points, so DrawBoxText
 * converts between the two. A context that is not a Quartz one is left untouched.
 */
#include "QuartzAttributeBoxBusinessDataRenderer.h"

#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"

#include <AppKit/TlAttributedString.h>
#include <AppKit/TlFont.h>
#include <AppKit/TlTextEngine.h>
#include <CoreFoundation/CFString.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>
#include <cairo.h>

#include <memory>
#include <string>

namespace {

// An inch is 25.4 millimetres or 72 points, so a box 25.4 wide gives the text 72 points.
constexpr float kAttributeBoxMillimetersToPoints = 72.0f / 25.4f;

}  // namespace

QuartzAttributeBoxBusinessDataRenderer::QuartzAttributeBoxBusinessDataRenderer(CktMapViewRendererHost* owner, CktTopic* topic)
    : CktMapViewAttributeBoxBusinessDataRenderer(owner, topic)
{
}

QuartzAttributeBoxBusinessDataRenderer::~QuartzAttributeBoxBusinessDataRenderer() = default;

// Lays the text out at the size of the box and clips it there, so that text which does not fit
// cannot spill into neighbouring cells.
void QuartzAttributeBoxBusinessDataRenderer::DrawBoxText(CktGraphicsContext* context, const CString& text, const CktFloatRect& rect,
                                                         uint32_t color, bool centred)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    // Written as negated comparisons so that a NaN side is refused along with zero and negative
    // ones.
    if (quartz == nullptr || text.IsEmpty() || !(rect.width > 0.0f) || !(rect.height > 0.0f))
        return;
    TlTextAttributes attributes;
    attributes.font = TlFont::SystemFont(10.0f);
    const CktRGBAColor rgba(color);
    attributes.foregroundColor = TlTextColor{rgba.GetRed(), rgba.GetGreen(), rgba.GetBlue(), rgba.GetAlpha()};
    TlParagraphStyle paragraph;
    paragraph.lineBreakMode = 4;
    paragraph.alignment = centred ? TlTextAlignment::Center : TlTextAlignment::Natural;
    attributes.paragraphStyle = paragraph;
    const TlAttributedString string(std::u16string(text.GetUTF16Ptr(), size_t(text.GetLength())), attributes);
    const std::unique_ptr<TlTextLayout> layout = TlTextEngine::GetDefault().CreateLayout(
        string, rect.width * kAttributeBoxMillimetersToPoints, rect.height * kAttributeBoxMillimetersToPoints);
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    // The clip must come before the scaling, since the rectangle is in millimetres.
    CGContextClipToRect(cg, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    // From here one unit is one point; the position given to Draw is multiplied by the same
    // factor, which cancels the scaling.
    CGContextScaleCTM(cg, 1.0f / kAttributeBoxMillimetersToPoints, 1.0f / kAttributeBoxMillimetersToPoints);
    float y = rect.y;
    if (centred) {
        const float used = float(layout->GetUsedRect().height) / kAttributeBoxMillimetersToPoints;
        // Text 4 high in a box 10 high starts 3 further on. Text as tall as the box or taller
        // starts at the box's own y, so its beginning stays visible.
        if (used < rect.height)
            y += (rect.height - used) / 2.0f;
    }
    // Without a cairo context no text is drawn, but the state saved above is still restored.
    if (cairo_t* cairo = CGContextGetCairoContext(cg))
        layout->Draw(cairo, rect.x * kAttributeBoxMillimetersToPoints, y * kAttributeBoxMillimetersToPoints);
    CGContextRestoreGState(cg);
}

void QuartzAttributeBoxBusinessDataRenderer::DrawEmptyMessage(CktGraphicsContext* context, const CktFloatRect& rect)
{
    if (CktQuartzGraphicsContext::FromGraphicsContext(context) == nullptr)
        return;
    // The fill comes first, or it would cover the message.
    context->FillRect(CktRGBAColor(kListBackgroundColor), rect);
    DrawBoxText(context, CString::StringFromResource(CFSTR("IDS_ATTRIBUTE_BOX_EMPTY_DATA")), rect, kTextColor, true);
}

void QuartzAttributeBoxBusinessDataRenderer::DrawBackground(CktGraphicsContext* context, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    // Set outside the saved state below, so this clip remains in force after the method returns
    // and also bounds what is drawn next. Moving it inside the pair would end it here.
    CGContextClipToRect(quartz->GetCGContext(), CGRectMake(rect.x, rect.y, rect.width, rect.height));
    context->SaveState();
    context->FillRect(CktRGBAColor(kListBackgroundColor), rect);
    context->RestoreState();
}

void QuartzAttributeBoxBusinessDataRenderer::DrawColumnSeparator(CktGraphicsContext* context, const CktFloatPoint& from,
                                                                 const CktFloatPoint& to)
{
    if (CktQuartzGraphicsContext::FromGraphicsContext(context) == nullptr)
        return;
    // The width is one device pixel, so the line stays as thin as the output allows.
    context->DrawLine(CktRGBAColor(kColumnDividerColor), context->GetDevicePixelLength(), from, to);
}

void QuartzAttributeBoxBusinessDataRenderer::DrawGroupName(CktGraphicsContext* context, const CString& name, const CktFloatRect& rect)
{
    // Group names take the disabled text colour, which sets them apart from attribute names and
    // values.
    DrawBoxText(context, name, rect, kDisabledTextColor, false);
}

void QuartzAttributeBoxBusinessDataRenderer::DrawAttributeName(CktGraphicsContext* context, const CString& name, const CktFloatRect& rect)
{
    DrawBoxText(context, name, rect, kTextColor, false);
}

void QuartzAttributeBoxBusinessDataRenderer::DrawValueText(CktGraphicsContext* context, const CString& text, const CktFloatRect& rect)
{
    DrawBoxText(context, text, rect, kTextColor, false);
}
