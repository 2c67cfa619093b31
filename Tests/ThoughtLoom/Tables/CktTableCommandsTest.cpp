/*
 * Runs the commands that act on a topic holding a table: scrolling it, changing it through the
 * table command base, reading and removing its business data, and hiding or showing it. The
 * fixture gives each test one topic with a one-cell table and one plain topic, and most tests run
 * a command through the base fixture and then read the model again. Two small command classes
 * override DoExecute to work on the table from inside a running command. The last test compares
 * pixels: after each step it draws the table through the view's own table manager and through a
 * new one, and the two must agree.
 */
#include "../Commands/CommandTestFixture.h"

#include "ApplicationTestSupport.h"
#include "CktBusinessDataCommand.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessDataVisibilityCommand.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktDocument.h"
#include "CktColumn.h"
#include "CktEventIds.h"
#include "CktGraphicsContext.h"
#include "CktMap.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewController.h"
#include "CktMapViewTableManager.h"
#include "CktMapViewTopicManager.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzTableRenderer.h"
#include "CktRow.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktTableCommandBase.h"
#include "CktTableViewDataCommand.h"
#include "CktTopic.h"
#include "PixelDifference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ThoughtLoomTest {
namespace TableCommandsTest {

// The stored view position, row 2 and column 3, uses two different non-zero numbers, so a test can
// tell a value read from the topic from a zero default, and a row from a column.
class CktTableCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base goes first because m_central, the parent of both topics, comes from it.
        CommandTestFixture::SetUp();
        m_tableTopic = Add(m_central, u"Figures");
        CktBusinessDataGroupProperty* group = m_tableTopic->GetBusinessDataGroupProperty();
        CktBusinessDataProperty* data = group->GetBusinessDataProperty();
        // No business type is registered for this URI, which the business data test relies on when
        // it expects CanExecute to fail for a command that does not remove.
        data->m_uri.SetValue(CString(u"urn:test:table"));
        data->m_businessDataType.SetValue(kBusinessDataTypeTable);
        CktTableBusinessDataProperty* table = group->GetTableBusinessDataProperty();
        table->AddColumn(CString(u"urn:c:0"), 0);
        // A cell belongs to a column by URI, not by position: it must name the same urn:c:0 as the
        // column added above, or lookups through the column's URI would miss it.
        table->AddRow(CString(u"urn:r:0"), 0)->AddCell(CString(u"urn:c:0"))->GetCellValue()->SetText(CString(u"x"));
        CktTableBusinessViewDataProperty* view = group->GetTableBusinessDataGroupProperty()->GetTableBusinessViewDataProperty();
        view->m_firstVisibleRow.SetValue(2);
        view->m_firstVisibleColumn.SetValue(3);
        m_plainTopic = Add(m_central, u"Plain");
    }

    // Walks down from the topic on each call instead of keeping a pointer, so a check made after a
    // command or an undo reads the property the topic has at that moment.
    CktTableBusinessViewDataProperty* View()
    {
        return m_tableTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty()->GetTableBusinessViewDataProperty();
    }

    CktTopic* m_tableTopic = nullptr;
    CktTopic* m_plainTopic = nullptr;
};

TEST_F(CktTableCommandsTest, ScrollingATableChangesOnlyWhatDiffersAndIsUndone)
{
    // The command takes its starting values from the topic, here 2 and 3. Running it untouched
    // changes nothing, so Run returns false.
    CktTableViewDataCommand same(m_document.get(), m_tableTopic);
    ASSERT_TRUE(same.CanExecute());
    EXPECT_EQ(2u, same.m_firstVisibleRow);
    EXPECT_EQ(3u, same.m_firstVisibleColumn);
    EXPECT_EQ("Table View", Utf8(same.GetName()));
    EXPECT_FALSE(Run(&same));

    CktTableViewDataCommand scroll(m_document.get(), m_tableTopic);
    // Only the column is set. The row keeps the 2 read from the topic, and the check below
    // confirms that it is still 2 afterwards.
    scroll.m_firstVisibleColumn = 7;
    RunAndCheckUndo(&scroll, [this] {
        EXPECT_EQ(7u, View()->m_firstVisibleColumn.GetValue());
        EXPECT_EQ(2u, View()->m_firstVisibleRow.GetValue());
    });
}

TEST_F(CktTableCommandsTest, TableCommandsNeedATableTopicFromTheArgumentOrTheSelection)
{
    EXPECT_FALSE(CktTableViewDataCommand(m_document.get(), m_plainTopic).CanExecute());
    // With a null topic the command falls back to the selection, so a selected plain topic must be
    // refused just like one passed as the argument.
    Select({m_plainTopic});
    EXPECT_FALSE(CktTableViewDataCommand(m_document.get(), nullptr).CanExecute());
    Select({m_tableTopic});
    CktTableViewDataCommand selected(m_document.get(), nullptr);
    EXPECT_TRUE(selected.CanExecute());
    EXPECT_EQ(m_tableTopic, selected.GetTopic());
    // Compares pointers: the command works on the topic's own view property, not on a copy.
    EXPECT_EQ(View(), selected.GetViewData());
}

// Records whether its table had a change open while it ran.
class CktRecordingTableCommand : public CktTableCommandBase {
public:
    using CktTableCommandBase::CktTableCommandBase;
    void DoExecute() override
    {
        // A table stops notifying between BeforeModified and AfterModified, so not notifying here
        // means that a change is open.
        m_openDuring = !m_pTable->IsNotifyingChanges();
        m_pTable->m_numberOfColumns.SetValue(4);
        m_pTable->m_numberOfRows.SetValue(9);
    }
    bool m_openDuring = false;
};

TEST_F(CktTableCommandsTest, ATableCommandIsOneChangeOfTheTableUnlessOneIsOpen)
{
    // Without a table argument the command finds the table from the topic; GetTable is used below
    // on that strength.
    CktRecordingTableCommand command(m_document.get(), m_tableTopic, nullptr, nullptr);
    ASSERT_TRUE(command.CanExecute());
    EXPECT_EQ("Change Table", Utf8(command.GetName()));
    RunAndCheckUndo(&command, [&] {
        EXPECT_TRUE(command.m_openDuring);
        EXPECT_TRUE(command.GetTable()->IsNotifyingChanges());
        EXPECT_EQ(9u, command.GetTable()->m_numberOfRows.GetValue());
    });
    // DoExecute sets two properties, yet a single undo step results.
    EXPECT_EQ(1u, UndoCount());

    // Inside an open change the command opens none of its own and leaves it open.
    CktTableBusinessDataProperty* table = command.GetTable();
    table->BeforeModified();
    CktRecordingTableCommand nested(m_document.get(), m_tableTopic, table, nullptr);
    // Execute is called directly, inside the change opened by hand above. The flag to watch is the
    // table's own: had the command closed the change, the table would be notifying again on the
    // next line.
    nested.Execute();
    EXPECT_FALSE(table->IsNotifyingChanges());
    // Balances the BeforeModified above; until then the table stays silent.
    table->AfterModified();
    EXPECT_TRUE(table->IsNotifyingChanges());
}

TEST_F(CktTableCommandsTest, TheBusinessDataCommandReadsATopicAndRemovesItsDataWithUndo)
{
    CktBusinessDataCommand reader(m_document.get(), m_tableTopic);
    EXPECT_EQ(kBusinessDataTypeTable, reader.GetBusinessDataType());
    EXPECT_EQ("urn:test:table", Utf8(reader.GetBusinessTypeUri()));
    EXPECT_EQ("", Utf8(reader.GetVariationUri()));
    // No business type is registered for the URI: only removing can run.
    EXPECT_FALSE(reader.CanExecute());
    EXPECT_EQ(kBusinessDataTypeNone, CktBusinessDataCommand(m_document.get(), m_plainTopic).GetBusinessDataType());

    CktBusinessDataCommand remove(m_document.get(), m_tableTopic);
    remove.m_remove = true;
    ASSERT_TRUE(remove.CanExecute());
    RunAndCheckUndo(&remove, [this] {
        // A new command is built for the check so that it reads the topic as it is after the
        // removal.
        EXPECT_EQ(kBusinessDataTypeNone, CktBusinessDataCommand(m_document.get(), m_tableTopic).GetBusinessDataType());
        // The table property can still be reached after the removal, but its rows are gone.
        EXPECT_EQ(0u, m_tableTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty()->GetRowCount());
    });
}

TEST_F(CktTableCommandsTest, VisibilityTogglesHideThenShowAndTellTheMapOnce)
{
    CktEventRecorder events(m_document->GetEventPublisher());
    CktBusinessDataVisibilityCommand hide(m_document.get(), m_tableTopic);
    ASSERT_TRUE(hide.IsShown());
    hide.SetShown(!hide.IsShown());
    ASSERT_TRUE(Run(&hide));
    // Comparing with a list of exactly one id catches a missing event as well as a repeated one.
    EXPECT_EQ(std::vector<uint32_t>{kEventBusinessDataModified}, events.Ids({kEventBusinessDataModified}));
    EXPECT_FALSE(CktBusinessDataVisibilityCommand(m_document.get(), m_tableTopic).IsShown());
    Undo();
    EXPECT_TRUE(CktBusinessDataVisibilityCommand(m_document.get(), m_tableTopic).IsShown());
    // Leaves the data hidden again, so that the second half starts from the opposite state.
    Redo();

    CktBusinessDataVisibilityCommand show(m_document.get(), m_tableTopic);
    EXPECT_FALSE(show.IsShown());
    show.SetShown(!show.IsShown());
    // Drops what the hide, its undo and its redo recorded, so that only the show is counted.
    events.Clear();
    ASSERT_TRUE(Run(&show));
    EXPECT_TRUE(CktBusinessDataVisibilityCommand(m_document.get(), m_tableTopic).IsShown());
    ASSERT_EQ(std::vector<uint32_t>{kEventBusinessDataModified}, events.Ids({kEventBusinessDataModified}));
    // m_ids and m_objects run in parallel: the entry at one index is the object of the event at
    // that index. The event must name the map, not the topic.
    for (size_t index = 0; index < events.m_ids.size(); ++index) {
        if (events.m_ids[index] == kEventBusinessDataModified) {
            EXPECT_EQ(static_cast<CObject*>(m_document->GetMap()), events.m_objects[index]);
        }
    }

    // A topic without business data is left alone.
    CktBusinessDataVisibilityCommand plain(m_document.get(), m_plainTopic);
    // Asks for a real change, so the refusal comes from the missing business data and not from
    // there being nothing to do.
    plain.SetShown(false);
    EXPECT_FALSE(plain.CanExecute());
}

// Sets a number in the first cell of the table's first row.
class CktSetFirstNumberTableCommand : public CktTableCommandBase {
public:
    CktSetFirstNumberTableCommand(CktDocument* document, CktTopic* topic, double number)
        : CktTableCommandBase(document, topic, nullptr, nullptr), m_number(number)
    {
    }
    void DoExecute() override
    {
        // Needs an existing first row, first column and a cell joining them; none of these lookups
        // is checked for null.
        CktCellValue* value = m_pTable->GetRow(0u)->GetCell(m_pTable->GetColumn(0u)->GetColumnUri())->GetCellValue();
        value->SetNumber(m_number);
        value->SetType(kTableDataValueTypeNumber);
    }
    double m_number;
};

// The table topic drawn through the given table manager, 8 pixels a millimetre.
TestSupport::TestBitmap DrawTableTopic(CktMapViewController* view, CktMapViewTableManager* manager, CktTopic* topic)
{
    // The frame and the bitmap must change together: 60 * 8 = 480 and 12 * 8 = 96.
    const CktFloatRect frame(0, 0, 60, 12);
    const int w = 480, h = 96;
    std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(w, h, 0, 0, w, h, frame, CktGraphicsContext::kExport)));
    canvas->BeginDrawing();
    std::unique_ptr<CktQuartzTableRenderer> renderer(CktQuartzTableRenderer::CreateRenderer(view, manager, topic));
    renderer->DrawTable(canvas->GetGraphicsContext(), frame);
    canvas->EndDrawing();
    // The pixels are copied out because the canvas is destroyed when the function returns.
    return TestSupport::CopyBitmap(canvas->GetPixels(), w, h, canvas->GetBytesPerRow());
}

// The view keeps what its tables' cells show between drawings; after an edit, its undo and
// redo, and a change of a formula's input, it draws what a view that kept nothing draws.
TEST_F(CktTableCommandsTest, AViewDrawsEditedCellsAsAFreshViewDoes)
{
    const CktId id = m_tableTopic->GetObjectId();
    // The fixture's position of row 2 and column 3 lies past this table of one row and three
    // columns, so it is moved back to the first cell.
    View()->m_firstVisibleRow.SetValue(0);
    View()->m_firstVisibleColumn.SetValue(0);
    CktTableBusinessDataProperty* table = CktMapViewTableManager::GetTopicTable(m_tableTopic);
    table->BeforeModified();
    table->m_numberOfColumns.SetValue(3);
    table->m_numberOfRows.SetValue(1);
    table->AddColumn(CString(u"urn:c:1"), 1);
    table->AddColumn(CString(u"urn:c:2"), 2);
    CktRow* row = table->GetRow(0u);
    row->GetCell(CString(u"urn:c:0"))->GetCellValue()->SetNumber(2.0);
    row->GetCell(CString(u"urn:c:0"))->GetCellValue()->SetType(kTableDataValueTypeNumber);
    // A1 is the number cell set above, so this cell shows 20 now and 70 once the edit makes A1 7.
    table->SetCellFormula(row->AddCell(CString(u"urn:c:1")), CString(u"=A1*10"));
    row->AddCell(CString(u"urn:c:2"))->GetCellValue()->SetText(CString(u"total"));
    table->AfterModified();

    CktMapViewTableManager* kept = m_controller->GetTopicManager()->GetBusinessDataContainerManager()->GetTableManager();
    // The new manager has nothing kept from earlier drawings, so any differing pixel at tolerance
    // 0 means that the kept one drew something stale. The picture is returned so that steps can
    // also be compared with each other.
    const auto check = [&](const char* step) {
        CktMapViewTableManager fresh;
        const TestSupport::TestBitmap picture = DrawTableTopic(m_controller.get(), kept, FindTopic(id));
        EXPECT_EQ(0, TestSupport::ComparePixels(picture, DrawTableTopic(m_controller.get(), &fresh, FindTopic(id)), 0).differing)
            << step;
        return picture;
    };
    const TestSupport::TestBitmap before = check("first drawing");
    EXPECT_EQ(0, TestSupport::ComparePixels(before, check("drawn again"), 0).differing);

    CktSetFirstNumberTableCommand edit(m_document.get(), m_tableTopic, 7.0);
    ASSERT_TRUE(Run(&edit));
    const TestSupport::TestBitmap edited = check("after the edit");
    // Guards the test itself: if the edit left the picture unchanged, the comparisons with a fresh
    // view would prove little.
    EXPECT_GT(TestSupport::ComparePixels(before, edited, 0).differing, 0);
    EXPECT_EQ("70", Utf8(CktMapViewTableManager::GetCellText(CktMapViewTableManager::GetTopicTable(FindTopic(id)), 0, 1)));
    Undo();
    EXPECT_EQ(0, TestSupport::ComparePixels(before, check("after undo"), 0).differing);
    Redo();
    EXPECT_EQ(0, TestSupport::ComparePixels(edited, check("after redo"), 0).differing);

    // Changes outside commands: a formula's input, then the formula itself.
    table = CktMapViewTableManager::GetTopicTable(FindTopic(id));
    // Set directly on the cell, with no command run: A1 becomes 5, so the formula beside it goes
    // from 70 to 50 and the kept manager has to notice.
    table->GetRow(0u)->GetCell(CString(u"urn:c:0"))->GetCellValue()->SetNumber(5.0);
    EXPECT_GT(TestSupport::ComparePixels(edited, check("after an input changed"), 0).differing, 0);
    // The input stays 5 while the formula changes, so the result goes from 50 to 6.
    table->SetCellFormula(table->GetRow(0u)->GetCell(CString(u"urn:c:1")), CString(u"=A1+1"));
    check("after the formula changed");
}

}  // namespace TableCommandsTest
}  // namespace ThoughtLoomTest
