// The values of the Primitive type "PaletteType";
// CktPaletteTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

// Numbers the colour palettes from 1 to 20 without gaps, in a signed 32-bit integer. The default
// palette is an ordinary value, 1, and not 0, so a zeroed variable does not select it.
enum EktPaletteType : int32_t {
    kPaletteTypePaletteDefault = 1,
    kPaletteTypeAquamarine = 2,
    kPaletteTypeDarkPastels = 3,
    kPaletteTypeElectricFire = 4,
    kPaletteTypeExcel = 5,
    kPaletteTypeFall = 6,
    kPaletteTypeGrayScale = 7,
    kPaletteTypeLightPastels = 8,
    kPaletteTypeNature = 9,
    kPaletteTypeSephia = 10,
    kPaletteTypeSpring = 11,
    kPaletteTypeSunset = 12,
    kPaletteTypeWindows = 13,
    kPaletteTypeSky = 14,
    kPaletteTypeEarthTones = 15,
    kPaletteTypeModernBusiness = 16,
    kPaletteTypeMesa = 17,
    kPaletteTypeAdventure = 18,
    kPaletteTypeHighContrast = 19,
    kPaletteTypeVivid = 20
};
