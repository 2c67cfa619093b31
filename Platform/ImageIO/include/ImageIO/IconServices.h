// Icons of files and file types (the Icon Services stand-in): the content type comes from GIO,
// the picture from the GTK icon theme when a display is open, else a generic page.
#pragma once

#include <Quartz/CGContext.h>

struct OpaqueIconRef;
typedef OpaqueIconRef* IconRef;

// The icon of the file's content type (from its name and first bytes); null when the path names
// no readable file.
IconRef GetIconRefFromFile(const char* path);
// The icon of a file-name extension; with no extension, the icon of no particular type.
IconRef GetIconRefFromTypeInfo(const char* extension);
// The icon of the desktop's default application for the URL's scheme; null without a display,
// without a scheme, or when no application with an icon handles it.
IconRef GetIconRefForURLApplication(const char* url);
IconRef AcquireIconRef(IconRef icon);
void ReleaseIconRef(IconRef icon);
const char* GetIconRefContentType(IconRef icon);
// The application's icon (as GIO writes it) of an icon made for a URL; empty for a file type.
const char* GetIconRefApplicationIcon(IconRef icon);
// Draws the icon upright in y-up user space, filling the rectangle.
void PlotIconRefInContext(CGContextRef context, const CGRect* rect, IconRef icon);
