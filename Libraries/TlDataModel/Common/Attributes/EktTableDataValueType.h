// The values of the Primitive type "TableDataValueType";
// CktTableDataValueTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTableDataValueType : int32_t {
    kTableDataValueTypeText = 1,
    kTableDataValueTypeNumber = 2
};
