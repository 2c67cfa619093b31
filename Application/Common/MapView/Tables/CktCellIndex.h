// A table cell by its zero-based row and column.
#pragma once

#include <cstdint>

struct CktCellIndex {
    uint32_t row = 0;
    uint32_t column = 0;

    CktCellIndex() = default;
    CktCellIndex(uint32_t r, uint32_t c) : row(r), column(c) {}

    bool operator==(const CktCellIndex& other) const { return row == other.row && column == other.column; }
    bool operator!=(const CktCellIndex& other) const { return !(*this == other); }
};
