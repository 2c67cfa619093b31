// Packed 0xAARRGGBB document colours and their components between 0 and 1.
#pragma once

#include <cstdint>

namespace CktColorUtilities {

float GetAlphaComponent(uint32_t packed);
float GetRedComponent(uint32_t packed);
float GetGreenComponent(uint32_t packed);
float GetBlueComponent(uint32_t packed);

// Each component times 255 in float arithmetic, truncated toward zero, its low 8 bits kept.
uint32_t PackedColorFromComponents(float red, float green, float blue, float alpha);

}  // namespace CktColorUtilities
