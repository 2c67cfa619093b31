// The values of the Primitive type "TableDataValueFormat";
// CktTableDataValueFormatAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTableDataValueFormat : int32_t {
    kTableDataValueFormatGeneral = 1,
    kTableDataValueFormatNumber = 2,
    kTableDataValueFormatCurrency = 3,
    kTableDataValueFormatPercentage = 4,
    kTableDataValueFormatText = 5
};
