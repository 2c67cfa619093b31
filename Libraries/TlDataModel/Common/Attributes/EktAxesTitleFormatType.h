// The values of the Primitive type "AxesTitleFormat";
// CktAxesTitleFormatAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktAxesTitleFormatType : int32_t {
    kAxesTitleFormatTypeNone = 1,
    kAxesTitleFormatTypeNumber = 2,
    kAxesTitleFormatTypeCurrency = 3,
    kAxesTitleFormatTypeScientific = 4,
    kAxesTitleFormatTypePercentage = 5
};
