/*
 * Runs the text, font, colour, task, restriction and selection commands against topics of a small
 * map and checks what reaches the document. A test adds topics under the central topic, sets some
 * of their properties directly, builds a command for one topic or for the current selection, calls
 * its setters and then hands it to Run or RunAndCheckUndo. Until that last step a text, colour or
 * task command holds its values itself, and the document stays as it was. Results are read from
 * the topic's properties, from the map's XML, or through a second command that starts from the
 * stored state.
 */
#include "CommandTestFixture.h"

#include "CktCocoaTextUtilities.h"
#include "CktTopicMapViewCache.h"
#include "CktMacMapViewController.h"

#include "CktColorCommand.h"
#include "CktColorProperty.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktFont.h"
#include "CktSelectionCommand.h"
#include "CktTaskCommand.h"
#include "CktTaskProperty.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <AppKit/TlTextEngine.h>
#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

class CktPropertyCommandsTest : public CommandTestFixture {};

// Positions count from 1, so with "ab" an insertion may go to 1, 2 or 3, and 3 appends. All cases
// share one topic and rely on it holding "ab" again when the next begins, either because nothing
// was recorded or because the change was undone.
TEST_F(CktPropertyCommandsTest, InsertAndDeletePlainTextKeepToTheirBounds)
{
    struct Case {
        const char* label;
        bool insert;
        int32_t position;
        int32_t count;  // deletions
        bool success;
        const char* text;
    };
    // The deletion rules are uneven and are pinned here as they stand. A count of -1 takes the
    // whole text from position 1 but is refused from position 2. A count of 0 is refused at
    // position 1 yet succeeds at 2 without changing anything. A count of 5 from position 1
    // succeeds although there are two characters, and -2 is refused.
    const Case cases[] = {
        {"insert in front", true, 1, 0, true, "xab"},
        {"insert behind the last", true, 3, 0, true, "abx"},
        {"insert past the end", true, 4, 0, false, "ab"},
        {"insert before the first", true, 0, 0, false, "ab"},
        {"delete all", false, 1, -1, true, ""},
        {"delete nothing from the first", false, 1, 0, false, "ab"},
        {"delete nothing from the second", false, 2, 0, true, "ab"},
        {"delete the rest from the second", false, 2, -1, false, "ab"},
        {"delete one from the second", false, 2, 1, true, "a"},
        {"delete past the length", false, 1, 5, true, ""},
        {"delete from behind the end", false, 4, 1, false, "ab"},
        {"delete a count below -1", false, 1, -2, false, "ab"},
        {"delete from position 0", false, 0, 1, false, "ab"},
    };
    CktTopic* topic = Add(m_central, u"ab");
    for (const Case& c : cases) {
        const std::string before = Xml();
        CktTextCommand command(m_document.get(), topic);
        if (c.insert)
            command.InsertPlainText(c.position, CString(u"x"));
        else
            command.DeletePlainText(c.position, c.count);
        // The verdict is asked before the command runs, because the bounds are judged when the
        // edit is requested and not when it reaches the document.
        EXPECT_EQ(c.success, command.GetSuccess()) << c.label;
        const std::string xmlBefore = Xml();
        const bool recorded = Run(&command);
        // If a case that should leave "ab" is recorded all the same, the XML difference shows what
        // was written.
        if (recorded && std::string(c.text) == "ab")
            ADD_FAILURE() << Difference(xmlBefore, Xml());
        EXPECT_EQ(c.text, Text(topic)) << c.label;
        // Success and being recorded are separate results: deleting nothing from position 2
        // succeeds but must not leave an undo entry, as the text is still "ab".
        EXPECT_EQ(std::string(c.text) != "ab", recorded) << c.label;
        if (recorded) {
            Undo();
            EXPECT_EQ("", Difference(before, Xml())) << c.label;
        }
    }
}

TEST_F(CktPropertyCommandsTest, OneFontValueOnAMixedSelectionLeavesTheOthersAsTheyWere)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* c = Add(m_central, u"C");
    // The topics differ in two ways: a and b in font name, c in size. If the command wrote a whole
    // font instead of the one value that was set, at least one of these would be lost.
    a->GetTextProperty()->SetFontName(CString(u"Courier"));
    b->GetTextProperty()->SetFontName(CString(u"Times"));
    c->GetTextProperty()->SetFontSize(20.0f);
    Select({a, b, c});

    CktTextCommand command(m_document.get());
    ASSERT_TRUE(command.HasTextProperty());
    EXPECT_FALSE(command.IsFontBold());
    command.SetFontBold(true);
    RunAndCheckUndo(&command);

    // These checks run after RunAndCheckUndo has returned and expect bold to be set, so they rely
    // on the helper leaving the command's change in place.
    for (CktTopic* topic : {a, b, c})
        EXPECT_TRUE(topic->GetTextProperty()->GetFont()->m_bold.Get());
    EXPECT_EQ("Courier", Utf8(a->GetTextProperty()->GetFont()->m_name.Get()));
    EXPECT_EQ("Times", Utf8(b->GetTextProperty()->GetFont()->m_name.Get()));
    EXPECT_FLOAT_EQ(20.0f, c->GetTextProperty()->GetFont()->m_size.Get());
    EXPECT_EQ("A", Text(a));
    EXPECT_EQ("C", Text(c));
}

TEST_F(CktPropertyCommandsTest, TextCommandOnAnObjectNeverProcessedChangesNothing)
{
    CktTopic* topic = Add(m_central, u"Kept");
    const std::string before = Xml();
    {
        // The inner scope destroys the command before the XML is compared, so neither its setters
        // nor its destructor may write to the topic.
        CktTextCommand command(m_document.get(), topic);
        command.SetPlainText(CString(u"Changed"));
        command.SetFontItalic(true);
        // The command answers with its pending text while the topic still holds "Kept".
        EXPECT_EQ("Changed", Utf8(command.GetPlainText()));
    }
    EXPECT_EQ(before, Xml());
}

TEST_F(CktPropertyCommandsTest, FillColourStaysWhileOneTopicHasItLocked)
{
    CktTopic* locked = Add(m_central, u"Locked");
    CktTopic* open = Add(m_central, u"Open");
    CktEditRestrictionsCommand restrict(m_document.get(), locked);
    // The mask is kept outside the undoable document content, so Run reports no entry, but it can
    // be read back at once through the static getter, as 4.
    restrict.SetRestrictionMask(CktEditRestrictionsCommand::kFillColorLocked);
    EXPECT_FALSE(Run(&restrict));  // not part of the document
    EXPECT_EQ(4u, CktEditRestrictionsCommand::GetRestrictionMask(m_document.get(), locked));
    Select({locked, open});

    CktColorCommand command(m_document.get());
    EXPECT_FALSE(command.CanSetFillColor());
    // The setter is called although CanSetFillColor has said no. The call has to be dropped for
    // both topics, the unlocked one included, while the line colour set on the same command still
    // goes through.
    command.SetFillColor(0xFF112233);
    command.SetLineColor(0xFF445566);
    RunAndCheckUndo(&command);
    for (CktTopic* topic : {locked, open}) {
        EXPECT_TRUE(topic->GetColorProperty()->m_fillColor.IsNull());
        EXPECT_EQ(0xFF445566u, topic->GetColorProperty()->m_lineColor.Get());
    }

    // With the open topic as its one target, the command no longer meets the lock, which shows
    // that the refusal came from the other topic.
    CktColorCommand single(m_document.get(), open);
    EXPECT_TRUE(single.CanSetFillColor());
    single.SetFillColor(0xFF112233);
    RunAndCheckUndo(&single);
    EXPECT_EQ(0xFF112233u, open->GetColorProperty()->m_fillColor.Get());
    EXPECT_FALSE(single.IsFillColorDefault());
}

TEST_F(CktPropertyCommandsTest, ColourDefaultsComeFromTheStyle)
{
    CktTopic* topic = Add(m_central, u"T");
    CktColorCommand command(m_document.get(), topic);
    EXPECT_TRUE(command.IsFillColorDefault());
    // With no colour of its own stored, the topic shows the default, so both getters have to
    // agree.
    EXPECT_EQ(command.GetDefaultFillColor(), command.GetFillColor());
    command.SetFillColor(0xFF010203);
    Run(&command);
    CktColorCommand reset(m_document.get(), topic);
    EXPECT_EQ(0xFF010203u, reset.GetFillColor());
    // Going back to the default empties the stored value instead of writing the default colour
    // into it, so the topic can follow its style again.
    reset.SetFillColorDefault();
    RunAndCheckUndo(&reset);
    EXPECT_TRUE(topic->GetColorProperty()->m_fillColor.IsNull());
}

TEST_F(CktPropertyCommandsTest, MixedPriorityIsReportedAndOneSetterMakesItCommon)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* c = Add(m_central, u"C");
    a->GetTaskProperty()->m_taskPriority.SetValue(kTaskPriorityPrio1);
    b->GetTaskProperty()->m_taskPriority.SetValue(kTaskPriorityPrio1);
    // The odd value comes last: 1, 1, 3. A comparison that stopped after the first two topics
    // would call this selection uniform.
    c->GetTaskProperty()->m_taskPriority.SetValue(kTaskPriorityPrio3);
    Select({a, b, c});
    CktTaskCommand command(m_document.get());
    EXPECT_TRUE(command.IsPriorityMixed());
    EXPECT_FALSE(command.IsPriorityEmpty());
    command.SetPriority(kTaskPriorityPrio2);
    // The command has not run yet; its own pending value already makes the priority common.
    EXPECT_FALSE(command.IsPriorityMixed());
    RunAndCheckUndo(&command);
    for (CktTopic* topic : {a, b, c})
        EXPECT_EQ(kTaskPriorityPrio2, topic->GetTaskProperty()->m_taskPriority.GetValue());
}

TEST_F(CktPropertyCommandsTest, TaskValuesThatSomeTopicsLackMergeAndClear)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    const CTime date(2024, 3, 1, 9, 0, 0, 0);
    a->GetTaskProperty()->m_startDate.SetValue(date);
    b->GetTaskProperty()->m_startDate.SetValue(date);
    {
        CktTaskCommand one(m_document.get(), a);
        // One topic without a priority is empty and not mixed. Two topics that both lack one are
        // reported below as mixed and empty at the same time, so callers cannot read the two
        // answers as opposites.
        EXPECT_FALSE(one.IsPriorityMixed());
        EXPECT_TRUE(one.IsPriorityEmpty());
    }
    Select({a, b});
    {
        CktTaskCommand both(m_document.get());
        EXPECT_TRUE(both.IsPriorityMixed());
        EXPECT_TRUE(both.IsPriorityEmpty());
    }
    // Now a alone has a start date. The merged value is then a's date and not empty, and clearing
    // it must leave both topics without one.
    b->GetTaskProperty()->m_startDate.SetNull();
    Select({a, b});
    CktTaskCommand dates(m_document.get());
    EXPECT_FALSE(dates.IsStartDateEmpty());
    EXPECT_EQ(date.GetTime(), dates.GetStartDate().GetTime());
    dates.ClearStartDate();
    RunAndCheckUndo(&dates);
    EXPECT_TRUE(a->GetTaskProperty()->m_startDate.IsNull());
    EXPECT_TRUE(b->GetTaskProperty()->m_startDate.IsNull());
}

TEST_F(CktPropertyCommandsTest, SelectionCommandChangesAtOnceAndLeavesNoUndoEntry)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktSelectionCommand command(m_document.get());
    // Selecting takes effect with the call itself, so the state is checked before any Run, and the
    // later Run has nothing to record.
    command.SelectTopic(a);
    command.AddToSelection(b);
    EXPECT_TRUE(m_document->GetActiveViewSelectionProperty() != nullptr);
    EXPECT_EQ(2u, command.GetSelectionCount());
    EXPECT_TRUE(command.HasMultipleSelection());
    EXPECT_EQ(a, command.GetSelectedObjectAt(0));
    EXPECT_EQ(b, command.GetSelectedObjectAt(1));
    // An index equal to the count, here 2 of 2, gives null.
    EXPECT_EQ(nullptr, command.GetSelectedObjectAt(2));
    // The topic added last is the primary one, although a stands first in the list.
    EXPECT_EQ(b, command.GetPrimaryTopic());
    EXPECT_TRUE(command.HasNonRootTopic());
    EXPECT_FALSE(command.HasRelationship());
    EXPECT_FALSE(Run(&command));
    command.RemoveFromSelection(b);
    EXPECT_FALSE(command.IsSelected(b));
    command.ClearSelection();
    EXPECT_TRUE(command.IsSelectionEmpty());
}

TEST_F(CktPropertyCommandsTest, FontPanelChangesReachTheTopicsThroughTheTextCommand)
{
    CktTopic* topic = Add(m_central, u"Plain");
    Select({topic});
    CktTextCommand command(m_document.get());
    // The two fonts stand for the state before and after the user's choice. Their difference, bold
    // and 18 instead of 12, is put into the command, which still has to run before the topic
    // changes.
    ASSERT_TRUE(CktCocoaTextUtilities::ApplyFontChanges(&command, *TlFont::WithName("LiberationSans", 12),
                                                        *TlFont::WithName("LiberationSans-Bold", 18)));
    RunAndCheckUndo(&command, [&] {
        CktTextCommand reader(m_document.get(), topic);
        EXPECT_TRUE(reader.IsFontBold());
        EXPECT_FLOAT_EQ(18.0f, reader.GetFontSize());
    });
}

TEST_F(CktPropertyCommandsTest, NumberingStringComesFromTheTopicsTextInTheView)
{
    CktTopic* topic = Add(m_central, u"Numbered");
    // There is no numbering text in the topic's view cache yet, so no string is made. A missing
    // controller gives the same result instead of failing.
    EXPECT_FALSE(CktCocoaTextUtilities::CreateNumberingAttributedString(topic, m_controller.get()));
    EXPECT_FALSE(CktCocoaTextUtilities::CreateNumberingAttributedString(topic, nullptr));
    // The cache is filled by hand. The result is then "1.2" and not the topic's own text
    // "Numbered", which shows where the string is taken from.
    m_controller->GetTopicViewCache(topic)->SetText(CString(u"1.2"));
    const auto string = CktCocoaTextUtilities::CreateNumberingAttributedString(topic, m_controller.get());
    ASSERT_TRUE(string);
    EXPECT_EQ(u"1.2", string->GetString());
}

}  // namespace
}  // namespace ThoughtLoomTest
