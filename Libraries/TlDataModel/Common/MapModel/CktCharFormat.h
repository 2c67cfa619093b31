// One character format of rich text exchanged with the platform's text system: colour
// (0xAARRGGBB), size in points, four flags and a font name.
#pragma once

#include "CString.h"

#include <cstdint>

class CktCharFormat {
public:
    // Colour 0, size 12, no flag, "Arial".
    CktCharFormat();
    CktCharFormat(uint32_t color, float size, bool bold, bool underline, bool italic, bool strikethrough, const CString& name);
    virtual ~CktCharFormat();
    CktCharFormat(const CktCharFormat&) = default;
    CktCharFormat& operator=(const CktCharFormat&) = default;

    // Equal flags, sizes (a NaN size equals nothing), names and colours.
    bool operator==(const CktCharFormat& other) const;
    bool operator!=(const CktCharFormat& other) const { return !(*this == other); }

    uint32_t m_color;
    float m_size;
    bool m_bold;
    bool m_underline;
    bool m_italic;
    bool m_strikethrough;
    CString m_name;
};
