// A currency format declared by a business type: symbol, decimal places, the two currency
// layouts and the negative-number representation.
#pragma once

#include "CktCellDataFormatDefinition.h"

class CktCurrencyFormatDefinition : public CktCellDataFormatDefinition {
public:
    CktCurrencyFormatDefinition()
        : CktCellDataFormatDefinition(kHoldsCurrencySymbol | kHoldsDecimalPlaces | kHoldsNegativeCurrency | kHoldsPositiveCurrency |
                                      kHoldsNegativeNumber)
    {
    }
};
