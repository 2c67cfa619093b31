// The values of the Primitive type "CustomPropertyDataValueFormat";
// CktAttributeDataValueFormatAttribute reads and writes their texts.
#pragma once

#include <cstdint>

// Numbers the formats in which a custom property's value can be shown, from 1 to 15 without gaps
// in a signed 32-bit integer. No enumerator is 0, so a zero-initialised variable matches none of
// them and needs an explicit value first.
enum EktAttributeDataValueFormat : int32_t {
    kAttributeDataValueFormatCurrency = 1,
    kAttributeDataValueFormatPercentage = 2,
    kAttributeDataValueFormatText = 3,
    kAttributeDataValueFormatColor = 4,
    kAttributeDataValueFormatDate = 5,
    kAttributeDataValueFormatTime = 6,
    kAttributeDataValueFormatDateAndTime = 7,
    kAttributeDataValueFormatMaskedField = 8,
    kAttributeDataValueFormatInteger = 9,
    kAttributeDataValueFormatList = 10,
    kAttributeDataValueFormatMultiLineText = 11,
    kAttributeDataValueFormatBoolean = 12,
    kAttributeDataValueFormatFileLink = 13,
    kAttributeDataValueFormatReal = 14,
    kAttributeDataValueFormatCustom = 15
};
