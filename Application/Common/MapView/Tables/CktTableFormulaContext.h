// What one formula parser works with: the table, the values of the cells resolved so far in
// the whole evaluation (shared by every parser of it), and the parser's own error.
#pragma once

#include "CktCellIndex.h"
#include "CktCellIndexTraits.h"

#include <memory>
#include <unordered_map>

class CktTableBusinessDataProperty;

using CktCellValueCache = std::unordered_map<CktCellIndex, std::unique_ptr<double>, CktCellIndexTraits>;

struct CktTableFormulaContext {
    const CktTableBusinessDataProperty* table = nullptr;
    // Owned by the top-level parser; the doubles are where the expression reads its variables.
    CktCellValueCache* cache = nullptr;
    int error = 0;
};
