/*
 * Converts between cell names and zero-based indexes, so B3 is row 2, column 1. Both Parse
 * overloads share one template and thus the same rules. ColumnLetters can write three letters and
 * more, which Parse refuses, so columns from 702 (AAA) on do not read back.
 */
#include "CktTableCellNames.h"

#include <cstdint>

namespace CktTableCellNames {

namespace {

template <typename Char>
int CellNameLetterOffset(Char unit)
{
    if (unit >= Char('A') && unit <= Char('Z'))
        return int(unit - Char('A'));
    if (unit >= Char('a') && unit <= Char('z'))
        return int(unit - Char('a'));
    return -1;
}

template <typename Char>
bool ParseCellNameText(std::basic_string_view<Char> name, CktCellIndex& index)
{
    // Reset first, so a refused name leaves a default index and not the caller's old one.
    index = CktCellIndex();
    if (name.size() < 2)
        return false;
    int column = CellNameLetterOffset(name[0]);
    if (column < 0)
        return false;
    size_t at = 1;
    const int second = CellNameLetterOffset(name[1]);
    if (second >= 0) {
        // AB gives 26 * (0 + 1) + 1 = 27.
        column = 26 * (column + 1) + second;
        at = 2;
    }
    if (at == name.size() || name[at] == Char('0'))
        return false;
    // The row number as "%d" reads it back: digits only, no leading zero, within 32 bits.
    int64_t number = 0;
    for (; at < name.size(); ++at) {
        const Char unit = name[at];
        if (unit < Char('0') || unit > Char('9'))
            return false;
        number = number * 10 + int64_t(unit - Char('0'));
        // Tested after each digit, so a long run of digits cannot overflow the 64-bit number.
        if (number > INT32_MAX)
            return false;
    }
    index = CktCellIndex(uint32_t(number - 1), uint32_t(column));
    return true;
}

}  // namespace

std::string ColumnLetters(uint32_t column)
{
    std::string letters;
    uint64_t rest = uint64_t(column) + 1;
    while (rest > 0) {
        // These letters have no zero digit, hence the step down before each division: column 27
        // starts at 28, gives B, then 1 gives A.
        --rest;
        letters.insert(letters.begin(), char('A' + rest % 26));
        rest /= 26;
    }
    return letters;
}

bool Parse(std::string_view name, CktCellIndex& index)
{
    return ParseCellNameText(name, index);
}

bool Parse(std::u16string_view name, CktCellIndex& index)
{
    return ParseCellNameText(name, index);
}

}  // namespace CktTableCellNames
