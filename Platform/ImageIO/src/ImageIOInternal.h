// Conversions between GdkPixbuf pictures and Quartz images.
#pragma once

#include <Quartz/CGImage.h>

#include <cstddef>
#include <cstdint>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;

namespace ImageIOInternal {

// An RGB or RGBA (alpha not premultiplied) image of the pixbuf's pixels; null when it cannot be made.
CGImageRef ImageFromPixbuf(GdkPixbuf* pixbuf);
// The image's pixels as a new pixbuf, RGBA with alpha not premultiplied; null for formats it
// does not know.
GdkPixbuf* PixbufFromImage(CGImageRef image);

// The size of a PNG picture and whether it is interlaced, from its header; false when the bytes
// do not start as a PNG picture, its sides pass the bitmap limit, or there are too few bytes to
// hold its rows.
bool ReadPngHeader(const std::vector<uint8_t>& bytes, size_t& width, size_t& height, bool& interlaced);
// A PNG picture that is not interlaced, decoded one row at a time and averaged down to width ×
// height pixels as the rows come (RGBA, alpha not premultiplied): it takes one row of the
// picture besides the result. Null when the bytes do not decode or memory runs out.
CGImageRef DecodePngScaled(const std::vector<uint8_t>& bytes, size_t width, size_t height);

}  // namespace ImageIOInternal
