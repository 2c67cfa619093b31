#pragma once

#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktOffscreenCanvas.h"

class CktRGBAColor;

// A bitmap that maps a source rectangle of the map (map units) onto a destination rectangle of its
// pixels.
class CktOffscreenBitmapCanvas : public CktOffscreenCanvas
{
public:
    // The largest width or height of a bitmap canvas, in pixels.
    static constexpr int32_t kMaximumPixelDimension = 16384;

    // A new bitmap canvas, or none when the sizes are unusable (not positive, above the maximum, an
    // empty or infinite source) or the bitmap cannot be made.
    static CktOffscreenBitmapCanvas* Create(int32_t pixelWidth, int32_t pixelHeight, int32_t left, int32_t top,
                                            int32_t right, int32_t bottom, const CktFloatRect& source, int32_t kind);

    CktOffscreenBitmapCanvas(int32_t pixelWidth, int32_t pixelHeight, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, const CktFloatRect& source, int32_t kind);

    // Millimetres: pixels / resolution × 25.4.
    virtual CktFloatSize GetSize() const;
    virtual void GetPixelSize(int32_t& width, int32_t& height) const;
    virtual float GetResolution() const;
    virtual void SetResolution(float dotsPerInch);
    virtual void FillBackground(const CktRGBAColor& color) = 0;

    const CktFloatRect& GetSourceRect() const { return m_source; }

protected:
    int32_t m_pixelWidth;
    int32_t m_pixelHeight;
    float m_resolution = 72.0f;
    int32_t m_left;
    int32_t m_top;
    int32_t m_right;
    int32_t m_bottom;
    CktFloatRect m_source;
};
