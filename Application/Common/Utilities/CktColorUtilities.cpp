/*
 * Converts between packed colours and float components. The getters shift one byte down and divide
 * it by 255; packing does the reverse for each component and joins the four bytes with a bitwise
 * or.
 */
#include "CktColorUtilities.h"

namespace CktColorUtilities {

static float ComponentOfPackedByte(uint32_t packed, unsigned shift)
{
    return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f;
}

// Values are not clamped: 0.5 becomes 127 (0x7F), but 1.1 becomes 280, whose low byte is 0x18.
static uint32_t PackedByteOfComponent(float component, unsigned shift)
{
    const float scaled = component * 255.0f;
    // Truncation of an out-of-range float is undefined; such values keep their low byte.
    const int64_t whole = scaled > -1.0e12f && scaled < 1.0e12f ? static_cast<int64_t>(scaled) : 0;
    return (static_cast<uint32_t>(whole) & 0xFFu) << shift;
}

float GetAlphaComponent(uint32_t packed) { return ComponentOfPackedByte(packed, 24); }
float GetRedComponent(uint32_t packed) { return ComponentOfPackedByte(packed, 16); }
float GetGreenComponent(uint32_t packed) { return ComponentOfPackedByte(packed, 8); }
float GetBlueComponent(uint32_t packed) { return ComponentOfPackedByte(packed, 0); }

uint32_t PackedColorFromComponents(float red, float green, float blue, float alpha)
{
    return PackedByteOfComponent(alpha, 24) | PackedByteOfComponent(red, 16) | PackedByteOfComponent(green, 8) |
           PackedByteOfComponent(blue, 0);
}

}  // namespace CktColorUtilities
