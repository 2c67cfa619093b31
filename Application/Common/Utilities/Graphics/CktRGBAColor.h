#pragma once

#include <cstdint>

struct CGColor;
typedef CGColor* CGColorRef;
struct CGColorSpace;
typedef CGColorSpace* CGColorSpaceRef;

// The colour of all drawing: one Quartz colour in the shared generic RGB space, owned by the object.
// The packed form of the document is 0xAARRGGBB.
class CktRGBAColor
{
public:
    // Opaque black.
    CktRGBAColor();
    CktRGBAColor(float red, float green, float blue, float alpha);
    CktRGBAColor(const CktRGBAColor& other);
    CktRGBAColor(const uint32_t& packed);
    virtual ~CktRGBAColor();

    CktRGBAColor& operator=(const CktRGBAColor& other);
    CktRGBAColor& operator=(const uint32_t& packed);
    // Same colour space and equal components.
    bool operator==(const CktRGBAColor& other) const;

    float GetRed() const;
    float GetGreen() const;
    float GetBlue() const;
    float GetAlpha() const;
    // Each component × 255, negatives as 0, truncated.
    uint32_t GetPackedRGBA() const;

    void SetRGBA(float red, float green, float blue, float alpha);
    void SetPackedRGBA(uint32_t packed);
    void SetRed(float red);
    void SetGreen(float green);
    void SetBlue(float blue);
    void SetAlpha(float alpha);

    // Alpha × 0.2.
    void Fade();
    CktRGBAColor GetFaded() const;

    // The Quartz colour; the object keeps it.
    CGColorRef GetCGColor() const { return m_color; }

    // The user's selection highlight: from the desktop theme when a display is open, else a fixed
    // opaque light blue.
    static CktRGBAColor GetThemeHighlightColor();
    // The opaque colour of a theme colour given as three 16-bit channels (their top bytes count).
    static CktRGBAColor FromThemeChannels(uint16_t red, uint16_t green, uint16_t blue);
    // Made once, never released.
    static CGColorSpaceRef GetGenericRGBColorSpace();

private:
    // Takes over the reference.
    void Assign(CGColorRef color);
    void GetComponents(float components[4]) const;

    CGColorRef m_color = nullptr;
};
