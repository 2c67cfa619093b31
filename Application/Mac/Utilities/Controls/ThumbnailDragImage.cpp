/*
 * Builds the picture that represents dragged thumbnails and gives access to its result. MakeDimmed
 * paints a translucent copy of the thumbnail on a new cairo surface, and WithBadge can then lay a
 * badge with the item count over a further copy. EncodePng, PictureSize and PixelAt read a
 * finished picture. Surfaces pass through Hold, which turns a failed one into null, and the
 * functions taking a picture accept null.
 */
#include "ThumbnailDragImage.h"

#include "ThumbnailMatrix.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <filesystem>

namespace ThumbnailDragImageDrawing {

// Takes ownership of the surface. Cairo reports failure through an error surface rather than null,
// for instance for a PNG file that can't be read, so the status has to be checked and that surface
// destroyed as well.
ThumbnailDragPicture Hold(cairo_surface_t* surface)
{
    if (surface == nullptr)
        return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return ThumbnailDragPicture(surface, cairo_surface_destroy);
}

// Cairo hands over the PNG in pieces; each is appended to the vector passed as the closure.
cairo_status_t CollectPng(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The count centred on the badge whose top left is at x, y.
void DrawCount(cairo_t* cr, size_t count, double x, double y, int width, int height)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans Bold");
    // An absolute size is in device units, so the digits don't grow with the font resolution and
    // keep fitting the badge.
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, std::to_string(count).c_str(), -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Centres the visible ink, not the line box, which has room for ascenders and descenders. The
    // ink's own offset is subtracted because drawing starts at the layout's origin, and rounding
    // puts that on whole pixels.
    cairo_move_to(cr, std::round(x + (width - ink.width) / 2.0 - ink.x), std::round(y + (height - ink.height) / 2.0 - ink.y));
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

}  // namespace ThumbnailDragImageDrawing

namespace ThumbnailDragImage {

// The result is 4 smaller than the frame each way: 100 x 80 gives 96 x 76. The image is stretched
// to that size, so its proportions come from the frame. Null without an image or when nothing
// remains after rounding.
ThumbnailDragPicture MakeDimmed(CGImageRef image, CGSize imageFrame)
{
    const int width = static_cast<int>(std::lround(imageFrame.width - 4));
    const int height = static_cast<int>(std::lround(imageFrame.height - 4));
    if (image == nullptr || width <= 0 || height <= 0)
        return nullptr;
    ThumbnailDragPicture picture = ThumbnailDragImageDrawing::Hold(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (picture == nullptr)
        return nullptr;
    cairo_t* cr = cairo_create(picture.get());
    if (CGContextRef context = CGContextCreateWithCairo(cr, 1)) {
        // Has to be set before the image is drawn, as it affects only later drawing.
        CGContextSetAlpha(context, 0.6f);
        CGContextSetInterpolationQuality(context, kCGInterpolationHigh);
        // Pictures are drawn with their top at the rectangle's top.
        CGContextTranslateCTM(context, 0, static_cast<CGFloat>(height));
        CGContextScaleCTM(context, 1, -1);
        CGContextDrawImage(context, CGRect{{0, 0}, {static_cast<CGFloat>(width), static_cast<CGFloat>(height)}}, image);
        CGContextRelease(context);
    }
    // The surface outlives its drawing context because the picture holds its own reference.
    cairo_destroy(cr);
    cairo_surface_flush(picture.get());
    return picture;
}

// Never paints on the picture passed in. That picture itself comes back when it is null, when the
// count has no badge name or when no new surface can be made.
ThumbnailDragPicture WithBadge(const ThumbnailDragPicture& picture, size_t count, const std::string& folder)
{
    const std::string name = ThumbnailMatrix::BadgeNameForCount(count);
    if (picture == nullptr || name.empty())
        return picture;
    const std::filesystem::path images = folder.empty()
        ? std::filesystem::path(CFStringGetUTF8(CFBundleGetResourcesPath(CFBundleGetMainBundle()))) / "Images"
        : std::filesystem::path(folder);
    const int width = cairo_image_surface_get_width(picture.get());
    const int height = cairo_image_surface_get_height(picture.get());
    ThumbnailDragPicture badged = ThumbnailDragImageDrawing::Hold(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (badged == nullptr)
        return picture;
    cairo_t* cr = cairo_create(badged.get());
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint(cr);
    const std::filesystem::path badgeFile = images / (name + ".png");
    // If the badge can't be loaded, the count is left out too and the result is a plain copy.
    if (ThumbnailDragPicture badge = ThumbnailDragImageDrawing::Hold(cairo_image_surface_create_from_png(badgeFile.c_str()))) {
        const int badgeWidth = cairo_image_surface_get_width(badge.get());
        const int badgeHeight = cairo_image_surface_get_height(badge.get());
        // Bottom right with a margin of 5: a 24 x 24 badge on a 96 x 76 picture goes to 67, 47.
        const double x = width - badgeWidth - 5;
        const double y = height - badgeHeight - 5;
        cairo_set_source_surface(cr, badge.get(), x, y);
        cairo_paint(cr);
        ThumbnailDragImageDrawing::DrawCount(cr, count, x, y, badgeWidth, badgeHeight);
    }
    cairo_destroy(cr);
    cairo_surface_flush(badged.get());
    return badged;
}

std::vector<unsigned char> EncodePng(const ThumbnailDragPicture& picture)
{
    std::vector<unsigned char> bytes;
    if (picture != nullptr
        && cairo_surface_write_to_png_stream(picture.get(), ThumbnailDragImageDrawing::CollectPng, &bytes) != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    // Empty for a null picture and after a failed write, so a caller never gets half a PNG.
    return bytes;
}

CGSize PictureSize(const ThumbnailDragPicture& picture)
{
    if (picture == nullptr)
        return CGSize{0, 0};
    return CGSize{static_cast<CGFloat>(cairo_image_surface_get_width(picture.get())),
                  static_cast<CGFloat>(cairo_image_surface_get_height(picture.get()))};
}

// Expects a 32-bit surface such as those made here: alpha in the top byte, colours already
// multiplied by it. Opaque white dimmed to 0.6 reads about 0x99999999. Points outside give 0, the
// same as a fully transparent pixel.
uint32_t PixelAt(const ThumbnailDragPicture& picture, int x, int y)
{
    if (picture == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(picture.get())
        || y >= cairo_image_surface_get_height(picture.get()))
        return 0;
    cairo_surface_flush(picture.get());
    // The stride is in bytes, so the row is found before the cast to 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(picture.get()) + y * cairo_image_surface_get_stride(picture.get());
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace ThumbnailDragImage
