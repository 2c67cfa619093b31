// The values of the Primitive type "NegativeNumberRepresentation";
// CktNegativeNumberRepresentationAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktNegativeNumberRepresentation : int32_t {
    kNegativeNumberRepresentationAlwaysNegative = 1,
    kNegativeNumberRepresentationRedNoNegative = 2,
    kNegativeNumberRepresentationBlackParenthesis = 3,
    kNegativeNumberRepresentationRedParenthesis = 4
};
