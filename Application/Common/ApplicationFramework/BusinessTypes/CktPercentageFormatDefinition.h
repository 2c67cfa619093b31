// A percentage format declared by a business type: its decimal places.
#pragma once

#include "CktCellDataFormatDefinition.h"

class CktPercentageFormatDefinition : public CktCellDataFormatDefinition {
public:
    CktPercentageFormatDefinition() : CktCellDataFormatDefinition(kHoldsDecimalPlaces) {}
};
