/*
 * Works out where a cell's picture and label go inside a frame and paints them there.
 * CalculateRects is the centre of it: it insets the frame, takes a strip for the label through
 * TextSizeForBounds and fits the picture into the rest through ImageRectForBounds. Draw and
 * CellSizeForBounds both start from its rectangles, so measured and painted layout agree. Text is
 * measured by one replaceable function that all cells share, or by Pango while none is set. The
 * placeholder flag decides which size GetImageSize reports and whether Draw paints a cell without
 * a label.
 */
#include "ImagePreviewCell.h"

#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <pango/pangocairo.h>

#include <algorithm>

namespace ImagePreviewCellText {

constexpr CGFloat kInset = 4.0f;

ImagePreviewCell::TextMeasurer& Measurer()
{
    // Built on first use and shared by all cells. While it holds no function it tests false, and
    // MeasureText falls back to Pango.
    static ImagePreviewCell::TextMeasurer measurer;
    return measurer;
}

// The caller owns the returned layout and must unref it. With a null cairo context the layout
// comes from the default font map, so text can be measured with nothing to draw on.
PangoLayout* MakeLayout(cairo_t* cr, const CString& text, CGFloat width)
{
    PangoLayout* layout = cr != nullptr ? pango_cairo_create_layout(cr) : nullptr;
    if (layout == nullptr) {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* context = pango_font_map_create_context(map);
        layout = pango_layout_new(context);
        // The layout keeps its own reference to the context, so this one can go.
        g_object_unref(context);
    }
    PangoFontDescription* font = pango_font_description_from_string("Sans 9");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.GetUTF8().c_str(), -1);
    // Pango counts in 1/1024 units, so a width of 100 becomes 102400.
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    // Line breaks in a label are kept within the one line instead of starting new ones, so the
    // measured height stays one line high.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    return layout;
}

bool IsEmptyRect(CGRect rect)
{
    return rect.size.width <= 0 || rect.size.height <= 0;
}

// An empty rectangle is left out instead of widening the result. A hidden label comes in as a zero
// rectangle at 0, 0, which would otherwise stretch the union to the origin.
CGRect Union(CGRect a, CGRect b)
{
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    const CGFloat left = std::min(a.origin.x, b.origin.x);
    const CGFloat top = std::min(a.origin.y, b.origin.y);
    const CGFloat right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const CGFloat bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return CGRect{{left, top}, {right - left, bottom - top}};
}

}  // namespace ImagePreviewCellText

// Takes over the caller's reference without retaining: the last holder releases it, so the caller
// must not.
ThumbnailImage MakeThumbnailImage(CGImageRef image)
{
    if (image == nullptr)
        return nullptr;
    return ThumbnailImage(image, [](CGImage* held) { CGImageRelease(held); });
}

CGSize ImagePreviewCell::GetImageSize() const
{
    if (m_image != nullptr)
        return CGSize{static_cast<CGFloat>(CGImageGetWidth(m_image.get())), static_cast<CGFloat>(CGImageGetHeight(m_image.get()))};
    return m_hasDummyImage ? m_dummySize : CGSize{0, 0};
}

void ImagePreviewCell::SetImage(ThumbnailImage image)
{
    m_image = std::move(image);
    m_hasDummyImage = false;
}

void ImagePreviewCell::SetDummyImage(ThumbnailImage image)
{
    SetImage(std::move(image));
    // Must follow SetImage, which clears the flag.
    m_hasDummyImage = true;
}

void ImagePreviewCell::SetDummySize(CGSize size)
{
    SetDummyImage(nullptr);
    m_dummySize = size;
}

void ImagePreviewCell::SetTextMeasurer(TextMeasurer measurer)
{
    ImagePreviewCellText::Measurer() = std::move(measurer);
}

CGSize ImagePreviewCell::MeasureText(const CString& text, CGFloat width)
{
    if (ImagePreviewCellText::Measurer())
        return ImagePreviewCellText::Measurer()(text, width);
    PangoLayout* layout = ImagePreviewCellText::MakeLayout(nullptr, text, width);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return CGSize{static_cast<CGFloat>(w), static_cast<CGFloat>(h)};
}

CGSize ImagePreviewCell::TextSizeForBounds(CGRect bounds) const
{
    // One line high, whatever the label holds.
    return CGSize{MeasureText(m_label, bounds.size.width).width, MeasureText(CString(u"M"), bounds.size.width).height};
}

// Fits the picture with its aspect kept, scaling small ones up too, then places it by the
// alignment. A 200 x 100 picture in 100 x 100 bounds has a = 0.5 and b = 1, so it becomes 100 x 50
// with 50 free vertically: y moves by 25 when centred, by 50 at the bottom.
CGRect ImagePreviewCell::ImageRectForBounds(CGRect bounds) const
{
    const CGSize image = GetImageSize();
    // Also keeps the two divisions below from dividing by zero. The empty result stays at the
    // bounds' origin.
    if (image.width <= 0 || image.height <= 0 || bounds.size.width <= 0 || bounds.size.height <= 0)
        return CGRect{bounds.origin, {0, 0}};
    const CGFloat a = image.height / image.width;
    const CGFloat b = bounds.size.height / bounds.size.width;
    CGSize size;
    if (a > b)
        size = CGSize{bounds.size.height / a, bounds.size.height};
    else
        size = CGSize{bounds.size.width, a * bounds.size.width};
    const CGFloat freeX = bounds.size.width - size.width;
    const CGFloat freeY = bounds.size.height - size.height;
    CGFloat x = bounds.origin.x + freeX * 0.5f;
    CGFloat y = bounds.origin.y + freeY * 0.5f;
    switch (m_alignment) {
    case kAlignTop: y = bounds.origin.y; break;
    case kAlignTopLeft: x = bounds.origin.x; y = bounds.origin.y; break;
    case kAlignTopRight: x = bounds.origin.x + freeX; y = bounds.origin.y; break;
    case kAlignLeft: x = bounds.origin.x; break;
    case kAlignRight: x = bounds.origin.x + freeX; break;
    case kAlignBottom: y = bounds.origin.y + freeY; break;
    case kAlignBottomLeft: x = bounds.origin.x; y = bounds.origin.y + freeY; break;
    case kAlignBottomRight: x = bounds.origin.x + freeX; y = bounds.origin.y + freeY; break;
    case kAlignCenter: break;
    }
    return CGRect{{x, y}, size};
}

// Each output may be null. For a 108 x 108 frame at 0, 0 and a 40 x 12 label, the inner area is
// 100 x 100 at 4, 4, the text lands at 34, 92 and the picture's area is 84 high, which leaves a
// gap of 4 above the label.
void ImagePreviewCell::CalculateRects(CGRect frame, CGRect* imageRect, CGRect* imageAreaRect, CGRect* textRect) const
{
    using ImagePreviewCellText::kInset;
    CGRect inner{{frame.origin.x + kInset, frame.origin.y + kInset}, {frame.size.width - 2 * kInset, frame.size.height - 2 * kInset}};
    CGRect area = inner;
    CGRect text{{0, 0}, {0, 0}};
    // The strip is reserved even for an empty label, since its height is measured from "M".
    // Pictures in neighbouring cells therefore keep the same height.
    if (m_showsLabel) {
        const CGSize t = TextSizeForBounds(inner);
        const CGFloat stripTop = inner.origin.y + inner.size.height - t.height;
        text = CGRect{{inner.origin.x + (inner.size.width - t.width) * 0.5f, stripTop}, {t.width, t.height}};
        // Can turn negative in a very low frame; ImageRectForBounds then returns an empty
        // rectangle.
        area.size.height = inner.size.height - t.height - kInset;
    }
    if (imageRect != nullptr)
        *imageRect = ImageRectForBounds(area);
    if (imageAreaRect != nullptr)
        *imageAreaRect = area;
    if (textRect != nullptr)
        *textRect = text;
}

// The space really used within the bounds, not the bounds themselves. With a square picture in the
// 108 x 108 example, the picture is 84 x 84 and the union with the text 84 x 100, giving 92 x 108.
CGSize ImagePreviewCell::CellSizeForBounds(CGRect bounds) const
{
    CGRect image;
    CGRect text;
    CalculateRects(bounds, &image, nullptr, &text);
    const CGRect both = ImagePreviewCellText::Union(image, text);
    return CGSize{both.size.width + 2 * ImagePreviewCellText::kInset, both.size.height + 2 * ImagePreviewCellText::kInset};
}

CGSize ImagePreviewCell::CellSize() const
{
    const CGSize image = GetImageSize();
    // Wide enough that no ordinary label is shortened, yet still within an int after scaling by
    // 1024.
    const CGSize label = MeasureText(m_label, 1e6f);
    return CGSize{std::max(image.width, label.width) + 8, label.height + image.height + 8};
}

CGRect ImagePreviewCell::LabelEditRect(CGRect frame) const
{
    const CGSize label = MeasureText(m_label, frame.size.width);
    const CGRect inner{{frame.origin.x + 4, frame.origin.y + 4}, {frame.size.width - 8, frame.size.height - 8}};
    return CGRect{{frame.origin.x + (frame.size.width - label.width) * 0.5f, frame.origin.y + ImageRectForBounds(inner).size.height + 8},
                  label};
}

// Points on the rectangle's edges count as inside.
bool ImagePreviewCell::IsLabelEditPoint(CGRect frame, CGPoint point, bool alt) const
{
    if (!alt)
        return false;
    const CGRect rect = LabelEditRect(frame);
    return point.x >= rect.origin.x && point.x <= rect.origin.x + rect.size.width && point.y >= rect.origin.y
           && point.y <= rect.origin.y + rect.size.height;
}

void ImagePreviewCell::SetAttributes(const Attributes& attributes)
{
    // Pictures compare by pointer, not by pixels. Returning here also keeps a picture or label set
    // directly since the last call.
    if (attributes == m_attributes)
        return;
    m_attributes = attributes;
    const auto image = attributes.find(kImageAttributeKey);
    const ThumbnailImage* picture = image != attributes.end() ? std::get_if<ThumbnailImage>(&image->second) : nullptr;
    // A missing key or a value of another type clears the picture, and the label below likewise.
    // SetImage also ends any placeholder state.
    SetImage(picture != nullptr ? *picture : nullptr);
    const auto title = attributes.find(kTitleAttributeKey);
    const CString* label = title != attributes.end() ? std::get_if<CString>(&title->second) : nullptr;
    m_label = label != nullptr ? *label : CString();
}

void ImagePreviewCell::Draw(CGContextRef context, CGRect frame, bool highlighted) const
{
    const bool realImage = m_image != nullptr && !m_hasDummyImage;
    // Leaves before the highlight too, so an unlabelled placeholder shows no selection frame.
    if (!realImage && m_label.IsEmpty())
        return;
    CGRect image;
    CGRect area;
    CGRect text;
    CalculateRects(frame, &image, &area, &text);
    if (m_showsLabel && !m_label.IsEmpty()) {
        if (cairo_t* cr = CGContextGetCairoContext(context)) {
            // The same width as the inner area in CalculateRects, so the label is shortened just
            // as it was measured.
            PangoLayout* layout = ImagePreviewCellText::MakeLayout(cr, m_label, frame.size.width - 8);
            int w = 0;
            int h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_move_to(cr, frame.origin.x + (frame.size.width - static_cast<CGFloat>(w)) * 0.5, text.origin.y);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
    }
    CGContextSaveGState(context);
    if (m_image != nullptr && image.size.width > 0 && image.size.height > 0) {
        // Pictures are drawn with their top at the rectangle's top.
        CGContextSaveGState(context);
        // Set inside the inner saved state, as are the clip and the flip below. Restoring it
        // before the photo frame is stroked keeps that line from being clipped or mirrored.
        CGContextSetInterpolationQuality(context, kCGInterpolationHigh);
        CGRect drawn = image;
        if (m_scaling == kScaleNone) {
            // At its own size, centred on the rectangle and cut to it.
            const CGSize own = GetImageSize();
            CGContextClipToRect(context, image);
            drawn = CGRect{{image.origin.x + (image.size.width - own.width) * 0.5f, image.origin.y + (image.size.height - own.height) * 0.5f},
                           own};
        }
        // Moves the origin to the picture's bottom edge and turns y upwards, because Quartz draws
        // images from the bottom up; without it the picture would stand on its head.
        CGContextTranslateCTM(context, drawn.origin.x, drawn.origin.y + drawn.size.height);
        CGContextScaleCTM(context, 1, -1);
        CGContextDrawImage(context, CGRect{{0, 0}, drawn.size}, m_image.get());
        CGContextRestoreGState(context);
        if (m_frameStyle == kFramePhoto) {
            CGContextSetRGBStrokeColor(context, 0.55f, 0.55f, 0.55f, 1);
            CGContextStrokeRectWithWidth(context, image, 1);
        }
    }
    // Outlines the whole area left for the picture, not the fitted picture, and does so even when
    // there is none.
    if (m_framesImage) {
        CGContextSetRGBStrokeColor(context, 0, 0, 0, 0.3f);
        CGContextStrokeRectWithWidth(context, area, 1);
    }
    CGContextRestoreGState(context);
    if (highlighted) {
        CGContextSetRGBStrokeColor(context, 0.21f, 0.48f, 0.86f, 1);
        CGContextStrokeRectWithWidth(
            context, CGRect{{frame.origin.x + 1.5f, frame.origin.y + 1.5f}, {frame.size.width - 3, frame.size.height - 3}}, 2);
    }
}
