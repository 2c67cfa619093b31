// Cell names of the spreadsheet kind (one or two column letters, then the row number from 1)
// read from a byte or UTF-16 text; the map-view table manager builds its names on these.
#pragma once

#include "CktCellIndex.h"

#include <string>
#include <string_view>

namespace CktTableCellNames {

// Letters of a zero-based column: A .. Z, AA .. ZZ, AAA ...
std::string ColumnLetters(uint32_t column);
// The index a name denotes; false for anything but one or two letters (either case) followed
// by a row number from 1 to 2147483647 without sign, spaces or leading zeros.
bool Parse(std::string_view name, CktCellIndex& index);
bool Parse(std::u16string_view name, CktCellIndex& index);

}  // namespace CktTableCellNames
