/*
 * Wraps one immutable Quartz colour and replaces it when a component changes. Setters and packed
 * values go through SetRGBA, which makes a new colour in the shared space and hands it to Assign;
 * copies reach Assign directly. Assign releases the old colour and keeps the new one. The theme
 * functions turn desktop colours into packed opaque ones.
 */
#include "CktRGBAColor.h"

#include <Quartz/CGColor.h>
#include <gtk/gtk.h>

CGColorSpaceRef CktRGBAColor::GetGenericRGBColorSpace()
{
    static CGColorSpaceRef s_space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    return s_space;
}

CktRGBAColor::CktRGBAColor() { SetRGBA(0.0f, 0.0f, 0.0f, 1.0f); }

CktRGBAColor::CktRGBAColor(float red, float green, float blue, float alpha) { SetRGBA(red, green, blue, alpha); }

// m_color starts as null, so Assign has no earlier colour to give up here.
CktRGBAColor::CktRGBAColor(const CktRGBAColor& other) { Assign(CGColorCreateCopy(other.m_color)); }

CktRGBAColor::CktRGBAColor(const uint32_t& packed) { SetPackedRGBA(packed); }

CktRGBAColor::~CktRGBAColor()
{
    CGColorRelease(m_color);
    m_color = nullptr;
}

CktRGBAColor& CktRGBAColor::operator=(const CktRGBAColor& other)
{
    if (this != &other)
        Assign(CGColorCreateCopy(other.m_color));
    return *this;
}

CktRGBAColor& CktRGBAColor::operator=(const uint32_t& packed)
{
    SetPackedRGBA(packed);
    return *this;
}

bool CktRGBAColor::operator==(const CktRGBAColor& other) const { return CGColorEqualToColor(m_color, other.m_color); }

void CktRGBAColor::Assign(CGColorRef color)
{
    if (color == m_color)
        return;
    CGColorRelease(m_color);
    m_color = color;
}

void CktRGBAColor::GetComponents(float components[4]) const
{
    const CGFloat* k = CGColorGetComponents(m_color);
    // Without components the three channels read as 0.
    for (int i = 0; i < 3; ++i)
        components[i] = k != nullptr ? k[i] : 0.0f;
    components[3] = CGColorGetAlpha(m_color);
}

float CktRGBAColor::GetRed() const
{
    const CGFloat* k = CGColorGetComponents(m_color);
    return k != nullptr ? k[0] : 0.0f;
}

float CktRGBAColor::GetGreen() const
{
    const CGFloat* k = CGColorGetComponents(m_color);
    return k != nullptr ? k[1] : 0.0f;
}

float CktRGBAColor::GetBlue() const
{
    const CGFloat* k = CGColorGetComponents(m_color);
    return k != nullptr ? k[2] : 0.0f;
}

float CktRGBAColor::GetAlpha() const { return CGColorGetAlpha(m_color); }

uint32_t CktRGBAColor::GetPackedRGBA() const
{
    float k[4];
    GetComponents(k);
    uint32_t bytes[4];
    for (int i = 0; i < 4; ++i) {
        // The cast cuts off the fraction: 0.5 gives 127.5 and so 127, and (1, 0.5, 0, 1) packs to
        // 0xFFFF7F00. A NaN fails the comparison and becomes 0.
        float product = k[i] * 255.0f;
        bytes[i] = product > 0.0f ? static_cast<uint32_t>(product) : 0u;
    }
    return bytes[3] << 24 | bytes[0] << 16 | bytes[1] << 8 | bytes[2];
}

void CktRGBAColor::SetRGBA(float red, float green, float blue, float alpha)
{
    const CGFloat components[4] = {red, green, blue, alpha};
    Assign(CGColorCreate(GetGenericRGBColorSpace(), components));
}

void CktRGBAColor::SetPackedRGBA(uint32_t packed)
{
    // Alpha is the top byte: 0x80FF0000 is red 1 with alpha 128 / 255, about 0.5.
    SetRGBA(static_cast<float>((packed >> 16) & 0xFF) / 255.0f, static_cast<float>((packed >> 8) & 0xFF) / 255.0f,
            static_cast<float>(packed & 0xFF) / 255.0f, static_cast<float>((packed >> 24) & 0xFF) / 255.0f);
}

// In these four setters the other components are read from the current colour before Assign
// releases it.
void CktRGBAColor::SetRed(float red) { SetRGBA(red, GetGreen(), GetBlue(), GetAlpha()); }
void CktRGBAColor::SetGreen(float green) { SetRGBA(GetRed(), green, GetBlue(), GetAlpha()); }
void CktRGBAColor::SetBlue(float blue) { SetRGBA(GetRed(), GetGreen(), blue, GetAlpha()); }
void CktRGBAColor::SetAlpha(float alpha) { SetRGBA(GetRed(), GetGreen(), GetBlue(), alpha); }

// Repeated calls compound: alpha 1 becomes 0.2, then 0.04.
void CktRGBAColor::Fade() { SetAlpha(GetAlpha() * 0.2f); }

CktRGBAColor CktRGBAColor::GetFaded() const
{
    CktRGBAColor faded(*this);
    faded.Fade();
    return faded;
}

CktRGBAColor CktRGBAColor::FromThemeChannels(uint16_t red, uint16_t green, uint16_t blue)
{
    // The shift by 8 drops the low byte of each channel, so 0xB5B5 becomes 0xB5.
    uint32_t packed = 0xFF000000u | static_cast<uint32_t>(red >> 8) << 16 | static_cast<uint32_t>(green >> 8) << 8 |
                      static_cast<uint32_t>(blue >> 8);
    return CktRGBAColor(packed);
}

CktRGBAColor CktRGBAColor::GetThemeHighlightColor()
{
    // Without a display there is no theme to ask.
    if (gdk_display_get_default() != nullptr) {
        // There is no real widget behind the style context, so a path with just a window type
        // takes its place.
        GtkWidgetPath* path = gtk_widget_path_new();
        gtk_widget_path_append_type(path, GTK_TYPE_WINDOW);
        GtkStyleContext* style = gtk_style_context_new();
        gtk_style_context_set_path(style, path);
        GdkRGBA rgba;
        bool found = gtk_style_context_lookup_color(style, "theme_selected_bg_color", &rgba);
        // rgba is a plain value, so the style objects can be released before it is used.
        g_object_unref(style);
        gtk_widget_path_unref(path);
        if (found) {
            // Clamps to 0 to 1 and rounds to 16 bits: 0.5 becomes 32768, whose top byte is 0x80.
            auto channel = [](double v) {
                return static_cast<uint16_t>(v <= 0.0 ? 0 : v >= 1.0 ? 0xFFFF : v * 65535.0 + 0.5);
            };
            return FromThemeChannels(channel(rgba.red), channel(rgba.green), channel(rgba.blue));
        }
    }
    // Reached without a display or when the theme lacks the colour; it packs to 0xFFB5D5FF.
    return FromThemeChannels(0xB5B5, 0xD5D5, 0xFFFF);
}
