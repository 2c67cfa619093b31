/*
 * Checks topic numbering from the formatting of a single number up to the file on disk. Settings
 * live as attributes on the root of a numbered branch; a numbering command writes or removes them,
 * and the map view's numbering manager turns them into the texts shown beside the topics. Most
 * tests therefore run a command, then read the numbers back through the view's manager and compare
 * the whole branch as one string. The second fixture works on stored documents instead: it opens a
 * checked-in map, shows it and compares the saved bytes. A view has to be showing the document
 * before any number can be read.
 */
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktCustomAttributeCommand.h"
#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktMoveTopicCommand.h"
#include "CktNumberingCommand.h"
#include "CktNumberingManager.h"
#include "CktNumberingQuery.h"
#include "CktRemoveTopicCommand.h"
#include "CktTextProperty.h"
#include "CktTopicCollection.h"
#include "CktTopic.h"
#include "CktTopicVisibilityCommand.h"
#include "OktNumberingDialogController.h"
#include "RecordingHostView.h"
#include "StorageTestSupport.h"
#include "CktCustomProperty.h"
#include "CktCommandProcessor.h"
#include "NewDocuments/HostedStorageTest.h"
#include "TestFixtures.h"
#include "CktDocumentStorage.h"
#include "CktXmlName.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <iterator>
#include <regex>
#include <string>

namespace ThoughtLoomTest {

// Each test starts from the branch Root with A, B and C below the central topic, none of them
// numbered. Expected strings in the tests count on exactly these three topics in this order.
class CktNumberingTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to go first, because the topics are added below its central topic.
        CommandTestFixture::SetUp();
        m_root = Add(m_central, u"Root");
        for (const char16_t* text : {u"A", u"B", u"C"})
            Add(m_root, text);
    }

    // The index counts from zero in the current order of the sub-topics, so the same index can
    // name another topic after a move or a removal. Gives nullptr when there are too few
    // sub-topics.
    static CktTopic* Child(CktTopic* topic, int index)
    {
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            if (index-- == 0)
                return child;
        }
        return nullptr;
    }

    // Numbers belong to the view's controller and not to the document. The cast relies on the
    // fixture's controller being the Mac map view's, and a test that takes the view away has to
    // show the map again before it calls Numbers or Outline.
    CktNumberingManager* Manager()
    {
        return static_cast<CktMacMapViewController*>(m_controller.get())->GetNumberingManager();
    }

    // The number texts of the topic's sub-topics, and theirs, depth first, as "[n]".
    std::string Numbers(CktTopic* topic)
    {
        // The given topic's own number is left out. A topic without a number still gives "[]", so
        // hidden topics and levels below the depth keep their place: "[1. ][][2. ]" means that the
        // second topic shows none.
        std::string out;
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            out += "[" + Utf8(Manager()->GetNumberText(child)) + "]" + Numbers(child);
        }
        return out;
    }

    // The shown numbers with the topics' texts, depth first: "1. A|1.1. A1|2. B".
    std::string Outline(CktTopic* topic)
    {
        std::string out;
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            // The branch below is built first, so that its "|" is added only when there is
            // something to divide. The number text brings its own trailing space, hence "1. " and
            // "A" give "1. A", and an unnumbered topic gives its bare text.
            const std::string below = Outline(child);
            out += (out.empty() ? "" : "|") + Utf8(Manager()->GetNumberText(child)) + Text(child) + (below.empty() ? "" : "|" + below);
        }
        return out;
    }

    // A topic as an older version left it: the number in its text and in the legacy attribute.
    static void GiveLegacyNumber(CktTopic* topic, const char16_t* number)
    {
        // Writes straight to the model without a command, so no undo step arises. The number has
        // to carry its trailing space: "2. " in front of "B" makes the text "2. B", and the
        // attribute holds the same "2. ".
        const CString uri = CktNumberingQuery::GetNamespaceUri();
        topic->GetCustomProperty(uri)->SetCustomAttributeValue(CktXmlName(uri, CString(u"Tl5Numbering")), CString(number));
        topic->GetTextProperty()->SetPlainText(CString(number) + topic->GetTextProperty()->GetPlainText());
    }

    // Goes through a command, unlike the direct writes in GiveLegacyNumber, so each call is a
    // change of the document that the processor knows of.
    void SetAttribute(CktTopic* topic, const char16_t* name, const char16_t* value)
    {
        CktCustomAttributeCommand command(m_document.get(), topic);
        command.SetCustomAttribute(CktNumberingQuery::GetNamespaceUri(), CString(name), CString(value));
        Run(&command);
    }

    // Numbers the branch below the topic. Depth and repeat are set after the scheme, so they hold
    // whatever the scheme call leaves in the settings. A failing ASSERT_TRUE leaves only this
    // helper: the calling test goes on with the branch not numbered.
    void Number(CktTopic* topic, int32_t pattern, int32_t depth, int32_t repeat)
    {
        CktNumberingCommand command(m_document.get(), topic);
        command.GetSettings()->ApplyPredefinedScheme(pattern);
        command.GetSettings()->m_depth = depth;
        command.GetSettings()->m_repeat = repeat;
        ASSERT_TRUE(command.CanExecute());
        Run(&command);
    }

    CktTopic* m_root = nullptr;
    // Given to ShowInMapView by the test that opens a map with old numbers. As a member it is
    // still alive while TearDown runs.
    CktRecordingHostView m_view;
};

TEST_F(CktNumberingTest, NumberFormats)
{
    struct Case {
        int32_t number;
        const char16_t* scheme;
        const char* text;
    };
    // Letters run on without a zero digit: 26 is z, 27 is aa, 52 is az, and 53 is two full rounds
    // of 26 and one more, so BA. Roman numbers do not stop at 3999; 4000 simply gets a fourth m.
    // Zero and an unknown scheme both give an empty text.
    const Case cases[] = {{3, u"1", "3"},       {1, u"a", "a"},        {26, u"a", "z"},   {27, u"a", "aa"},       {52, u"a", "az"},
                          {53, u"A", "BA"},     {14, u"I", "XIV"},     {4, u"i", "iv"},   {3999, u"i", "mmmcmxcix"}, {4000, u"i", "mmmm"},
                          {0, u"1", ""},        {5, u"x", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Utf8(CktNumberingQuery::FormatNumber(c.number, CString(c.scheme)))) << c.number;

    // Separators are indexed from zero, but the last argument of BuildNumberString is a level
    // counted from one, so level 1 uses separator 0. A stored "_" shows as a space and a stored
    // "(" as nothing. The level 2 call uses separator 1, still the default ".", which is why "2."
    // and 3 give "2.3." in spite of the "(" above.
    CktNumberingQuery query;
    query.SetSeparator(0, CString(u"_"));
    EXPECT_EQ("3 ", Utf8(query.BuildNumberString(CString(), 3, 1)));
    query.SetSeparator(0, CString(u"("));
    EXPECT_EQ("3", Utf8(query.BuildNumberString(CString(), 3, 1)));
    EXPECT_EQ("2.3.", Utf8(query.BuildNumberString(CString(u"2."), 3, 2)));
}

TEST_F(CktNumberingTest, SettingsAreReadOnlyWhenComplete)
{
    // The predefined index is found by comparing the settings with the known patterns: changing a
    // single separator after ApplyPredefinedScheme(2) already turns it into the custom pattern.
    CktNumberingQuery defaults;
    EXPECT_EQ(0, defaults.GetPredefinedSchemeIndex());
    defaults.ApplyPredefinedScheme(2);
    EXPECT_EQ(2, defaults.GetPredefinedSchemeIndex());
    defaults.SetSeparator(1, CString(u":"));
    EXPECT_EQ(CktNumberingQuery::kCustomPattern, defaults.GetPredefinedSchemeIndex());

    // The first letter tells Depth from the level texts. Depth gets "3x", to show that the digits
    // in front are read as 3 and the rest is dropped; the level texts are present but empty, which
    // still counts as complete.
    for (const char16_t* name : {u"Depth", u"Level1Text", u"Level2Text", u"Level3Text", u"Level4Text", u"Level5Text"})
        SetAttribute(m_root, name, name[0] == u'D' ? u"3x" : u"");
    // Only two of the five schemes are given. The levels without a piece keep their default, so
    // GetScheme(4) is "1" further down.
    SetAttribute(m_root, u"Numbering", u"A*1");
    SetAttribute(m_root, u"Separators", u")*.*.*.*.*)*)");
    // With Repeat missing, ReadFrom fails and leaves the query alone: the first scheme is still
    // the default "1", although Numbering already says "A".
    CktNumberingQuery query;
    EXPECT_FALSE(query.ReadFrom(m_root)) << "no Repeat";
    EXPECT_EQ("1", Utf8(query.GetScheme(0)));
    // 7 is no known repeat mode. It does not make the read fail but is taken as no repeat, whereas
    // the "2" below is read as stepping back.
    SetAttribute(m_root, u"Repeat", u"7");
    ASSERT_TRUE(query.ReadFrom(m_root));
    EXPECT_EQ(3, query.m_depth);
    EXPECT_EQ(CktNumberingQuery::kRepeatNone, query.m_repeat);
    EXPECT_EQ("A", Utf8(query.GetScheme(0)));
    EXPECT_EQ("1", Utf8(query.GetScheme(1)));
    EXPECT_EQ("1", Utf8(query.GetScheme(4)));
    EXPECT_EQ(".", Utf8(query.GetSeparator(4))) << "pieces after the fifth are ignored";
    SetAttribute(m_root, u"Repeat", u"2");
    ASSERT_TRUE(query.ReadFrom(m_root));
    EXPECT_EQ(CktNumberingQuery::kRepeatStepBack, query.m_repeat);
}

// RunAndCheckUndo runs the command, calls the check, undoes and redoes, so the numbers are
// expected again right after it. The explicit Undo and Redo then show that the view's numbers
// follow both ways, not just the attributes.
TEST_F(CktNumberingTest, NumberingIsOneUndoStepAndTheNumbersFollow)
{
    CktNumberingCommand command(m_document.get(), m_root);
    EXPECT_FALSE(command.HasSettings());
    command.GetSettings()->ApplyPredefinedScheme(1);
    command.GetSettings()->m_depth = 5;
    RunAndCheckUndo(&command, [&] { EXPECT_EQ("[1) ][2) ][3) ]", Numbers(m_root)); });
    EXPECT_EQ("[1) ][2) ][3) ]", Numbers(m_root)) << "after redo";
    Undo();
    EXPECT_EQ("[][][]", Numbers(m_root)) << "undo clears the numbers";
    Redo();
    EXPECT_EQ("[1) ][2) ][3) ]", Numbers(m_root));

    // A new command on a numbered topic starts from the settings stored there, which is how it
    // reports pattern 1 without being told. With SetRemoving those settings are taken away, and
    // the numbers go with them.
    CktNumberingCommand remove(m_document.get(), m_root);
    EXPECT_TRUE(remove.HasSettings());
    EXPECT_EQ(1, remove.GetSettings()->GetPredefinedSchemeIndex());
    remove.SetRemoving(true);
    Run(&remove);
    EXPECT_EQ("[][][]", Numbers(m_root));
    EXPECT_FALSE(CktNumberingQuery::HasSettings(m_root));

    // Removing from a topic without settings changes nothing.
    const std::string before = Xml();
    CktNumberingCommand again(m_document.get(), m_root);
    again.SetRemoving(true);
    Run(&again);
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktNumberingTest, RepeatModesBelowTheDepth)
{
    // Root > A > A1 > A11 > A111.
    CktTopic* a = Child(m_root, 0);
    // A is the only branch that goes below the depth of 2; B and C stay leaves, so their numbers
    // are the same whichever mode is used.
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* a11 = Add(a1, u"A11");
    Add(a11, u"A111");
    struct Case {
        int32_t repeat;
        const char* numbers;
    };
    // Pattern 0 uses the same scheme on every level, so the three repeating modes cannot be told
    // apart here. What differs is kRepeatNone, where A11 and A111, on levels 3 and 4, show
    // nothing.
    const Case cases[] = {
        {CktNumberingQuery::kRepeatFromFirst, "[1. ][1.1. ][1.1.1. ][1.1.1.1. ][2. ][3. ]"},
        {CktNumberingQuery::kRepeatLast, "[1. ][1.1. ][1.1.1. ][1.1.1.1. ][2. ][3. ]"},
        {CktNumberingQuery::kRepeatStepBack, "[1. ][1.1. ][1.1.1. ][1.1.1.1. ][2. ][3. ]"},
        {CktNumberingQuery::kRepeatNone, "[1. ][1.1. ][][][2. ][3. ]"},
    };
    for (const Case& c : cases) {
        // Each pass numbers the same root again, so the new settings also have to replace those of
        // the pass before.
        Number(m_root, 0, 2, c.repeat);
        EXPECT_EQ(c.numbers, Numbers(m_root)) << c.repeat;
    }
    // The formats by level show the mode: "I.A.1.a.i." with depth 2.
    Number(m_root, 2, 2, CktNumberingQuery::kRepeatFromFirst);
    EXPECT_EQ("[I. ][I.A. ][I.A.I. ][I.A.I.A. ][II. ][III. ]", Numbers(m_root));
    // Starting over gives level 3 the first scheme, I.A.I., while repeating the last gives it the
    // second one again, I.A.A.
    Number(m_root, 2, 2, CktNumberingQuery::kRepeatLast);
    EXPECT_EQ("[I. ][I.A. ][I.A.A. ][I.A.A.A. ][II. ][III. ]", Numbers(m_root));
    // Depth 3 is needed to see the step back: the deepest numbered level uses 1, and level 4
    // returns to the letter of level 2, giving I.A.1.A.
    Number(m_root, 2, 3, CktNumberingQuery::kRepeatStepBack);
    EXPECT_EQ("[I. ][I.A. ][I.A.1. ][I.A.1.A. ][II. ][III. ]", Numbers(m_root));
}

TEST_F(CktNumberingTest, NumbersFollowInsertedMovedRemovedAndHiddenTopics)
{
    Number(m_root, 0, 1, CktNumberingQuery::kRepeatNone);
    EXPECT_EQ("[1. ][2. ][3. ]", Numbers(m_root));
    CktTopic* b = Child(m_root, 1);

    // The remove command is given no topic, so it works on the selection, which has to be set
    // before the command is built.
    Select({b});
    CktRemoveTopicCommand remove(m_document.get(), true);
    Run(&remove);
    EXPECT_EQ("[1. ][2. ]", Numbers(m_root));
    Undo();
    EXPECT_EQ("[1. ][2. ][3. ]", Numbers(m_root));

    Add(m_root, u"D");
    EXPECT_EQ("[1. ][2. ][3. ][4. ]", Numbers(m_root));

    // A hidden topic is skipped and not counted.
    CktTopicVisibilityCommand hide(m_document.get(), Child(m_root, 1));
    hide.m_shown = false;
    ASSERT_TRUE(hide.CanExecute());
    Run(&hide);
    // The hidden topic keeps its place in the string as "[]", while the topics after it move up: C
    // goes from 3 to 2 and D from 4 to 3.
    EXPECT_EQ("[1. ][][2. ][3. ]", Numbers(m_root));
}

TEST_F(CktNumberingTest, NumbersFollowMovedTopics)
{
    CktTopic* a = Child(m_root, 0);
    Add(a, u"A1");
    // Outside is a sibling of Root, so it has no number until it is moved into the branch.
    CktTopic* outside = Add(m_central, u"Outside");
    Number(m_root, 0, 2, CktNumberingQuery::kRepeatNone);
    EXPECT_EQ("1. A|1.1. A1|2. B|3. C", Outline(m_root));
    // What the target means depends on the mode: with before and after it is the sibling to be
    // placed next to, with kModeLastSubTopic it is the new parent. The assertion leaves only the
    // lambda, so after a move that cannot run the next Outline check fails.
    const auto move = [&](CktTopic* topic, CktTopic* target, uint32_t mode) {
        CktMoveTopicCommand command(m_document.get(), topic, target, false);
        command.SetMode(mode);
        ASSERT_TRUE(command.CanExecute());
        Run(&command);
    };
    // Indexes refer to the order at the time of each call. Here 2 is C and 0 is A; in the next
    // call 2 is B and 1 is A, because C has moved to the front.
    move(Child(m_root, 2), Child(m_root, 0), CktMoveTopicCommand::kModeSubTopicBefore);
    EXPECT_EQ("1. C|2. A|2.1. A1|3. B", Outline(m_root)) << "moved within the branch";
    move(Child(m_root, 2), Child(m_root, 1), CktMoveTopicCommand::kModeLastSubTopic);
    EXPECT_EQ("1. C|2. A|2.1. A1|2.2. B", Outline(m_root)) << "moved one level down";
    move(outside, Child(m_root, 0), CktMoveTopicCommand::kModeSubTopicAfter);
    EXPECT_EQ("1. C|2. Outside|3. A|3.1. A1|3.2. B", Outline(m_root)) << "moved into the branch";
    move(Child(m_root, 0), m_central, CktMoveTopicCommand::kModeLastSubTopic);
    EXPECT_EQ("1. Outside|2. A|2.1. A1|2.2. B", Outline(m_root)) << "moved out of the branch";
    // C was moved to the end of the central topic's sub-topics, so the tail is C.
    EXPECT_EQ("", Utf8(Manager()->GetNumberText(m_central->GetSubTopicsToRead()->GetTail()))) << "a topic moved out shows no number";
    // Four moves are on the undo stack. The first Undo brings C back into the branch; the two
    // after it take back Outside's move and B's move down, leaving just the move of C to the
    // front.
    Undo();
    EXPECT_EQ("1. C|2. Outside|3. A|3.1. A1|3.2. B", Outline(m_root));
    Undo();
    Undo();
    EXPECT_EQ("1. C|2. A|2.1. A1|3. B", Outline(m_root));
    Redo();
    EXPECT_EQ("1. C|2. A|2.1. A1|2.2. B", Outline(m_root));
}

// Opening or showing a map with numbers an older version wrote into topic texts edits nothing:
// no text changes, no undo entry, the document stays unmodified, and renumbering after a user's
// command runs no command. The old numbers go when the user numbers the branch (inside that
// one step) or saves the map (one undoable step before the file is written).
TEST_F(CktNumberingTest, OldNumbersInTextsGoOnlyWhenTheUserNumbersOrSaves)
{
    // The view is taken away so that the settings and old numbers are in place before any view
    // sees the map, as when a file is opened. The writes below go straight to the model and leave
    // no undo step.
    RemoveMapView();
    const CString uri = CktNumberingQuery::GetNamespaceUri();
    // All nine attributes are needed, since settings with one missing are not read at all.
    const std::pair<const char16_t*, const char16_t*> settings[] = {
        {u"Depth", u"1"},      {u"Level1Text", u""},          {u"Level2Text", u""},        {u"Level3Text", u""}, {u"Level4Text", u""},
        {u"Level5Text", u""}, {u"Numbering", u"1*1*1*1*1"}, {u"Separators", u".*.*.*.*"}, {u"Repeat", u"3"}};
    for (const auto& [name, value] : settings)
        m_root->GetCustomProperty(uri)->SetCustomAttributeValue(CktXmlName(uri, CString(name)), CString(value));
    GiveLegacyNumber(Child(m_root, 1), u"2. ");
    // A floating topic lies outside Root's branch. Numbering the branch must leave its "4) "
    // alone, while saving must take it out.
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    floating->GetTextProperty()->SetPlainText(CString(u"Note"));
    GiveLegacyNumber(floating, u"4) ");
    // The map as opened; a view adds only its own empty view group.
    std::string opened = Xml();
    // The group goes in front of the last closing map tag, where the view adds its own. With it in
    // the expected text, any other difference is a change made by showing the map.
    opened.insert(opened.rfind("</ap:Map>"), "<ap:MapViewGroup ViewIndex=\"0\"/>");
    // The host records each change mark, so an unchanged count shows that the document was not
    // marked while it was opened in the view.
    const size_t marks = m_host.m_marks.size();
    ShowInMapView(&m_view);
    // B shows two numbers: the manager's "2. " followed by the "2. " still standing in its text.
    EXPECT_EQ("1. A|2. 2. B|3. C", Outline(m_root)) << "the old number stays in the text for now";
    EXPECT_EQ("", Difference(opened, Xml()));
    EXPECT_EQ(0u, UndoCount());
    EXPECT_EQ(marks, m_host.m_marks.size()) << "the document is not marked as changed";

    // A user's command that renumbers through the command-processed event adds only its own step.
    CktTopicVisibilityCommand hide(m_document.get(), Child(m_root, 0));
    hide.m_shown = false;
    Run(&hide);
    // Hiding A makes B the first counted topic. Its shown number becomes 1 while the old "2. " in
    // the text stays, so the renumbering touches no text.
    EXPECT_EQ("A|1. 2. B|2. C", Outline(m_root));
    EXPECT_EQ(1u, UndoCount());
    Undo();
    EXPECT_EQ("", Difference(opened, Xml()));

    // Numbering the branch takes the old number out within its one step.
    Number(m_root, 0, 1, CktNumberingQuery::kRepeatNone);
    EXPECT_EQ("1. A|2. B|3. C", Outline(m_root));
    EXPECT_FALSE(CktNumberingManager::HasLegacyNumber(Child(m_root, 1)));
    EXPECT_EQ("4) Note", Text(floating)) << "outside the branch";
    Undo();
    EXPECT_EQ("", Difference(opened, Xml()));

    // Saving takes every old number out as one undoable step, and the file has none.
    const std::string path = ::testing::TempDir() + "/OldNumbers.xtlap";
    CktRecordingStorageHost storage;
    bool ok = false;
    // The count is taken before saving, so that the check measures just the step that saving adds.
    const size_t undo = UndoCount();
    m_document->GetStorage()->Store(CString(path.c_str()), ok, &storage);
    ASSERT_TRUE(ok);
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ("B", Text(Child(m_root, 1)));
    EXPECT_EQ("Note", Text(floating));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The namespace address also contains Tl5Numbering, so the search for the attribute has to
    // include the equals sign: the namespace must remain in the file and the attribute must not.
    EXPECT_NE(std::string::npos, file.find("Tl5Numbering/2003")) << "the settings are kept";
    EXPECT_EQ(std::string::npos, file.find("Tl5Numbering=")) << "the old numbers are not";
    EXPECT_EQ(std::string::npos, file.find("2. B"));
    Undo();
    EXPECT_EQ("", Difference(opened, Xml()));
    EXPECT_EQ("1. A|2. 2. B|3. C", Outline(m_root));
    // Redo takes the old numbers out again and restores the count to undo + 1. The save after it
    // finds none left and must leave the count there.
    Redo();
    m_document->GetStorage()->Store(CString(path.c_str()), ok, &storage);
    EXPECT_EQ(undo + 1, UndoCount()) << "a map without old numbers saves without a step";
}


TEST_F(CktNumberingTest, NestedRootsKeepTheirNumbersUntilAnOuterRootIsApplied)
{
    CktTopic* a = Child(m_root, 0);
    Add(a, u"A1");
    Add(a, u"A2");
    // A becomes a numbered root of its own with pattern 3, so that the outer numbering applied
    // next has something to take away.
    Number(a, 3, 1, CktNumberingQuery::kRepeatNone);
    Number(m_central, 0, 1, CktNumberingQuery::kRepeatNone);
    // Applying the outer numbering took the nested root's settings away.
    EXPECT_FALSE(CktNumberingQuery::HasSettings(a));
    Undo();
    // One Undo restores the nested settings as well, so taking them away is part of the outer
    // command's single step.
    EXPECT_TRUE(CktNumberingQuery::HasSettings(a));
    EXPECT_EQ("[A. ][B. ]", Numbers(a)) << "refreshed after undo";

    // Depth 2 without repeat: level 3 shows nothing, and a nested root there keeps its own
    // numbers when the branch is refreshed through events.
    Undo();
    CktTopic* a11 = Add(Child(a, 0), u"A11");
    Add(a11, u"X");
    Add(a11, u"Y");
    // The order matters: the outer root is numbered first, since applying it after A11 would
    // remove A11's settings, as the first half shows.
    Number(m_root, 0, 2, CktNumberingQuery::kRepeatNone);
    Number(a11, 2, 1, CktNumberingQuery::kRepeatNone);
    EXPECT_EQ("1. A|1.1. A1|A11|I. X|II. Y|1.2. A2|2. B|3. C", Outline(m_root));
    CktTopicVisibilityCommand hide(m_document.get(), Child(m_root, 1));
    hide.m_shown = false;
    Run(&hide);
    EXPECT_EQ("1. A|1.1. A1|A11|I. X|II. Y|1.2. A2|B|2. C", Outline(m_root));
    EXPECT_TRUE(CktNumberingQuery::HasSettings(a11));
}

TEST_F(CktNumberingTest, ACommandWithoutATopicCannotRun)
{
    CktNumberingCommand onCentral(m_document.get());
    EXPECT_EQ(m_central, onCentral.GetTopic()) << "no selection: the central topic";
    CktTopic* leaf = Add(Child(m_root, 0), u"leaf");
    CktNumberingCommand onLeaf(m_document.get(), leaf);
    EXPECT_FALSE(onLeaf.CanExecute()) << "no sub-topics";
    // A command without a document may still be built and asked; it has no topic and so cannot
    // run.
    CktNumberingCommand none(nullptr);
    EXPECT_EQ(nullptr, none.GetTopic());
    EXPECT_FALSE(none.CanExecute());
}

TEST_F(CktNumberingTest, TheDialogEditsTheCommandAndShowsPreviews)
{
    // Begin makes the command for the selected topic, so the selection has to stand before it is
    // called.
    Select({m_root});
    OktNumberingDialogController dialog(nullptr, m_document.get());
    EXPECT_EQ(0, dialog.GetSchemeIndex()) << "no command yet";
    dialog.Begin();
    ASSERT_EQ(m_root, dialog.GetCommand()->GetTopic());
    EXPECT_EQ(0, dialog.GetSchemeIndex());
    EXPECT_EQ(7u, dialog.GetSchemePopupItems().size());

    // Depth and segment indexes count from zero: 4 means five levels and 1 means two. Segment 3 is
    // the fourth level, so shrinking the depth to two puts the customised segment back to 0.
    dialog.SetDepthIndex(4);
    dialog.SetCustomizeSegmentIndex(3);
    dialog.SetDepthIndex(1);
    EXPECT_EQ(0, dialog.GetCustomizeSegmentIndex()) << "a level below the depth is no longer customised";
    EXPECT_TRUE(dialog.IsSegmentEnabled(1));
    EXPECT_FALSE(dialog.IsSegmentEnabled(2));
    // The label fields count levels from one, unlike the segments and previews. With two levels
    // numbered, label fields 1 and 2 are in use, but segments 0 and 1.
    EXPECT_TRUE(dialog.IsLevelLabelFieldEnabled(2));
    EXPECT_FALSE(dialog.IsLevelLabelFieldEnabled(3));
    EXPECT_FALSE(dialog.GetLevelLabelString(3).has_value());
    EXPECT_FALSE(dialog.GetPreviewStringForLevel(2).has_value());
    EXPECT_EQ("1.1.", Utf8(*dialog.GetPreviewStringForLevel(1)));

    dialog.SetSchemeIndex(6);
    EXPECT_EQ(6, dialog.GetSchemeIndex());
    EXPECT_EQ(9u, dialog.GetSchemePopupItems().size()) << "a separator and the custom entry";
    // Segment 1 is the second level. Changing its separator alone is enough to turn the chosen
    // scheme into the custom one.
    dialog.SetCustomizeSegmentIndex(1);
    dialog.SetCustomizeSeparatorIndex(1);
    EXPECT_EQ(OktNumberingDialogController::kCustomSchemeIndex, dialog.GetSchemeIndex());
    EXPECT_EQ("a_", Utf8(*dialog.GetNumberingStringForSegment(1))) << "the separator as stored";
    // The label is set for level 1, counted from one, and shows up in preview 0, counted from
    // zero.
    dialog.SetLevelLabelString(1, CString(u"Part"));
    EXPECT_EQ("Part 1-", Utf8(*dialog.GetPreviewStringForLevel(0)));

    // Cancel leaves the document as it was; OK numbers the branch as one step.
    const std::string before = Xml();
    dialog.End(0);
    EXPECT_EQ(nullptr, dialog.GetCommand());
    EXPECT_EQ("", Difference(before, Xml()));
    // After the cancel, Begin makes a new command from the document, so the custom separator and
    // the "Part" label are gone. End(1) then runs that command.
    dialog.Begin();
    dialog.SetSchemeIndex(1);
    dialog.End(1);
    EXPECT_EQ("[1) ][2) ][3) ]", Numbers(m_root));
    dialog.Begin();
    EXPECT_TRUE(dialog.GetCommand()->HasSettings());
    // Removing runs at once, without a call of End.
    dialog.RemoveNumbering();
    EXPECT_EQ("[][][]", Numbers(m_root));
}

}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {

// A map with numbering on a branch and on a root nested in it, checked in as written by the
// program (Tests/Fixtures/Documents/Numbering.xtlap). It opens with its numbers shown, showing it
// changes nothing, and it is written back byte for byte.
//
// To write the document again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 ThoughtLoomTests --gtest_filter='NumberingGoldenDocumentTest.*'
// and check in what it wrote.
class NumberingGoldenDocumentTest : public HostedStorageTest {
protected:
    // One test writes this path and the other reads it, so writing replaces the checked-in fixture
    // itself.
    static std::string GoldenPath() { return TestFixturesDir() + "/Documents/Numbering.xtlap"; }

    // Saves the map as it is, without refreshing its document properties.
    class UnrefreshedHost : public CktRecordingStorageHost {
    public:
        // Refreshed properties would differ from the stored ones and spoil the comparison of
        // bytes.
        bool AreDocumentPropertiesRefreshed() override { return false; }
    };

    // The view is taken off the document before it is destroyed, and both happen before the base
    // class tears down, while the document still exists. When the writing test is skipped there is
    // no view and nothing to remove.
    void TearDown() override
    {
        if (m_view != nullptr)
            m_shown->RemoveView(m_view.get());
        m_view.reset();
        HostedStorageTest::TearDown();
    }

    // The view is added and made active before Initialize. A view shown earlier has to be removed
    // from its document first, because assigning m_view destroys it.
    void Show(CktDocument* document)
    {
        m_shown = document;
        m_view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
        document->AddView(m_view.get());
        document->SetActiveView(m_view.get());
        m_view->Initialize();
    }

    // Gives back the new topic, so nested calls build a chain from the inside out: the innermost
    // call adds the topic nearest the root.
    static CktTopic* AddNamed(CktTopic* parent, const char16_t* text)
    {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        SetText(topic, text);
        return topic;
    }

    // The shown numbers in brackets before the topics' texts, depth first.
    std::string Outline(CktTopic* topic)
    {
        std::string out;
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            out += "[" + Utf8(m_view->GetNumberingManager()->GetNumberText(child)) + "]" + Utf8(child->GetTextProperty()->GetPlainText());
            out += Outline(child);
        }
        return out;
    }

    std::unique_ptr<CktMacMapViewController> m_view;
    // The document m_view was added to, kept so that the view can be removed from the right one.
    // Not owned here.
    CktDocument* m_shown = nullptr;
};

TEST_F(NumberingGoldenDocumentTest, WritesTheGoldenDocumentWhenAsked)
{
    // Anything but the exact value "1" skips the test, so an ordinary run never touches the
    // checked-in document.
    const char* asked = std::getenv("TL_WRITE_GOLDEN_DOCUMENTS");
    if (asked == nullptr || std::string(asked) != "1")
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden document";
    CktDocument* document = NewDocument();
    Show(document);
    CktTopic* central = CentralTopic(document);
    SetText(central, u"Book");
    // Chapters is the outer root with three levels below it: Start and Middle, then Idea and
    // Appendix, then Spark. Appendix is numbered by the outer root and is the root for Tables and
    // Figures.
    CktTopic* chapters = AddNamed(central, u"Chapters");
    AddNamed(AddNamed(AddNamed(chapters, u"Start"), u"Idea"), u"Spark");
    CktTopic* appendix = AddNamed(AddNamed(chapters, u"Middle"), u"Appendix");
    AddNamed(appendix, u"Tables");
    AddNamed(appendix, u"Figures");
    AddNamed(central, u"Loose end");

    CktNumberingCommand outer(document, chapters);
    CktNumberingQuery* settings = outer.GetSettings();
    settings->m_depth = 3;
    settings->m_repeat = CktNumberingQuery::kRepeatStepBack;
    // Level texts count from one and are stored as Level1Text, while SetScheme and SetSeparator
    // below count from zero. Both arrays need an entry for each of the kLevels levels.
    settings->SetLevelText(1, CString(u"Part"));
    const char16_t* schemes[] = {u"A", u"1", u"i", u"a", u"I"};
    const char16_t* separators[] = {u")", u"_", u".", u"(", u""};
    for (int32_t level = 0; level < CktNumberingQuery::kLevels; ++level) {
        settings->SetScheme(level, CString(schemes[level]));
        settings->SetSeparator(level, CString(separators[level]));
    }
    // The outer numbering runs before the nested one, because applying an outer root takes the
    // settings of the roots inside it away.
    CktCommand::ProcessInDocument(&outer);
    CktNumberingCommand nested(document, appendix);
    nested.GetSettings()->ApplyPredefinedScheme(4);
    nested.GetSettings()->m_repeat = CktNumberingQuery::kRepeatFromFirst;
    CktCommand::ProcessInDocument(&nested);
    // Written once, then opened and written as it is, so that the golden document is in the form
    // every later save of it has; no path of this machine goes into it.
    CktRecordingStorageHost first;
    first.m_storePath = false;
    const std::string written = Path("Written.xtlap");
    ASSERT_TRUE(Store(document, written, &first));
    // The first document's view has to go before Show puts the second document into m_shown.
    m_shown->RemoveView(m_view.get());
    m_view.reset();
    CktDocument* opened = EmptyDocument();
    ASSERT_TRUE(Open(opened, written, false));
    Show(opened);
    UnrefreshedHost host;
    host.m_storePath = false;
    ASSERT_TRUE(Store(opened, GoldenPath(), &host));
}

TEST_F(NumberingGoldenDocumentTest, OpensWithItsNumbersAndIsWrittenBackAsItWas)
{
    // Names met before, in another order than the written one, as reading another map's
    // settings meets them, reorder nothing written.
    for (const char16_t* name : {u"Separators", u"Repeat", u"Numbering", u"Level1Text", u"Depth"})
        EXPECT_NE(0u, CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(name)).GetLocalIndex());
    std::string golden = ReadBytes(GoldenPath());
    ASSERT_FALSE(golden.empty());
    // The stored form: schemes and separators joined by "*", numbers as decimals.
    for (const char* stored : {"Depth=\"3\"", "Level1Text=\"Part\"", "Numbering=\"A*1*i*a*I\"", "Separators=\")*_*.*(*\"",
                               "Repeat=\"2\"", "Numbering=\"1*1*1*1*1\"", "Separators=\"_*_*_*_*_\"", "Repeat=\"0\""})
        EXPECT_NE(std::string::npos, golden.find(stored)) << stored;

    CktDocument* document = EmptyDocument();
    ASSERT_TRUE(Open(document, GoldenPath(), false));
    Show(document);
    CktTopic* central = CentralTopic(document);
    // Numbers of upper levels are carried down without the label: Start shows "Part A)", but Idea
    // shows "A)1". Its separator "_" becomes a space, and the space that ends each number follows,
    // hence two blanks. Tables starts again at 1 because Appendix is a root of its own.
    EXPECT_EQ("[]Chapters[Part A) ]Start[A)1  ]Idea[A)1 i. ]Spark[Part B) ]Middle[B)1  ]Appendix[1  ]Tables[2  ]Figures[]Loose end",
              Outline(central));
    CktNumberingQuery settings;
    ASSERT_TRUE(settings.ReadFrom(central->GetSubTopicsToRead()->GetHead()));
    EXPECT_EQ(CktNumberingQuery::kCustomPattern, settings.GetPredefinedSchemeIndex());
    EXPECT_FALSE(document->GetCommandProcessor()->CanUndo()) << "showing the map edits nothing";

    UnrefreshedHost host;
    host.m_storePath = false;
    const std::string again = Path("Again.xtlap");
    ASSERT_TRUE(Store(document, again, &host));
    // The prefix of a namespace outside the program's own is issued by the process in the order
    // it meets them, so it depends on what the process wrote before; the rest is byte for byte.
    const auto samePrefixes = [](const std::string& xml) { return std::regex_replace(xml, std::regex("cst[0-9]+([:=])"), "cst$1"); };
    // Both texts go through the same replacement: "cst12:" and "cst3:" each become "cst:", so only
    // the number of the prefix is ignored.
    const std::string written = samePrefixes(ReadBytes(again));
    golden = samePrefixes(golden);
    size_t at = 0;
    // Finds the first differing byte, so that a failure prints about 80 characters before it and
    // 240 in all instead of two whole documents.
    while (at < golden.size() && at < written.size() && golden[at] == written[at])
        ++at;
    EXPECT_EQ(golden.size(), at) << "golden: " << golden.substr(at > 80 ? at - 80 : 0, 240) << "\nwritten: "
                                 << written.substr(at > 80 ? at - 80 : 0, 240);
    // Needed beside the check above: if the golden text is just the beginning of the written one,
    // the loop runs to its end and only the sizes differ.
    EXPECT_EQ(golden.size(), written.size());
}

}  // namespace ThoughtLoomTest
