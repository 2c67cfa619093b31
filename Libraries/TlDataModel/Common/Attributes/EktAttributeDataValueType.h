// The values of the Primitive type "CustomPropertyDataValueType";
// CktAttributeDataValueTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktAttributeDataValueType : int32_t {
    kAttributeDataValueTypeText = 1,
    kAttributeDataValueTypeNumber = 2,
    kAttributeDataValueTypeColor = 3,
    kAttributeDataValueTypeDateTime = 4,
    kAttributeDataValueTypeInteger = 5
};
