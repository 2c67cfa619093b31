/*
 * Provides the offscreen canvas as a Quartz bitmap whose user space is the source rectangle.
 * Create checks the arguments, constructs the canvas and calls Initialize, which allocates the
 * pixels, sets up the transform and installs a graphics context for drawing. Afterwards the same
 * pixels can be read directly, filled with a background or turned into an image. Before Initialize
 * succeeds there is no surface, and the accessors return null.
 */
#include "CktQuartzBitmapCanvas.h"

#include "CktCGImageGraphicsImage.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"

#include <Quartz/CGContext.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

CktOffscreenBitmapCanvas* CktOffscreenBitmapCanvas::Create(int32_t pixelWidth, int32_t pixelHeight, int32_t left,
                                                           int32_t top, int32_t right, int32_t bottom,
                                                           const CktFloatRect& source, int32_t kind)
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > kMaximumPixelDimension ||
        pixelHeight > kMaximumPixelDimension)
        return nullptr;
    // The source is divided by: it must have an area.
    if (!(source.width > 0.0f) || !(source.height > 0.0f) || !std::isfinite(source.x) || !std::isfinite(source.y) ||
        !std::isfinite(source.width) || !std::isfinite(source.height))
        return nullptr;
    CktQuartzBitmapCanvas* canvas =
        new CktQuartzBitmapCanvas(pixelWidth, pixelHeight, left, top, right, bottom, source, kind);
    if (!canvas->Initialize()) {
        delete canvas;
        return nullptr;
    }
    return canvas;
}

CktQuartzBitmapCanvas::CktQuartzBitmapCanvas(int32_t pixelWidth, int32_t pixelHeight, int32_t left, int32_t top,
                                             int32_t right, int32_t bottom, const CktFloatRect& source, int32_t kind)
    : CktOffscreenBitmapCanvas(pixelWidth, pixelHeight, left, top, right, bottom, source, kind)
{
}

CktQuartzBitmapCanvas::~CktQuartzBitmapCanvas()
{
    // The graphics context wraps m_context, so it is detached before the surface is released.
    SetGraphicsContext(nullptr);
    FreeSurface();
}

void CktQuartzBitmapCanvas::FreeSurface()
{
    // The context owns the pixels.
    CGContextRelease(m_context);
    m_context = nullptr;
    // The pointer leads into memory owned by the context, so it must not outlast it.
    m_pBuffer = nullptr;
}

size_t CktQuartzBitmapCanvas::BytesPerRowFor(size_t pixelWidth)
{
    // Width 100 gives 400, which stays. Width 128 gives 512, a power of two, and becomes 528.
    // Width 1 gives 16, then 32, then 48, which is why this loops instead of adding once.
    size_t bytes = (4 * pixelWidth + 15) & ~static_cast<size_t>(15);
    while ((bytes & (bytes - 1)) == 0)  // a power of two, or 0
        bytes += 16;
    return bytes;
}

bool CktQuartzBitmapCanvas::Initialize()
{
    // A repeated call starts afresh: the old surface goes first, and pixel pointers obtained
    // earlier become invalid.
    SetGraphicsContext(nullptr);
    FreeSurface();
    // Repeated from Create because the constructor and this method are public and can be used
    // without it.
    if (m_pixelWidth <= 0 || m_pixelHeight <= 0 || m_pixelWidth > kMaximumPixelDimension ||
        m_pixelHeight > kMaximumPixelDimension || !(m_source.width > 0.0f) || !(m_source.height > 0.0f))
        return false;
    size_t width = static_cast<size_t>(m_pixelWidth), height = static_cast<size_t>(m_pixelHeight);
    m_bytesPerRow = BytesPerRowFor(width);
    // Pixels the context allocates start cleared and need not be copied into its drawing surface.
    m_context = CGBitmapContextCreate(nullptr, width, height, 8, m_bytesPerRow, CktRGBAColor::GetGenericRGBColorSpace(),
                                      kCGImageAlphaPremultipliedLast);
    if (m_context == nullptr)
        return false;
    m_pBuffer = static_cast<uint8_t*>(CGBitmapContextGetData(m_context));
    // Moves the origin to the top-left pixel with y downwards. Later transforms apply to
    // coordinates first, so the calls run from pixels back to source units and their order
    // matters.
    CGContextTranslateCTM(m_context, 0.0f, static_cast<float>(m_pixelHeight));
    CGContextScaleCTM(m_context, 1.0f, -1.0f);
    // Widened to 64 bits so that the difference of two extreme 32-bit edges cannot overflow. The
    // absolute value, with the smaller edge as origin below, accepts swapped edges without
    // mirroring.
    float scaleX = static_cast<float>(std::abs(static_cast<int64_t>(m_right) - m_left)) / m_source.width;
    float scaleY = static_cast<float>(std::abs(static_cast<int64_t>(m_bottom) - m_top)) / m_source.height;
    CGContextTranslateCTM(m_context, static_cast<float>(m_left < m_right ? m_left : m_right),
                          static_cast<float>(m_top < m_bottom ? m_top : m_bottom));
    CGContextScaleCTM(m_context, scaleX, scaleY);
    // With source (10, 20, 100, 50) and target edges 0, 0, 200, 100, both scales are 2: point (10,
    // 20) lands on pixel (0, 0) and (110, 70) on (200, 100).
    CGContextTranslateCTM(m_context, -m_source.x, -m_source.y);

    CktQuartzGraphicsContext* context = new CktQuartzGraphicsContext(m_context, m_kind);
    // Given in source units, since the transform is already in place.
    context->SetClipBounds(CGRectMake(m_source.x, m_source.y, m_source.width, m_source.height));
    context->AddUpdateRect(m_source);
    SetGraphicsContext(context);
    return true;
}

void CktQuartzBitmapCanvas::FillBackground(const CktRGBAColor& color)
{
    if (m_pBuffer == nullptr)
        return;
    // A second context over the same memory has neither the transform nor any clip of the drawing
    // context, so the fill reaches the whole bitmap. Its format and row length must match those in
    // Initialize.
    CGContextRef context =
        CGBitmapContextCreate(m_pBuffer, static_cast<size_t>(m_pixelWidth), static_cast<size_t>(m_pixelHeight), 8,
                              m_bytesPerRow, CktRGBAColor::GetGenericRGBColorSpace(), kCGImageAlphaPremultipliedLast);
    if (context == nullptr)
        return;
    CGRect all = CGRectMake(0.0f, 0.0f, static_cast<float>(m_pixelWidth), static_cast<float>(m_pixelHeight));
    // Clearing first makes a translucent colour replace the old pixels instead of blending with
    // them; a fully transparent colour needs nothing more.
    CGContextClearRect(context, all);
    if (!(color == CktRGBAColor(0.0f, 0.0f, 0.0f, 0.0f))) {
        CGContextSetFillColorWithColor(context, color.GetCGColor());
        CGContextFillRect(context, all);
    }
    CGContextRelease(context);
}

const uint8_t* CktQuartzBitmapCanvas::GetPixels()
{
    if (m_context == nullptr)
        return nullptr;
    // Pending drawing must reach memory before the pixels are read.
    CGContextFlush(m_context);
    return m_pBuffer;
}

CGImageRef CktQuartzBitmapCanvas::CreateCGImage()
{
    const uint8_t* pixels = GetPixels();
    if (pixels == nullptr)
        return nullptr;
    size_t height = static_cast<size_t>(m_pixelHeight);
    CGDataProviderRef provider = CGDataProviderCreateWithBytes(pixels, m_bytesPerRow * height);
    if (provider == nullptr)
        return nullptr;
    CGImageRef image = CGImageCreate(static_cast<size_t>(m_pixelWidth), height, 8, 32, m_bytesPerRow,
                                     CktRGBAColor::GetGenericRGBColorSpace(), kCGImageAlphaPremultipliedLast, provider,
                                     nullptr, true, kCGRenderingIntentDefault);
    // The image retains the provider, so only the local reference ends here.
    CGDataProviderRelease(provider);
    return image;
}

CktGraphicsImage* CktQuartzBitmapCanvas::CreateImage()
{
    // Null when there is no surface or Quartz cannot make the image.
    CGImageRef image = CreateCGImage();
    if (image == nullptr)
        return nullptr;
    auto* result = new CktCGImageGraphicsImage(image);
    CGImageRelease(image);
    return result;
}
