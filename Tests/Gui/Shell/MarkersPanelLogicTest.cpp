// The markers panel without its window: the binder's enabled states per kind of row, clicks that
// put markers on topics and take them off, renaming in place, deleting groups, the context menus,
// the coalescing of refreshes and the marker dialog commands over stand-in dialogs.
#include "CommandTestFixture.h"

#include "CCmdUI.h"
#include "CString.h"
#include "CktApplication.h"
#include "CktColorProperty.h"
#include "CktDialogController.h"
#include "CktSelectionProperty.h"
#include "CktDialogData.h"
#include "CktDocument.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktFillColorProperty.h"
#include "CktIconMarkersSet.h"
#include "CktStockIconMarker.h"
#include "CktIconMarkersSetCollection.h"
#include "CktInteractiveModifyMarkerCommand.h"
#include "CktInteractiveNewTextMarkerCommand.h"
#include "CktTextLabelsProperty.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMapMarkersCommandBinder.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktMessageBox.h"
#include "CktNameProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTopic.h"
#include "OktMapMarkerView.h"
#include "OktMarkerData.h"
#include "OktMarkerViewController.h"

#include <AppKit/TlMenu.h>
#include <glib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace MarkersPanelLogicTests {

using ThoughtLoomTest::CommandTestFixture;

namespace {

// The cast is unchecked and the node is dereferenced at once, so pass a row of the panel's tree
// that is known to exist. A null result of Row would crash here rather than fail an expectation.
OktMarkerData* DataOf(OktTreeNode* node)
{
    return static_cast<OktMarkerData*>(node->GetNodeData().get());
}

// Dispatches whatever is ready on the default GLib context, without blocking, until an iteration
// finds nothing more to do. Scheduled refreshes of the panel run here, so a test decides when they
// fall due. A source that made itself ready again on each pass would keep this loop from ending.
void RunIdleWork()
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// Stands in for a marker dialog: shows the command's info to the test, which answers for the user.
std::function<int32_t(CktMarkerDialogInfo&)>& DialogAnswer()
{
    // Held in a function so that dialogs made through the plain factory function can reach it
    // without an argument. It outlives the single test, which is why TearDown empties it.
    static std::function<int32_t(CktMarkerDialogInfo&)> answer;
    return answer;
}

// The dialog first gets its data through UpdateData with saving false, which is where it learns
// its command; DoModal then returns at once with the test's answer, so no window opens and no
// event loop is entered.
class StandInMarkerDialog : public CktDialogController {
public:
    void UpdateData(CktDialogData& data, bool saving) override
    {
        // Only the loading pass sets the command. The cast gives null for another kind of command,
        // and DoModal then answers as if cancelled.
        if (!saving)
            m_command = dynamic_cast<CktInteractiveModifyMarkerCommand*>(data.m_pCommand);
    }
    // The info is passed by reference, so what the test writes into it is what the command finds
    // after the dialog. The tests return 1 to accept and 0 to cancel; a missing command or an
    // unset answer also counts as 0.
    int32_t DoModal() override { return m_command != nullptr && DialogAnswer() ? DialogAnswer()(m_command->GetInfo()) : 0; }
    static CktDialogController* Create() { return new StandInMarkerDialog(); }

private:
    CktInteractiveModifyMarkerCommand* m_command = nullptr;
};

// Stands in for the new text label dialog: the test gives the answer.
std::function<int32_t(CktInteractiveNewTextMarkerCommand&)>& NewLabelAnswer()
{
    // Takes the whole command, not an info structure, because the result of this dialog is handed
    // over through SetResult.
    static std::function<int32_t(CktInteractiveNewTextMarkerCommand&)> answer;
    return answer;
}

class StandInNewLabelDialog : public CktDialogController {
public:
    void UpdateData(CktDialogData& data, bool saving) override
    {
        if (!saving)
            m_command = dynamic_cast<CktInteractiveNewTextMarkerCommand*>(data.m_pCommand);
    }
    // Without an answer from the test the result is 0, so a dialog opened unexpectedly acts like
    // Cancel and adds no label.
    int32_t DoModal() override { return m_command != nullptr && NewLabelAnswer() ? NewLabelAnswer()(*m_command) : 0; }
    static CktDialogController* Create() { return new StandInNewLabelDialog(); }

private:
    CktInteractiveNewTextMarkerCommand* m_command = nullptr;
};

// Collects the text of each message box in the order shown. It has static storage because the
// function that fills it is a plain function pointer and cannot capture the fixture.
std::vector<std::string>& ShownAlerts()
{
    static std::vector<std::string> alerts;
    return alerts;
}

}  // namespace

class OktMarkerViewControllerTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // Must come first: the steps below use the document and the central topic that the base
        // fixture provides.
        CommandTestFixture::SetUp();
        CktApplication::GetApplication()->SetActiveDocument(m_document.get());
        // Saved before it is replaced, so that TearDown can put back the function that was in
        // place.
        m_previousAlert = CktMessageBox::s_run;
        ShownAlerts().clear();
        // The lambda captures nothing, since only then does it convert to the plain function
        // pointer that s_run holds. It therefore reads its answer from a static member.
        CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
            ShownAlerts().push_back(text);
            return s_alertAnswer;
        };
        for (const char16_t* name : {u"OktModifyTextMarkerController", u"OktModifyColorMarkerController", u"OktModifyMenuMarkerController",
                                     u"OktModifyIconMarkerController"})
            CktDialogController::RegisterFactory(CString(name), &StandInMarkerDialog::Create);
        // These give the leaf numbers used below: Urgent is leaf 0 of Task Priorities, Ann and Bob
        // are leaves 0 and 1 of Task Resources, Done is leaf 0 of Status and Red flag is leaf 0 of
        // Flags.
        Legend()->AddTaskPriorityMarker(CString(u"Urgent"), static_cast<EktTaskPriority>(1));
        Legend()->AddTaskResourceMarker(CString(u"Ann"));
        Legend()->AddTaskResourceMarker(CString(u"Bob"));
        m_labels = Legend()->AddTextLabelMarkersSet(CString(u"Status"));
        m_labels->AddTextLabelMarker(CString(u"Done"));
        m_icons = Legend()->AddIconMarkersSet(CString(u"Flags"));
        m_icons->AddStockIconMarker(CString(u"Red flag"), static_cast<EktIconType>(4));
        m_one = Add(m_central, u"One");
        m_two = Add(m_central, u"Two");
        // Created after the legend is filled, so the first tree already has these rows and tests
        // can look them up without a refresh.
        m_panel = std::make_unique<OktMarkerViewController>();
        m_panel->SetDocument(m_document.get());
    }
    void TearDown() override
    {
        // The panel goes before the document it shows, which the base TearDown handles last.
        m_panel.reset();
        DialogAnswer() = nullptr;
        // Factories and the message box function are global, so they are reset here or they would
        // reach into the next test.
        for (const char16_t* name : {u"OktModifyTextMarkerController", u"OktModifyColorMarkerController", u"OktModifyMenuMarkerController",
                                     u"OktModifyIconMarkerController"})
            CktDialogController::RegisterFactory(CString(name), nullptr);
        CktMessageBox::s_run = m_previousAlert;
        // Back to Cancel, so that a test which does not set an answer never confirms an alert by
        // accident.
        s_alertAnswer = 0;
        CktApplication::GetApplication()->ClearActiveDocument(m_document.get());
        CommandTestFixture::TearDown();
    }
    CktMarkersSetGroupProperty* Legend() { return m_document->GetMap()->GetMarkersSetGroupProperty(); }
    // Finds a group by the name it shows at the moment, and returns the group's own row when leaf
    // is negative or the child at that position otherwise. An unknown group gives null. After a
    // rename the new name must be used, and because a rebuild replaces the rows, tests look a row
    // up again instead of keeping it.
    OktTreeNode::Pointer Row(const char* group, int leaf = -1)
    {
        for (const auto& node : m_panel->GetRoot()->Children())
            if (DataOf(node.get())->GetName().GetUTF8() == group)
                return leaf < 0 ? node : node->ChildAtIndex(static_cast<size_t>(leaf));
        return nullptr;
    }
    // Asks the binder about one action as if the given row were chosen. The pseudo selection is
    // removed again straight after the query, so one question cannot influence the next.
    // UpdateAction must return true even for a disabled action: that says the action is known,
    // while the returned value says whether it is enabled.
    bool Enabled(const char* action, const OktTreeNode::Pointer& item, std::string* title = nullptr)
    {
        m_panel->SetPseudoSelection(item);
        CCmdUI ui;
        EXPECT_TRUE(m_panel->UpdateAction(action, &ui)) << action;
        m_panel->SetPseudoSelection(nullptr);
        // The title is emptied when the binder sets no text, so a title from an earlier call is
        // not mistaken for this one.
        if (title != nullptr)
            *title = ui.HasText() ? ui.GetText().GetUTF8() : std::string();
        return ui.IsEnabled();
    }
    // Flattens a menu into one string for comparison, with actions joined by a bar and a separator
    // written as a dash, for example "markers.rename|-|markers.delete".
    static std::string Menu(const TlMenu& menu)
    {
        std::string text;
        for (const TlMenuItem& item : menu.items)
            text += (text.empty() ? "" : "|") + (item.kind == TlMenuItem::kSeparator ? std::string("-") : item.action);
        return text;
    }
    bool BothSelected()
    {
        CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
        return selection->HasDataModelObject(m_one) && selection->HasDataModelObject(m_two);
    }
    // Lets a pending rebuild happen before rows are looked up. The assertion is fatal only for
    // this helper: on failure it returns here and the calling test goes on.
    void Refresh()
    {
        RunIdleWork();
        ASSERT_NE(nullptr, m_panel->GetRoot());
    }

    std::unique_ptr<OktMarkerViewController> m_panel;
    CktTextLabelMarkersSet* m_labels = nullptr;
    CktIconMarkersSet* m_icons = nullptr;
    CktTopic* m_one = nullptr;
    CktTopic* m_two = nullptr;
    int (*m_previousAlert)(uint32_t, const std::string&, const std::vector<std::string>&) = nullptr;
    // Static because the message box lambda has no access to the fixture object; 0 stands for the
    // default answer, Cancel.
    static inline int s_alertAnswer = 0;
};

TEST_F(OktMarkerViewControllerTest, TheBinderEnablesEachActionForTheKindsOfRowThatAllowIt)
{
    // With the group exclusive, the Status row must offer the non-exclusive action and not the
    // exclusive one. Flags keeps its initial state and shows the opposite pair.
    m_labels->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    m_panel->RefreshForDocument(m_document.get());
    // A selected topic is what lets addToTopic be enabled on marker rows. The topic carries none
    // of these markers, so removeFromTopic stays off in every row of the table.
    Select({m_one});
    const char* actions[] = {"addToTopic", "removeFromTopic", "rename", "modify", "delete", "sortMarkerGroup",
                             "mutuallyExclusiveMarkerGroup", "mutuallyNonExclusiveMarkerGroup", "newMarker", "newIconMarkerGroup"};
    // Read a string by position. For the Status label, "y.y.y...yy" means addToTopic, rename,
    // delete, newMarker and newIconMarkerGroup are on; the dot in fourth place says a text label
    // has no modify, unlike the priority and icon markers.
    const struct {
        const char* group;
        int leaf;
        const char* enabled;  // one letter per action above: y or .
    } rows[] = {
        {"Task Priorities", -1, "..y.....yy"}, {"Task Priorities", 0, "y.yyy...yy"}, {"Task Resources", -1, "..y..y..yy"},
        {"Status", -1, "..y.yy.yyy"},          {"Status", 0, "y.y.y...yy"},          {"Flags", -1, "..y.y.y.yy"},
        {"Flags", 0, "y.yyy...yy"},            {"Fill Colors", -1, "..y.....yy"},
    };
    for (const auto& row : rows) {
        // Building the whole string before comparing shows every wrong action of a row in a single
        // failure message.
        std::string enabled;
        for (const char* action : actions)
            enabled += Enabled(action, Row(row.group, row.leaf)) ? 'y' : '.';
        EXPECT_EQ(row.enabled, enabled) << row.group << " " << row.leaf;
    }
    // Without a row only the actions of the document remain; without a document nothing does.
    std::string enabled;
    for (const char* action : actions)
        enabled += Enabled(action, nullptr) ? 'y' : '.';
    EXPECT_EQ(".........y", enabled);
    // Both ties to the document are cut, the application's active document and the panel's own, so
    // that neither can still enable an action.
    CktApplication::GetApplication()->ClearActiveDocument(m_document.get());
    m_panel->SetDocument(nullptr);
    EXPECT_EQ(nullptr, m_panel->GetRoot());
    for (const char* action : actions)
        EXPECT_FALSE(Enabled(action, nullptr)) << action;
}

TEST_F(OktMarkerViewControllerTest, NewMarkerIsNamedForItsGroupAndDisabledOnAFullPriorityGroup)
{
    std::string title;
    EXPECT_TRUE(Enabled("newMarker", Row("Task Priorities"), &title));
    EXPECT_EQ("New Priority", title);
    EXPECT_TRUE(Enabled("newMarker", Row("Flags"), &title));
    EXPECT_EQ("New Icon", title);
    // Together with Urgent, which holds 1, this fills the values 1 to 9, so no priority is left
    // for a new marker. The action turns off but keeps its title.
    for (int priority = 2; priority <= 9; ++priority)
        Legend()->AddTaskPriorityMarker(CString(u"P"), static_cast<EktTaskPriority>(priority));
    m_panel->RefreshForDocument(m_document.get());
    EXPECT_FALSE(Enabled("newMarker", Row("Task Priorities"), &title));
    EXPECT_EQ("New Priority", title);
}

TEST_F(OktMarkerViewControllerTest, AClickPutsTheMarkerOnTheSelectedTopicsAndASecondTakesItOff)
{
    Select({m_one, m_two});
    // Set on one topic only, so that the first click meets a mixed selection.
    m_one->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(1));
    m_panel->RefreshForDocument(m_document.get());
    CktTaskPriorityMarker* urgent = Legend()->GetTaskPriorityMarkers()->GetHead();
    const auto priority = [urgent](CktTopic* topic) { return CktMarkerUtilities::TopicHasMarker(topic, urgent) ? 1 : 0; };
    // Only some carry it: on all of them.
    m_panel->ClickItem(Row("Task Priorities", 0));
    EXPECT_EQ(1, priority(m_one));
    EXPECT_EQ(1, priority(m_two));
    // The click changed the document, so the tree is brought up to date before the row is looked
    // up again. The selection must survive this, or the second click would act on other topics.
    Refresh();
    ASSERT_TRUE(BothSelected());
    // Now both topics carry the marker, and the same click removes it from both.
    m_panel->ClickItem(Row("Task Priorities", 0));
    EXPECT_EQ(0, priority(m_one));
    EXPECT_EQ(0, priority(m_two));
    // A group row changes no topic.
    Refresh();
    // The whole document is compared as XML, so a change anywhere would show, not just one to the
    // priority.
    const std::string before = Xml();
    m_panel->ClickItem(Row("Task Priorities"));
    EXPECT_EQ("", Difference(before, Xml()));
    EXPECT_EQ(nullptr, m_panel->GetSelection());
}

TEST_F(OktMarkerViewControllerTest, RenamingInPlaceRunsTheCommandOfTheRowsKind)
{
    // A resource may not take the name of another.
    m_panel->RenameItemWithString(Row("Task Resources", 0).get(), CString(u"Bob"));
    ASSERT_EQ(1u, ShownAlerts().size());
    EXPECT_EQ("A resource of this name exists already.", ShownAlerts()[0]);
    EXPECT_EQ("Ann", Legend()->GetTaskResourceMarkers()->GetHead()->GetNameProperty()->m_name.GetValue().GetUTF8());
    // Giving Ann her own name must not count as a clash with an existing resource: no second alert
    // appears and no undo step is added.
    const size_t undos = UndoCount();
    m_panel->RenameItemWithString(Row("Task Resources", 0).get(), CString(u"Ann"));
    EXPECT_EQ(undos, UndoCount());
    EXPECT_EQ(1u, ShownAlerts().size());
    // A fixed group's name is stored; a legend group's changes.
    m_panel->RenameItemWithString(Row("Task Priorities").get(), CString(u"Urgency"));
    m_panel->RenameItemWithString(Row("Status").get(), CString(u"State"));
    EXPECT_EQ("Urgency", Legend()->GetTaskPriorityMarkersNameProperty()->m_name.GetValue().GetUTF8());
    EXPECT_EQ("State", m_labels->GetNameProperty()->m_name.GetValue().GetUTF8());
    // A used value named in place joins the legend; the default name adds nothing.
    m_two->GetColorProperty()->m_fillColor.SetValue(0xFF00FF00);
    // Neither this priority nor the fill colour has a marker in the legend. After the refresh they
    // get rows all the same, because a topic uses them.
    m_two->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(4));
    m_panel->RefreshForDocument(m_document.get());
    // The legend has no fill colours yet, so leaf 0 is the colour used by the second topic. Naming
    // it creates a marker that holds that same colour.
    m_panel->RenameItemWithString(Row("Fill Colors", 0).get(), CString(u"Green"));
    ASSERT_EQ(1u, Legend()->GetFillColorMarkers()->GetCount());
    EXPECT_EQ(0xFF00FF00u, Legend()->GetFillColorMarkers()->GetHead()->GetFillColorProperty()->m_fillColor.GetValue());
    EXPECT_EQ("Green", Legend()->GetFillColorMarkers()->GetHead()->GetNameProperty()->m_name.GetValue().GetUTF8());
    m_panel->RefreshForDocument(m_document.get());
    // The group is now found under its new name. Leaf 0 is Urgent and leaf 1 is the used priority
    // 4; the count stays at 1 because no marker is made for it.
    m_panel->RenameItemWithString(Row("Urgency", 1).get(), CString(u"Icon"));
    EXPECT_EQ(1u, Legend()->GetTaskPriorityMarkers()->GetCount());
}

TEST_F(OktMarkerViewControllerTest, AnEditEndedInPlaceRenamesAndACancelledOneStillRefreshes)
{
    m_panel->RenameItem(Row("Status", 0));
    EXPECT_EQ(Row("Status", 0).get(), m_panel->GetItemInRename());
    // A refresh that falls due while the name is edited waits for the edit.
    m_panel->ScheduleRefresh();
    RunIdleWork();
    // Read after the idle work, while the edit is still open, so it is the base for the counts
    // below.
    const int rebuilds = m_panel->GetRebuildCount();
    m_panel->EndRename(Row("Status", 0).get(), CString(u"Finished"));
    EXPECT_EQ("Finished", m_labels->GetTextLabelMarkers()->GetHead()->GetNameProperty()->m_name.GetValue().GetUTF8());
    // The refresh that waited and the one caused by the rename are merged, so the count rises by
    // one and not by two.
    RunIdleWork();
    EXPECT_EQ(rebuilds + 1, m_panel->GetRebuildCount());
    EXPECT_EQ("Finished", DataOf(Row("Status", 0).get())->GetName().GetUTF8());

    m_panel->RenameItem(Row("Status", 0));
    // Cancelling changes no name, yet a refresh is scheduled, so that one held back during an edit
    // is not lost.
    m_panel->CancelRename();
    EXPECT_EQ(nullptr, m_panel->GetItemInRename());
    EXPECT_TRUE(m_panel->IsUpdateScheduled());
    RunIdleWork();
    EXPECT_EQ(rebuilds + 2, m_panel->GetRebuildCount());
}

TEST_F(OktMarkerViewControllerTest, DeletingAGroupAsksAndItsDefaultAnswerKeepsIt)
{
    // The alert is shown but the answer 0 leaves the group in the legend.
    s_alertAnswer = 0;  // Cancel
    m_panel->PerformAction("deleteMarkerGroup", Row("Flags"));
    ASSERT_EQ(1u, ShownAlerts().size());
    EXPECT_EQ("Delete the group \"Flags\" and all its markers?", ShownAlerts()[0]);
    EXPECT_EQ(1u, Legend()->GetIconMarkersSets()->GetCount());
    s_alertAnswer = 1;  // Delete
    const std::string before = Xml();
    m_panel->PerformAction("deleteMarkerGroup", Row("Flags"));
    EXPECT_EQ(0u, Legend()->GetIconMarkersSets()->GetCount());
    // The removed group left the tree at once, before the rebuild.
    EXPECT_EQ(nullptr, Row("Flags"));
    // The modal state entered for the question must be over again, since no rebuild happens while
    // it lasts.
    EXPECT_FALSE(m_panel->InModalState());
    // Undo restores the group in the document; its row comes back only with the rebuild that
    // Refresh lets run.
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
    Refresh();
    EXPECT_NE(nullptr, Row("Flags"));
}

TEST_F(OktMarkerViewControllerTest, ContextMenusKeepWhatTheRowAllowsAndActOnTheirOwnRow)
{
    Select({m_one});
    TlMenu menu;
    ASSERT_TRUE(m_panel->MenuForItem(nullptr, menu));
    EXPECT_EQ("markers.newIconMarkerGroup|markers.newTextLabelMarkerGroup|-|markers.assignMarkersFromFile|markers.saveMarkersToFile",
              Menu(menu));
    // The same menu object is passed each time and compared as a whole, so MenuForItem has to
    // replace the earlier items and not append to them.
    ASSERT_TRUE(m_panel->MenuForItem(Row("Task Priorities"), menu));
    EXPECT_EQ("markers.newMarker|markers.renameMarkerGroup|-|markers.newIconMarkerGroup|markers.newTextLabelMarkerGroup|-|"
              "markers.assignMarkersFromFile|markers.saveMarkersToFile",
              Menu(menu));
    EXPECT_EQ("New Priority", menu.items[0].label);
    ASSERT_TRUE(m_panel->MenuForItem(Row("Status", 0), menu));
    EXPECT_EQ("markers.addToTopic|-|markers.rename|markers.delete", Menu(menu));

    // The tree is rebuilt while the menu is open and its marker goes: the action does nothing.
    const std::string before = Xml();
    // The menu was opened on the label Done. Under its new name the rebuilt tree has no row that
    // matches, so delete must not fall on the label that now stands in the same place.
    m_labels->GetTextLabelMarkers()->GetHead()->GetNameProperty()->m_name.SetValue(CString(u"Other"));
    m_panel->RefreshForDocument(m_document.get());
    m_panel->PerformMenuAction("markers.delete");
    EXPECT_EQ(1u, m_labels->GetTextLabelMarkers()->GetCount());
    // A fixed group's row is found again.
    ASSERT_TRUE(m_panel->MenuForItem(Row("Task Priorities"), menu));
    // This rebuild replaces the row the menu was opened on. The action must find the group's new
    // row, which the last check confirms by comparing pointers.
    m_panel->RefreshForDocument(m_document.get());
    Select({m_one});
    m_panel->PerformMenuAction("markers.renameMarkerGroup");
    EXPECT_EQ(Row("Task Priorities").get(), m_panel->GetItemInRename());
}

TEST_F(OktMarkerViewControllerTest, ManyChangesRebuildTheTreeOnceAndNotWhileADialogRuns)
{
    Select({m_one, m_two});
    // Clears refreshes still pending from the setup and the selection, so that the count read next
    // belongs to this test alone.
    RunIdleWork();
    const int rebuilds = m_panel->GetRebuildCount();
    m_panel->ClickItem(Row("Task Priorities", 0));
    // The tree has not been rebuilt since the first click, so this row still comes from the old
    // tree. Both changes must end in one rebuild.
    m_panel->ClickItem(Row("Status", 0));
    EXPECT_TRUE(m_panel->IsUpdateScheduled());
    RunIdleWork();
    EXPECT_EQ(rebuilds + 1, m_panel->GetRebuildCount());

    ASSERT_TRUE(m_panel->BeginModalState());
    // The modal state does not nest: a second begin is refused while the first is open, so one end
    // is enough to close it.
    EXPECT_FALSE(m_panel->BeginModalState());
    m_panel->ClickItem(Row("Task Priorities", 0));
    RunIdleWork();
    EXPECT_EQ(rebuilds + 1, m_panel->GetRebuildCount());
    // The change made during the modal state is not left scheduled in the idle queue; ending the
    // state is what brings the one rebuild that is still owed.
    EXPECT_FALSE(m_panel->IsUpdateScheduled());
    m_panel->EndModalState();
    RunIdleWork();
    EXPECT_EQ(rebuilds + 2, m_panel->GetRebuildCount());
}

TEST_F(OktMarkerViewControllerTest, ThePriorityDialogOffersTheValuesTheLegendLacksAndItsOwn)
{
    Legend()->AddTaskPriorityMarker(CString(u"Two"), static_cast<EktTaskPriority>(2));
    Legend()->AddTaskPriorityMarker(CString(u"Five"), static_cast<EktTaskPriority>(5));
    m_panel->RefreshForDocument(m_document.get());
    // Joins the tokens without a separator, which stays readable because each priority is a single
    // digit.
    const auto tokens = [](const CktMarkerDialogInfo& info) {
        std::string text;
        for (const auto& entry : info.entries)
            text += std::to_string(entry.token);
        return text;
    };
    // The command reads the chosen row from the panel's controller as it is constructed, so the
    // pseudo selection has to be set first. A group row means a new marker is being added.
    m_panel->SetPseudoSelection(Row("Task Priorities"));
    CktInteractiveModifyMarkerCommand adding(m_document.get(), m_panel->GetCppController());
    EXPECT_EQ("OktModifyMenuMarkerController", adding.GetInfo().controller.GetUTF8());
    // The legend holds 1, 2 and 5, which leaves 3, 4, 6, 7, 8 and 9. Nothing is chosen in advance,
    // hence the index -1.
    EXPECT_EQ("346789", tokens(adding.GetInfo()));
    EXPECT_EQ(-1, adding.GetInfo().selectedIndex);
    EXPECT_EQ("Priority 3", adding.GetInfo().entries[0].label.GetUTF8());
    // Leaf 1 is the marker Two. When it is edited its own value 2 joins the free ones and, being
    // the lowest, stands at index 0; 1 and 5 belong to other markers and stay out.
    m_panel->SetPseudoSelection(Row("Task Priorities", 1));
    CktInteractiveModifyMarkerCommand editing(m_document.get(), m_panel->GetCppController());
    EXPECT_EQ("2346789", tokens(editing.GetInfo()));
    EXPECT_EQ(0, editing.GetInfo().selectedIndex);
    EXPECT_EQ("Two", editing.GetInfo().name.GetUTF8());
    EXPECT_EQ("Task Priorities", editing.GetInfo().group.GetUTF8());
    m_panel->SetPseudoSelection(Row("Fill Colors"));
    CktInteractiveModifyMarkerCommand colour(m_document.get(), m_panel->GetCppController());
    EXPECT_EQ("OktModifyColorMarkerController", colour.GetInfo().controller.GetUTF8());
    EXPECT_EQ(0xFF0000FFu, colour.GetInfo().color);
    m_panel->SetPseudoSelection(Row("Flags"));
    CktInteractiveModifyMarkerCommand icon(m_document.get(), m_panel->GetCppController());
    EXPECT_EQ("OktModifyIconMarkerController", icon.GetInfo().controller.GetUTF8());
    // The icon folder of each library package, made when missing.
    for (const CString& folder : icon.GetInfo().folders)
        EXPECT_TRUE(std::filesystem::is_directory(folder.GetUTF8())) << folder.GetUTF8();
    // Unlike Enabled, this test sets the pseudo selection by hand and has to remove it itself.
    m_panel->SetPseudoSelection(nullptr);
}

TEST_F(OktMarkerViewControllerTest, TheMarkerDialogsAddAndEditMarkersInOneUndoStepAndCancelChangesNothing)
{
    const std::string before = Xml();
    const size_t undos = UndoCount();
    // The cancelled dialog comes first, so the undo count and the XML can be compared with an
    // untouched document.
    DialogAnswer() = [](CktMarkerDialogInfo&) { return 0; };
    m_panel->PerformAction("newMarker", Row("Fill Colors"));
    EXPECT_EQ(undos, UndoCount());
    EXPECT_EQ("", Difference(before, Xml()));

    DialogAnswer() = [](CktMarkerDialogInfo& info) {
        info.name = CString(u"Sea");
        info.color = 0xFF008080;
        return 1;
    };
    m_panel->PerformAction("newMarker", Row("Fill Colors"));
    ASSERT_EQ(1u, Legend()->GetFillColorMarkers()->GetCount());
    EXPECT_EQ("Sea", Legend()->GetFillColorMarkers()->GetHead()->GetNameProperty()->m_name.GetValue().GetUTF8());
    // Name and colour arrive together, as one undo step for the whole dialog.
    EXPECT_EQ(undos + 1, UndoCount());
    Refresh();
    // When a marker is edited the dialog starts with its current name, which is checked here
    // before it is overwritten.
    DialogAnswer() = [](CktMarkerDialogInfo& info) {
        EXPECT_EQ("Urgent", info.name.GetUTF8());
        info.name = CString(u"Critical");
        info.selectedIndex = 2;  // priority 3: 2 to 9 are free besides its own 1
        return 1;
    };
    m_panel->PerformAction("modify", Row("Task Priorities", 0));
    CktTaskPriorityMarker* marker = Legend()->GetTaskPriorityMarkers()->GetHead();
    EXPECT_EQ("Critical", marker->GetNameProperty()->m_name.GetValue().GetUTF8());
    EXPECT_EQ(3, static_cast<int>(marker->GetTaskPriorityProperty()->m_taskPriority.GetValue()));
    // Two undos for the two accepted dialogs: the first takes back both the new name and the new
    // priority, the second removes the colour Sea.
    Undo();
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(OktMarkerViewControllerTest, ANewTextLabelGoesIntoTheChosenGroupOrATypedOneAndOntoTheSelectedTopics)
{
    // SetUp does not register this name, so the test does it here and removes it at the end.
    CktDialogController::RegisterFactory(CString(u"OktNewTextMarkerController"), &StandInNewLabelDialog::Create);
    Select({m_one});
    const std::string before = Xml();
    // The dialog checks names against the group chosen from its list, exactly.
    CktInteractiveNewTextMarkerCommand probe(m_document.get());
    ASSERT_EQ(1u, probe.GetGroupNames().size());
    EXPECT_EQ("Status", probe.GetGroupNames()[0].GetUTF8());
    EXPECT_TRUE(probe.GroupHasLabel(0, CString(u"Done")));
    EXPECT_FALSE(probe.GroupHasLabel(0, CString(u"done")));
    // There is one group, so index 1 lies past the end of the list and must give false and not
    // fail.
    EXPECT_FALSE(probe.GroupHasLabel(1, CString(u"Done")));

    // A typed group name that equals an existing group's makes a second group of that name.
    NewLabelAnswer() = [](CktInteractiveNewTextMarkerCommand& command) {
        // The index -1 says the name was typed and not picked from the list, so the text alone
        // does not lead to the existing Status group.
        command.SetResult(-1, CString(u"Status"), CString(u"Done"));
        return 1;
    };
    CktInteractiveNewTextMarkerCommand typed(m_document.get());
    EXPECT_TRUE(Run(&typed));
    CktTextLabelMarkersSetCollection* groups = Legend()->GetTextLabelMarkersSets();
    ASSERT_EQ(2u, groups->GetCount());
    // The new group is added at the end, so the tail is the second Status and the head is still
    // the one from SetUp.
    EXPECT_EQ("Status", groups->GetTail()->GetNameProperty()->m_name.GetValue().GetUTF8());
    ASSERT_NE(nullptr, m_one->FindTextLabelsProperty());
    EXPECT_EQ(1u, m_one->FindTextLabelsProperty()->GetTextLabelsCount());
    // One undo step takes group, label and the topic's label back.
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));

    // A group from the list gets the label; Cancel changes nothing.
    NewLabelAnswer() = [](CktInteractiveNewTextMarkerCommand& command) {
        // Index 0 picks the listed Status group, which then holds Done and Waiting; no further
        // group is made.
        command.SetResult(0, CString(u"Status"), CString(u"Waiting"));
        return 1;
    };
    CktInteractiveNewTextMarkerCommand chosen(m_document.get());
    EXPECT_TRUE(Run(&chosen));
    EXPECT_EQ(2u, m_labels->GetTextLabelMarkers()->GetCount());
    NewLabelAnswer() = [](CktInteractiveNewTextMarkerCommand&) { return 0; };
    const size_t undos = UndoCount();
    CktInteractiveNewTextMarkerCommand cancelled(m_document.get());
    // A cancelled dialog makes the command report false and leaves no undo step behind.
    EXPECT_FALSE(Run(&cancelled));
    EXPECT_EQ(undos, UndoCount());
    NewLabelAnswer() = nullptr;
    CktDialogController::RegisterFactory(CString(u"OktNewTextMarkerController"), nullptr);
}

// The outline's groups keep their state over rebuilds and over visits to another map.
TEST_F(OktMarkerViewControllerTest, EachMapKeepsItsOpenGroupsAcrossRebuildsAndVisitsAndAFilledGroupOpens)
{
    // This view has a controller of its own beside the fixture's panel. Both show the same
    // document, so a change made through one has to reach the other.
    OktMapMarkerView view;
    OktMarkerViewController& panel = view.GetController();
    // Row searches the tree of the fixture's panel, so the view needs its own lookup. The raw
    // pointer is good only until the next rebuild, which is why each check calls this again.
    const auto row = [&panel](const char* group) -> OktTreeNode* {
        for (const auto& node : panel.GetRoot()->Children())
            if (DataOf(node.get())->GetName().GetUTF8() == group)
                return node.get();
        return nullptr;
    };
    view.SetDocument(m_document.get());
    // At first only the priority and completion groups are open (an outline opens no group
    // without rows: the completion group here has none).
    EXPECT_TRUE(view.IsItemExpanded(row("Task Priorities")));
    EXPECT_FALSE(view.IsItemExpanded(row("Status")));
    EXPECT_FALSE(view.IsItemExpanded(row("Flags")));
    // Both groups are set to the opposite of their initial state, so that falling back to the
    // defaults after a rebuild would be noticed.
    view.CollapseItem(row("Task Priorities"));
    view.ExpandItem(row("Status"));
    // A change rebuilds the tree as the user left it.
    m_panel->RenameItemWithString(Row("Status", 0).get(), CString(u"Finished"));
    // The rename went through the other panel. The view rebuilds from the change to the document,
    // and its open and closed groups must still be as set above.
    RunIdleWork();
    EXPECT_FALSE(view.IsItemExpanded(row("Task Priorities")));
    EXPECT_TRUE(view.IsItemExpanded(row("Status")));
    // An empty group that gets its first marker opens.
    m_icons->AddStockIconMarker(CString(u"Flag"), static_cast<EktIconType>(6));
    CktIconMarkersSet* empty = Legend()->AddIconMarkersSet(CString(u"Empty"));
    // The view has to see the group while it is empty; only then does the marker added below count
    // as its first.
    panel.RefreshForDocument(m_document.get());
    EXPECT_FALSE(view.IsItemExpanded(row("Empty")));
    panel.ScheduleRefresh();
    empty->AddStockIconMarker(CString(u"Star"), static_cast<EktIconType>(7));
    RunIdleWork();
    panel.RefreshForDocument(m_document.get());
    EXPECT_TRUE(view.IsItemExpanded(row("Empty")));
    // Only the group that was filled opens. The one closed by hand stays closed through the same
    // rebuilds.
    EXPECT_FALSE(view.IsItemExpanded(row("Task Priorities")));

    // Another map opens as new; coming back restores this map's groups.
    std::unique_ptr<CktDocument> other(ThoughtLoomTest::MakeMapDocument());
    // The other map needs a priority marker because a group without rows is not opened, and the
    // check below would then prove nothing.
    other->GetMap()->GetMarkersSetGroupProperty()->AddTaskPriorityMarker(CString(u"High"), static_cast<EktTaskPriority>(2));
    view.SetDocument(other.get());
    // Closing this group in the first map must not carry over: the state belongs to each document,
    // not to the group's name.
    EXPECT_TRUE(view.IsItemExpanded(row("Task Priorities")));
    view.SetDocument(m_document.get());
    EXPECT_FALSE(view.IsItemExpanded(row("Task Priorities")));
    EXPECT_TRUE(view.IsItemExpanded(row("Status")));
    // Takes the view off the document before the view and the second document go out of scope.
    view.SetDocument(nullptr);
}

}  // namespace MarkersPanelLogicTests
