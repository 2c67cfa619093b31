/*
 * Checks which menu and toolbar actions of a map view are enabled, checked and titled, and what
 * they do to the document. An action name with a tag goes into OktMapViewActions, which reaches
 * the map view's binder or the document's binder through its host; Validate reports the state and
 * Perform runs the handler, whose commands change the document and leave undo steps. Both answer
 * for the current selection, so a test selects first, then validates or performs. Undo count, undo
 * name and the model are then read back to see the effect.
 */
#include "CommandTestFixture.h"

#include "CCmdUI.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktClipStream.h"
#include "CktCopyCutPasteCommandBinder.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktMap.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewController.h"
#include "CktMacMapViewController.h"
#include "CktImageProperty.h"
#include "CktInsertBookmarkCommand.h"
#include "CktOffsetProperty.h"
#include "CktBookmarkProperty.h"
#include "CktCommandProcessor.h"
#include "CktDeltaCommand.h"
#include "CktDocumentImpl.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktMemoryPasteboard.h"
#include "CktNumberingCommand.h"
#include "CktNumberingManager.h"
#include "CktNumberingQuery.h"
#include "CktModifyBoundaryCommand.h"
#include "CktPasteboard.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktStartInsertFloatingImageModeCommand.h"
#include "CktStartInsertFloatingTopicModeCommand.h"
#include "CktTaskCommand.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktVisibilityCommand.h"
#include "OktMapViewActions.h"
#include "CktCollapseCommand.h"
#include "CktSelectionProperty.h"
#include "CktTopicTagProperty.h"
#include "CktValidationMemo.h"
#include "CktIconMarkersSet.h"
#include "CktIconsProperty.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMarkersSetGroupProperty.h"
#include "RecordingHostView.h"
#include "TestImages.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Sets up one small map: the central topic with main topics A and B, A1 below A, a relationship
// from A to B and a boundary on B. Several tests count on exactly these objects, for instance on
// the central topic having two sub-topics at the start. The raw pointers are borrowed from the
// document's map.
class CktMapViewCommandBinderTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // Goes first, because the central topic, the document and the controller used below come
        // from the base fixture.
        CommandTestFixture::SetUp();
        m_a = Add(m_central, u"A");
        m_a1 = Add(m_a, u"A1");
        m_b = Add(m_central, u"B");
        m_relationship = m_document->GetMap()->AddRelationship(m_a, m_b, nullptr);
        m_boundary = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
        m_binder = std::make_unique<CktMapViewCommandBinder>(m_controller.get());
        OktMapViewActions::Host host;
        // The host holds functions rather than pointers, so the binder is looked up when an action
        // needs it. The derived fixture relies on this when it replaces m_binder and leaves
        // m_actions alone.
        host.mapBinder = [this] { return m_binder.get(); };
        host.documentBinder = [this] { return m_document->GetCommandBinder(); };
        host.isKeyWindow = [this] { return m_keyWindow; };
        // The host is a local variable, so the actions have to keep their own copy of it.
        m_actions = std::make_unique<OktMapViewActions>(host);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the actions look up the binder, and the binder
        // was made for the controller that the base fixture looks after.
        m_actions.reset();
        m_binder.reset();
        CommandTestFixture::TearDown();
    }

    // "e" enabled, "-" disabled, "ec" enabled and checked, "-c" disabled and checked.
    std::string StateOf(const char* action, int32_t tag = 0)
    {
        const OktMapViewActions::State state = m_actions->Validate(action, tag);
        return std::string(state.enabled ? "e" : "-") + (state.checked ? "c" : "");
    }

    // Meant for use right after a recorded step, since the record is taken without a null test.
    std::string UndoName() { return m_document->GetCommandProcessor()->GetUndoRecord()->GetName().GetUTF8(); }

    // "(none)" means that validation sets no title, so the item keeps the text it has in the menu.
    std::string TextOf(const char* action)
    {
        const OktMapViewActions::State state = m_actions->Validate(action);
        return state.hasText ? state.text.GetUTF8() : std::string("(none)");
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    CktTopic* m_b = nullptr;
    CktRelationship* m_relationship = nullptr;
    CktBoundary* m_boundary = nullptr;
    // Answers the host's isKeyWindow; a test sets it to false to act as if another window had the
    // keyboard.
    bool m_keyWindow = true;
    std::unique_ptr<CktMapViewCommandBinder> m_binder;
    std::unique_ptr<OktMapViewActions> m_actions;
};

// The controller answers its own map-view binder from its initialisation to its detaching, so
// that whoever holds the view reaches the map's actions through it.
TEST_F(CktMapViewCommandBinderTest, TheControllerOwnsItsBinderWhileInitialised)
{
    EXPECT_NE(nullptr, dynamic_cast<CktMapViewCommandBinder*>(m_controller->GetCommandBinder()));
    CktMacMapViewController other(m_document.get(), nullptr, 1, false);
    EXPECT_EQ(nullptr, other.GetCommandBinder());
    // The document learns of the view before Initialize and forgets it after Detach. The
    // controller is a local variable, so the document must not be left holding its address.
    m_document->AddView(&other);
    other.Initialize();
    auto* binder = dynamic_cast<CktMapViewCommandBinder*>(other.GetCommandBinder());
    ASSERT_NE(nullptr, binder);
    EXPECT_NE(m_controller->GetCommandBinder(), binder);
    CCmdUI state;
    // No answer is expected here; the update handler only has to run on the second view's binder.
    binder->OnUpdateToggleEditMode(&state);
    // Detaching ends the binder's life with the controller, so the binder pointer must not be used
    // after this line.
    other.Detach();
    EXPECT_EQ(nullptr, other.GetCommandBinder());
    m_document->RemoveView(&other);
}

TEST_F(CktMapViewCommandBinderTest, ItemsAreEnabledExactlyWhenTheirCommandsCanRun)
{
    // The expected value uses the notation of StateOf, so "ec" asks for an item that is both
    // enabled and checked.
    struct Case {
        const char* selection;
        const char* action;
        const char* expected;
    };
    // Undo is disabled in the first group because SetUp builds the map through the model, without
    // running a command. An item can also be checked without anyone having chosen it: alignCenter
    // is "ec" for A because the default alignment counts as the current one.
    const Case cases[] = {
        // Nothing selected: a sub-topic goes under the central topic; the rest needs a selection.
        {"", "insertSubtopic", "e"},
        {"", "insertSiblingTopicAfter", "-"},
        {"", "insertParentTopic", "-"},
        {"", "insertCalloutTopic", "-"},
        {"", "selectNone", "-"},
        {"", "focusOnTopic", "-"},
        {"", "copy", "-"},
        {"", "delete", "-"},
        {"", "undo", "-"},
        {"", "selectAll", "e"},
        {"", "zoomIn", "e"},
        {"", "jumpTo1", "-"},
        {"", "setAsDefaultFormat", "-"},
        // The central topic: no parent, no callout, no sibling of its own.
        {"central", "insertSubtopic", "e"},
        {"central", "insertParentTopic", "-"},
        {"central", "insertCalloutTopic", "-"},
        {"central", "selectNone", "e"},
        {"central", "delete", "-"},
        // A main topic.
        {"A", "insertSiblingTopicBefore", "e"},
        {"A", "insertSiblingTopicAfter", "e"},
        {"A", "insertParentTopic", "e"},
        {"A", "insertCalloutTopic", "e"},
        {"A", "insertSummaryTopic", "e"},
        {"A", "addBoundary", "e"},
        {"A", "removeBoundary", "-"},
        {"A", "focusOnTopic", "e"},
        {"A", "selectSubtree", "e"},
        {"A", "copy", "e"},
        {"A", "cut", "e"},
        {"A", "delete", "e"},
        {"A", "removeTopic", "e"},
        {"A", "alignCenter", "ec"},
        {"A", "taskPriority", "e"},
        {"A", "relationshipAutoRoute", "-"},
        {"A", "removeComment", "-"},
        {"A", "removeNotes", "-"},
        {"A", "printNotes", "-"},
        {"A", "filterHideSelected", "e"},
        {"A", "filterShowAll", "-"},
        {"A", "setAsDefaultFormat", "e"},
        // A relationship: no topics inserted under it, but a callout and its ends.
        {"relationship", "insertSubtopic", "-"},
        {"relationship", "insertSiblingTopicAfter", "-"},
        {"relationship", "insertCalloutTopic", "e"},
        {"relationship", "jumpTo1", "e"},
        {"relationship", "jumpTo2", "e"},
        {"relationship", "relationshipAutoRoute", "ec"},
        {"relationship", "alignCenter", "-"},
        // Links and attachments need a topic; modifying needs its link.
        {"A", "insertHyperlink", "e"},
        {"relationship", "insertHyperlink", "-"},
        {"A", "modifyHyperlink", "-"},
        {"A", "addAttachments", "e"},
        {"relationship", "addAttachments", "-"},
        // A boundary.
        {"boundary", "insertSubtopic", "-"},
        {"boundary", "removeBoundary", "e"},
        {"boundary", "insertCalloutTopic", "e"},
        // Never enabled, whatever is selected.
        {"A", "removeAlert", "-"},
        {"A", "filterPowerFilter", "-"},
        {"A", "setTopicNumbering", "e"},
        {"A", "removeAllAttachments", "-"},
        {"A", "noSuchAction", "-"},
    };
    for (const Case& c : cases) {
        // Each case makes its own selection, so the order of the table does not matter. A name
        // without a branch of its own ends in the last one and selects the boundary, so a new kind
        // of selection needs a new branch.
        const std::string selection = c.selection;
        if (selection.empty())
            Select({});
        else if (selection == "central")
            Select({m_central});
        else if (selection == "A")
            Select({m_a});
        else if (selection == "relationship")
            Select({m_relationship});
        else
            Select({m_boundary});
        EXPECT_EQ(c.expected, StateOf(c.action)) << c.selection << " / " << c.action;
    }
}

TEST_F(CktMapViewCommandBinderTest, RadioItemsFollowTheSelectionsValues)
{
    Select({m_a});
    EXPECT_EQ("ec", StateOf("alignCenter")) << "the default";
    ASSERT_TRUE(m_actions->Perform("alignRight"));
    // The alignment items act as a radio group: choosing right takes the check from centre, while
    // all three stay enabled.
    EXPECT_EQ("e", StateOf("alignCenter"));
    EXPECT_EQ("e", StateOf("alignLeft"));
    EXPECT_EQ("ec", StateOf("alignRight"));
    // A command made for a topic also serves as a reader. This one is never run, only asked for
    // the topic's current value.
    CktTextCommand text(m_document.get(), m_a);
    EXPECT_EQ(kTextAlignmentRight, text.GetTextAlignment());

    // Tag 3 of the capitalisation menu is sentence style (2).
    ASSERT_TRUE(m_actions->Perform("capitalization", 3));
    // The tag is the position in the menu and not the stored value, so position 3 is checked while
    // the model holds style 2.
    EXPECT_EQ("ec", StateOf("capitalization", 3));
    EXPECT_EQ("e", StateOf("capitalization", 0));
    EXPECT_EQ(kTextCapitalizationSentenceStyle, CktTextCommand(m_document.get(), m_a).GetTextCapitalization());

    // Priorities 1-9 sit on tags 0-8 of both priority menus; none is checked until one is set.
    EXPECT_EQ("ec", StateOf("taskPriorityNone"));
    EXPECT_EQ("e", StateOf("taskPriority", 2));
    ASSERT_TRUE(m_actions->Perform("taskPriorityMore", 2));
    // Set through one menu and seen in both: tag 2 stands for priority 2 + 1 = 3, and both
    // priority menus check it.
    EXPECT_EQ(kTaskPriorityPrio3, CktTaskCommand(m_document.get(), m_a).GetPriority());
    EXPECT_EQ("ec", StateOf("taskPriority", 2));
    EXPECT_EQ("ec", StateOf("taskPriorityMore", 2));
    EXPECT_EQ("e", StateOf("taskPriority", 3));
    EXPECT_EQ("e", StateOf("taskPriorityNone"));

    // A priority with a marker in the legend shows the marker's name; the others keep theirs.
    m_document->GetMap()->GetMarkersSetGroupProperty()->AddTaskPriorityMarker(CString(u"Urgent"), kTaskPriorityPrio1);
    m_document->GetMap()->GetMarkersSetGroupProperty()->AddTaskPercentageMarker(CString(u"Half way"), 50);
    // Tag 0 is priority 1, the one with a marker. Tag 1 is priority 2, which has none, so
    // validation gives it no title. Half way belongs to 50 %, which is step 4.
    EXPECT_EQ("Urgent", TextOf("taskPriority"));
    EXPECT_EQ("(none)", m_actions->Validate("taskPriority", 1).hasText ? "text" : "(none)");
    EXPECT_EQ("Half way", m_actions->Validate("percentage", 4).text.GetUTF8());

    // Completion steps 0-8; step 4 is 50 %.
    ASSERT_TRUE(m_actions->Perform("percentage", 4));
    EXPECT_EQ(50, CktTaskCommand(m_document.get(), m_a).GetPercentComplete());
    EXPECT_EQ("ec", StateOf("percentage", 4));
    EXPECT_EQ("e", StateOf("percentageNone"));

    // A mixed selection checks no priority.
    Select({m_b});
    // B gets priority 5 while A still has 3. The pair has no common value, so neither tag 2 nor
    // tag 4 is checked, yet both can be chosen.
    ASSERT_TRUE(m_actions->Perform("taskPriority", 4));
    Select({m_a, m_b});
    EXPECT_EQ("e", StateOf("taskPriority", 2));
    EXPECT_EQ("e", StateOf("taskPriority", 4));

    // Toggling a relationship's auto-routing turns its check on and off again.
    Select({m_relationship});
    // The later states are compared with the one found here, so the check does not depend on how a
    // new relationship starts out.
    const std::string before = StateOf("relationshipAutoRoute");
    ASSERT_TRUE(m_actions->Perform("relationshipAutoRoute"));
    EXPECT_NE(before, StateOf("relationshipAutoRoute"));
    ASSERT_TRUE(m_actions->Perform("relationshipAutoRoute"));
    EXPECT_EQ(before, StateOf("relationshipAutoRoute"));
}

TEST_F(CktMapViewCommandBinderTest, ActionsRunTheirCommandsAsTheEdgeCasesWant)
{
    // Insert Sibling After on the central topic: the item is disabled (the central topic has no
    // siblings), and the handler, reached by a key, inserts a sub-topic of it.
    Select({m_central});
    EXPECT_EQ("-", StateOf("insertSiblingTopicAfter"));
    size_t undo = UndoCount();
    // Called on the binder itself, past the validation that has just reported the item as
    // disabled. The count of 3 below is A, B and the new topic.
    m_binder->OnInsertSiblingTopicAfter();
    EXPECT_EQ(3u, m_central->GetSubTopics()->GetCount());
    EXPECT_EQ(undo + 1, UndoCount());

    // Insert Sub-topic with only a relationship selected does nothing, even when called directly.
    Select({m_relationship});
    // The count is taken again just before the call, since the insertion above has added a step.
    undo = UndoCount();
    m_binder->OnInsertSubtopic();
    EXPECT_EQ(undo, UndoCount());

    // Sibling before a main topic goes before it.
    Select({m_b});
    ASSERT_TRUE(m_actions->Perform("insertSiblingTopicBefore"));
    CktTopicCollection* subTopics = m_central->GetSubTopics();
    ASSERT_EQ(4u, subTopics->GetCount());
    // The order is now A, the new topic, B, and the sub-topic inserted earlier, so B is at index
    // 2. The count is asserted first because the lookup needs that many entries.
    EXPECT_EQ(m_b, subTopics->GetAt(subTopics->FindIndex(2))) << "one new topic before B";

    // Select none, then select all and invert.
    ASSERT_TRUE(m_actions->Perform("selectNone"));
    EXPECT_EQ(0u, CktSelectionCommand(m_document.get()).GetSelectionCount());
    ASSERT_TRUE(m_actions->Perform("selectAll"));
    // A loose lower bound: the central topic now has four sub-topics, so a selection of only those
    // would not pass.
    EXPECT_GT(CktSelectionCommand(m_document.get()).GetSelectionCount(), 4u);

    // The tag toggle is titled after what it would do.
    Select({m_a});
    EXPECT_EQ("Add Tag", TextOf("toggleTopicTag"));
    ASSERT_TRUE(m_actions->Perform("toggleTopicTag"));
    EXPECT_EQ("Remove Tag", TextOf("toggleTopicTag"));
    EXPECT_EQ("Remove Tag", TextOf("removeTag"));

    // Undo and redo are titled with the command they would undo.
    EXPECT_NE(std::string::npos, TextOf("undo").find("Undo")) << TextOf("undo");
    // The tag was the last step recorded, so undoing it also turns the toggle's title back.
    ASSERT_TRUE(m_actions->Perform("undo"));
    EXPECT_EQ("Add Tag", TextOf("toggleTopicTag"));

    // A picture from a file with no topic selected is placed with the mouse: the item checks
    // while that mode runs, and the document is unchanged until the click.
    ASSERT_TRUE(m_actions->Perform("selectNone"));
    EXPECT_EQ("e", StateOf("addImageFromFile"));
    // Starting the mode must leave this count alone; only the check mark shows that something is
    // going on.
    undo = UndoCount();
    ASSERT_TRUE(m_actions->Perform("addImageFromFile"));
    EXPECT_EQ("ec", StateOf("addImageFromFile"));
    EXPECT_EQ(undo, UndoCount());
}

TEST_F(CktMapViewCommandBinderTest, EditModeToggleStartsAndStopsEditing)
{
    Select({m_a});
    EXPECT_EQ("Edit Text", TextOf("toggleEditMode"));
    EXPECT_EQ("e", StateOf("toggleEditMode"));
    // While the topic is edited the start command cannot run: the toggle stops editing.
    m_controller->GetInteractionManagers()->SetInlineEditingObject(m_a);
    // Title and state answer for the same click: the item stays enabled during editing, but now it
    // offers to stop.
    EXPECT_EQ("End Text Editing", TextOf("toggleEditMode"));
    EXPECT_EQ("e", StateOf("toggleEditMode"));
    // Inline editing leaves copy and paste to the text view and select-none disabled.
    EXPECT_EQ("-", StateOf("paste"));
    EXPECT_EQ("-", StateOf("pasteInside"));
    EXPECT_EQ("-", StateOf("selectNone"));
    EXPECT_EQ("e", StateOf("copy")) << "left as it was";
    // A paste reached directly does nothing either.
    Select({m_a1});
    // The copy comes before the paste so that there is something to paste; the unchanged undo
    // count then shows that the handler itself declined.
    ASSERT_TRUE(m_actions->Perform("copy"));
    const size_t undo = UndoCount();
    m_binder->GetCopyCutPasteBinder()->OnPaste();
    EXPECT_EQ(undo, UndoCount());
    // An edited object alone is not enough. With nothing selected the toggle falls back to its
    // starting title and is disabled.
    Select({});
    EXPECT_EQ("Edit Text", TextOf("toggleEditMode"));
    EXPECT_EQ("-", StateOf("toggleEditMode"));
    // Ends the editing state, which would otherwise still govern copy and paste in the part below.
    m_controller->GetInteractionManagers()->SetInlineEditingObject(nullptr);

    // While the image editor is open, copy and cut take its picture: none, nothing to take.
    Select({m_a});
    EXPECT_EQ("e", StateOf("copy"));
    // A is selected and could be copied as a topic, but with the editor open on it the picture
    // decides, and A has no picture yet.
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(m_a);
    for (const char* action : {"copy", "cut", "pasteInside", "copyFormat"})
        EXPECT_EQ("-", StateOf(action)) << action;
    // Adding an image is enough to enable copy, cut and copyFormat; no picture data is set on it.
    // Paste inside stays disabled in both states.
    m_a->GetImageProperty()->AddImage(nullptr);
    for (const char* action : {"copy", "cut", "copyFormat"})
        EXPECT_EQ("e", StateOf(action)) << action;
    EXPECT_EQ("-", StateOf("pasteInside"));
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(nullptr);
}

TEST_F(CktMapViewCommandBinderTest, UndoBelongsToTheInlineEditorWhileATopicIsEdited)
{
    // Collects the calls that reach the inline editor, so the test can tell them from steps on the
    // document's own history.
    std::vector<std::string> undone;
    OktMapViewActions::Host host;
    host.mapBinder = [this] { return m_binder.get(); };
    host.documentBinder = [this] { return m_document->GetCommandBinder(); };
    // The title is handed back through the reference even when the answer is no, which is why a
    // disabled redo still reads "Redo Typing" below. The answer is yes for undo and no for redo.
    host.canUndoInline = [](bool redo, CString& title) {
        title = CString(redo ? "Redo Typing" : "Undo Typing");
        return !redo;
    };
    host.undoInline = [&undone](bool redo) { undone.push_back(redo ? "redo" : "undo"); };
    // A second set of actions on the same binder; it differs from the fixture's in having the two
    // inline functions.
    OktMapViewActions actions(host);
    Select({m_a});
    // Leaves a real step in the document's history, so that there is something an undo could
    // wrongly take away during editing.
    ASSERT_TRUE(actions.Perform("insertSubtopic"));
    const size_t undo = UndoCount();
    EXPECT_NE("Undo Typing", actions.Validate("undo").text.GetUTF8()) << "the document's history outside editing";

    m_controller->GetInteractionManagers()->SetInlineEditingObject(m_a);
    OktMapViewActions::State state = actions.Validate("undo");
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ("Undo Typing", state.text.GetUTF8());
    state = actions.Validate("redo");
    EXPECT_FALSE(state.enabled);
    EXPECT_EQ("Redo Typing", state.text.GetUTF8());
    EXPECT_TRUE(actions.Perform("undo"));
    // Perform asks the same question as Validate: the editor has nothing to redo, so it returns
    // false and undoInline is not called. The list therefore holds the single "undo".
    EXPECT_FALSE(actions.Perform("redo"));
    EXPECT_EQ(std::vector<std::string>{"undo"}, undone);
    EXPECT_EQ(undo, UndoCount()) << "the document's history is left alone";

    m_controller->GetInteractionManagers()->SetInlineEditingObject(nullptr);
    EXPECT_TRUE(actions.Perform("undo"));
    // With editing over, the same action goes back to the document's history and takes off the
    // inserted sub-topic.
    EXPECT_EQ(undo - 1, UndoCount());
}

TEST_F(CktMapViewCommandBinderTest, ValidationStepsComeInOrder)
{
    Select({m_a});
    // Insert Sibling After waits for the key window; Before does not.
    m_keyWindow = false;
    EXPECT_EQ("-", StateOf("insertSiblingTopicAfter"));
    EXPECT_EQ("e", StateOf("insertSiblingTopicBefore"));
    // Perform refuses what Validate disables, so a key press cannot get past the window condition.
    EXPECT_FALSE(m_actions->Perform("insertSiblingTopicAfter"));
    m_keyWindow = true;
    EXPECT_EQ("e", StateOf("insertSiblingTopicAfter"));

    // Without binders (no controller yet) every item is disabled, even those without an update.
    OktMapViewActions bare(OktMapViewActions::Host{});
    // This host has none of its functions set, so the lookups must cope with that before any
    // binder is asked. Going through the whole table covers entries that were added later as well.
    for (const OktMapViewActions::Entry& entry : OktMapViewActions::GetTable())
        EXPECT_FALSE(bare.Validate(entry.name).enabled) << entry.name;

    // An action without an update handler stays enabled; tags outside the range are not items.
    EXPECT_EQ("e", StateOf("removeTaskInfo"));
    // The valid tags are 0 to 8, for priorities 1 to 9; 9 and -1 are the first ones outside at
    // either end.
    EXPECT_EQ("-", StateOf("taskPriority", 9));
    EXPECT_EQ("-", StateOf("taskPriority", -1));
}

TEST_F(CktMapViewCommandBinderTest, ToolbarItemsFollowTheirActions)
{
    struct Case {
        const char* selection;
        const char* item;
        bool enabled;
    };
    // Toolbar items are known by their identifiers, and their state is that of the action they
    // send. Hyperlink and attachments are off for a relationship just as their menu items are in
    // the table further up.
    const Case cases[] = {
        // It sends insertHyperlink: for one topic.
        {"A", "Hyperlink Toolbar Item", true},
        {"A+B", "Hyperlink Toolbar Item", false},
        {"relationship", "Hyperlink Toolbar Item", false},
        {"A", "Add Boundary Popup Button Toolbar Item", true},
        {"boundary", "Add Boundary Popup Button Toolbar Item", true},
        {"relationship", "Add Boundary Popup Button Toolbar Item", false},
        {"A", "Insert Callout Toolbar Item", true},
        {"", "Insert Callout Toolbar Item", false},
        {"", "Zoom In Toolbar Item", true},
        {"A", "Attachments Toolbar Item", true},
        {"relationship", "Attachments Toolbar Item", false},
        {"A", "Font Toolbar Item", true},
    };
    for (const Case& c : cases) {
        // Here a name without a branch selects nothing, unlike the menu table above, where it
        // selects the boundary.
        const std::string selection = c.selection;
        if (selection == "A")
            Select({m_a});
        else if (selection == "A+B")
            Select({m_a, m_b});
        else if (selection == "relationship")
            Select({m_relationship});
        else if (selection == "boundary")
            Select({m_boundary});
        else
            Select({});
        EXPECT_EQ(c.enabled, m_actions->ValidateToolbarItem(c.item)) << c.selection << " / " << c.item;
    }
    OktMapViewActions bare(OktMapViewActions::Host{});
    EXPECT_FALSE(bare.ValidateToolbarItem("Font Toolbar Item")) << "no controller";
}

TEST_F(CktMapViewCommandBinderTest, FormatTopicAndSetAsDefaultFollowTheFormatCommands)
{
    // Format Topic: enabled for topics of one kind or a compatible mix, disabled without topics
    // and for the central topic with a floating topic.
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    // Asks the update handler directly. Each call uses a new CCmdUI, so no answer can carry over
    // from the one before. The list is of the general object type, so topics and relationships can
    // be mixed.
    const auto formatEnabled = [&](std::initializer_list<CktDataModelObject*> objects) {
        Select(objects);
        CCmdUI commandUi;
        m_binder->OnUpdateFormatTopic(&commandUi);
        return commandUi.IsEnabled();
    };
    EXPECT_FALSE(formatEnabled({})) << "nothing";
    EXPECT_FALSE(formatEnabled({m_relationship})) << "no topic";
    EXPECT_TRUE(formatEnabled({m_central})) << "central";
    EXPECT_TRUE(formatEnabled({m_a, m_a1})) << "sub-topics";
    EXPECT_TRUE(formatEnabled({m_central, m_a})) << "central with sub-topics";
    EXPECT_TRUE(formatEnabled({floating})) << "floating";
    EXPECT_FALSE(formatEnabled({m_central, floating})) << "incompatible";

    // Set as Default: A's right alignment becomes the main topics' default, B takes it too, in
    // one undo step.
    Select({m_a});
    ASSERT_TRUE(m_actions->Perform("alignRight"));
    // Shows that B is not right-aligned beforehand; otherwise the check after setAsDefaultFormat
    // would prove nothing.
    EXPECT_NE(kTextAlignmentRight, CktTextCommand(m_document.get(), m_b).GetTextAlignment());
    const size_t undo = UndoCount();
    ASSERT_TRUE(m_actions->Perform("setAsDefaultFormat"));
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ(kTextAlignmentRight, CktTextCommand(m_document.get(), m_b).GetTextAlignment());
    // A single undo has to bring B back, since changing the default and the topics that follow it
    // is one step.
    ASSERT_TRUE(m_actions->Perform("undo"));
    EXPECT_NE(kTextAlignmentRight, CktTextCommand(m_document.get(), m_b).GetTextAlignment());
}

// The value an id gives, starting from 99, which an unknown id leaves alone.
template <typename T, bool (*Convert)(int32_t, T&)>
int32_t Converted(int32_t id)
{
    // 99 marks a value that was not written. It must not be a result that any of the conversions
    // can give, or a known id would be taken for an unknown one.
    T value = 99;
    const bool known = Convert(id, value);
    // The returned flag and the write must agree: true goes with a changed value, false with an
    // untouched one.
    EXPECT_EQ(known, value != 99) << id;
    return static_cast<int32_t>(value);
}

// The conversions report through a bool and a reference and differ in their value type. Passing
// each as a template argument gives a plain function from id to value, which fits the function
// pointer in the table below.
constexpr auto Capitalization = Converted<int32_t, CktMapViewCommandBinder::CapitalizationFromId>;
constexpr auto Alignment = Converted<int32_t, CktMapViewCommandBinder::AlignmentFromId>;
constexpr auto Growth = Converted<uint32_t, CktMapViewCommandBinder::CombinedGrowthFromId>;

TEST_F(CktMapViewCommandBinderTest, CommandIdsTurnIntoTheirValues)
{
    using B = CktMapViewCommandBinder;
    struct Case {
        const char* what;
        int32_t (*convert)(int32_t);
        int32_t id;
        int32_t expected;
    };
    // The values are not simply offsets of the ids: 33166 gives shape 7 and 33167 gives 6, and
    // both 33161 and 32927 give shape 1. Levels do run in step, 33110 being 0 and 33119 being 9.
    // An id outside its group has a different answer in each conversion: 0 for a priority, since
    // those start at 1, but -1 for a percentage step, where 0 is the first step.
    const Case cases[] = {
        {"shape", B::BoundaryShapeFromId, 33161, 1},
        {"shape", B::BoundaryShapeFromId, 33166, 7},
        {"shape", B::BoundaryShapeFromId, 33167, 6},
        {"shape", B::BoundaryShapeFromId, 4247, 9},
        {"shape", B::BoundaryShapeFromId, 4248, 8},
        {"shape", B::BoundaryShapeFromId, 4250, 11},
        {"shape", B::BoundaryShapeFromId, 32927, 1},
        // The text and growth conversions leave the value (here 99) unchanged for other ids.
        {"capitalisation", Capitalization, 35401, 1},
        {"capitalisation", Capitalization, 35402, 5},
        {"capitalisation", Capitalization, 35405, 3},
        {"capitalisation", Capitalization, 35406, 99},
        {"capitalisation", Capitalization, 35400, 99},
        {"alignment", Alignment, 3904, 1},
        {"alignment", Alignment, 3905, 3},
        {"alignment", Alignment, 3906, 2},
        {"alignment", Alignment, 3907, 99},
        {"growth", Growth, 4262, 3},
        {"growth", Growth, 4269, 2},
        {"growth", Growth, 4270, 1},
        {"growth", Growth, 4271, 99},
        {"growth", Growth, 3908, 99},
        {"level", B::LevelFromId, 33109, -1},
        {"level", B::LevelFromId, 33110, 0},
        {"level", B::LevelFromId, 33119, 9},
        {"priority", B::PriorityFromId, 33751, 1},
        {"priority", B::PriorityFromId, 33779, 9},
        {"priority", B::PriorityFromId, 33760, 0},
        {"step", B::PercentageStepFromId, 33761, 0},
        {"step", B::PercentageStepFromId, 33789, 8},
        {"step", B::PercentageStepFromId, 33770, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.convert(c.id)) << c.what << " " << c.id;
}

TEST_F(CktMapViewCommandBinderTest, UnknownTextAndGrowthIdsChangeNothing)
{
    Select({m_a});
    // The document's text is kept as well as the undo count, because a change written without a
    // command would leave no step.
    const std::string before = Xml();
    const size_t undo = UndoCount();
    // Each of the three ids is one that its conversion leaves at 99 in the table above, so the
    // handler gets no value to apply.
    m_binder->OnCapitalization(35406);
    m_binder->OnAlignText(3907);
    m_binder->OnLayoutTopicAction(4271);
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktMapViewCommandBinderTest, SnappedSnapsUnlessAllAreSnapped)
{
    CktTopic* f = m_central->AddFloatingTopic(nullptr);
    CktTopic* g = m_central->AddFloatingTopic(nullptr);
    // A floating topic counts as snapped when its offset has a priority of any value; only
    // NoOffsetPriority means free.
    const auto snapped = [](CktTopic* topic) {
        return topic->GetOffsetProperty()->GetOffsetPriority() != CktOffsetProperty::NoOffsetPriority;
    };
    Select({f, g});
    ASSERT_FALSE(snapped(f));
    ASSERT_FALSE(snapped(g));
    EXPECT_EQ("e", StateOf("snapped"));
    ASSERT_TRUE(m_actions->Perform("snapped"));
    EXPECT_TRUE(snapped(f));
    EXPECT_TRUE(snapped(g));
    // Checked only now that both topics are snapped, and the next call therefore releases them.
    EXPECT_EQ("ec", StateOf("snapped"));
    EXPECT_EQ("Snap Floating Topic", UndoName());

    ASSERT_TRUE(m_actions->Perform("snapped"));
    EXPECT_FALSE(snapped(f));
    EXPECT_FALSE(snapped(g));
    EXPECT_EQ("e", StateOf("snapped"));

    // One snapped, one not: both are snapped.
    Select({f});
    ASSERT_TRUE(m_actions->Perform("snapped"));
    Select({f, g});
    // A mixed selection is enabled but not checked, so the action snaps both, including the one
    // that was snapped already.
    EXPECT_EQ("e", StateOf("snapped"));
    ASSERT_TRUE(m_actions->Perform("snapped"));
    EXPECT_TRUE(snapped(f));
    EXPECT_TRUE(snapped(g));

    // Not for a main topic.
    Select({m_a});
    EXPECT_EQ("-", StateOf("snapped"));
}

TEST_F(CktMapViewCommandBinderTest, RemoveTaskInfoClearsPeopleAndTimesButKeepsPriorityAndCompletion)
{
    Select({m_a});
    // All the values are collected in one command and written by a single run.
    CktTaskCommand set(m_document.get(), m_a);
    set.SetResources(CString(u"Ann"));
    set.SetCategories(CString(u"Work"));
    set.SetDuration(16);
    // The last argument, -1, leaves it to the C runtime to decide whether daylight saving time
    // applies on that day.
    set.SetStartDate(CTime(2026, 3, 2, 0, 0, 0, -1));
    set.SetDueDate(CTime(2026, 3, 9, 0, 0, 0, -1));
    set.SetPriority(kTaskPriorityPrio2);
    set.SetPercentComplete(50);
    ASSERT_TRUE(Run(&set));
    // Makes sure the values did arrive; without this the empty fields below could simply never
    // have been filled.
    ASSERT_FALSE(CktTaskCommand(m_document.get(), m_a).IsDueDateEmpty());

    const size_t undo = UndoCount();
    ASSERT_TRUE(m_actions->Perform("removeTaskInfo"));
    // Five fields are cleared in one undo step, so a single undo can restore them together.
    EXPECT_EQ(undo + 1, UndoCount());
    CktTaskCommand task(m_document.get(), m_a);
    EXPECT_TRUE(task.GetResources().IsEmpty());
    EXPECT_TRUE(task.IsCategoriesEmpty());
    EXPECT_TRUE(task.IsDurationEmpty());
    EXPECT_TRUE(task.IsStartDateEmpty());
    EXPECT_TRUE(task.IsDueDateEmpty());
    EXPECT_EQ(kTaskPriorityPrio2, task.GetPriority());
    EXPECT_EQ(50, task.GetPercentComplete());
}

TEST_F(CktMapViewCommandBinderTest, BalanceAndResetPositionFollowTheDocumentKind)
{
    // Each run is undone again, so that every kind starts from the same map.
    m_a->GetOffsetProperty()->SetOffsetPriority(0);
    // The offset priority just given to A is what resetting the positions has to clear, so the
    // reset has something to record.
    struct Case {
        EktDocumentType type;
        const char* balance;
        const char* reset;
    };
    // Maps and map templates allow both actions, a map part allows neither, and a style can be
    // balanced but has no positions to reset.
    const Case cases[] = {
        {kDocumentTypeMapArchive, "e", "e"},
        {kDocumentTypeMapTemplateArchive, "e", "e"},
        {kDocumentTypeMapPartArchive, "-", "-"},
        {kDocumentTypeStyleArchive, "e", "-"},
    };
    for (const Case& c : cases) {
        // Only the kind is switched; the map stays the same, so a difference in the answers comes
        // from the kind alone.
        m_document->GetImpl()->SetDocumentType(c.type);
        Select({m_a});
        EXPECT_EQ(c.balance, StateOf("balanceMapAction")) << c.type;
        EXPECT_EQ(c.reset, StateOf("resetPosition")) << c.type;

        // The handlers keep the same guards when reached without validation.
        size_t undo = UndoCount();
        m_binder->OnBalanceMap();
        // The expected state also gives the expected number of steps: one for "e", none for "-".
        EXPECT_EQ(undo + (c.balance[0] == 'e' ? 1 : 0), UndoCount()) << c.type;
        // Undone only if a step was added, since an undo without one would reach back to something
        // older.
        if (UndoCount() > undo) {
            EXPECT_EQ("Balance Map", UndoName());
            Undo();
        }
        Select({m_a});
        undo = UndoCount();
        m_binder->OnResetPosition();
        EXPECT_EQ(undo + (c.reset[0] == 'e' ? 1 : 0), UndoCount()) << c.type;
        if (UndoCount() > undo) {
            EXPECT_EQ("Reset Main Topic Positions", UndoName());
            // Resetting takes away the priority that A was given at the start; the undo below puts
            // it back for the next kind.
            EXPECT_EQ(CktOffsetProperty::NoOffsetPriority, m_a->GetOffsetProperty()->GetOffsetPriority());
            Undo();
        }
    }
    m_document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);
}

TEST_F(CktMapViewCommandBinderTest, TagNavigationAndRemoveBookmark)
{
    // Makes a new command for every query, so it reads the selection as it is at that moment.
    const auto primary = [this] { return CktSelectionCommand(m_document.get()).GetPrimaryObject(); };
    Select({m_a});
    EXPECT_EQ("-", StateOf("gotoNextTopicTag")) << "no other topic has a tag";
    ASSERT_TRUE(m_actions->Perform("toggleTopicTag"));
    Select({m_b});
    ASSERT_TRUE(m_actions->Perform("toggleTopicTag"));

    struct Case {
        const char* action;
        CktTopic* from;
        CktTopic* to;
    };
    // The map's order is A, A1, B, with tags on A and B. From A1 the next tag is therefore on B
    // and the previous one on A. The two names for each direction must lead to the same topic.
    const Case cases[] = {
        {"gotoNextTopicTag", m_a, m_b},
        {"nextTag", m_a, m_b},
        {"gotoPreviousTopicTag", m_b, m_a},
        {"previousTag", m_b, m_a},
        // From an untagged topic, the next tagged one in the map's order.
        {"nextTag", m_a1, m_b},
        {"previousTag", m_a1, m_a},
    };
    for (const Case& c : cases) {
        Select({c.from});
        // Both directions are enabled here because there is a tag on a topic other than the
        // selected one.
        EXPECT_EQ("e", StateOf(c.action)) << c.action;
        ASSERT_TRUE(m_actions->Perform(c.action)) << c.action;
        EXPECT_EQ(c.to, primary()) << c.action << " from " << Text(c.from);
    }

    // A bookmark goes again with "removeBookmark:".
    Select({m_a});
    CktInsertBookmarkCommand insert(m_document.get());
    insert.SetBookmarkName(CString(u"Start"));
    ASSERT_TRUE(Run(&insert));
    // A bookmark counts as gone when its name is unset, even if the property object itself is
    // still there.
    const auto named = [this] {
        CktBookmarkProperty* bookmark = m_a->FindBookmarkProperty();
        return bookmark != nullptr && !bookmark->m_name.IsNull();
    };
    ASSERT_TRUE(named());
    EXPECT_EQ("e", StateOf("removeBookmark"));
    const size_t undo = UndoCount();
    ASSERT_TRUE(m_actions->Perform("removeBookmark"));
    EXPECT_FALSE(named());
    EXPECT_EQ(undo + 1, UndoCount());
}

TEST_F(CktMapViewCommandBinderTest, LayoutAndBoundaryShapeItemsCheckTheCurrentValue)
{
    Select({m_a});
    // The submenu's own item: enabled for topics only.
    CCmdUI submenu;
    // This id stands for the submenu as a whole, so the handler answers whether it may be opened
    // and not whether one growth fits.
    submenu.m_nID = CktMapViewCommandBinder::kIdLayoutTopicMenu;
    m_binder->OnUpdateLayoutTopicAction(&submenu);
    EXPECT_TRUE(submenu.IsEnabled());
    Select({m_a, m_relationship});
    // The same CCmdUI is used again, still enabled from the first call, so the handler has to
    // switch it off itself.
    m_binder->OnUpdateLayoutTopicAction(&submenu);
    EXPECT_FALSE(submenu.IsEnabled());
    Select({m_a});
    // Tag 0 is growth 3 and tag 2 growth 5; a sub-topic cannot take growth 2 (tag 7).
    ASSERT_TRUE(m_actions->Perform("layoutTopicAction", 0));
    // Growth 3 is now current. Another growth stays available without a check, while one that this
    // topic cannot take is disabled.
    EXPECT_EQ("ec", StateOf("layoutTopicAction", 0));
    EXPECT_EQ("e", StateOf("layoutTopicAction", 2));
    EXPECT_EQ("-", StateOf("layoutTopicAction", 7));

    Select({m_boundary});
    ASSERT_TRUE(m_actions->Perform("addBoundaryShape", 1));  // zigzag
    EXPECT_EQ("ec", StateOf("addBoundaryShape", 1));
    EXPECT_EQ("e", StateOf("addBoundaryShape", 0));
}

TEST_F(CktMapViewCommandBinderTest, AddBoundaryGivesTheStylesShapeAndKeepsTheRememberedOne)
{
    Select({m_boundary});
    ASSERT_TRUE(m_actions->Perform("addBoundaryShape", 1));  // zigzag, now remembered
    // Confirms that zigzag was applied, as both later parts rest on it: the reset of this boundary
    // and the repeated shape.
    ASSERT_EQ(kBoundaryShapeZigzag, CktBoundaryShapeCommand(m_document.get(), m_boundary).GetBoundaryShape());

    // A new boundary for A and the selected boundary both take the style's shape.
    Select({m_a, m_boundary});
    // A has no boundary yet and gets one. B's has just been made zigzag and goes back to following
    // the style.
    ASSERT_TRUE(m_actions->Perform("addBoundary"));
    CktBoundary* added = m_a->GetBoundaryProperty()->GetBoundary();
    ASSERT_NE(nullptr, added);
    EXPECT_TRUE(CktBoundaryShapeCommand(m_document.get(), added).IsBoundaryShapeDefault());
    EXPECT_TRUE(CktBoundaryShapeCommand(m_document.get(), m_boundary).IsBoundaryShapeDefault());

    // A shape action without a shape of its own still repeats zigzag.
    Select({added});
    // No shape is set on this command, so it falls back on the one last chosen. Getting zigzag
    // shows that adding a boundary did not overwrite that memory.
    CktModifyBoundaryCommand repeat(m_document.get());
    Run(&repeat);
    EXPECT_EQ(kBoundaryShapeZigzag, CktBoundaryShapeCommand(m_document.get(), added).GetBoundaryShape());
}

TEST_F(CktMapViewCommandBinderTest, LevelOfDetailItemsCheckTheLevelShown)
{
    // Together with the two topics below, this gives both branches three levels under the central
    // topic, so that limiting the levels shown makes a visible difference.
    CktTopic* a11 = Add(m_a1, u"A11");
    CktTopic* b1 = Add(m_b, u"B1");
    Add(b1, u"B11");
    // Tag 0 is all levels, tag n + 1 level n. Everything is open: all levels.
    const auto checked = [&] {
        // Lists every checked tag from 0 to 10, so two items checked at once would show up as
        // "0,2" and fail the comparison.
        std::string tags;
        for (int32_t tag = 0; tag < 11; ++tag)
            if (m_actions->Validate("levelOfDetail", tag).checked)
                tags += (tags.empty() ? "" : ",") + std::to_string(tag);
        return tags;
    };
    Select({m_central});
    EXPECT_EQ("0", checked());
    ASSERT_TRUE(m_actions->Perform("levelOfDetail", 2));  // one level below the central topic
    // Tag 2 is level 1: the main topics show and what lies below them is closed.
    EXPECT_EQ("2", checked());
    ASSERT_TRUE(m_actions->Perform("levelOfDetail", 3));
    EXPECT_EQ("3", checked());
    ASSERT_TRUE(m_actions->Perform("levelOfDetail", 0));
    EXPECT_EQ("0", checked());

    // A collapsed topic shows level 0; a topic with nothing below it has no level.
    Select({m_a});
    // Tag 1 is level 0, which collapses A.
    ASSERT_TRUE(m_actions->Perform("levelOfDetail", 1));
    EXPECT_EQ("1", checked());
    Select({a11});
    EXPECT_EQ("", checked());
    // Two topics showing different levels check none.
    Select({m_a});
    ASSERT_TRUE(m_actions->Perform("levelOfDetail", 0));
    Select({m_a, m_b});
    EXPECT_EQ("0", checked()) << "both show everything";
    Select({m_b});
    // B now shows one level while A shows everything, so the two have no level in common.
    ASSERT_TRUE(m_actions->Perform("levelOfDetail", 2));
    Select({m_a, m_b});
    EXPECT_EQ("", checked());
}

// The map shown in a view that lays it out, so that its topics can be edited in place.
class CktMapViewCommandBinderShownTest : public CktMapViewCommandBinderTest {
protected:
    void SetUp() override
    {
        CktMapViewCommandBinderTest::SetUp();
        // The binder was made for the controller of the first SetUp, so it goes before that view
        // is removed. A new one is made once the map is shown in m_view. m_actions needs no
        // rebuilding, because its host looks up m_binder at each use.
        m_binder.reset();
        RemoveMapView();
        ShowInMapView(&m_view);
        m_binder = std::make_unique<CktMapViewCommandBinder>(m_controller.get());
    }

    // A member and not a local of SetUp, because the map stays shown in it for the whole test.
    CktRecordingHostView m_view;
};

TEST_F(CktMapViewCommandBinderShownTest, EditModeToggleWhileEditingStopsEditing)
{
    Select({m_a});
    ASSERT_TRUE(m_actions->Perform("toggleEditMode"));
    // Unlike the test that only sets the edited object, here the action itself has to start the
    // editing. The second toggle means nothing unless this holds.
    ASSERT_TRUE(m_controller->IsInlineEditing());
    EXPECT_EQ("End Text Editing", TextOf("toggleEditMode"));
    ASSERT_TRUE(m_actions->Perform("toggleEditMode"));
    EXPECT_FALSE(m_controller->IsInlineEditing());
    EXPECT_EQ("Edit Text", TextOf("toggleEditMode"));
}

TEST_F(CktMapViewCommandBinderTest, CopyWithTheImageEditorOpenCopiesThePicture)
{
    CktMemoryPasteboard pasteboard;
    // Copies made by this test land in the local pasteboard, where the test can read them back.
    CktPasteboard::InstallGeneral(&pasteboard);
    // A shared_ptr calls its deleter even for a null pointer, which a unique_ptr would not do.
    // This one is declared after the pasteboard and so is destroyed before it: the global pointer
    // is cleared while the object still exists, also when an ASSERT leaves the test early.
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { CktPasteboard::InstallGeneral(nullptr); });
    // One value for each of the 4 x 3 = 12 pixels.
    const std::vector<uint8_t> png = TestSupport::MakePng(4, 3, std::vector<uint32_t>(12, 0xFF0000FF), 72.0);
    CktImage* image = m_a->GetImageProperty()->AddImage(nullptr);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    ASSERT_NE(nullptr, picture);
    image->SetImageObject(kImageTypePngImage, picture.get());
    // Reads the program's own clipboard format and gives the kind from its header, or 0 if the
    // header cannot be read. The payload position is required by Read but not used here.
    const auto clipKind = [&] {
        std::vector<unsigned char> stream;
        pasteboard.ReadData(CktDataSource::InternalClipName, stream);
        CktClipStream header;
        size_t payload = 0;
        return header.Read(stream.data(), stream.size(), payload) == CktClipStream::kReadOk ? header.kind : 0u;
    };

    // Two topics are selected, so a copy of the picture alone shows that the open editor takes
    // precedence over the selection.
    Select({m_a, m_b});
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(m_a);
    ASSERT_TRUE(m_actions->Perform("copy"));
    EXPECT_EQ(CktClipStream::KindPngImage, clipKind());
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(nullptr);
    ASSERT_TRUE(m_actions->Perform("copy"));
    // The kind is a set of bits, so only the topics bit is tested; others may be set with it.
    EXPECT_EQ(CktClipStream::KindTopics, clipKind() & CktClipStream::KindTopics) << "the topics without the editor";
}

TEST_F(CktMapViewCommandBinderTest, ChoosingALabelAddsItOrRemovesItWhereAllHaveIt)
{
    const CString label(u"Ship");
    Select({m_a, m_b});
    EXPECT_FALSE(m_actions->HasTextMarker(label));
    m_actions->ChangeTextMarker(label);
    EXPECT_EQ("Ship", Labels(m_a));
    EXPECT_EQ("Ship", Labels(m_b));
    EXPECT_TRUE(m_actions->HasTextMarker(label));
    // The same call as before, but now both topics carry the label, so it is taken off instead of
    // added.
    m_actions->ChangeTextMarker(label);
    EXPECT_EQ("", Labels(m_a));
    EXPECT_EQ("", Labels(m_b));
}

TEST_F(CktMapViewCommandBinderTest, CopyThenPasteThroughTheClipboardActions)
{
    Select({m_a});
    ASSERT_TRUE(m_actions->Perform("copy"));
    Select({m_b});
    EXPECT_EQ("e", StateOf("paste"));
    const size_t undo = UndoCount();
    // The copied topic becomes a sub-topic of the selected B, which had none, and the paste is a
    // single undo step.
    ASSERT_TRUE(m_actions->Perform("paste"));
    EXPECT_EQ(undo + 1, UndoCount());
    ASSERT_EQ(1u, m_b->GetSubTopics()->GetCount());
    EXPECT_EQ("A", Text(m_b->GetSubTopics()->GetHead()));

    // Paste as callout: never on the central topic, and not while callouts are hidden.
    Select({m_central});
    EXPECT_EQ("-", StateOf("pasteAsCallout"));
    Select({m_a});
    EXPECT_EQ("e", StateOf("pasteAsCallout"));
    CktVisibilityCommand visibility(m_document.get());
    // Changes only the command's settings; the document follows when the command is run.
    CktVisibilityCommand::SetCalloutFloatingTopicsHidden(&visibility, true);
    Run(&visibility);
    EXPECT_EQ("-", StateOf("pasteAsCallout"));
    EXPECT_EQ("-", StateOf("insertCalloutTopic"));
    // Nor while relationships are hidden.
    CktVisibilityCommand relationships(m_document.get());
    // Shows the callouts again in the same command that hides the relationships, so that only the
    // second setting can explain the answers below.
    CktVisibilityCommand::SetCalloutFloatingTopicsHidden(&relationships, false);
    CktVisibilityCommand::SetRelationshipsHidden(&relationships, true);
    Run(&relationships);
    // The two items depend on different things: inserting a callout needs visible callouts only,
    // while pasting as a callout needs visible relationships too.
    EXPECT_EQ("e", StateOf("insertCalloutTopic"));
    EXPECT_EQ("-", StateOf("pasteAsCallout"));
}

TEST_F(CktMapViewCommandBinderTest, UndoingHiddenFreeFloatingTopicsShowsThemToEveryReaderAgain)
{
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    // Every reader of the flag: the view, the insertion-mode commands and the menu items.
    const auto shown = [&] {
        std::string states = m_controller->IsObjectVisible(floating, false) ? "v" : "-";
        states += m_controller->AreLabelTopicsHidden() ? "-" : "v";
        states += CktStartInsertFloatingTopicModeCommand(m_document.get()).CanExecute() ? "v" : "-";
        states += CktStartInsertFloatingImageModeCommand(m_document.get()).CanExecute() ? "v" : "-";
        // Cleared first because, with no topic selected, a picture from a file is placed with the
        // mouse as a floating one, which is the case that depends on the flag.
        Select({});
        return states + " " + StateOf("insertFloatingTopic") + StateOf("addImageFromFile");
    };
    const std::string before = shown();
    // Four letters for the four readers, then the states of the two menu items; every part must
    // change together.
    EXPECT_EQ("vvvv ee", before);
    CktVisibilityCommand hide(m_document.get());
    CktVisibilityCommand::SetLabelFloatingTopicsHidden(&hide, true);
    ASSERT_TRUE(Run(&hide));
    EXPECT_EQ("---- --", shown());
    Undo();
    EXPECT_EQ(before, shown()) << "undo";
    // Redo and a second undo are checked because a reader that kept its own copy of the flag could
    // be right once and stale the next time.
    Redo();
    EXPECT_EQ("---- --", shown()) << "redo";
    Undo();
    EXPECT_EQ(before, shown()) << "second undo";
    // Hiding again after the undo takes effect.
    CktVisibilityCommand again(m_document.get());
    // A new command starts from the document's current state, so it must report the flag as off
    // after the undo.
    EXPECT_FALSE(CktVisibilityCommand::IsLabelFloatingTopicsHidden(&again));
    CktVisibilityCommand::SetLabelFloatingTopicsHidden(&again, true);
    ASSERT_TRUE(Run(&again));
    EXPECT_EQ("---- --", shown()) << "hidden again";
}

TEST_F(CktMapViewCommandBinderTest, FiltersHideAndShowThroughTheDocumentBinder)
{
    Select({m_b});
    ASSERT_TRUE(m_actions->Perform("filterHideSelected"));
    // Showing all is possible only while something is hidden, so it goes off again once it has
    // been performed.
    EXPECT_EQ("e", StateOf("filterShowAll"));
    ASSERT_TRUE(m_actions->Perform("filterShowAll"));
    EXPECT_EQ("-", StateOf("filterShowAll"));
}

// Every action named by a menu of the program is in the table, and the table names each once.
TEST(OktMapViewActionsTableTest, MenusNameOnlyKnownActions)
{
    std::set<std::string> names;
    // The second part of insert's result is false when the name is already in the set, which
    // catches duplicates in the table.
    for (const OktMapViewActions::Entry& entry : OktMapViewActions::GetTable())
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    size_t found = 0;
    for (const char* file : {"MainMenu.ui", "ContextMenus.ui"}) {
        std::ifstream in(std::string(TestSourceDir()) + "/Resources/UI/" + file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        // The match iterators point into this string, so it needs a name and has to outlive the
        // loop.
        const std::string content = text.str();
        // Picks the name out of an entry such as "action">win.taskPriority-2< and puts the tag in
        // a group of its own. The name's characters do not include the hyphen, so this gives
        // taskPriority. A menu file written in another form would not match.
        static const std::regex action("\"action\">win\\.([A-Za-z0-9]+)(-[0-9]+)?<");
        for (auto it = std::sregex_iterator(content.begin(), content.end(), action); it != std::sregex_iterator(); ++it) {
            ++found;
            const std::string name = (*it)[1];
            // The window's own panels and spelling settings are actions of the window, not of the
            // map view.
            const bool windowAction = name == "toggleMarkersPanel" || name == "toggleNotes" ||
                                      name == "toggleContinuousSpellChecking" || name == "setDocLanguage";
            // changeTextMarker is allowed by name because it has its own method, ChangeTextMarker,
            // and is not performed by way of the table.
            EXPECT_TRUE(names.count(name) != 0 || name == "changeTextMarker" || name == "spellingGuess" || windowAction)
                << file << ": " << name;
        }
    }
    // Guards against the loop passing because the pattern found nothing.
    EXPECT_GT(found, 60u);
}

// The icon menu works on the icon under the pointer: removing it, or replacing it by the icon at
// the item's place of its legend group.
TEST_F(CktMapViewCommandBinderTest, IconMenuActionsRemoveOrReplaceTheHintedIcon)
{
    // The group's places 0, 1 and 2 hold types 10, 11 and 12. Of the topic's icons only type 10
    // belongs to the group; type 3 is there to show that it is left alone.
    CktIconMarkersSet* flags = m_document->GetMap()->GetMarkersSetGroupProperty()->AddIconMarkersSet(CString(u"Flags"));
    for (int type : {10, 11, 12})
        flags->AddStockIconMarker(CString(u"flag"), static_cast<EktIconType>(type));
    for (int type : {3, 10})
        m_a->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(type), false, 0);
    CktMapViewVisualHintsManager* hints = m_controller->GetVisualHintsManager();
    ASSERT_NE(nullptr, hints);
    EXPECT_EQ("-", StateOf("removeIcon"));  // no hint

    hints->SetHint(m_a, m_a->GetIconsProperty());
    // Index 1 is the icon of type 10, as the topic carries 3 and 10 in that order.
    hints->SetHintItem(1, nullptr);
    EXPECT_EQ("e", StateOf("removeIcon"));
    ASSERT_TRUE(m_actions->Perform("replaceIcon", 2));
    // Tag 2 is the third place of the group that holds the hinted icon, type 12, and it takes the
    // old icon's position.
    EXPECT_EQ("3,12", Icons(m_a));
    EXPECT_EQ("Change Icon", UndoName());
    const size_t undo = UndoCount();
    // Both calls count as performed but change nothing: one has no icon to offer, the other would
    // put back the icon already there. So no undo step may appear.
    ASSERT_TRUE(m_actions->Perform("replaceIcon", 7));  // the group has no eighth icon
    ASSERT_TRUE(m_actions->Perform("replaceIcon", 2));  // the same icon
    EXPECT_EQ(undo, UndoCount());
    ASSERT_TRUE(m_actions->Perform("removeIcon", 0));
    EXPECT_EQ("3", Icons(m_a));
    EXPECT_EQ("Remove Icon", UndoName());
    EXPECT_EQ("-", StateOf("removeIcon"));  // the hinted index is gone
}

// Every action of the table answers the same when one validation pass keeps the map's walks as
// when each action walks the map afresh, over selections and maps with tags and collapsed topics.
TEST_F(CktMapViewCommandBinderTest, AValidationPassThatKeepsTheWalksAnswersAsOneFromScratch)
{
    // Writes one line for each action and tag with its state, check mark and title, so that a
    // difference between two passes shows up in the text. Actions without tags are asked once,
    // with tag 0.
    const auto states = [&] {
        std::string all;
        for (const OktMapViewActions::Entry& entry : OktMapViewActions::GetTable())
            for (int32_t tag = 0; tag < std::max(entry.tagCount, 1); ++tag) {
                const OktMapViewActions::State state = m_actions->Validate(entry.name, tag);
                all += OktMapViewActions::WindowActionName(entry, tag) + (state.enabled ? " e" : " -") + (state.checked ? "c" : "")
                       + (state.hasText ? " " + state.text.GetUTF8() : std::string()) + "\n";
            }
        return all;
    };
    const auto compare = [&](const char* step) {
        SCOPED_TRACE(step);
        // Taken before any memo exists, so each action walks the map by itself and this is the
        // answer to compare with.
        const std::string fresh = states();
        std::string kept;
        {
            // The memo works for as long as this block: what one action finds out about the map is
            // kept for the next. The map must not change inside it. The check after the block
            // makes sure that the scope has closed again.
            CktValidationMemo memo;
            kept = states();
            EXPECT_EQ(kept, states()) << "a second pass in the same scope";
        }
        EXPECT_EQ(fresh, kept);
        EXPECT_FALSE(CktValidationMemo::IsOpen());
    };
    // The selections go from nothing to two topics, a relationship and a boundary, and each is
    // compared on three states of the map.
    for (const auto& selection : std::vector<std::vector<CktDataModelObject*>>{
             {}, {m_central}, {m_a}, {m_a1}, {m_b}, {m_a, m_b}, {m_relationship}, {m_boundary}}) {
        Select({});
        // Added one object at a time, because the selection comes from a vector and not from a
        // braced list.
        for (CktDataModelObject* object : selection)
            m_document->GetActiveViewSelectionProperty()->AddDataModelObject(object);
        compare("plain map");
        // The tag is written straight into the model, so the undo further down takes back only the
        // collapse. The tag is then reset by hand, and the next selection starts from the plain
        // map.
        m_a1->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
        compare("a tagged topic");
        CktCollapseCommand collapse(m_document.get(), m_a);
        collapse.SetCollapsed(true);
        Run(&collapse);
        compare("the tagged topic collapsed");
        Undo();
        m_a1->GetTopicTagProperty()->m_topicBookmark.SetValue(false);
    }
}


// The numbering menu: tags 0-6 number the selected topic's branch with that scheme on five levels,
// tag 7 takes the numbering off; each is one undo step, and the check mark follows the scheme
// (No Numbering without settings, no item for a custom scheme).
TEST_F(CktMapViewCommandBinderTest, NumberingItemsNumberTheBranchAndCheckItsScheme)
{
    // The numbering manager is reached through the Mac controller, so the cast holds only while
    // the fixture creates that type.
    auto* manager = static_cast<CktMacMapViewController*>(m_controller.get())->GetNumberingManager();
    // B has nothing below it, and numbering applies to the topics below the selected one.
    Select({m_b});
    EXPECT_EQ("-", StateOf("setTopicNumbering", 0)) << "no sub-topic to number";
    EXPECT_EQ("-", StateOf("customizeTopicNumbering"));
    Select({m_a});
    EXPECT_EQ("e", StateOf("customizeTopicNumbering"));
    EXPECT_EQ("ec", StateOf("setTopicNumbering", 7));
    EXPECT_EQ("e", StateOf("setTopicNumbering", 2));

    size_t undo = UndoCount();
    ASSERT_TRUE(m_actions->Perform("setTopicNumbering", 2));
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ("Numbering", UndoName());
    CktNumberingQuery settings;
    ASSERT_TRUE(settings.ReadFrom(m_a));
    // For a predefined scheme the tag is also the scheme's index.
    EXPECT_EQ(2, settings.GetPredefinedSchemeIndex());
    EXPECT_EQ(5, settings.m_depth);
    // The number belongs to A1, the first topic below the one that carries the settings.
    EXPECT_EQ("I. ", manager->GetNumberText(m_a1).GetUTF8()) << "shown in the view";
    for (int32_t tag = 0; tag < 8; ++tag)
        EXPECT_EQ(tag == 2 ? "ec" : "e", StateOf("setTopicNumbering", tag)) << tag;

    CktNumberingCommand custom(m_document.get(), m_a);
    // Replaces the separator of the first level only, so "I. " becomes "I: " and the settings
    // match no predefined scheme any more.
    custom.GetSettings()->SetSeparator(0, CString(u":"));
    Run(&custom);
    EXPECT_EQ("I: ", manager->GetNumberText(m_a1).GetUTF8());
    // No item is checked now: tags 0 to 6 do not match, and tag 7 does not apply because settings
    // are present.
    for (int32_t tag = 0; tag < 8; ++tag)
        EXPECT_EQ("e", StateOf("setTopicNumbering", tag)) << "custom, tag " << tag;

    undo = UndoCount();
    ASSERT_TRUE(m_actions->Perform("setTopicNumbering", 7));
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_FALSE(CktNumberingQuery::HasSettings(m_a));
    EXPECT_EQ("", manager->GetNumberText(m_a1).GetUTF8());
    EXPECT_EQ("ec", StateOf("setTopicNumbering", 7));
    Undo();
    // The undo brings back the changed separator as well, not just the scheme it was based on.
    EXPECT_EQ("I: ", manager->GetNumberText(m_a1).GetUTF8());
}

}  // namespace
}  // namespace ThoughtLoomTest
