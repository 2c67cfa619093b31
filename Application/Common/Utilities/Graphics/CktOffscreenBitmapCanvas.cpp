/*
 * Keeps the pixel size, resolution, destination edges and source rectangle of a bitmap canvas and
 * works out its size in millimetres.
 */
#include "CktOffscreenBitmapCanvas.h"

CktOffscreenBitmapCanvas::CktOffscreenBitmapCanvas(int32_t pixelWidth, int32_t pixelHeight, int32_t left, int32_t top,
                                                   int32_t right, int32_t bottom, const CktFloatRect& source,
                                                   int32_t kind)
    : CktOffscreenCanvas(kind), m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight), m_left(left), m_top(top),
      m_right(right), m_bottom(bottom), m_source(source)
{
}

CktFloatSize CktOffscreenBitmapCanvas::GetSize() const
{
    // An inch is 25.4 mm, so 144 pixels at the default resolution of 72 give 50.8 mm; a new
    // resolution changes this size but not the pixel counts.
    return CktFloatSize{static_cast<float>(m_pixelWidth) / m_resolution * 25.4f,
                        static_cast<float>(m_pixelHeight) / m_resolution * 25.4f};
}

void CktOffscreenBitmapCanvas::GetPixelSize(int32_t& width, int32_t& height) const
{
    width = m_pixelWidth;
    height = m_pixelHeight;
}

float CktOffscreenBitmapCanvas::GetResolution() const { return m_resolution; }

void CktOffscreenBitmapCanvas::SetResolution(float dotsPerInch) { m_resolution = dotsPerInch; }
