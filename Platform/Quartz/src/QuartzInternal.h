// What the sources of the Quartz stand-in share about contexts and images.
#pragma once

#include <Quartz/CGContext.h>
#include <atomic>
#include <cairo.h>
#include <vector>

namespace QuartzInternal {

// Reference counting of the objects of this layer (each has an atomic `refs` starting at 1).
template <typename T>
T* RetainObject(T* object)
{
    if (object != nullptr)
        object->refs.fetch_add(1);
    return object;
}
// True when the reference was the last one: the caller then frees the object.
template <typename T>
bool DropReference(T* object)
{
    return object != nullptr && object->refs.fetch_sub(1) == 1;
}

// Offsets of red, green, blue and alpha within a 4-byte pixel (-1: no alpha byte); false for a
// layout that is not 8 bits per component in 32 bits.
struct PixelLayout {
    int red = 0, green = 1, blue = 2, alpha = 3;
    bool premultiplied = true;
};
bool PixelLayoutFor(CGBitmapInfo info, PixelLayout& layout);

// A Cairo image surface of the image, made on first use and kept by the image.
cairo_surface_t* ImageSurface(CGImageRef image);

// Whether the context can draw now: not closed, not in error, its transform invertible.
bool CanDraw(CGContextRef context);
// Marks a context's surface as drawn into.
void MarkDrawn(CGContextRef context);
cairo_t* Cairo(CGContextRef context);

}  // namespace QuartzInternal
