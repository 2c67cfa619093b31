/*
 * Exercises the commands that add, change and delete topic comments, strip bookmarks, hyperlinks
 * and notes, jump to relationship ends, open bookmarks, and copy or paste notes. A test builds
 * topics below the fixture's central topic, hands them to a command through its constructor or the
 * current selection, then checks CanExecute and the state after running. RunAndCheckUndo takes
 * that state check as a lambda and leaves the command's effect in place, so later steps of a test
 * build on earlier ones. The result of Run is read as whether an undo entry was recorded, so a
 * command that only moves the selection is expected to give false.
 */
#include "CommandTestFixture.h"

#include "CMemFile.h"
#include "CString.h"
#include "CTime.h"
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapseCommand.h"
#include "CktCopyNotesCommand.h"
#include "CktComment.h"
#include "CktCommentCommand.h"
#include "CktCommentsProperty.h"
#include "CktDeleteCommentCommand.h"
#include "CktDocument.h"
#include "CktHyperlinkProperty.h"
#include "CktMap.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesManager.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktOpenBookmarkCommand.h"
#include "CktPasteNotesCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipJumpToCommand.h"
#include "CktRemoveBookmarkCommand.h"
#include "CktRemoveCommentsCommand.h"
#include "CktRemoveHyperlinksCommand.h"
#include "CktRemoveNotesCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicVisibilityCommand.h"
#include "CktBookmarkHyperlink.h"

#include <string>
#include <vector>

namespace ThoughtLoomTest {

class CommentCommandsTest : public CommandTestFixture {
protected:
    // Adds a topic whose comments have their own index as text, so a count of 4 gives "0", "1",
    // "2", "3" with times 1000 to 1003. Tests can then name the survivors of a deletion by their
    // original positions. A count of 0 never asks for the comments property.
    CktTopic* WithComments(const char16_t* name, int count)
    {
        CktTopic* topic = Add(m_central, name);
        for (int index = 0; index < count; ++index)
            topic->GetCommentsProperty()->AddComment(CString(std::to_string(index).c_str()), CTime(1000 + index),
                                                     CString(u"Ann"), CString());
        return topic;
    }
    // Joins the comment texts in stored order, so one string shows both which comments are left
    // and their order. A topic without a comments property gives "", the same as one whose
    // comments were all deleted.
    static std::string Comments(CktTopic* topic)
    {
        std::string text;
        CktCommentsProperty* comments = topic->FindCommentsProperty();
        for (uint32_t index = 0; comments != nullptr && index < comments->GetCommentsCount(); ++index)
            text += Utf8(comments->GetCommentAt(index)->m_text.GetValue());
        return text;
    }
    // Gives the topic the notes "Some notes", read as XHTML.
    static void GiveNotes(CktTopic* topic)
    {
        const char xhtml[] = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Some notes</p></body></html>";
        CMemFile file;
        // The minus one leaves out the literal's terminating NUL, which is not part of the XHTML.
        file.Write(xhtml, static_cast<unsigned>(sizeof(xhtml) - 1));
        // Writing leaves the file position at the end, so it has to go back to the start before
        // the notes are read.
        file.SeekToBegin();
        topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    }
};

TEST_F(CommentCommandsTest, AddingAndChangingAComment)
{
    CktTopic* topic = WithComments(u"One", 1);
    Select({topic});
    // With no topic passed, the command takes the selected one; the assertion below confirms this
    // before anything is changed.
    CktCommentCommand add(m_document.get(), nullptr);
    ASSERT_EQ(topic, add.GetTopic());
    add.SetText(CString(u"new"));
    add.SetAuthorName(CString(u"Bo"));
    add.SetTime(CTime(5000));
    RunAndCheckUndo(&add, [&] { EXPECT_EQ("0new", Comments(topic)); });

    CktCommentCommand change(m_document.get(), topic);
    // Switches the command from adding to changing the comment at the given index. Author and time
    // repeat what the comment already has, so only the text differs: "0new" becomes "zeronew".
    change.SetAdding(false);
    change.SetIndex(0);
    change.SetText(CString(u"zero"));
    change.SetAuthorName(CString(u"Ann"));
    change.SetTime(CTime(1000));
    RunAndCheckUndo(&change, [&] { EXPECT_EQ("zeronew", Comments(topic)); });

    // The same text, author and time write nothing.
    CktCommentCommand same(m_document.get(), topic);
    same.SetAdding(false);
    same.SetIndex(0);
    same.SetText(CString(u"zero"));
    same.SetAuthorName(CString(u"Ann"));
    same.SetTime(CTime(1000));
    EXPECT_FALSE(Run(&same));

    // With neither a passed topic nor a selected one, the command has nothing to work on.
    Select({});
    CktCommentCommand noTopic(m_document.get(), nullptr);
    EXPECT_FALSE(noTopic.CanExecute());
}

TEST_F(CommentCommandsTest, DeletingCommentsByIndexListIndexAllAndEveryTopic)
{
    // Each case starts from "0123" and lists indexes as they stood before any deletion. Deleting
    // one by one without allowing for the shift would fail here: for {1, 1}, removing index 1
    // twice would leave "03" instead of "023", and for {1, 3}, index 3 would no longer exist after
    // the first removal.
    const struct {
        std::vector<uint32_t> indexes;
        std::string expected;
    } cases[] = {
        {{1, 3}, "02"},
        {{0, 1, 2, 3}, ""},
        {{3}, "012"},
        // Not ascending, or repeated: still the comments that were at those indexes.
        {{2, 1}, "03"},
        {{1, 1}, "023"},
        {{3, 0}, "12"},
    };
    for (const auto& c : cases) {
        // Every case adds a fresh topic that stays in the map, so the leftover comments are still
        // there for the deletion across all topics further down.
        CktTopic* topic = WithComments(u"Four", 4);
        CktDeleteCommentCommand command(m_document.get(), topic);
        command.SetIndexes(c.indexes);
        RunAndCheckUndo(&command, [&] { EXPECT_EQ(c.expected, Comments(topic)); });
    }
    CktTopic* one = WithComments(u"One", 3);
    CktDeleteCommentCommand single(m_document.get(), one);
    single.SetIndex(1);
    RunAndCheckUndo(&single, [&] { EXPECT_EQ("02", Comments(one)); });

    CktTopic* none = Add(m_central, u"None");
    CktDeleteCommentCommand nothing(m_document.get(), none);
    EXPECT_FALSE(nothing.CanExecute());

    // The topic passed has no comments, yet the command can run, because the all-topics setting
    // looks beyond it.
    CktDeleteCommentCommand everywhere(m_document.get(), none);
    everywhere.SetAllTopics(true);
    EXPECT_TRUE(everywhere.CanExecute());
    RunAndCheckUndo(&everywhere, [&] { EXPECT_EQ("", Comments(one)); });
    CktDeleteCommentCommand again(m_document.get(), none);
    again.SetAllTopics(true);
    // This covers the topics left by the table as well: a comment remaining on any of them would
    // keep the command executable.
    EXPECT_FALSE(again.CanExecute());
}

// Every topic that the active view shows loses its comments, in collapsed branches too, and the
// floating, callout and summary topics; a topic that the view hides keeps them.
TEST_F(CommentCommandsTest, DeletingTheCommentsOfEveryTopicSkipsTheTopicsTheViewHides)
{
    // Returns its argument so that it can wrap the call that creates the topic.
    const auto comment = [](CktTopic* topic) {
        topic->GetCommentsProperty()->AddComment(CString(u"c"), CTime(1000), CString(u"Ann"), CString());
        return topic;
    };
    CktTopic* parent = WithComments(u"Parent", 1);
    CktTopic* collapsed = comment(parent->AddSubTopic(nullptr));
    CktTopic* hidden = WithComments(u"Hidden", 1);
    CktTopic* floating = comment(m_central->AddFloatingTopic(nullptr));
    CktTopic* other = Add(m_central, u"Other");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(parent, other, nullptr);
    CktTopic* callout = comment(relationship->AddFloatingTopic(nullptr));
    // The summary topic hangs off a boundary and the callout off a relationship, so neither is
    // reached by following ordinary subtopics alone.
    CktBoundary* boundary = other->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = comment(boundary->AddSummaryTopic(nullptr));
    // Collapsing puts the subtopic out of sight without hiding it in the sense of the visibility
    // command below; only the latter protects comments from deletion.
    CktCollapseCommand collapse(m_document.get(), parent);
    collapse.SetCollapsed(true);
    Run(&collapse);
    CktTopicVisibilityCommand hide(m_document.get(), hidden);
    hide.m_shown = false;
    Run(&hide);

    CktDeleteCommentCommand everywhere(m_document.get(), nullptr);
    everywhere.SetAllTopics(true);
    ASSERT_TRUE(everywhere.CanExecute());
    RunAndCheckUndo(&everywhere, [&] {
        EXPECT_EQ("", Comments(parent));
        EXPECT_EQ("", Comments(collapsed));
        EXPECT_EQ("", Comments(floating));
        EXPECT_EQ("", Comments(callout));
        EXPECT_EQ("", Comments(summary));
        // The hidden topic keeps its single comment, whose text is "0".
        EXPECT_EQ("0", Comments(hidden));
    });
    // Only hidden comments are left: nothing to do.
    CktDeleteCommentCommand again(m_document.get(), nullptr);
    again.SetAllTopics(true);
    EXPECT_FALSE(again.CanExecute());
}

TEST_F(CommentCommandsTest, RemovingCommentsBookmarksHyperlinksAndNotesOfTheSelection)
{
    CktTopic* one = WithComments(u"One", 2);
    CktTopic* two = WithComments(u"Two", 0);
    one->GetBookmarkProperty()->m_name.SetValue(CString(u"mark"));
    two->GetHyperlinkProperty()->m_url.SetValue(CString(u"https://example.org/"));
    GiveNotes(two);
    ASSERT_FALSE(two->FindNotesGroupProperty()->IsNotesEmpty());
    // Fixes the starting point for the later check that removing notes does not create an ink
    // part.
    ASSERT_EQ(nullptr, two->FindNotesGroupProperty()->FindNotesInkDataProperty());
    Select({one, two});

    CktRemoveCommentsCommand comments(m_document.get());
    SCOPED_TRACE("comments");
    RunAndCheckUndo(&comments, [&] { EXPECT_EQ("", Comments(one)); });
    // The selection is set anew before each command is built, so no step depends on what the
    // previous run left selected.
    Select({one, two});
    CktRemoveBookmarkCommand bookmark(m_document.get());
    SCOPED_TRACE("bookmark");
    // The property itself stays on the topic; removal shows as a null name, and likewise as a null
    // URL for the hyperlink.
    RunAndCheckUndo(&bookmark, [&] { EXPECT_TRUE(one->FindBookmarkProperty()->m_name.IsNull()); });
    Select({one, two});
    CktRemoveHyperlinksCommand links(m_document.get());
    SCOPED_TRACE("links");
    RunAndCheckUndo(&links, [&] { EXPECT_TRUE(two->FindHyperlinkProperty()->m_url.IsNull()); });
    Select({one, two});
    CktRemoveNotesCommand notes(m_document.get());
    // The notes text records no undo step of its own (the notes view writes it).
    EXPECT_TRUE(notes.CanExecute());
    Run(&notes);
    EXPECT_TRUE(two->FindNotesGroupProperty()->IsNotesEmpty());
    // Only the parts present are emptied: a topic with only text notes gains no ink.
    EXPECT_EQ(nullptr, two->FindNotesGroupProperty()->FindNotesInkDataProperty());

    // Nothing left to remove.
    Select({one, two});
    // All four commands are built while both topics are selected, before the first check. The loop
    // owns them and deletes each one; EXPECT_FALSE does not leave the function on failure, so the
    // delete is still reached.
    for (CktCommand* command : std::vector<CktCommand*>{new CktRemoveCommentsCommand(m_document.get()),
                                                         new CktRemoveBookmarkCommand(m_document.get()),
                                                         new CktRemoveHyperlinksCommand(m_document.get()),
                                                         new CktRemoveNotesCommand(m_document.get())}) {
        EXPECT_FALSE(command->CanExecute()) << Utf8(command->GetName());
        delete command;
    }
}

TEST_F(CommentCommandsTest, JumpingToTheEndsOfARelationship)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktTopic* b = Add(m_central, u"Beta\nline");
    // The second end is a boundary rather than a topic, and the jump is expected to land on the
    // topic that owns it.
    CktBoundary* boundary = b->GetBoundaryProperty()->AddBoundary(nullptr);
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, boundary, nullptr);
    Select({relationship});
    // The flag picks the end: true for the first one given to AddRelationship, false for the
    // second.
    CktRelationshipJumpToCommand first(m_document.get(), true);
    EXPECT_EQ(a, first.GetTarget());
    EXPECT_EQ("Go to Alpha", Utf8(first.GetMenuTitle()));
    EXPECT_FALSE(Run(&first));
    CktSelectionCommand selection(m_document.get());
    EXPECT_EQ(a, selection.GetPrimaryObject());
    EXPECT_EQ(1u, selection.GetSelectionCount());

    // The first jump replaced the selection with its target, so the relationship must be selected
    // again.
    Select({relationship});
    CktRelationshipJumpToCommand second(m_document.get(), false);
    EXPECT_EQ(b, second.GetTarget());
    // The line break in the title is dropped, not turned into a space, which keeps the menu entry
    // on one line.
    EXPECT_EQ("Go to Betaline", Utf8(second.GetMenuTitle()));
    Run(&second);
    CktSelectionCommand after(m_document.get());
    EXPECT_EQ(b, after.GetPrimaryObject());
}

TEST_F(CommentCommandsTest, OpeningABookmarkFindsTheTopicByIdentityOrFirstBookmarkName)
{
    CktTopic* a = Add(m_central, u"Alpha");
    CktTopic* hidden = Add(a, u"Inside");
    CktTopic* b = Add(m_central, u"Beta");
    hidden->GetBookmarkProperty()->m_name.SetValue(CString(u"same"));
    b->GetBookmarkProperty()->m_name.SetValue(CString(u"same"));
    // Collapsing the parent makes the later run do two things: expand the branch and select the
    // topic inside it.
    CktCollapseCommand collapse(m_document.get(), a);
    collapse.SetCollapsed(true);
    Run(&collapse);
    Select({b});

    // Collapsed branches are walked: the first topic named "same" in traversal order is inside.
    CktOpenBookmarkCommand byName(m_document.get(), CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"same")), false);
    EXPECT_EQ(hidden, byName.GetTargetTopic());
    EXPECT_TRUE(byName.HasBookmarks());
    // Duplicate names are both listed; the first in traversal order becomes the target.
    ASSERT_EQ(2u, byName.GetBookmarks().size());
    EXPECT_EQ(hidden, byName.GetBookmarks()[0].topic);
    // The four titles are those of the central topic, Alpha, Inside and Beta. Inside at index 2
    // shows that a branch is walked to its end before the next sibling; going level by level would
    // put Beta there.
    ASSERT_EQ(4u, byName.GetTitles().size());
    EXPECT_EQ("Inside", Utf8(byName.GetTitles()[2].title));
    // Opening it expands its parent (an undo entry) and selects it.
    EXPECT_TRUE(Run(&byName));
    EXPECT_EQ(hidden, CktSelectionCommand(m_document.get()).GetPrimaryObject());

    // An identity finds its topic; an unknown identity or name (names match exactly) finds nothing.
    CktOpenBookmarkCommand byId(m_document.get(), CktBookmarkHyperlink::MakeIdentityPointer(CString(b->GetObjectId())), false);
    EXPECT_EQ(b, byId.GetTargetTopic());
    EXPECT_TRUE(byId.CanExecute());
    // Beta sits directly under the central topic, so no branch needs expanding and only the
    // selection changes.
    EXPECT_FALSE(Run(&byId));
    EXPECT_EQ(b, CktSelectionCommand(m_document.get()).GetPrimaryObject());
    // "Same" differs from the existing "same" only in case, and the last entry is a
    // default-constructed pointer.
    for (const CString& pointer : {CktBookmarkHyperlink::MakeIdentityPointer(CString(u"nosuchid")),
                                   CktBookmarkHyperlink::MakeBookmarkPointer(CString(u"Same")), CString()}) {
        CktOpenBookmarkCommand none(m_document.get(), pointer, false);
        EXPECT_EQ(nullptr, none.GetTargetTopic()) << Utf8(pointer);
        EXPECT_FALSE(none.CanExecute()) << Utf8(pointer);
    }
}

namespace {

// Stands in for the notes editor: records what the commands ask of it.
class RecordingNotesManager : public CktNotesManager {
public:
    // Logs whether a topic or null was passed, so the order of calls can be compared as one
    // string.
    void SetCurrentTopic(CktTopic* topic) override { calls += "show " + (topic != nullptr ? std::string("topic") : "none") + ";"; }
    void CopyAllNotes() override { calls += "copy;"; }
    void PasteAtEnd() override { calls += "paste;"; }
    bool CanPaste() override { return canPaste; }
    std::string calls;
    bool canPaste = true;
};

}  // namespace

TEST_F(CommentCommandsTest, CopyingAndPastingNotesGoThroughTheNotesEditor)
{
    CktTopic* plain = Add(m_central, u"Plain");
    CktTopic* noted = Add(m_central, u"Noted");
    GiveNotes(noted);
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(plain, noted, nullptr);

    // Without a notes editor neither can run.
    Select({noted});
    EXPECT_FALSE(CktCopyNotesCommand(m_document.get()).CanExecute());
    EXPECT_FALSE(CktPasteNotesCommand(m_document.get()).CanExecute());

    RecordingNotesManager manager;
    // The instance is shared beyond this test while the manager is a local object, so it has to be
    // reset before the function returns.
    CktNotesManager::SetInstance(&manager);
    struct Case {
        CktDataModelObject* selected;
        bool canPaste;
        bool copy;
        bool paste;
    };
    // Copying needs a topic with notes and ignores canPaste; pasting needs a topic and canPaste
    // but no existing notes. A selected relationship allows neither.
    for (const Case& c : {Case{noted, true, true, true}, Case{plain, true, false, true}, Case{noted, false, true, false},
                          Case{relationship, true, false, false}}) {
        Select({c.selected});
        manager.canPaste = c.canPaste;
        EXPECT_EQ(c.copy, CktCopyNotesCommand(m_document.get()).CanExecute());
        EXPECT_EQ(c.paste, CktPasteNotesCommand(m_document.get()).CanExecute());
    }
    Select({noted});
    manager.canPaste = true;
    CktCopyNotesCommand copy(m_document.get());
    EXPECT_FALSE(Run(&copy));
    CktPasteNotesCommand paste(m_document.get());
    EXPECT_FALSE(Run(&paste));
    // The topic is shown in the editor before each copy or paste, so the editor acts on the right
    // notes. The log is never cleared, so the exact match also proves that the CanExecute calls in
    // the table above asked nothing that is recorded.
    EXPECT_EQ("show topic;copy;show topic;paste;", manager.calls);
    // Only EXPECT checks stand between setting the instance and this line, so a failed one does
    // not skip the reset and leave a pointer to a destroyed object.
    CktNotesManager::SetInstance(nullptr);
}

}  // namespace ThoughtLoomTest
