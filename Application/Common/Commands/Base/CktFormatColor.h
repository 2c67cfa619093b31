// The colour of the format commands: an explicit colour or one of the choices none (no colour;
// fills become fully transparent) and automatic (the value follows the style).
#pragma once

#include <cstdint>

class CktFormatColor {
public:
    enum EktKind : int32_t { kUnset = 0, kNone = 1, kAutomatic = 2, kThird = 3, kExplicit = 4 };

    CktFormatColor() = default;
    // Codes 0 none, 1 automatic, 2 the third kind; any other code leaves the colour unset.
    static CktFormatColor FromCode(int32_t code);
    static CktFormatColor FromColor(uint32_t color);
    virtual ~CktFormatColor() = default;
    CktFormatColor(const CktFormatColor&) = default;
    CktFormatColor& operator=(const CktFormatColor&) = default;

    EktKind GetKind() const { return m_kind; }
    uint32_t GetColor() const { return m_color; }
    uint32_t GetAlpha() const { return m_color >> 24; }
    bool IsAutomatic() const { return m_kind == kAutomatic; }
    bool IsExplicit() const { return m_kind == kExplicit; }
    bool IsNone() const { return m_kind == kNone; }
    bool operator!=(const CktFormatColor& other) const { return m_kind != other.m_kind || m_color != other.m_color; }
    bool operator==(const CktFormatColor& other) const { return !(*this != other); }

    // Percent of transparency of an alpha byte and back (integer arithmetic, truncating).
    static int32_t TransparencyFromAlpha(uint32_t alpha) { return 100 - static_cast<int32_t>(alpha * 100 / 255); }
    static uint32_t AlphaFromTransparency(int32_t transparency) { return 255 - static_cast<uint32_t>(transparency * 255 / 100); }
    static uint32_t WithTransparency(uint32_t color, int32_t transparency)
    {
        return (AlphaFromTransparency(transparency) << 24) | (color & 0xFFFFFF);
    }

private:
    EktKind m_kind = kUnset;
    uint32_t m_color = 0;
};
