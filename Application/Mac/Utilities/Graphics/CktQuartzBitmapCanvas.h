#pragma once

#include "CktOffscreenBitmapCanvas.h"

#include <cstddef>
#include <cstdint>

struct CGContext;
typedef CGContext* CGContextRef;
struct CGImage;
typedef CGImage* CGImageRef;

// A bitmap canvas over a Quartz bitmap context: 8-bit RGBA, premultiplied, alpha last, rows padded to
// a multiple of 16 bytes that is never a power of two, y growing downwards from the top-left pixel.
class CktQuartzBitmapCanvas : public CktOffscreenBitmapCanvas
{
public:
    CktQuartzBitmapCanvas(int32_t pixelWidth, int32_t pixelHeight, int32_t left, int32_t top, int32_t right,
                          int32_t bottom, const CktFloatRect& source, int32_t kind);
    ~CktQuartzBitmapCanvas() override;

    bool Initialize() override;
    CktGraphicsImage* CreateImage() override;
    void FillBackground(const CktRGBAColor& color) override;

    // The row length for a width: 4 × width rounded up to 16, then 16 more while a power of two.
    static size_t BytesPerRowFor(size_t pixelWidth);

    // The pixels drawn so far (rows of GetBytesPerRow bytes); none before Initialize.
    const uint8_t* GetPixels();
    size_t GetBytesPerRow() const { return m_bytesPerRow; }
    // A Quartz image of a copy of the pixels; the caller releases it.
    CGImageRef CreateCGImage();

private:
    void FreeSurface();

    uint8_t* m_pBuffer = nullptr;
    size_t m_bytesPerRow = 0;
    CGContextRef m_context = nullptr;
};
