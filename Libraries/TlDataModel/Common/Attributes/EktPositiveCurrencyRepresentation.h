// The values of the Primitive type "PositiveCurrencyRepresentation";
// CktPositiveCurrencyRepresentationAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktPositiveCurrencyRepresentation : int32_t {
    kPositiveCurrencyRepresentationSymbolNumber = 1,
    kPositiveCurrencyRepresentationNumberSymbol = 2,
    kPositiveCurrencyRepresentationSymbolSpaceNumber = 3,
    kPositiveCurrencyRepresentationNumberSpaceSymbol = 4
};
