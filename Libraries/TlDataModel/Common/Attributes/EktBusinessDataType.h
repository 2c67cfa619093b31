// The values of the Primitive type "BusinessDataType";
// CktBusinessDataTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktBusinessDataType : int32_t {
    kBusinessDataTypeNone = 1,
    kBusinessDataTypeCustom = 2,
    kBusinessDataTypeCustomProperties = 3,
    kBusinessDataTypeTable = 4
};
