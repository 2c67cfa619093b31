// The picture that follows the pointer while thumbnails are dragged out of a grid: the pressed
// thumbnail, dimmed, with a badge holding the number of thumbnails when several go. Drawn into
// Cairo image surfaces (ARGB32, one pixel a point), so it needs no display.
#pragma once

#include <Quartz/CGGeometry.h>
#include <Quartz/CGImage.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// A drag picture shared by its holders; destroyed with the last.
using ThumbnailDragPicture = std::shared_ptr<cairo_surface_t>;

namespace ThumbnailDragImage {

// The whole picture scaled into the thumbnail's image frame less 4 points in width and height,
// at 0.6 opacity; null without a picture or without room for one.
ThumbnailDragPicture MakeDimmed(CGImageRef image, CGSize imageFrame);

// A copy of the picture with the badge for count thumbnails (the picture itself for fewer than
// two) 5 points from its right and bottom edges, the count centred on it in white bold 12 points.
// The badge pictures are read from the folder; the bundle's "Images" when it is empty. Without
// the badge picture the copy has no badge.
ThumbnailDragPicture WithBadge(const ThumbnailDragPicture& picture, size_t count, const std::string& folder = {});

// The picture as PNG bytes; empty for none.
std::vector<unsigned char> EncodePng(const ThumbnailDragPicture& picture);

// The picture's size in pixels; zero for none.
CGSize PictureSize(const ThumbnailDragPicture& picture);
// A pixel as premultiplied 0xAARRGGBB; 0 outside the picture.
uint32_t PixelAt(const ThumbnailDragPicture& picture, int x, int y);

}  // namespace ThumbnailDragImage
