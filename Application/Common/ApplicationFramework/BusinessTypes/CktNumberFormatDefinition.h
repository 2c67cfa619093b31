// A number format declared by a business type: thousands separator, decimal places and the
// negative-number representation.
#pragma once

#include "CktCellDataFormatDefinition.h"

class CktNumberFormatDefinition : public CktCellDataFormatDefinition {
public:
    CktNumberFormatDefinition() : CktCellDataFormatDefinition(kHoldsThousandsSeparator | kHoldsDecimalPlaces | kHoldsNegativeNumber) {}
};
