// The values of the Primitive type "BarStyle";
// CktBarStyleAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktBarStyleType : int32_t {
    kBarStyleTypeSquare = 1,
    kBarStyleTypeCylinder = 2,
    kBarStyleTypeCone = 3
};
