// Conversions between GdkPixbuf pictures and Quartz images.
#pragma once

#include <Quartz/CGImage.h>

typedef struct _GdkPixbuf GdkPixbuf;

namespace ImageIOInternal {

// An RGB or RGBA (alpha not premultiplied) image of the pixbuf's pixels; null when it cannot be made.
CGImageRef ImageFromPixbuf(GdkPixbuf* pixbuf);
// The image's pixels as a new pixbuf, RGBA with alpha not premultiplied; null for formats it
// does not know.
GdkPixbuf* PixbufFromImage(CGImageRef image);

}  // namespace ImageIOInternal
