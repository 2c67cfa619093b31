// The laid-out map of a view drawn as the exports draw it: into a bitmap canvas over the map
// bounds and a margin, and into a one-page PDF rasterised again at the bitmap's resolution.
#pragma once

#include "CktFloatRect.h"
#include "PixelDifference.h"

#include <cstdint>
#include <vector>

class CktMapViewController;

namespace ThoughtLoomTest {

class MapPictures {
public:
    MapPictures(CktMapViewController* controller, float scale);

    // The map drawn into a bitmap canvas with the context kind (display, printing or export).
    TestSupport::TestBitmap Draw(int32_t kind) const;
    // The map exported as a one-page PDF; empty when the canvas cannot be made.
    std::vector<uint8_t> Pdf() const;
    // The PDF's first page drawn over a bitmap of the canvas's size; empty when it is no PDF.
    TestSupport::TestBitmap Rasterise(const std::vector<uint8_t>& pdf) const;
    // The part of a picture of the canvas that shows the map bounds, without the margin.
    TestSupport::TestBitmap MapArea(const TestSupport::TestBitmap& bitmap) const;
    // The pixel at a map point, 0xRRGGBBAA premultiplied; 0 outside the picture.
    uint32_t Pixel(const TestSupport::TestBitmap& bitmap, float x, float y) const;

    int PixelWidth() const;
    int PixelHeight() const;
    // The margin of a PDF export around the map.
    static constexpr float kMargin = 6.35f;

private:
    CktMapViewController* m_pController;
    float m_scale;
    CktFloatRect m_mapBounds;
    CktFloatRect m_bounds;
};

}  // namespace ThoughtLoomTest
