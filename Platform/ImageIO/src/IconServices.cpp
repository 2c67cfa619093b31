/*
 * Icons are kept as reference-counted records of names, not pixels, and the picture is looked up
 * afresh at each drawing. The getters find a content type or an application's icon through GIO and
 * hand out a record with one reference, which the caller gives back with ReleaseIconRef. Drawing
 * asks the GTK icon theme for a pixbuf, converts it to a Quartz image and fills the rectangle with
 * it. When no picture can be had, for instance without a display, a page is drawn from paths
 * instead.
 */
#include "ImageIO/IconServices.h"

#include "ImageIOInternal.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

struct OpaqueIconRef {
    // Starts at 1 for the creator's own reference; atomic, so that acquires and releases on
    // different threads lose no count.
    std::atomic<int> references{1};
    std::string contentType;
    // Set for an application's icon: drawn instead of the content type's.
    std::string applicationIcon;
};

namespace IconServicesDetail {

// Copies the string, so callers may free theirs straight afterwards.
IconRef Make(const char* contentType)
{
    auto* icon = new OpaqueIconRef;
    icon->contentType = contentType != nullptr ? contentType : "application/octet-stream";
    return icon;
}

// The theme's picture of the icon at the size, when a display is open and the theme has one.
GdkPixbuf* ThemePicture(IconRef icon, int size)
{
    if (gdk_display_get_default() == nullptr)
        return nullptr;
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    // An application's string is parsed back into the icon that g_icon_to_string wrote out in
    // GetIconRefForURLApplication. Either branch gives a new reference, dropped on both ways out
    // below; the theme is GTK's own and is not released.
    GIcon* gicon = icon->applicationIcon.empty() ? g_content_type_get_icon(icon->contentType.c_str())
                                                 : g_icon_new_for_string(icon->applicationIcon.c_str(), nullptr);
    if (theme == nullptr || gicon == nullptr) {
        if (gicon != nullptr)
            g_object_unref(gicon);
        return nullptr;
    }
    GdkPixbuf* picture = nullptr;
    if (GtkIconInfo* info = gtk_icon_theme_lookup_by_gicon(theme, gicon, size, GTK_ICON_LOOKUP_FORCE_SIZE)) {
        picture = gtk_icon_info_load_icon(info, nullptr);
        g_object_unref(info);
    }
    // Reached both when the theme lacks the icon and when its file fails to load.
    if (picture == nullptr) {
        if (GtkIconInfo* info = gtk_icon_theme_lookup_icon(theme, "text-x-generic", size, GTK_ICON_LOOKUP_FORCE_SIZE)) {
            picture = gtk_icon_info_load_icon(info, nullptr);
            g_object_unref(info);
        }
    }
    g_object_unref(gicon);
    return picture;
}

// A generic document: a white page with a folded top-right corner and a grey outline.
void PlotGenericIcon(CGContextRef context, const CGRect& rect)
{
    const CGFloat w = rect.size.width, h = rect.size.height;
    const CGFloat left = rect.origin.x + w * 0.2, right = rect.origin.x + w * 0.8;
    const CGFloat bottom = rect.origin.y + h * 0.06, top = rect.origin.y + h * 0.94;
    // The fold is taken from the width in both directions, so the corner is cut at 45 degrees. In
    // a 100 × 100 rectangle at the origin the page spans 20 to 80 across and 6 to 94 up, and the
    // cut runs from (80, 76) to (62, 94).
    const CGFloat fold = w * 0.18;
    CGContextSaveGState(context);
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, left, bottom);
    CGContextAddLineToPoint(context, right, bottom);
    CGContextAddLineToPoint(context, right, top - fold);
    CGContextAddLineToPoint(context, right - fold, top);
    CGContextAddLineToPoint(context, left, top);
    CGContextClosePath(context);
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextSetRGBStrokeColor(context, 0.45, 0.45, 0.45, 1);
    CGContextSetLineWidth(context, std::max<CGFloat>(1.0, w / 48.0));
    CGContextDrawPath(context, kCGPathFillStroke);
    // Drawing emptied the path, so the flap's two inner edges need a new one.
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, right - fold, top);
    CGContextAddLineToPoint(context, right - fold, top - fold);
    CGContextAddLineToPoint(context, right, top - fold);
    CGContextStrokePath(context);
    CGContextRestoreGState(context);
}

}  // namespace IconServicesDetail

IconRef GetIconRefFromFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    GFile* file = g_file_new_for_path(path);
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
    if (info == nullptr)
        return nullptr;
    const char* type = g_file_info_get_content_type(info);
    // The type string belongs to info, so the icon must be made before info is released.
    IconRef icon = type != nullptr ? IconServicesDetail::Make(type) : nullptr;
    g_object_unref(info);
    return icon;
}

IconRef GetIconRefFromTypeInfo(const char* extension)
{
    if (extension == nullptr || *extension == '\0')
        return IconServicesDetail::Make(nullptr);
    // The guess works on a file name alone, so the extension comes without its dot: "txt" is
    // looked up as "file.txt".
    std::string name = std::string("file.") + extension;
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
    IconRef icon = IconServicesDetail::Make(type);
    g_free(type);
    return icon;
}

IconRef GetIconRefForURLApplication(const char* url)
{
    if (url == nullptr || gdk_display_get_default() == nullptr)
        return nullptr;
    gchar* scheme = g_uri_parse_scheme(url);
    if (scheme == nullptr)
        return nullptr;
    GAppInfo* application = g_app_info_get_default_for_uri_scheme(scheme);
    g_free(scheme);
    if (application == nullptr)
        return nullptr;
    IconRef icon = nullptr;
    // The picture is borrowed from the application, so it is turned into text before the
    // application is released. An icon with no text form leaves the result null.
    if (GIcon* picture = g_app_info_get_icon(application)) {
        if (gchar* text = g_icon_to_string(picture)) {
            icon = IconServicesDetail::Make(nullptr);
            icon->applicationIcon = text;
            g_free(text);
        }
    }
    g_object_unref(application);
    return icon;
}

IconRef AcquireIconRef(IconRef icon)
{
    if (icon != nullptr)
        ++icon->references;
    return icon;
}

void ReleaseIconRef(IconRef icon)
{
    // The decrement and the test are one atomic step, so just one of several concurrent releases
    // sees 0 and deletes.
    if (icon != nullptr && --icon->references == 0)
        delete icon;
}

// The pointer is into the icon itself and is valid only while a reference is held.
const char* GetIconRefContentType(IconRef icon) { return icon != nullptr ? icon->contentType.c_str() : nullptr; }

const char* GetIconRefApplicationIcon(IconRef icon) { return icon != nullptr ? icon->applicationIcon.c_str() : nullptr; }

void PlotIconRefInContext(CGContextRef context, const CGRect* rect, IconRef icon)
{
    // Written as negated comparisons so that a NaN side is refused too.
    if (context == nullptr || rect == nullptr || icon == nullptr || !(rect->size.width > 0) || !(rect->size.height > 0))
        return;
    // The longer side, rounded up, picks the picture: 20.5 × 10 asks for 21. The clamp below turns
    // 8 into 16 and 1000 into 512; the image is then scaled to the rectangle.
    const int size = static_cast<int>(std::ceil(std::max(rect->size.width, rect->size.height)));
    if (GdkPixbuf* picture = IconServicesDetail::ThemePicture(icon, std::clamp(size, 16, 512))) {
        CGImageRef image = ImageIOInternal::ImageFromPixbuf(picture);
        g_object_unref(picture);
        if (image != nullptr) {
            CGContextDrawImage(context, *rect, image);
            CGImageRelease(image);
            return;
        }
    }
    IconServicesDetail::PlotGenericIcon(context, *rect);
}
