/*
 * Builds a format colour from a choice code or a colour value.
 */
#include "CktFormatColor.h"

CktFormatColor CktFormatColor::FromCode(int32_t code)
{
    CktFormatColor color;
    // Codes run one below the kinds: code 0 gives kNone, which is 1.
    if (code == 0)
        color.m_kind = kNone;
    else if (code == 1)
        color.m_kind = kAutomatic;
    else if (code == 2)
        color.m_kind = kThird;
    return color;
}

CktFormatColor CktFormatColor::FromColor(uint32_t value)
{
    CktFormatColor color;
    color.m_kind = kExplicit;
    color.m_color = value;
    return color;
}
