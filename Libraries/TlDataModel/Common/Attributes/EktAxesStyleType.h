// The values of the Primitive type "AxesStyleType";
// CktAxesStyleTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktAxesStyleType : int32_t {
    kAxesStyleTypeThreeDimensional = 1,
    kAxesStyleTypeMath = 2,
    kAxesStyleTypeFlat = 3
};
