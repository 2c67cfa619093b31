// The values of the Primitive type "GroupBy";
// CktGroupByAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktGroupByType : int32_t {
    kGroupByTypeRows = 1,
    kGroupByTypeColumns = 2
};
