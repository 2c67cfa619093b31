// The values of the Primitive type "NegativeCurrencyRepresentation";
// CktNegativeCurrencyRepresentationAttribute reads and writes their texts.
#pragma once

#include <cstdint>

// Numbers the sixteen layouts of a negative currency amount; each name spells the parts from left
// to right. The order follows the Windows LOCALE_INEGCURR codes 0 to 15, but every value here is
// one higher. Windows code 8, for example, which is written as -1.1 $, is value 9 here, so
// converting between the two needs that offset.
enum EktNegativeCurrencyRepresentation : int32_t {
    kNegativeCurrencyRepresentationParenthesisSymbolNumber = 1,
    kNegativeCurrencyRepresentationSignSymbolNumber = 2,
    kNegativeCurrencyRepresentationSymbolSignNumber = 3,
    kNegativeCurrencyRepresentationSymbolNumberSign = 4,
    kNegativeCurrencyRepresentationParenthesisNumberSymbol = 5,
    kNegativeCurrencyRepresentationSignNumberSymbol = 6,
    kNegativeCurrencyRepresentationNumberSignSymbol = 7,
    kNegativeCurrencyRepresentationNumberSymbolSign = 8,
    kNegativeCurrencyRepresentationSignNumberSpaceSymbol = 9,
    kNegativeCurrencyRepresentationSignSymbolSpaceNumber = 10,
    kNegativeCurrencyRepresentationNumberSpaceSymbolSign = 11,
    kNegativeCurrencyRepresentationSymbolSpaceNumberSign = 12,
    kNegativeCurrencyRepresentationSymbolSpaceSignNumber = 13,
    kNegativeCurrencyRepresentationNumberSignSpaceSymbol = 14,
    kNegativeCurrencyRepresentationParenthesisSymbolSpaceNumber = 15,
    kNegativeCurrencyRepresentationParenthesisNumberSpaceSymbol = 16
};
