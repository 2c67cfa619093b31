// The values of the Primitive type "TextCapitalization";
// CktTextCapitalizationAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTextCapitalization : int32_t {
    kTextCapitalizationNone = 1,
    kTextCapitalizationSentenceStyle = 2,
    kTextCapitalizationBookTitleStyle = 3,
    kTextCapitalizationAllUpperCase = 4,
    kTextCapitalizationAllLowerCase = 5
};
