// Hashing of cell indexes: row << 16 | column in 32 bits. Rows or columns of 65536 and more
// collide, which only costs speed.
#pragma once

#include "CktCellIndex.h"

#include <cstddef>
#include <cstdint>

struct CktCellIndexTraits {
    static uint32_t Hash(const CktCellIndex& index) { return (index.row << 16) | index.column; }
    static bool CompareElements(const CktCellIndex& a, const CktCellIndex& b) { return a == b; }

    // As a hash functor of the standard containers.
    size_t operator()(const CktCellIndex& index) const { return Hash(index); }
};
