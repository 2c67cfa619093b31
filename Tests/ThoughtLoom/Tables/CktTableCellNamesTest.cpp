/*
 * Checks the conversion between cell names such as AB12 and zero-based row and column indexes, in
 * both directions and at the ends of the number range. Reading is stricter than writing: names
 * with three letters are refused, while the formatter produces as many letters as a column needs.
 * The remaining tests cover the hash and equality of indexes, and the lookup of cells and their
 * numbers in a table.
 */
#include "TableDisplayTestSupport.h"

#include "CktCell.h"
#include "CktCellIndexTraits.h"
#include "CktMapViewTableManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace TableCellNamesTest {

// One name and what reading it must give. Row and column are compared only when valid is true, so
// in refused cases they are just zeros.
struct NameCase {
    const char* name;
    bool valid;
    uint32_t row;
    uint32_t column;
};

TEST(CktTableCellNamesTest, NamesReadAsTheirIndexesOrAreRefused)
{
    // Letters count without a zero digit, in either case: in ab12 the column is 1 * 26 + 2 - 1 =
    // 27 and the row 12 - 1 = 11. The highest row number read is 2147483647, and the next one is
    // refused.
    const std::vector<NameCase> cases = {
        {"A1", true, 0, 0},         {"Z1", true, 0, 25},         {"AA1", true, 0, 26},
        {"ab12", true, 11, 27},     {"aB3", true, 2, 27},        {"ZZ99999", true, 99998, 701},
        {"A2147483647", true, 2147483646, 0},
        {"A0", false, 0, 0},        {"A01", false, 0, 0},        {"A", false, 0, 0},
        {"1A", false, 0, 0},        {"A1B", false, 0, 0},        {"ABC1", false, 0, 0},
        {"A-1", false, 0, 0},       {"A+1", false, 0, 0},        {"A 1", false, 0, 0},
        {"", false, 0, 0},          {"A2147483648", false, 0, 0}, {"A99999999999999999999", false, 0, 0},
    };
    for (const NameCase& c : cases) {
        // Starting from the opposite of the expected answer makes the test fail if the parser
        // leaves the flag untouched.
        bool valid = !c.valid;
        const CktCellIndex index = CktMapViewTableManager::ParseCellName(CString(c.name), valid);
        EXPECT_EQ(c.valid, valid) << c.name;
        if (c.valid && valid) {
            EXPECT_EQ(c.row, index.row) << c.name;
            EXPECT_EQ(c.column, index.column) << c.name;
        }
    }
}

TEST(CktTableCellNamesTest, ColumnLettersContinuePastTwoLetters)
{
    // Each length begins where the shorter ones end: 26 + 676 = 702 is AAA, and 702 + 17576 - 1 =
    // 18277 is ZZZ. For the last case index + 1 is 4294967296, which must not wrap to 0 in 32
    // bits.
    const std::vector<std::pair<uint32_t, const char*>> cases = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {727, "AAZ"}, {18277, "ZZZ"},
        {0xFFFFFFFFu, "MWLQKWV"}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(letters, CktMapViewTableManager::GetColumnLetters(column).GetUTF8()) << column;
    EXPECT_EQ("A1", CktMapViewTableManager::FormatCellName(CktCellIndex(0, 0)).GetUTF8());
    EXPECT_EQ("AB10", CktMapViewTableManager::FormatCellName(CktCellIndex(9, 27)).GetUTF8());
    // The row number is the index plus one, which here no longer fits in 32 bits.
    EXPECT_EQ("A4294967296", CktMapViewTableManager::FormatCellName(CktCellIndex(0xFFFFFFFFu, 0)).GetUTF8());
}

TEST(CktTableCellNamesTest, FormattingAParsedNameGivesItBack)
{
    // Only names in the form the formatter writes can come back unchanged; ab12 would return as
    // AB12.
    for (const char* name : {"A1", "Z9", "AA10", "AZ77", "BA1", "ZZ99999", "Q2147483647"}) {
        bool valid = false;
        const CktCellIndex index = CktMapViewTableManager::ParseCellName(CString(name), valid);
        // Stops the test here, since the index of a refused name has no meaning to format.
        ASSERT_TRUE(valid) << name;
        EXPECT_EQ(name, CktMapViewTableManager::FormatCellName(index).GetUTF8());
    }
}

TEST(CktTableCellNamesTest, IndexesHashByRowAndColumnAndCompareByBoth)
{
    const CktCellIndexTraits traits;
    EXPECT_EQ(traits(CktCellIndex(3, 4)), traits(CktCellIndex(3, 4)));
    // The row goes into the upper 16 bits: 3 * 65536 + 4 = 196612.
    EXPECT_EQ((3u << 16) | 4u, CktCellIndexTraits::Hash(CktCellIndex(3, 4)));
    // Large indexes collide, which only costs speed.
    EXPECT_EQ(CktCellIndexTraits::Hash(CktCellIndex(1, 0)), CktCellIndexTraits::Hash(CktCellIndex(0, 65536)));
    // Both indexes hash to 65536, so only the comparison of row and column keeps them apart as
    // keys.
    EXPECT_NE(CktCellIndex(1, 0), CktCellIndex(0, 65536));
    EXPECT_FALSE(CktCellIndexTraits::CompareElements(CktCellIndex(1, 0), CktCellIndex(0, 65536)));
}

using CktTableCellLookupTest = TableDisplayTest;

TEST_F(CktTableCellLookupTest, CellsAreFoundWhereTheyExistAndNumbersOnlyInNumberCells)
{
    Number("B3", 4.5);
    Text("A1", "12");
    bool isNumber = false;
    EXPECT_DOUBLE_EQ(4.5, CktMapViewTableManager::GetCellNumber(m_pTable, 2, 1, isNumber));
    EXPECT_TRUE(isNumber);
    // A1 holds the text 12, which is not read as a number. The flag is still true from the call
    // before, so the lookup has to clear it.
    EXPECT_DOUBLE_EQ(0.0, CktMapViewTableManager::GetCellNumber(m_pTable, 0, 0, isNumber));
    EXPECT_FALSE(isNumber);
    // Row 0 and column 1 exist, the cell A2 and row 1 do not.
    EXPECT_EQ(nullptr, CktMapViewTableManager::GetCell(m_pTable, 0, 1));
    EXPECT_EQ(nullptr, CktMapViewTableManager::GetCell(m_pTable, 1, 0));
    // A lookup far outside the table must answer null, as it does for a missing cell nearby.
    EXPECT_EQ(nullptr, CktMapViewTableManager::GetCell(m_pTable, 0x7FFFFFFF, 0x7FFFFFFF));
    EXPECT_EQ(0.0, CktMapViewTableManager::GetCellNumber(nullptr, 0, 0, isNumber));

    CktCell* cell = CktMapViewTableManager::GetCell(m_pTable, 2, 1);
    ASSERT_NE(nullptr, cell);
    // The way back from a cell to its index must agree with the row and column it was found by.
    EXPECT_EQ(CktCellIndex(2, 1), CktMapViewTableManager::GetCellIndex(m_pTable, cell));
}

}  // namespace TableCellNamesTest
}  // namespace ThoughtLoomTest
