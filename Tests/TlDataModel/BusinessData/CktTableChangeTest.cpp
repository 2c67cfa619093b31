// Changes of a table in a map: what the host hears, the undo steps they make, brackets that
// group and nest, and undo and redo of table edits.
#include "CktBusinessDataGroupProperty.h"
#include "CktCell.h"
#include "CktCellDataFormatRange.h"
#include "CktCellFillColorRange.h"
#include "CktCellRange.h"
#include "CktCellValue.h"
#include "CktMap.h"
#include "CktNumberFormat.h"
#include "CktRow.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktTopic.h"
#include "AttributeBoxTestSupport.h"
#include "TableTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace TlDataModelTest {
namespace {

// Watches what the map's host is told while a table is edited, and what undo and redo make of it.
// A change is announced by a pair of calls that the host counts as m_before and m_after, and a
// bracket of BeforeModified and AfterModified folds the edits between them into one such pair and
// one undo step. The fixture fills a table in a map and only then resets the counters and starts
// emitting deltas, so that building the table is not counted. Tests that apply undo and redo
// switch the emission off first.
class TableChangeTest : public TableTest {
protected:
    // StartCounting comes last on purpose: filling the table makes changes of its own, and the
    // tests expect exact counts such as 1.
    void SetUp() override
    {
        TableTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pGroup = m_pTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty();
        FillTestTable(m_pGroup);
        m_pTable = m_pGroup->GetTableBusinessDataProperty();
        StartCounting();
    }
    // Drops the deltas gathered so far and zeroes both counters, so each test starts from nothing
    // recorded.
    void StartCounting()
    {
        m_pMapHost->ClearDeltas();
        m_pMapHost->SetEmittingDeltas(true);
        CountingHost()->m_before = 0;
        CountingHost()->m_after = 0;
    }
    // Ten edits of cells, rows and ranges.
    void TenEdits()
    {
        // Relies on the test table having a first row with an item cell and a price cell, whose
        // values are changed in place.
        CktRow* row = m_pTable->GetRow(0u);
        row->GetCell(CString(u"urn:col:item"))->GetCellValue()->SetText(CString(u"Ink"));
        row->GetCell(CString(u"urn:col:price"))->GetCellValue()->SetNumber(3.0);
        row->GetCell(CString(u"urn:col:item"))->SetComment(CString(u"black"));
        row->SetRowHeight(9.0f);
        // The total cell is added here and given its formula through the table, so this edit is
        // more than one change when made outside a bracket.
        m_pTable->SetCellFormula(row->AddCell(CString(u"urn:col:total")), CString(u"=B1*2"));
        m_pTable->SetCellFillColor(0, 0, 0, 0, 0xff00ff00u);
        m_pTable->SetCellFontItalic(0, 0, 2, 2, true);
        // The edges are top row, left column, bottom row and right column: rows 0 to 2 of column
        // 1.
        m_pTable->GetChartCellRange()->SetRange(0, 1, 2, 1);
        m_pTable->m_isTableChartView.SetValue(true);
        m_pTable->AddRow(CString(u"urn:row:new"), 3)->AddCell(CString(u"urn:col:item"))->GetCellValue()->SetText(CString(u"new"));
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktTableBusinessDataGroupProperty* m_pGroup = nullptr;
    CktTableBusinessDataProperty* m_pTable = nullptr;
};

// The opening call reports at once and the closing one when the bracket ends. In between, the
// edits are still made but the host hears nothing of them.
TEST_F(TableChangeTest, TenEditsInOneBracketAreOneChangeAndOneUndoStep)
{
    EXPECT_TRUE(m_pTable->IsNotifyingChanges());
    // Taken before the bracket opens, because this is the state that one undo has to restore.
    const std::string before = Snapshot(m_pMap);
    m_pTable->BeforeModified();
    EXPECT_FALSE(m_pTable->IsNotifyingChanges());
    TenEdits();
    // Still 1 after the edits, which comes from the opening call; m_after stays 0 until the
    // bracket is closed.
    EXPECT_EQ(1, CountingHost()->m_before);
    EXPECT_EQ(0, CountingHost()->m_after);
    m_pTable->AfterModified();
    EXPECT_TRUE(m_pTable->IsNotifyingChanges());
    EXPECT_EQ(1, CountingHost()->m_before);
    EXPECT_EQ(1, CountingHost()->m_after);
    // One rollback for the whole bracket, so the single Undo below must take back the edits
    // together.
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());

    const std::string after = Snapshot(m_pMap);
    // Switched off before undoing, so that replaying the recorded changes does not emit new ones.
    m_pMapHost->SetEmittingDeltas(false);
    ASSERT_TRUE(m_pMapHost->Undo());
    EXPECT_EQ(before, Snapshot(m_pMap));
    ASSERT_TRUE(m_pMapHost->Redo());
    EXPECT_EQ(after, Snapshot(m_pMap));
}

// Without a bracket, a change made on a range object itself reaches the host just as one made
// through the table does.
TEST_F(TableChangeTest, EachEditOutsideABracketIsAChangeOfItsOwn)
{
    POSITION pos = m_pTable->GetCellFillColorRangesHeadPosition();
    // Returns the range at pos and moves pos on; the range taken is the first fill colour range of
    // the test table.
    m_pTable->GetNextCellFillColorRange(pos)->SetFillColor(0xff112233u);
    EXPECT_EQ(1, CountingHost()->m_before);
    EXPECT_EQ(1, CountingHost()->m_after);
    TenEdits();
    // Equal counts mean that each announced change was also closed.
    EXPECT_EQ(CountingHost()->m_before, CountingHost()->m_after);
    // The colour change gave 1 and the ten edits add at least one each, which makes 11 or more.
    EXPECT_GT(CountingHost()->m_after, 10);
}

TEST_F(TableChangeTest, AFormatSettingIsReportedWhenSetButNotWhenRemoved)
{
    // The percentage range of the test table.
    CktCellDataFormat* format = nullptr;
    // Looks for the range that covers just the cell in row 2, column 2. When there is none, format
    // stays null and the assertion stops the test.
    for (POSITION pos = m_pTable->m_cellDataFormatRanges.GetHeadPosition(); pos != nullptr;) {
        CktCellDataFormatRange* range = m_pTable->m_cellDataFormatRanges.GetNextTypedElement(pos);
        if (range->GetCellRange()->EqualsRange(2, 2, 2, 2))
            format = range->GetDataFormat();
    }
    ASSERT_NE(nullptr, format);
    format->SetDecimalPlaces(4);
    EXPECT_EQ(1, CountingHost()->m_after);
    // The setting does go, as the next check shows, yet both counts stay at the 1 that setting it
    // produced.
    format->SetDecimalPlacesNull();
    EXPECT_TRUE(format->IsDecimalPlacesNull());
    EXPECT_EQ(1, CountingHost()->m_before);
    EXPECT_EQ(1, CountingHost()->m_after);
    // A setting the format does not hold is neither stored nor reported.
    format->SetCurrencySymbol(CString(u"X"));
    EXPECT_TRUE(format->IsCurrencySymbolNull());
    EXPECT_EQ(1, CountingHost()->m_after);
}

// Brackets are counted. Two opens and one close leave one bracket open, so the table still does
// not notify; the second close ends the change and reports it, giving one before, one after and
// one rollback for the three colours.
TEST_F(TableChangeTest, AnInnerBracketNeitherReportsNorEndsTheOuterChange)
{
    m_pTable->BeforeModified();
    m_pTable->SetCellFillColor(0, 0, 0, 0, 1);
    m_pTable->BeforeModified();
    m_pTable->SetCellFillColor(1, 1, 1, 1, 2);
    m_pTable->AfterModified();
    EXPECT_FALSE(m_pTable->IsNotifyingChanges());
    // Made after the inner close, but still part of the outer change.
    m_pTable->SetCellFillColor(2, 2, 2, 2, 3);
    EXPECT_EQ(0, CountingHost()->m_after);
    m_pTable->AfterModified();
    // A close without an open is ignored.
    m_pTable->AfterModified();
    EXPECT_EQ(1, CountingHost()->m_before);
    EXPECT_EQ(1, CountingHost()->m_after);
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    EXPECT_TRUE(m_pTable->IsNotifyingChanges());
}

TEST_F(TableChangeTest, TableEditsAreUndoneAndRedoneExactly)
{
    m_pMapHost->SetEmittingDeltas(false);
    // Emptying comes last: writing drops an emptied table from its group.
    const std::function<void()> edits[] = {
        [this] {
            // The bracket makes the ten edits a single undo step, as the other entries that make
            // one change are.
            m_pTable->BeforeModified();
            TenEdits();
            m_pTable->AfterModified();
        },
        [this] { m_pTable->AdjustRangesForDeleteRow(1, 1); },
        [this] { m_pTable->RemoveRow(m_pTable->GetRow(2u)); },
        [this] { m_pTable->SetCellBorderGrid(0, 0, 2, 2); },
        // A new row has nothing but its index and URI, and its cell nothing but its column.
        [this] { m_pTable->AddRow(CString(u"urn:row:empty"), 5)->AddCell(CString(u"urn:col:item")); },
        [this] { m_pTable->GetChartCellRange()->SetRangeNull(); },
        // States that reading would complete are kept as they are: a value without its type, a
        // detail format that does not match the range's format.
        [this] { m_pTable->GetRow(0u)->GetCell(CString(u"urn:col:item"))->GetCellValue()->SetTypeNull(); },
        [this] { m_pTable->GetRow(0u)->GetCell(CString(u"urn:col:item"))->GetCellValue()->SetText(CString(u"Quills")); },
        [this] {
            m_pTable->SetCellWrapText(5, 5, 5, 5, true);
            m_pTable->m_cellDataFormatRanges.GetTypedElementsHead()->GetNumberFormat()->SetDecimalPlaces(4);
        },
        [this] { m_pTable->SetCellFillColor(5, 5, 5, 5, 0xff0000ffu); },
        [this] { m_pGroup->GetTableBusinessViewDataProperty()->Empty(); },
        [this] { m_pTable->Empty(); },
    };
    // The edits run in turn on the same map, and each remains applied after its redo, so a later
    // one starts from what the earlier ones left.
    for (const auto& edit : edits)
        ExpectUndoAndRedo(m_pMap, edit);
}

// Both elements are read without attributes. Reading supplies the first visible row and column as
// present values and turns the row header on, so nothing has to handle them as missing.
TEST_F(TableChangeTest, ATopicReadWithATableGetsItsViewDataAndSettings)
{
    auto* topic = dynamic_cast<CktTopic*>(ReadTestTopicWithBusinessData(
        m_pMapContext, "<ap:BusinessDataGroup><ap:TableBusinessDataGroup><ap:TableBusinessData/><ap:TableBusinessViewData/>"
                       "</ap:TableBusinessDataGroup></ap:BusinessDataGroup>"));
    ASSERT_NE(nullptr, topic);
    Track(topic);
    CktTableBusinessDataGroupProperty* group = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty();
    CktTableBusinessViewDataProperty* view = group->GetTableBusinessViewDataProperty();
    EXPECT_FALSE(view->m_firstVisibleRow.IsNull());
    EXPECT_FALSE(view->m_firstVisibleColumn.IsNull());
    EXPECT_EQ(0u, view->m_firstVisibleColumn.GetValue());
    EXPECT_TRUE(group->GetTableBusinessDataProperty()->m_enableRowHeader.GetValue());
}

TEST_F(TableChangeTest, ATableWrittenAsAnArchiveReadsBackTheSame)
{
    CktXmlElement* read = ExpectSameMapFromArchive(m_pMap);
    ASSERT_NE(nullptr, read);
}

}  // namespace
}  // namespace TlDataModelTest
