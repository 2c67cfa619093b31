// The values of the Primitive type "CellBorderType";
// CktCellBorderTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktCellBorderType : int32_t {
    kCellBorderTypeNone = 1,
    kCellBorderTypeSingleLine = 2
};
