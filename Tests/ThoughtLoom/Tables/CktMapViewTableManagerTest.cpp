/*
 * Checks how a topic's table is turned into widths, heights, header texts and spill areas in
 * millimetres, without drawing anything. Each test writes into the fixture's table, topic or view
 * properties and then calls the manager's static methods, which must see the change at once.
 * Expected sizes are sums of default extents and grid lines, so a changed default shows up here as
 * a changed number. The last test turns to the cell cache and how long it keeps a table's cells.
 */
#include "TableDisplayTestSupport.h"

#include "CktBusinessDataGroupProperty.h"
#include "ApplicationTestSupport.h"
#include "CktBusinessDataProperty.h"
#include "CktDocument.h"
#include "CktColumn.h"
#include "CktMapViewTableManager.h"
#include "CktRow.h"
#include "CktTableCellCache.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktTableDataContainerDefinition.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <memory>

namespace ThoughtLoomTest {
namespace MapViewTableManagerTest {

using Manager = CktMapViewTableManager;
// Grid lines add to every extent: with 0.2645833 a default column of 17 takes 17.2645833 in a sum.
constexpr float g = Manager::kGridLine;

class CktMapViewTableManagerTest : public TableDisplayTest {
protected:
    CktBusinessDataProperty* Business() { return m_pTopic->GetBusinessDataGroupProperty()->GetBusinessDataProperty(); }
    CktTableBusinessViewDataProperty* View()
    {
        // The scroll position is kept here, apart from the stored width and height, which
        // Business() reaches. The chain is followed without null checks, so the topic must already
        // have its group properties.
        return m_pTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty()->GetTableBusinessViewDataProperty();
    }
};

TEST_F(CktMapViewTableManagerTest, AnEmptyTableTakesTheDefaultCountsAndItsSizeIsCapped)
{
    // The last argument asks for defaults. With false the caller gets what the table itself
    // stores, which is 0 for an empty one.
    EXPECT_EQ(26u, Manager::GetColumnCount(m_pTable, nullptr, true));
    EXPECT_EQ(0u, Manager::GetColumnCount(m_pTable, nullptr, false));
    EXPECT_EQ(50u, Manager::GetRowCount(m_pTable, nullptr, true));
    EXPECT_FLOAT_EQ(17.0f, Manager::GetColumnWidth(m_pTable, nullptr, 3, true));
    EXPECT_FLOAT_EQ(4.7f, Manager::GetRowHeight(m_pTable, nullptr, 3, true));
    EXPECT_FLOAT_EQ(10.0f, Manager::GetRowHeadersWidth(m_pTable, nullptr, true));
    EXPECT_TRUE(Manager::IsRowHeaderEnabled(m_pTable, nullptr));
    // Six columns make 10.2645833 + 6 * 17.2645833 = 113.85, cut to 113.4; rows likewise.
    const CktFloatSize size = Manager::GetTableSize(m_pTopic);
    EXPECT_FLOAT_EQ(113.4f, size.width);
    EXPECT_FLOAT_EQ(62.2f, size.height);

    m_pTable->m_numberOfColumns.SetValue(2);
    m_pTable->m_numberOfRows.SetValue(3);
    m_pTable->m_enableColumnHeader.SetValue(false);
    // Both sums stay under the caps and come back uncut: 10.2645833 + 2 * 17.2645833 = 44.79 wide
    // and 3 * 4.9645833 = 14.89 high. With the column header off, the height has no header strip,
    // while the width still includes the row headers.
    const CktFloatSize small = Manager::GetTableSize(m_pTopic);
    EXPECT_NEAR(10.0f + g + 2 * (17.0f + g), small.width, 1e-4);
    EXPECT_NEAR(3 * (4.7f + g), small.height, 1e-4);
}

TEST_F(CktMapViewTableManagerTest, AStoredWidthOrHeightWinsAndTheOtherKeepsItsDefault)
{
    // Width and height are overridden separately, so storing one must leave the other at its
    // capped default of 62.2.
    Business()->m_width.SetValue(40.0f);
    CktFloatSize size = Manager::GetTableSize(m_pTopic);
    EXPECT_FLOAT_EQ(40.0f, size.width);
    EXPECT_FLOAT_EQ(62.2f, size.height);
    Business()->m_height.SetValue(20.0f);
    size = Manager::GetTableSize(m_pTopic);
    EXPECT_FLOAT_EQ(40.0f, size.width);
    EXPECT_FLOAT_EQ(20.0f, size.height);
}

TEST_F(CktMapViewTableManagerTest, WidthsAndHeadersComeFromTheTableThenTheDefinitionThenTheDefaults)
{
    Number("B1", 1);
    // A stored width of 0 means "not set": it gives way to 17 when defaults are asked for and is
    // returned as 0 when they are not.
    m_pTable->GetColumn(1)->SetColumnWidth(0.0f);
    EXPECT_FLOAT_EQ(17.0f, Manager::GetColumnWidth(m_pTable, nullptr, 1, true));
    EXPECT_FLOAT_EQ(0.0f, Manager::GetColumnWidth(m_pTable, nullptr, 1, false));
    m_pTable->GetColumn(1)->SetColumnWidth(25.0f);
    EXPECT_FLOAT_EQ(25.0f, Manager::GetColumnWidth(m_pTable, nullptr, 1, true));

    CktTableDataContainerDefinition definition;
    definition.AddColumnDefinition(2)->m_name = CString(u"Price");
    // The second call for column 2 must not hide the name set by the first, as both the name and
    // the extent are read back below.
    definition.AddColumnDefinition(2)->m_extent = 30.0f;
    definition.AddRowDefinition(4)->m_name = CString(u"Total");
    EXPECT_EQ("Price", Manager::GetColumnHeaderText(m_pTable, &definition, 2).GetUTF8());
    EXPECT_FLOAT_EQ(30.0f, Manager::GetColumnWidth(m_pTable, &definition, 2, true));
    // Without a definition the text comes from the zero-based index: column 2 is C and row 4 is 5.
    EXPECT_EQ("C", Manager::GetColumnHeaderText(m_pTable, nullptr, 2).GetUTF8());
    EXPECT_EQ("Total", Manager::GetRowHeaderText(m_pTable, &definition, 4).GetUTF8());
    EXPECT_EQ("5", Manager::GetRowHeaderText(m_pTable, nullptr, 4).GetUTF8());
    // An empty header text counts as none, so the letter returns instead of a blank header.
    m_pTable->GetColumn(1)->SetColumnHeader(CString());
    EXPECT_EQ("B", Manager::GetColumnHeaderText(m_pTable, nullptr, 1).GetUTF8());
    m_pTable->GetColumn(1)->SetColumnHeader(CString(u"Name"));
    EXPECT_EQ("Name", Manager::GetColumnHeaderText(m_pTable, nullptr, 1).GetUTF8());
    // Index 702 is the first with three letters, after 26 single letters and 26 * 26 pairs.
    EXPECT_EQ("AAA", Manager::GetColumnHeaderText(m_pTable, nullptr, 702).GetUTF8());
}

TEST_F(CktMapViewTableManagerTest, TheScrolledExtentAddsWhatIsScrolledOutOfView)
{
    View()->m_firstVisibleColumn.SetValue(2);
    CktFloatSize size{0.0f, 0.0f};
    Manager::AddScrolledExtent(m_pTopic, size);
    // Columns 0 and 1 are out of view. They add 34, the row headers add 10 and four grid lines
    // bring the sum to about 45.06. The height stays 0 because no row is scrolled away.
    EXPECT_NEAR(2 * 17.0f + 10.0f + 4 * g, size.width, 1e-4);
    EXPECT_FLOAT_EQ(0.0f, size.height);

    // Far scrolled tables cost no more than near ones.
    View()->m_firstVisibleColumn.SetValue(0x7FFFFFFF);
    View()->m_firstVisibleRow.SetValue(0xFFFFFFFF);
    size = {0.0f, 0.0f};
    Manager::AddScrolledExtent(m_pTopic, size);
    // 2147483647 columns of 17.26 come to about 3.7e10, and 4294967295 rows of 4.96 to about
    // 2.1e10. A row index read as a signed -1 would miss the second bound.
    EXPECT_GT(size.width, 1e10f);
    EXPECT_GT(size.height, 1e10f);

    EXPECT_EQ(5u, Manager::CountFittingColumns(m_pTopic, 100.0f));  // 10 + 5 * 17 = 95
    // A negative width must give 0 and not wrap to a huge unsigned count. The view is still
    // scrolled far away here, so the count above depends on the width offered and not on the
    // scroll position.
    EXPECT_EQ(0u, Manager::CountFittingColumns(m_pTopic, -5.0f));
    EXPECT_EQ(3u, Manager::CountFittingRows({0.0f, 17.9f}));        // 5 + 3 * 4 = 17
}

TEST_F(CktMapViewTableManagerTest, LongTextsSpillIntoEmptyNeighboursOnly)
{
    // A1 has one empty neighbour before C1 blocks it, B2 is empty on both sides, and A3 is
    // right-aligned with no column to its left.
    Text("A1", "a long text");
    Text("C1", "x");
    Text("B2", "centred");
    m_pTable->SetCellTextAlignment(1, 1, 1, 1, kTextAlignmentCenter);
    Text("A3", "right");
    m_pTable->SetCellTextAlignment(2, 0, 2, 0, kTextAlignmentRight);
    // Every text measures 100 millimetres.
    const Manager::TextWidthMeasurer measure = [](CktTableBusinessDataProperty*, uint32_t, uint32_t) { return 100.0f * 72.0f / 25.4f; };
    const CktFloatRect a1(0, 0, 17, 4.7f);
    CktFloatRect clip, layout;
    uint32_t last = 0;
    // The clip is the area the text may show in, 17 + g + 17 = 34.26 here, and last is the last
    // column it reaches. The layout is wider than the 100 millimetres of text, so the line is cut
    // by the clip and not broken.
    Manager::GetTextOverflow(m_pTopic, 0, 0, a1, measure, clip, layout, last);
    EXPECT_NEAR(17 + 17 + g, clip.width, 1e-3);  // over B1, stopped by C1
    EXPECT_EQ(1u, last);
    EXPECT_GT(layout.width, 100.0f);
    EXPECT_FLOAT_EQ(0.0f, layout.x);

    // Centred text grows to both sides, and its layout keeps the cell's own middle, 17.26 + 8.5 =
    // 25.76, whatever the clip becomes.
    const CktFloatRect b2(17 + g, 5, 17, 4.7f);
    Manager::GetTextOverflow(m_pTopic, 1, 1, b2, measure, clip, layout, last);
    EXPECT_LT(clip.x, b2.x);
    EXPECT_GT(clip.GetMaxX(), b2.GetMaxX());
    EXPECT_NEAR(b2.x + b2.width / 2, layout.x + layout.width / 2, 1e-3);

    // The text runs left from the cell's right edge at 17, so its layout starts below 0. With no
    // column there the clip stays the cell itself, and the start of the text is cut off.
    const CktFloatRect a3(0, 10, 17, 4.7f);
    Manager::GetTextOverflow(m_pTopic, 2, 0, a3, measure, clip, layout, last);
    EXPECT_FLOAT_EQ(a3.x, clip.x);
    EXPECT_FLOAT_EQ(a3.width, clip.width);
    EXPECT_LT(layout.x, 0.0f);

    // Wrapped text stays in its own cell, so the same A1 that reached column 1 before now ends at
    // column 0.
    m_pTable->SetCellWrapText(0, 0, 0, 0, true);
    Manager::GetTextOverflow(m_pTopic, 0, 0, a1, measure, clip, layout, last);
    EXPECT_FLOAT_EQ(a1.width, clip.width);
    EXPECT_EQ(0u, last);
}

TEST_F(CktMapViewTableManagerTest, TheLastUsedRowAndColumnCountCellsThatShowSomething)
{
    // An empty table answers 0, the same as one that uses only column A, so the result alone does
    // not tell them apart.
    EXPECT_EQ(0u, Manager::GetLastUsedColumn(m_pTable));
    Number("D2", 1);
    // B7 holds an empty text and must not count, or the last row would be 6. The formula in C5
    // does count and gives row 4, while D2 gives column 3.
    Text("B7", "");
    Formula("C5", "=D2*2");
    EXPECT_EQ(3u, Manager::GetLastUsedColumn(m_pTable));
    EXPECT_EQ(4u, Manager::GetLastUsedRow(m_pTable));
    EXPECT_EQ("2", Shown("C5"));
}

// A view keeps the cells of the tables it draws, and lets go of a table no longer drawn (a
// deleted one) while the cells of the tables it keeps drawing stay.
TEST_F(CktMapViewTableManagerTest, KeptCellsOfATableNoLongerDrawnGo)
{
    Number("A1", 1);
    // The second document lives to the end of the test, so its table pointer stays valid. The
    // table is merely no longer drawn.
    std::unique_ptr<CktDocument> other(MakeMapDocument());
    CktTableBusinessDataProperty* gone = CentralTopic(other.get())->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
    CktTableCellCache cache;
    cache.BeginDrawing(gone, nullptr, nullptr).Get(0, 0);
    // This pointer into the cache is compared with the address found in each later drawing, so the
    // cells of a table still drawn must not move.
    const CktTableCellCache::Cell* kept = &cache.BeginDrawing(m_pTable, nullptr, nullptr).Get(0, 0);
    EXPECT_EQ("1", kept->text.GetUTF8());
    EXPECT_EQ(2u, cache.GetTableCount());
    int moved = 0;
    // The cache may keep the undrawn table for a while. Only after these 2000 drawings must it be
    // gone.
    for (int drawing = 0; drawing < 2000; ++drawing)
        moved += kept != &cache.BeginDrawing(m_pTable, nullptr, nullptr).Get(0, 0) ? 1 : 0;
    EXPECT_EQ(0, moved);
    EXPECT_EQ(1u, cache.GetTableCount());
    // A change of the table drops its cells.
    Number("A1", 2);
    EXPECT_EQ("2", cache.BeginDrawing(m_pTable, nullptr, nullptr).Get(0, 0).text.GetUTF8());
}

}  // namespace MapViewTableManagerTest
}  // namespace ThoughtLoomTest
