/*
 * Draws a laid-out map to pixels by two routes whose pictures have the same size. The map bounds
 * are read at construction and widened by the margin; that area and the scale fix the pixel size.
 * Draw goes straight to a bitmap canvas, while Pdf makes a document that Rasterise turns into
 * pixels. MapArea and Pixel then read from either picture.
 */
#include "MapPictures.h"

#include "CktGraphicsContext.h"
#include "CktMapViewController.h"
#include "CktMapViewRenderer.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzPDFCanvas.h"
#include "CktRGBAColor.h"

#include <Quartz/CGPDFDocument.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ThoughtLoomTest {

MapPictures::MapPictures(CktMapViewController* controller, float scale) : m_pController(controller), m_scale(scale)
{
    // The bounds are fetched here and not again, so a layout that changes them calls for a new
    // object. The controller is a plain pointer and must outlive this object.
    m_pController->GetMapBounds(m_mapBounds);
    m_bounds = CktFloatRect(m_mapBounds.x - kMargin, m_mapBounds.y - kMargin, m_mapBounds.width + 2 * kMargin,
                            m_mapBounds.height + 2 * kMargin);
}

int MapPictures::PixelWidth() const
{
    // Rounds up so that a part pixel at the edge is kept: a map 100 wide at scale 2 gives 112.7 *
    // 2 = 225.4, so 226 pixels.
    return static_cast<int>(std::ceil(m_bounds.width * m_scale));
}

int MapPictures::PixelHeight() const
{
    return static_cast<int>(std::ceil(m_bounds.height * m_scale));
}

TestSupport::TestBitmap MapPictures::Draw(int32_t kind) const
{
    std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(PixelWidth(), PixelHeight(), 0, 0, PixelWidth(), PixelHeight(), m_bounds, kind)));
    canvas->BeginDrawing();
    m_pController->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
    return TestSupport::CopyBitmap(canvas->GetPixels(), PixelWidth(), PixelHeight(), canvas->GetBytesPerRow());
}

std::vector<uint8_t> MapPictures::Pdf() const
{
    std::unique_ptr<CktQuartzPDFCanvas> canvas(static_cast<CktQuartzPDFCanvas*>(CktOffscreenMetafileCanvas::Create(
        m_bounds.width, m_bounds.height, CktFloatRect(kMargin, kMargin, m_mapBounds.width, m_mapBounds.height), m_mapBounds,
        CktGraphicsContext::kExport)));
    if (canvas == nullptr)
        return {};
    canvas->BeginDrawing();
    m_pController->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
    return canvas->GetPDFData();
}

TestSupport::TestBitmap MapPictures::Rasterise(const std::vector<uint8_t>& pdf) const
{
    TestSupport::TestBitmap bitmap;
    CGPDFDocumentRef document = pdf.empty() ? nullptr : CGPDFDocumentCreateWithBytes(pdf.data(), pdf.size());
    if (document == nullptr)
        return bitmap;
    // PDF pages are counted from 1. The page belongs to the document, so the document is released
    // only after the drawing.
    const CGRect media = CGPDFPageGetBoxRect(CGPDFDocumentGetPage(document, 1), kCGPDFMediaBox);
    bitmap.width = PixelWidth();
    bitmap.height = PixelHeight();
    bitmap.rgba.assign(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 0);
    CGContextRef raster = CGBitmapContextCreate(bitmap.rgba.data(), bitmap.width, bitmap.height, 8, bitmap.width * 4u,
                                                CktRGBAColor::GetGenericRGBColorSpace(), kCGImageAlphaPremultipliedLast);
    if (raster != nullptr) {
        // The page fills the bitmap, as the map area fills the bitmap canvas.
        CGContextScaleCTM(raster, bitmap.width / media.size.width, bitmap.height / media.size.height);
        CGContextDrawPDFPage(raster, CGPDFDocumentGetPage(document, 1));
        CGContextRelease(raster);
    }
    CGPDFDocumentRelease(document);
    return bitmap;
}

TestSupport::TestBitmap MapPictures::MapArea(const TestSupport::TestBitmap& bitmap) const
{
    // Rounds inwards, so that pixels shared with the margin drop out: at scale 2 the left edge
    // 12.7 becomes 13 and, for a map 100 wide, the right edge 212.7 becomes 212, which leaves 199
    // columns. The max with 0 turns an empty bitmap into an empty area.
    const int x0 = static_cast<int>(std::ceil(kMargin * m_scale)), y0 = x0;
    TestSupport::TestBitmap area;
    area.width = std::max(0, std::min(bitmap.width, static_cast<int>(std::floor((kMargin + m_mapBounds.width) * m_scale))) - x0);
    area.height = std::max(0, std::min(bitmap.height, static_cast<int>(std::floor((kMargin + m_mapBounds.height) * m_scale))) - y0);
    for (int y = 0; y < area.height; ++y)
        area.rgba.insert(area.rgba.end(), bitmap.At(x0, y0 + y), bitmap.At(x0, y0 + y) + static_cast<size_t>(area.width) * 4);
    return area;
}

uint32_t MapPictures::Pixel(const TestSupport::TestBitmap& bitmap, float x, float y) const
{
    // Uses the bitmap's own size instead of m_scale, because rounding up makes the two differ
    // slightly: 226 / 112.7 is about 2.005 pixels a unit.
    const int px = static_cast<int>((x - m_bounds.x) * bitmap.width / m_bounds.width);
    const int py = static_cast<int>((y - m_bounds.y) * bitmap.height / m_bounds.height);
    if (px < 0 || py < 0 || px >= bitmap.width || py >= bitmap.height)
        return 0;
    const uint8_t* p = bitmap.At(px, py);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace ThoughtLoomTest
