/*
 * Exercises the commands that insert and route relationships, add text labels, remove empty
 * floating topics, and write notes, custom attributes, synchronized text and the map background.
 * Each test prepares the objects through the model, builds the command for given objects, the
 * selection or the map, and runs it through the fixture. Checks passed as a lambda to
 * RunAndCheckUndo look at the document while the change is in place. Later steps in a test often
 * build on the state an earlier command left, so the order within a test matters.
 */
#include "CommandTestFixture.h"

#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktCustomAttributeCommand.h"
#include "CktCustomProperty.h"
#include "CktDeleteEmptyFloatingTopicsCommand.h"
#include "CktDocument.h"
#include "CktInsertRelationshipCommand.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMap.h"
#include "CktMapLayoutCommand.h"
#include "CktBackgroundFillCommand.h"
#include "CktNotesGroupProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipAutoRoutingCommand.h"
#include "CktRemoveCustomAttributesCommand.h"
#include "CktSelectionProperty.h"
#include "CktSetNotesCommand.h"
#include "CktStyleGroupProperty.h"
#include "CktSynchronizeTextPropertyCommand.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicNotesWriter.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

// Custom attributes are grouped by namespace: the attribute test sets, finds and removes its
// values under this one.
const char16_t* const kWindowUri = u"http://schemas.thoughtloom.org/ThoughtLoom/Window/2008";

class CktRelationshipAndLabelCommandsTest : public CommandTestFixture {
protected:
    CktSelectionProperty* Selection() { return m_document->GetActiveViewSelectionProperty(); }
    // HasRelationships is asked first, so a topic without any counts as 0 and its collection is
    // not requested.
    size_t RelationshipCount(CktTopic* topic) { return topic->HasRelationships() ? topic->GetRelationships()->GetCount() : 0; }
};

TEST_F(CktRelationshipAndLabelCommandsTest, InsertRelationshipSelectsItOrAddsACallout)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    {
        CktInsertRelationshipCommand command(m_document.get(), a, b);
        command.SetAddCallout(false);
        RunAndCheckUndo(&command, [&] {
            // A failed ASSERT leaves just this lambda. It keeps the checks below from using a null
            // relationship, but control returns to the helper and the test goes on.
            ASSERT_NE(nullptr, command.GetNewRelationship());
            EXPECT_EQ(1u, RelationshipCount(a));
            // Without a callout the new relationship itself becomes the primary selection.
            EXPECT_EQ(command.GetNewRelationship(), Selection()->GetPrimaryDataModelObject());
            EXPECT_EQ(nullptr, command.GetNewCalloutTopic());
        });
    }
    // The second relationship runs the other way, from b to a, while the first is still in the
    // map.
    CktInsertRelationshipCommand callout(m_document.get(), b, a);
    callout.SetAddCallout(true);
    RunAndCheckUndo(&callout, [&] {
        ASSERT_NE(nullptr, callout.GetNewCalloutTopic());
        // The callout hangs on the relationship just made, not on either of the two topics.
        EXPECT_EQ(callout.GetNewRelationship(), callout.GetNewCalloutTopic()->GetParentRelationship());
    });
}

TEST_F(CktRelationshipAndLabelCommandsTest, EmptyFloatingTopicsGoUnlessSelectedOrHoldingSomething)
{
    // Three floating topics, of which two have no text. One of those is spared because it is
    // selected and the third because it has text, so one goes and 2 remain.
    CktTopic* empty = m_central->AddFloatingTopic(nullptr);
    CktTopic* selected = m_central->AddFloatingTopic(nullptr);
    CktTopic* named = m_central->AddFloatingTopic(nullptr);
    named->GetTextProperty()->SetPlainText(CString(u"Kept"));
    Add(m_central, u"Main");
    ASSERT_TRUE(CktDeleteEmptyFloatingTopicsCommand::IsEmptyFloatingTopic(empty));
    EXPECT_FALSE(CktDeleteEmptyFloatingTopicsCommand::IsEmptyFloatingTopic(named));
    Select({selected});
    // The id is kept because undo and redo may build the topic anew; the later steps look it up by
    // id instead of trusting the old pointer.
    const CktId selectedId = selected->GetObjectId();

    CktDeleteEmptyFloatingTopicsCommand command(m_document.get());
    RunAndCheckUndo(&command, [&] { EXPECT_EQ(2u, m_central->GetFloatingTopics()->GetCount()); });
    EXPECT_NE(nullptr, FindTopic(selectedId));

    CktDeleteEmptyFloatingTopicsCommand all(m_document.get(), FindTopic(selectedId));
    // This lifts the exemption for selected topics, so the topic spared by the first command is
    // now removed.
    all.SetIncludeSelected(true);
    Run(&all);
    EXPECT_EQ(nullptr, FindTopic(selectedId));
}

TEST_F(CktRelationshipAndLabelCommandsTest, AutoRoutingSwitchesSelectedRelationshipsOnly)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    // Starting from off makes switching on a real change that can be recorded and undone.
    relationship->SetAutoRoute(false);
    Select({relationship});
    CktRelationshipAutoRoutingCommand command(m_document.get());
    EXPECT_FALSE(command.IsAutoRoute());
    command.SetAutoRoute(true);
    RunAndCheckUndo(&command, [&] { EXPECT_TRUE(relationship->GetAutoRoute()); });

    // The topic a is one end of the relationship, but selecting it does not select the
    // relationship, so the command has nothing to work on.
    Select({a});
    CktRelationshipAutoRoutingCommand onTopic(m_document.get());
    EXPECT_FALSE(onTopic.CanExecute());
}

TEST_F(CktRelationshipAndLabelCommandsTest, TextLabelIsAddedOnceToTopicsThatLackIt)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    // One of the two selected topics has the label beforehand. The command can still run because b
    // lacks it, and a must end with one label, not two.
    a->GetTextLabelsProperty()->AddTextLabel(CString(u"Urgent"), false, 0);
    Select({a, b});
    CktInsertTextLabelCommand command(m_document.get(), CString(u"Urgent"), CktInsertTextLabelCommand::kNoGroup);
    ASSERT_TRUE(command.CanExecute());
    RunAndCheckUndo(&command, [&] {
        EXPECT_TRUE(command.IsAdded());
        EXPECT_EQ(1u, a->GetTextLabelsProperty()->GetTextLabelsCount());
        EXPECT_TRUE(b->GetTextLabelsProperty()->HasTextLabel(CString(u"Urgent")));
    });

    CktInsertTextLabelCommand again(m_document.get(), a, CString(u"Urgent"), CktInsertTextLabelCommand::kNoGroup);
    EXPECT_FALSE(again.CanExecute());
    // Run is called although CanExecute has said no, to check that the command then adds nothing
    // and says so through IsAdded.
    Run(&again);
    EXPECT_FALSE(again.IsAdded());
    CktInsertTextLabelCommand empty(m_document.get(), a, CString(), CktInsertTextLabelCommand::kNoGroup);
    EXPECT_FALSE(empty.IsExecutable());
}

// Stands in for a real notes writer: it notes which property group it was given and returns a
// fixed 7, so the test can recognise both in the command's behaviour.
class CktFixedNotesWriter : public CktTopicNotesWriter {
public:
    int32_t WriteNotes(CktNotesGroupProperty* notes) override
    {
        m_written = notes;
        return 7;
    }
    // Points to the topic's own notes group and does not own it. Null means WriteNotes has not
    // been called.
    CktNotesGroupProperty* m_written = nullptr;
};

TEST_F(CktRelationshipAndLabelCommandsTest, SetNotesWritesThroughTheWriterAndKeepsItsResult)
{
    CktTopic* a = Add(m_central, u"A");
    // Declared before the command that holds its address, so it is destroyed after it.
    CktFixedNotesWriter writer;
    CktSetNotesCommand command(a, &writer);
    ASSERT_TRUE(command.CanExecute());
    Run(&command);
    EXPECT_EQ(7, command.GetResult());
    EXPECT_EQ(a->GetNotesGroupProperty(), writer.m_written);
}

// The document records no change of custom properties (its host says so for every namespace),
// so these commands leave no undo entry here.
TEST_F(CktRelationshipAndLabelCommandsTest, CustomAttributesAreSetOnceAndRemovedWithTheirProperty)
{
    CktTopic* a = Add(m_central, u"A");
    CktCustomAttributeCommand set(m_document.get(), a);
    set.SetCustomAttribute(CString(kWindowUri), CString(u"Depth"), CString(u"1"));
    // The same name is set twice before the run; the later value wins, so the topic gets "2" and
    // not "1".
    set.SetCustomAttribute(CString(kWindowUri), CString(u"Depth"), CString(u"2"));
    set.SetCustomAttribute(CString(kWindowUri), CString(u"Level1Text"), CString(u"1."));
    // The setters have only collected values so far; the topic gets its custom property when the
    // command runs.
    EXPECT_FALSE(set.HasCustomProperty(CString(kWindowUri)));
    Run(&set);
    EXPECT_EQ("2", set.GetCustomAttributeValue(CString(kWindowUri), CString(u"Depth")).GetUTF8());
    EXPECT_EQ("1.", set.GetCustomAttributeValue(CString(kWindowUri), CString(u"Level1Text")).GetUTF8());
    EXPECT_EQ("", set.GetCustomAttributeValue(CString(kWindowUri), CString(u"Missing")).GetUTF8());

    const std::string before = Xml();
    // Writing the value that is already there must leave the XML as it was.
    CktCustomAttributeCommand same(m_document.get(), a);
    same.SetCustomAttribute(CString(kWindowUri), CString(u"Depth"), CString(u"2"));
    Run(&same);
    EXPECT_EQ("", Difference(before, Xml()));

    CktRemoveCustomAttributesCommand one(m_document.get(), a, CString(kWindowUri), CString(u"Depth"));
    Run(&one);
    EXPECT_FALSE(set.HasCustomAttribute(CString(kWindowUri), CString(u"Depth")));
    // The property stays because Level1Text is still in it. The same set command serves as a
    // reader here and sees what the other command removed.
    EXPECT_TRUE(set.HasCustomProperty(CString(kWindowUri)));
    // Without an attribute name the whole property for the namespace goes, along with the
    // attributes left in it.
    CktRemoveCustomAttributesCommand all(m_document.get(), a, CString(kWindowUri));
    Run(&all);
    EXPECT_FALSE(a->HasCustomProperty(CString(kWindowUri)));
    EXPECT_EQ(std::string::npos, Xml().find("Level1Text"));
}

TEST_F(CktRelationshipAndLabelCommandsTest, SynchronizedTextIsOneUndoableChange)
{
    CktTopic* a = Add(m_central, u"Old");
    // The working copy is detached from the topic, so changing its text leaves the topic at "Old"
    // until the command carries it over.
    auto* working = static_cast<CktTextProperty*>(a->GetTextProperty()->CloneReflector());
    working->SetPlainText(CString(u"New"));
    CktSynchronizeTextPropertyCommand command(m_document.get(), working);
    RunAndCheckUndo(&command, [&] { EXPECT_EQ("New", Text(a)); });
    // The clone belongs to the test and is released after the command has run for the last time.
    working->Delete();
}

TEST_F(CktRelationshipAndLabelCommandsTest, BackgroundFillIsOffForWhiteAndTransparentColours)
{
    CktBackgroundFillProperty* fill = m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundFillProperty();
    CktMapLayoutCommand colour(m_document.get());
    ASSERT_TRUE(colour.CanExecute());
    colour.SetBackgroundColor(0xFF336699);
    colour.SetTileOption(kImageTileOptionCenter);
    colour.SetTransparency(40);
    RunAndCheckUndo(&colour, [&] {
        EXPECT_EQ(0xFF336699u, fill->m_fillColor.GetValue());
        // Without a picture the transparency goes back to its default.
        EXPECT_TRUE(m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundImageDataProperty()->m_transparency.IsNull());
    });
    // White and a colour with an alpha byte of 0 both mean no fill. The second has the same red,
    // green and blue as the stored colour, so alpha alone decides.
    for (uint32_t off : {0xFFFFFFFFu, 0x00336699u}) {
        CktMapLayoutCommand command(m_document.get());
        EXPECT_EQ(0xFF336699u, command.GetBackgroundColor());
        command.SetBackgroundColor(off);
        RunAndCheckUndo(&command, [&] { EXPECT_TRUE(fill->m_fillColor.IsNull()); });
        // The helper leaves the fill switched off; this undo brings back 0xFF336699, which the
        // next pass and the cases below start from.
        Undo();
    }
    // The fill command itself: a colour equal to the stored one, or clearing a fill that has
    // none, changes nothing.
    const struct {
        bool set;
        uint32_t color;
        bool changes;
    } cases[] = {{true, 0xFF336699u, false}, {true, 0xFF102030u, true}, {false, 0u, true}};
    // Each case starts from 0xFF336699. The first sets that same colour and is not recorded; the
    // second and third change the fill and are undone before the next step.
    for (const auto& c : cases) {
        CktBackgroundFillCommand command(m_document.get());
        if (c.set)
            command.SetColor(c.color);
        else
            command.SetUseColor(false);
        const std::string before = Xml();
        EXPECT_EQ(c.changes, Run(&command)) << std::hex << c.color;
        // Undo makes the style's properties again.
        CktBackgroundFillProperty* now = m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundFillProperty();
        // A missing fill is read as 0, so the clearing case can share one comparison with the two
        // that set a colour.
        EXPECT_EQ(c.set ? c.color : 0u, now->m_fillColor.IsNull() ? 0u : now->m_fillColor.GetValue());
        if (c.changes) {
            Undo();
            EXPECT_EQ("", Difference(before, Xml()));
        }
    }
    CktBackgroundFillCommand clearAgain(m_document.get());
    clearAgain.SetUseColor(false);
    // The last case was undone, so this first run does have a colour to clear. The second run is
    // the one that finds none.
    Run(&clearAgain);
    EXPECT_FALSE(Run(&clearAgain)) << "a cleared fill is cleared again";
}

}  // namespace
}  // namespace ThoughtLoomTest
