/*
 * Checks copy, cut and paste of map objects, and of text, RTF, links and pictures from elsewhere,
 * against an in-memory pasteboard that the fixture installs as the general one. A test usually
 * builds a small tree under m_central, runs a copy or cut command or writes pasteboard items
 * itself, then pastes through the fixture's Paste helper or a command of its own. Tree flattens
 * the resulting sub-tree into one string to compare, and ids saved beforehand find the topics
 * again after undo and redo. Some tests go below the commands: they read the clip header with
 * CktClipStream, damage its bytes, or ask a CktClipboard directly. The pasteboard is shared state
 * within a test, and a successful write replaces what was there.
 */
#include "CommandTestFixture.h"

#include "CCmdUI.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplyTopicGrowthCommand.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktClipStream.h"
#include "CktClipboard.h"
#include "CktCollapseCommand.h"
#include "CktCopyCommand.h"
#include "CktCutCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktDocumentCommandBinder.h"
#include "CktHyperlinkProperty.h"
#include "CktEditRestrictionsCommand.h"
#include "CktMap.h"
#include "CktMapPasteCommand.h"
#include "CktMapViewCache.h"
#include "CktMapViewController.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipsProperty.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktOffsetProperty.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktInkSketch.h"
#include "CktInkSketchProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktUndoCommand.h"
#include "CktXmlByteArray.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The commands and clipboards under test are not handed a pasteboard; they reach the one
// registered through CktPasteboard::InstallGeneral. The fixture registers its own memory object
// there, so a test can put items in, read back the exact bytes and make writes fail.
class CktCopyCutPasteCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base fixture builds the document first. The pasteboard has to be installed before
        // the test body runs, because copy and paste look up the general pasteboard when they run.
        CommandTestFixture::SetUp();
        CktPasteboard::InstallGeneral(&m_pasteboard);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the general pasteboard is cleared while the fixture object
        // still exists, so the global pointer does not outlive the member it points to.
        CktPasteboard::InstallGeneral(nullptr);
        CommandTestFixture::TearDown();
    }

    // Keeps the order in which the items were written. The tests compare the whole list, so a
    // flavour that moves, is added or is left out makes them fail.
    std::vector<std::string> Types()
    {
        std::vector<std::string> types;
        for (const CktPasteboardItem& item : m_pasteboard.GetItems())
            types.push_back(item.type);
        return types;
    }
    // Returns the raw bytes of one item without converting them. A UTF-16 flavour therefore comes
    // back with a zero byte after each ASCII letter, and callers must use size() rather than treat
    // the result as a C string.
    std::string Flavour(const std::string& type)
    {
        std::vector<unsigned char> data;
        m_pasteboard.ReadData(type, data);
        return std::string(data.begin(), data.end());
    }
    // Makes the text the sole item on the pasteboard, so a paste after it cannot fall back on a
    // clip from an earlier copy. Passing CktDataSource::RtfName as the type offers the same bytes
    // as RTF instead.
    void PutText(const std::string& text, const char* type = CktPasteboard::TypeString)
    {
        m_pasteboard.Write({{type, {text.begin(), text.end()}, {}}});
    }
    // The topic's sub-tree as "text(child,child)".
    std::string Tree(CktTopic* topic)
    {
        // Recursive, depth first, with sub-topics before floating topics and both in one pair of
        // brackets. A topic A with sub-topic B and floating topic F gives "A(B,F)", so the string
        // alone does not tell the two kinds apart; tests that care also check IsFloatingTopic.
        std::string tree = Text(topic);
        std::string children;
        // GetNext returns the current topic and moves the position on, which is why the inner loop
        // has no step of its own. The position becomes null after the last topic, and an empty
        // list starts out null.
        for (CktTopicCollection* list : {topic->GetSubTopics(), topic->GetFloatingTopics()})
            for (POSITION position = list->GetHeadPosition(); position != nullptr;)
                children += (children.empty() ? "" : ",") + Tree(list->GetNext(position));
        return children.empty() ? tree : tree + "(" + children + ")";
    }
    // Runs the paste, checking its undo and redo when it inserts something.
    bool Paste(CktTopic* target, uint32_t kind, bool insertsSomething = true)
    {
        // Returns false when the command cannot execute, which tests use to check a refusal. True
        // means that it was run, not that it inserted something; for a paste expected to change
        // nothing, pass insertsSomething as false. Save ids before the call and read results
        // through FindTopic, since the paste is undone and redone in between.
        CktPasteCommand paste(m_document.get(), kind, 0, nullptr, target, nullptr, nullptr, true, true, true, true);
        if (!paste.CanExecute())
            return false;
        // RunAndCheckUndo needs a change to undo and redo, so a paste that inserts nothing goes
        // through plain Run instead, which must then report false.
        if (insertsSomething)
            RunAndCheckUndo(&paste);
        else
            EXPECT_FALSE(Run(&paste));
        m_refused = paste.WasClipRefused();
        return true;
    }

    // GoogleTest builds a new fixture object for each test, so a test starts with an empty
    // pasteboard and sees nothing another test copied.
    CktMemoryPasteboard m_pasteboard;
    bool m_refused = false;
};

// Copies a tree of five topics: root, "a\nb", an empty one, "deep" and "deeper". It then checks
// the flavours one by one, from the link through the outlines down to the header and first bytes
// of the internal clip.
TEST_F(CktCopyCutPasteCommandsTest, CopyWritesTheOutlinesThenTheInternalClip)
{
    m_central->GetTextProperty()->SetPlainText(CString(u"root"));
    CktTopic* sub = Add(m_central, u"a\nb");
    Add(sub, u"");
    Add(Add(sub, u"deep"), u"deeper");
    CktCopyCommand copy(m_document.get(), m_central);
    // Copying leaves the document as it is, so Run reports false even though the copy worked.
    // Success is read from IsWritten.
    EXPECT_FALSE(Run(&copy));
    EXPECT_TRUE(copy.IsWritten());
    // One copied topic: a link to it first.
    const std::vector<std::string> expected = {CktDataSource::UrlWName, CktDataSource::RtfName, CktPasteboard::TypeString,
                                               CktDataSource::InternalClipName};
    EXPECT_EQ(Types(), expected);
    std::u16string link;
    const std::string linkBytes = Flavour(CktDataSource::UrlWName);
    // Joins two bytes to one UTF-16 unit, low byte first: '#' arrives as 0x23 0x00 and gives
    // 0x0023. The casts to unsigned char keep a byte of 0x80 or more from being sign-extended into
    // the high half. The loop condition drops an odd last byte.
    for (size_t at = 0; at + 1 < linkBytes.size(); at += 2)
        link.push_back(static_cast<char16_t>(static_cast<unsigned char>(linkBytes[at]) | static_cast<unsigned char>(linkBytes[at + 1]) << 8));
    EXPECT_EQ(CString(link.c_str(), static_cast<unsigned long>(link.size())).GetUTF8(),
              "#xpointer(/descendant-or-self::ap:Topic[@OId='" + CString(m_central->GetObjectId()).GetUTF8() + "'])");
    // An empty topic is left out with its sub-tree; line ends become spaces.
    EXPECT_EQ(Flavour(CktPasteboard::TypeString), "root\r\n  a b\r\n    deep\r\n      deeper");
    EXPECT_NE(Flavour(CktDataSource::RtfName).find("\\rtf"), std::string::npos);

    std::vector<unsigned char> stream;
    // ASSERT is used here because the checks that follow index into the stream and the header;
    // going on after a failed read would reach past empty vectors.
    ASSERT_TRUE(m_pasteboard.ReadData(CktDataSource::InternalClipName, stream));
    CktClipStream header;
    size_t payload = 0;
    // Read parses the header and sets payload to the offset at which the XML begins. The header
    // fields below are meaningful only after kReadOk.
    ASSERT_EQ(header.Read(stream.data(), stream.size(), payload), CktClipStream::kReadOk);
    EXPECT_EQ(header.kind, CktClipStream::KindTopics);
    EXPECT_EQ(header.instanceId, CktClipboard::GetInstanceId());
    EXPECT_EQ(header.parents.size(), 1u);
    // A parents entry is a pair: first is the id of a copied object, second the id of the parent
    // it was taken from. There is one entry for a copied sub-tree, not one for each topic in it.
    EXPECT_EQ(header.parents[0].first, m_central->GetObjectId());
    // Every object of the tree got a new id in the clip.
    EXPECT_GE(header.renewals.size(), 5u);
    // The payload is UTF-16 XML with its byte-order mark.
    ASSERT_GT(stream.size(), payload + 4);
    // 0xFF 0xFE is the byte-order mark of little-endian UTF-16, and '<' followed by a zero byte is
    // the first character in that order. The size check above covers the four bytes read here.
    EXPECT_EQ(stream[payload], 0xFF);
    EXPECT_EQ(stream[payload + 1], 0xFE);
    EXPECT_EQ(stream[payload + 2], '<');
    EXPECT_EQ(stream[payload + 3], 0);
}

// The same topic is pasted twice under different conditions. After a copy the source topic is
// still in the map, so the pasted one needs another id; after a cut its old id is free again and
// comes back with it.
TEST_F(CktCopyCutPasteCommandsTest, CopyPasteRenewsIdsAndCutPasteRestoresThem)
{
    CktTopic* a = Add(m_central, u"A");
    Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    const CktId aId = a->GetObjectId();

    CktCopyCommand copy(m_document.get(), a);
    Run(&copy);
    ASSERT_TRUE(Paste(b, CktPasteCommand::kPasteAsSubTopics));
    // The paste was undone and redone, so b is looked up again before its sub-topics are read.
    b = FindTopic(b->GetObjectId());
    ASSERT_EQ(b->GetSubTopics()->GetCount(), 1u);
    CktTopic* pasted = b->GetSubTopics()->GetHead();
    EXPECT_EQ(Tree(pasted), "A(A1)");
    EXPECT_NE(pasted->GetObjectId(), aId);
    ASSERT_NE(FindTopic(aId), nullptr);

    CktDataModelObjectCollection collection;
    collection.AddTail(FindTopic(aId));
    CktCutCommand cutA(m_document.get(), &collection, false);
    // The callback checks the map while the cut is in effect. The cut is in effect again when the
    // call returns, and the paste below depends on that: the old id has to be free.
    RunAndCheckUndo(&cutA, [&] { EXPECT_EQ(FindTopic(aId), nullptr); });
    EXPECT_TRUE(cutA.IsWritten());
    ASSERT_TRUE(Paste(FindTopic(b->GetObjectId()), CktPasteCommand::kPasteAsFloatingTopics));
    // Finding the topic by its old id is the proof that the id was restored, as the copy pasted
    // earlier under B has a different one.
    CktTopic* back = FindTopic(aId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Tree(back), "A(A1)");
    EXPECT_TRUE(back->IsFloatingTopic());
    // The selection holds what was pasted.
    EXPECT_TRUE(m_document->GetActiveViewSelectionProperty()->HasDataModelObject(back));
}

// kPasteOnTopic does not say whether the topic should arrive as a sub-topic or as a floating one.
// Pasted onto the parent it was cut from, it becomes a sub-topic again and keeps its id.
TEST_F(CktCopyCutPasteCommandsTest, CutTopicComesBackAsSubTopicWhereItCameFrom)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* child = Add(a, u"child");
    const CktId childId = child->GetObjectId();
    const CktId aId = a->GetObjectId();
    Select({child});
    CktCutCommand cut(m_document.get(), true);
    Run(&cut);
    EXPECT_EQ(FindTopic(childId), nullptr);
    ASSERT_TRUE(Paste(FindTopic(aId), CktPasteCommand::kPasteOnTopic));
    ASSERT_NE(FindTopic(childId), nullptr);
    EXPECT_EQ(Tree(FindTopic(aId)), "A(child)");
    // Tree prints "A(child)" for a floating child as well, so the placement needs this separate
    // check.
    EXPECT_FALSE(FindTopic(childId)->IsFloatingTopic());
}

// With writes failing, a cut must not delete what it could not put on the pasteboard, or the topic
// would be lost. Copy and cut are both tried, and afterwards the map's XML and the earlier
// pasteboard text must be unchanged.
TEST_F(CktCopyCutPasteCommandsTest, AFailedWriteLeavesThePasteboardAndTheMap)
{
    PutText("before");
    CktTopic* a = Add(m_central, u"A");
    const CktId aId = a->GetObjectId();
    const std::string xml = Xml();
    m_pasteboard.SetFailWrites(true);
    CktCopyCommand copy(m_document.get(), a);
    Run(&copy);
    EXPECT_FALSE(copy.IsWritten());
    Select({a});
    CktCutCommand cut(m_document.get(), false);
    // Unlike for a copy, false here says something about the map: the cut made no change to it.
    EXPECT_FALSE(Run(&cut));
    EXPECT_FALSE(cut.IsWritten());
    EXPECT_NE(FindTopic(aId), nullptr);
    EXPECT_EQ(Difference(xml, Xml()), "");
    m_pasteboard.SetFailWrites(false);
    // The failed writes must not have cleared the pasteboard either; the item from before is still
    // the one it holds.
    EXPECT_EQ(Types(), std::vector<std::string>{CktPasteboard::TypeString});
    EXPECT_EQ(Flavour(CktPasteboard::TypeString), "before");
}

TEST_F(CktCopyCutPasteCommandsTest, IndentedTextPastesAsATopicTree)
{
    struct Case {
        const char* text;
        const char* tree;
    };
    // Two spaces or one tab make a level. In the third text C has a single space, less than a
    // level, so it lands beside A and not under it. Empty lines before and after "single" are
    // skipped, but a first line of nothing but spaces makes the whole text paste nothing, even
    // with "A" after it. The last text has the form a copy writes.
    const Case cases[] = {
        {"A\n  B\n    C\n  D", "T(A(B(C),D))"},
        {"A\r\n\tB\r\n\t\tC\r\nD", "T(A(B(C)),D)"},
        {"A\n  B\n C", "T(A(B),C)"},
        {"   \nA", "T"},
        {"\n\nsingle\n\n", "T(single)"},
        {"root\r\n  a b", "T(root(a b))"},
    };
    for (const Case& test : cases) {
        // A new target for each case keeps the result of one text out of the tree string of the
        // next.
        CktTopic* target = Add(m_central, u"T");
        const CktId targetId = target->GetObjectId();
        PutText(test.text);
        // A tree of just "T" means that nothing is pasted, so Paste is told not to expect a step
        // that can be undone.
        Paste(target, CktPasteCommand::kPasteAsSubTopics, std::string(test.tree) != "T");
        EXPECT_EQ(Tree(FindTopic(targetId)), test.tree) << test.text;
    }
}

// A line indented past a level that has no topic goes under the last topic of the deepest level
// above it that has one, in RTF as in plain text.
TEST_F(CktCopyCutPasteCommandsTest, ALineThatSkipsALevelGoesUnderTheDeepestTopicAbove)
{
    // By their spaces the lines stand on levels 0, 1, 3, 2, 5 and 5. C asks for level 3, but level
    // 2 has no topic yet, so it goes under B. D on level 2 goes under B as well, beside C. E and F
    // ask for level 5 and both go under D, the deepest topic above them.
    const char* lines[] = {"A", "  B", "      C", "    D", "          E", "          F"};
    std::string text;
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0\\fs24\n";
    for (const char* line : lines) {
        text += (text.empty() ? "" : "\n") + std::string(line);
        // The line break ends the control word \par and is not text itself. A space in its place
        // would be taken as the delimiter, and the next line would lose a space of its
        // indentation.
        rtf += std::string(line) + "\\par\n";
    }
    rtf += "}";
    // Both rounds expect the same tree from the same lines, which ties the RTF reader to the rules
    // of the plain text reader.
    for (bool asRtf : {true, false}) {
        CktTopic* target = Add(m_central, u"T");
        const CktId targetId = target->GetObjectId();
        PutText(asRtf ? rtf : text, asRtf ? CktDataSource::RtfName : CktPasteboard::TypeString);
        ASSERT_TRUE(Paste(target, CktPasteCommand::kPasteAsSubTopics)) << asRtf;
        EXPECT_EQ(Tree(FindTopic(targetId)), "T(A(B(C,D(E,F))))") << asRtf;
    }
}

// What a copy writes as RTF and as plain text must paste back as the same tree, without help from
// the internal clip.
TEST_F(CktCopyCutPasteCommandsTest, OutlinesTravelBothWays)
{
    m_central->GetTextProperty()->SetPlainText(CString(u"root"));
    CktTopic* a = Add(m_central, u"a");
    Add(a, u"a1");
    Add(m_central, u"b");
    CktCopyCommand copy(m_document.get(), m_central);
    Run(&copy);
    // Both flavours are read out before the first PutText replaces the pasteboard, and before the
    // targets R and P are added to the tree that was copied.
    const std::string rtf = Flavour(CktDataSource::RtfName);
    const std::string text = Flavour(CktPasteboard::TypeString);
    EXPECT_EQ(text, "root\r\n  a\r\n    a1\r\n  b");

    CktTopic* fromRtf = Add(m_central, u"R");
    // With the RTF as the sole item there is no clip left, so the tree has to be rebuilt from the
    // outline.
    PutText(rtf, CktDataSource::RtfName);
    Paste(fromRtf, CktPasteCommand::kPasteAsSubTopics);
    EXPECT_EQ(Tree(FindTopic(fromRtf->GetObjectId())), "R(root(a(a1),b))");

    CktTopic* fromText = Add(m_central, u"P");
    PutText(text);
    Paste(fromText, CktPasteCommand::kPasteAsSubTopics);
    EXPECT_EQ(Tree(FindTopic(fromText->GetObjectId())), "P(root(a(a1),b))");
}

// Lists from word processors: the list levels and left indents of the paragraphs give the tree
// and the bullets stay out of the topics. A flat RTF beside an indented plain text takes the
// text's tree; a flat RTF beside flat text stays flat.
TEST_F(CktCopyCutPasteCommandsTest, ListsFromWordProcessorsPasteAsTheirTree)
{
    // What LibreOffice Writer offers for a nested bulleted list, cut down.
    const auto item = [](int level, const char* text) {
        // Left indents are in twips and grow by 720 a level: 720 for level 0, 1440 for level 1 and
        // 2160 for level 2. The paragraph states its level twice, in \ilvl and in \li, and holds
        // its bullet in a \listtext group that must not reach the topic text.
        const std::string indent = std::to_string(720 * (level + 1));
        return "\\pard\\plain \\s0\\ilvl" + std::to_string(level) + "\\ls1 \\li" + indent + "\\ri0\\lin" + indent +
               "\\rin0\\fi-360{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\ilvl" + std::to_string(level) +
               "\\ls1 \\li" + indent + "{\\rtlch \\ltrch\\loch " + text + "}\n\\par ";
    };
    // The font, list and override tables are definitions and not body text; nothing from them may
    // turn up as a topic.
    const std::string head = "{\\rtf1\\ansi\\deff4{\\fonttbl{\\f4\\fswiss Liberation Sans;}}"
                             "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 ?;}"
                             "{\\levelnumbers;}\\fi-360\\li720}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1"
                             "\\listoverridecount0\\ls1}}\n";
    // The levels run 0, 1, 2, 1, 0, which gives Fruit(Apple(Green),Pear) and then Bread. "Note"
    // follows a \pard without list or indent settings and so starts again at the top.
    const std::string list = head + item(0, "Fruit") + item(1, "Apple") + item(2, "Green") + item(1, "Pear") + item(0, "Bread") +
                             "\\pard\\plain Note\\par}";
    // Word's older list form, with the bullet in a paragraph-number text and indents only.
    const std::string older = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Title\\par"
                              "\\pard\\li720{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}One\\par"
                              "\\pard\\li1440{\\pntext\\f1\\'b7\\tab}Two\\par\\pard\\li720 Three\\par}";
    // Three paragraphs without indentation. Alone they say nothing about a tree, so the last two
    // cases below differ only in the plain text offered beside them.
    const std::string flat = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 A\\par B\\par C\\par}";
    struct Case {
        std::string rtf;
        std::string text;
        const char* tree;
    };
    // In the second case Title has no indent, so One and Three at 720 go under it and Two at 1440
    // goes under One. In the first case items at 720 are on the top level, because \ilvl0 says so.
    // The third takes B and C under A from the tabs of the text.
    const std::vector<Case> cases = {
        {list, "", "T(Fruit(Apple(Green),Pear),Bread,Note)"},
        {older, "", "T(Title(One(Two),Three))"},
        {flat, "A\n\tB\n\tC", "T(A(B,C))"},
        {flat, "A\nB\nC", "T(A,B,C)"},
    };
    for (const Case& test : cases) {
        CktTopic* target = Add(m_central, u"T");
        const CktId targetId = target->GetObjectId();
        std::vector<CktPasteboardItem> items = {{CktDataSource::RtfName, {test.rtf.begin(), test.rtf.end()}, {}}};
        // An empty text in a case means that no plain text item is offered at all, which is not
        // the same as offering an empty one.
        if (!test.text.empty())
            items.push_back({CktPasteboard::TypeString, {test.text.begin(), test.text.end()}, {}});
        m_pasteboard.Write(items);
        ASSERT_TRUE(Paste(target, CktPasteCommand::kPasteAsSubTopics)) << test.tree;
        EXPECT_EQ(Tree(FindTopic(targetId)), test.tree) << test.rtf;
    }
}

// A table from Writer or Calc: a topic per row, its cells apart.
TEST_F(CktCopyCutPasteCommandsTest, TablesFromOtherProgramsPasteATopicPerRow)
{
    // As LibreOffice writes a small table, cut down.
    const auto row = [](const std::vector<std::string>& cells) {
        // The row declares three columns through its \cellx right edges, so it has to be called
        // with three cells to be well formed.
        std::string text = "\\trowd\\trql\\trleft-55\\ltrrow\\trpaddft3\\trpaddl55\\clbrdrl\\brdrs\\brdrw5\\cellx3207"
                           "\\clbrdrl\\brdrs\\cellx6420\\cellx9638\n";
        // An empty cell still gets its paragraph and its \cell mark, so the columns after it keep
        // their places.
        for (const std::string& cell : cells)
            text += "\\pard\\plain \\s20\\intbl{\\rtlch \\ltrch\\loch " + cell + "}\\cell";
        return text + "\\row\\pard\n";
    };
    const std::string head = "{\\rtf1\\ansi\\deff4{\\fonttbl{\\f4\\fswiss Liberation Sans;}}\n";
    const std::string table = head + row({"Stadt", "Einwohner", "Land"}) + row({"Z\\u252\\'fcrich", "421878", "Schweiz"}) +
                              row({"Bern", "", "Schweiz"}) + "\\pard\\plain \\s0 After\\par}";
    CktTopic* target = Add(m_central, u"T");
    const CktId targetId = target->GetObjectId();
    m_pasteboard.Write({{CktDataSource::RtfName, {table.begin(), table.end()}, {}}});
    ASSERT_TRUE(Paste(target, CktPasteCommand::kPasteAsSubTopics));
    // The cells of a row are joined with one space each. The empty cell of the Bern row therefore
    // leaves two spaces in a row, and the paragraph after the table becomes a topic of its own.
    EXPECT_EQ(Tree(FindTopic(targetId)), "T(Stadt Einwohner Land,Z\u00fcrich 421878 Schweiz,Bern  Schweiz,After)");
}

// Pasted RTF keeps its character formats: each topic takes the formats of its own line, past
// the indentation, and a boundary's summary topic those of the trimmed text.
TEST_F(CktCopyCutPasteCommandsTest, PastedRtfKeepsItsCharacterFormats)
{
    // The first line reads "Alpha" with "pha" in bold. The second begins with a tab, which puts it
    // one level down and is not part of the topic's text, so its formats must move one place to
    // the left.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24 "
                            "Al{\\b pha}\\par\\tab {\\i Beta} {\\cf1 red}\\par}";
    CktTopic* target = Add(m_central, u"T");
    PutText(rtf, CktDataSource::RtfName);
    Paste(target, CktPasteCommand::kPasteAsSubTopics);
    target = FindTopic(target->GetObjectId());
    ASSERT_EQ(Tree(target), "T(Alpha(Beta red))");
    CktTextProperty* alpha = target->GetSubTopics()->GetHead()->GetTextProperty();
    // The end of a range is included: "Al" is 0 to 1 and "pha" is 2 to 4.
    EXPECT_FALSE(alpha->IsFontBold(0, 1));
    EXPECT_TRUE(alpha->IsFontBold(2, 4));
    CktTextProperty* beta = target->GetSubTopics()->GetHead()->GetSubTopics()->GetHead()->GetTextProperty();
    // In "Beta red" the word Beta is 0 to 3, the space is 4 and red is 5 to 7.
    EXPECT_TRUE(beta->IsFontItalic(0, 3));
    EXPECT_FALSE(beta->IsFontItalic(4, 8));
    // The mask drops the top byte and leaves the three colour bytes, which for
    // \red255\green0\blue0 are 0xFF0000.
    EXPECT_EQ(beta->GetFontColor(5, 7) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_NE(beta->GetFontColor(0, 3) & 0xFFFFFFu, 0xFF0000u);

    CktTopic* a = Add(m_central, u"A");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    // Of the three spaces after \fs24 the first ends the control word and the other two are text,
    // which is trimmed away. In the untrimmed text the bold part is at 2 to 4; in "Summary" it
    // must be at 0 to 2.
    PutText("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0\\fs24   {\\b Sum}mary\\par}", CktDataSource::RtfName);
    Select({boundary});
    // This constructor gets no target topic; the paste goes to what is selected, so the boundary
    // has to be selected beforehand.
    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
    ASSERT_TRUE(paste.CanExecute());
    RunAndCheckUndo(&paste);
    ASSERT_NE(boundary->GetSummaryTopic(), nullptr);
    CktTextProperty* summary = boundary->GetSummaryTopic()->GetTextProperty();
    EXPECT_EQ(Text(boundary->GetSummaryTopic()), "Summary");
    EXPECT_TRUE(summary->IsFontBold(0, 2));
    EXPECT_FALSE(summary->IsFontBold(3, 6));
}

// Pasted topics leave behind the offset priorities they were copied with: a sub-topic has none,
// a pasted free-floating topic goes before its new siblings, which keep their order.
TEST_F(CktCopyCutPasteCommandsTest, PastedTopicsTakeFreshOffsetPriorities)
{
    // Shows that a priority is tied to the place a topic had. B is copied with priority 0 and must
    // arrive as a sub-topic with none.
    const uint32_t none = CktOffsetProperty::NoOffsetPriority;
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    b->GetOffsetProperty()->SetOffsetPriority(0);
    CktTopic* first = m_central->AddFloatingTopic(nullptr);
    CktTopic* second = m_central->AddFloatingTopic(nullptr);
    first->GetOffsetProperty()->SetOffsetPriority(0);
    second->GetOffsetProperty()->SetOffsetPriority(1);
    const CktId aId = a->GetObjectId(), firstId = first->GetObjectId(), secondId = second->GetObjectId();

    CktCopyCommand copyMain(m_document.get(), b);
    Run(&copyMain);
    Paste(a, CktPasteCommand::kPasteAsSubTopics);
    ASSERT_EQ(FindTopic(aId)->GetSubTopics()->GetCount(), 1u);
    EXPECT_EQ(FindTopic(aId)->GetSubTopics()->GetHead()->GetOffsetPropertyToRead()->GetOffsetPriority(), none);

    // The copied topic has priority 1, the same as its source. Kept as it is, the two would tie,
    // so the pasted topic gets 0 and the older ones move up behind it.
    CktCopyCommand copyFloating(m_document.get(), second);
    Run(&copyFloating);
    Paste(m_central, CktPasteCommand::kPasteAsFloatingTopics);
    CktTopicCollection* floating = m_central->GetFloatingTopics();
    ASSERT_EQ(floating->GetCount(), 3u);
    // The pasted topic is last in the list and yet first by priority; the order of the list and
    // the order of the priorities are separate things.
    const uint32_t pasted = floating->GetTail()->GetOffsetPropertyToRead()->GetOffsetPriority();
    const uint32_t one = FindTopic(firstId)->GetOffsetPropertyToRead()->GetOffsetPriority();
    const uint32_t two = FindTopic(secondId)->GetOffsetPropertyToRead()->GetOffsetPriority();
    EXPECT_EQ(pasted, 0u);
    EXPECT_LT(pasted, one);
    EXPECT_LT(one, two);
    // The comparison above could also hold if the second topic had lost its priority, so that is
    // ruled out here.
    EXPECT_NE(two, none);
}

// Asked to arrange, a paste gives a pasted main topic its first place beside the central topic:
// on the side of its neighbours, at the central topic's parent distance, keeping its height.
TEST_F(CktCopyCutPasteCommandsTest, AnArrangingPastePlacesAPastedMainTopicBesideTheCentralTopic)
{
    // A stands on the right at x 50 and B, the last main topic, on the left at x -200. The pasted
    // copy of B comes after B, so its neighbour is on the left and the arranged x must be
    // negative.
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    a->GetOffsetProperty()->SetOffset(50.0f, 0.0f);
    b->GetOffsetProperty()->SetOffset(-200.0f, 37.0f);
    const float d = CktApplyTopicGrowthCommand::GetParentDistance(m_central);
    // The distance must be above zero, or -d would not tell the left side from the right.
    ASSERT_GT(d, 0.0f);
    CktCopyCommand copy(m_document.get(), b);
    Run(&copy);
    // The first round is the control: without arranging, the topic keeps its copied place of -200,
    // 37. The second replaces x by -d and leaves y at 37.
    for (bool arrange : {false, true}) {
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, m_central, nullptr, nullptr, true,
                              true, true, true);
        paste.SetArrange(arrange);
        ASSERT_TRUE(paste.CanExecute());
        RunAndCheckUndo(&paste);
        float x = 0.0f, y = 0.0f;
        m_central->GetSubTopics()->GetTail()->GetOffsetPropertyToRead()->GetOffset(x, y);
        EXPECT_FLOAT_EQ(arrange ? -d : -200.0f, x) << arrange;
        EXPECT_FLOAT_EQ(37.0f, y) << arrange;
    }
}

TEST_F(CktCopyCutPasteCommandsTest, DamagedClipPastesNothingAndSaysSo)
{
    CktTopic* a = Add(m_central, u"A");
    CktCopyCommand copy(m_document.get(), a);
    Run(&copy);
    std::vector<unsigned char> stream;
    ASSERT_TRUE(m_pasteboard.ReadData(CktDataSource::InternalClipName, stream));
    const std::string text = Flavour(CktPasteboard::TypeString);

    struct Case {
        const char* name;
        size_t offset;  // a byte set to 0xFF; past the end cuts the stream there instead
        size_t cut;
    };
    // The first two cases overwrite one byte in the header, the third cuts 40 bytes off the end.
    // Zero in both numbers selects the fourth kind of damage, which leaves the header whole and
    // spoils the XML.
    const Case cases[] = {
        {"count", 56, 0}, {"payload offset", 72, 0}, {"payload cut", 0, 40}, {"xml damaged", 0, 0},
    };
    for (const Case& test : cases) {
        std::vector<unsigned char> damaged = stream;
        if (test.offset != 0)
            damaged[test.offset] = 0xFF;
        if (test.cut != 0)
            damaged.resize(damaged.size() - test.cut);
        // Ten bytes from the end is the low byte of the fifth-last UTF-16 unit, so a character
        // close to the end of the XML turns into '<' and the markup is no longer well formed.
        if (test.offset == 0 && test.cut == 0)
            damaged[damaged.size() - 10] = '<';
        // Readable text is offered beside the damaged clip. The paste must not quietly use it
        // instead: it inserts nothing and reports the refusal through WasClipRefused.
        m_pasteboard.Write({{CktDataSource::InternalClipName, damaged, {}}, {CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
        CktTopic* target = Add(m_central, u"T");
        // Counted after the target was added, so the comparison at the end covers the paste alone:
        // a refused paste leaves no undo step.
        const size_t before = UndoCount();
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, target, nullptr, nullptr,
                              true, true, true, true);
        CktCommand::ProcessInDocument(&paste);
        EXPECT_TRUE(paste.WasClipRefused()) << test.name;
        EXPECT_EQ(paste.GetPastedObjects()->GetCount(), 0u) << test.name;
        EXPECT_EQ(FindTopic(target->GetObjectId())->GetSubTopics()->GetCount(), 0u) << test.name;
        EXPECT_EQ(UndoCount(), before) << test.name;
    }
}

TEST_F(CktCopyCutPasteCommandsTest, OnlyAStreamThisProcessWroteIsTrusted)
{
    CktTopic* a = Add(m_central, u"A");
    CktCopyCommand copy(m_document.get(), a);
    Run(&copy);
    std::vector<unsigned char> stream;
    ASSERT_TRUE(m_pasteboard.ReadData(CktDataSource::InternalClipName, stream));

    // CktClipboard can be built for a data source to write to or a data object to read from, and a
    // bare nullptr would fit both pointers. The cast picks the reading form; with a null object it
    // reads the general pasteboard.
    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    // The questions about the clip are asked between BeginRead and EndRead. The same reader is
    // then used for a second read and has to judge the new stream, not remember the first.
    reader.BeginRead(0);
    EXPECT_TRUE(reader.HasClip());
    EXPECT_TRUE(reader.IsTrustedClip());
    reader.EndRead();

    // Another process's stream that names this process's instance id is still foreign.
    std::vector<unsigned char> foreign = stream;
    // One changed bit leaves the length and the rest of the stream alone. The clip still reads, so
    // HasClip stays true and IsTrustedClip alone gives a different answer.
    foreign[30] ^= 0x01;
    m_pasteboard.Write({{CktDataSource::InternalClipName, foreign, {}}});
    reader.BeginRead(0);
    EXPECT_TRUE(reader.HasClip());
    EXPECT_FALSE(reader.IsTrustedClip());
    reader.EndRead();
}

// Two relationships touch the copied branch: one from A to A1, inside it, and one from A1 to a
// topic that is not copied. Both are expected to be repeated for the pasted branch.
TEST_F(CktCopyCutPasteCommandsTest, RelationshipsComeAlongWhenBothEndsArePasted)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* outside = Add(m_central, u"outside");
    CktRelationship* inner = m_document->GetMap()->AddRelationship(a, a1, nullptr);
    m_document->GetMap()->AddRelationship(a1, outside, nullptr);
    const CktId innerId = inner->GetObjectId();
    CktTopic* target = Add(m_central, u"T");
    const CktId targetId = target->GetObjectId();
    // The count includes the two relationships just added; after the paste it must have grown by
    // two more.
    const size_t before = m_document->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection()->GetCount();

    CktCopyCommand copy(m_document.get(), a);
    Run(&copy);
    ASSERT_TRUE(Paste(target, CktPasteCommand::kPasteAsSubTopics));
    CktTopic* pasted = FindTopic(targetId)->GetSubTopics()->GetHead();
    ASSERT_NE(pasted, nullptr);
    CktTopic* pastedChild = pasted->GetSubTopics()->GetHead();
    // Both relationships come back: the inner one between the copies, the other from the copy
    // of A1 to the topic outside, which still exists.
    EXPECT_EQ(m_document->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection()->GetCount(), before + 2);
    ASSERT_TRUE(pasted->HasRelationships());
    // The copy of A has one relationship, the inner one, so the head of its list is the one to
    // check. Its ends must be the two copies in the same order, 0 for the parent and 1 for the
    // child, and not the source topics.
    CktRelationship* copied = pasted->GetRelationships()->GetHead();
    EXPECT_NE(copied->GetObjectId(), innerId);
    EXPECT_EQ(copied->GetConnectionObject(0), pasted);
    EXPECT_EQ(copied->GetConnectionObject(1), pastedChild);
}

TEST_F(CktCopyCutPasteCommandsTest, PasteIntoAnotherMapRenewsIdsAndDropsDanglingRelationships)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* outside = Add(m_central, u"outside");
    m_document->GetMap()->AddRelationship(a, outside, nullptr);
    const CktId aId = a->GetObjectId();
    Select({a});
    CktCutCommand cut(m_document.get(), false);
    Run(&cut);

    // The host is declared before the document that was made with it, so it is destroyed after it.
    CktTestHostDocument otherHost;
    std::unique_ptr<CktDocument> other(MakeMapDocument(&otherHost));
    CktTopic* otherCentral = CentralTopic(other.get());
    // Taken before the paste, because the expected change is none: the far end of the copied
    // relationship is not in this map, and half a relationship must not be added.
    const size_t relationships = other->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection()->GetCount();
    CktPasteCommand paste(other.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, otherCentral, nullptr, nullptr, true,
                          true, false, true);
    ASSERT_TRUE(paste.CanExecute());
    CktCommand::ProcessInDocument(&paste);
    ASSERT_EQ(paste.GetPastedObjects()->GetCount(), 1u);
    CktTopic* pasted = otherCentral->GetSubTopics()->GetTail();
    EXPECT_EQ(Text(pasted), "A");
    // A cut pasted into another map still gets new ids; the relationship's other end is not there.
    EXPECT_NE(pasted->GetObjectId(), aId);
    EXPECT_EQ(other->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection()->GetCount(), relationships);
}

// A boundary, two topics with the relationship between them, a marker and a picture, each
// copied in one map and pasted in another: they arrive with new ids, and one undo in the other
// map gives back its bytes.
TEST_F(CktCopyCutPasteCommandsTest, EveryKindOfObjectReachesAnotherMap)
{
    CktTopic* a = Add(m_central, u"A");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* p = Add(m_central, u"P");
    CktTopic* q = Add(m_central, u"Q");
    m_document->GetMap()->AddRelationship(p, q, nullptr);
    // Six pixel values for a picture of 3 by 2. The test at the end compares the stored bytes, so
    // what the picture shows does not matter.
    const std::vector<uint8_t> png = TestSupport::MakePng(3, 2, std::vector<uint32_t>(6, 0x00FF00FF), 72.0);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    CktImage* image = p->GetImageProperty()->AddImage(nullptr);
    image->SetImageObject(kImageTypePngImage, picture.get());

    CktTestHostDocument otherHost;
    std::unique_ptr<CktDocument> other(MakeMapDocument(&otherHost));
    CktTopic* y = Add(CentralTopic(other.get()), u"Y");
    // Counts anew on each call, as it is used before the pastes and again from within a check.
    auto relationships = [&] { return other->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection()->GetCount(); };
    const size_t relationshipsBefore = relationships();
    // Pastes into the other map, runs the check while the paste is in effect, then undoes it and
    // compares the whole document. Since each call ends undone, Y is empty again for the next one.
    // ASSERT inside a lambda leaves that lambda and not the test, so later steps still run.
    auto pasteInOther = [&](uint32_t kind, CktTopic* target, const std::function<void()>& check) {
        CktPasteCommand paste(other.get(), kind, 0, nullptr, target, nullptr, nullptr, true, true, false, true);
        ASSERT_TRUE(paste.CanExecute());
        const std::string before = Snapshot(other.get());
        CktCommand::ProcessInDocument(&paste);
        check();
        // The undo belongs to the other document, which has its own undo history; the fixture's
        // document is not touched by it.
        CktUndoCommand undo(other.get());
        CktCommand::Process(&undo);
        EXPECT_EQ(before, Snapshot(other.get()));
    };

    CktCopyCommand copyBoundary(m_document.get(), boundary);
    Run(&copyBoundary);
    pasteInOther(CktPasteCommand::kPasteOntoTopic, y, [&] {
        CktBoundaryProperty* pasted = y->FindBoundaryProperty();
        ASSERT_TRUE(pasted != nullptr && pasted->GetBoundary() != nullptr);
        EXPECT_NE(pasted->GetBoundary()->GetObjectId(), boundary->GetObjectId());
    });

    CktDataModelObjectCollection both;
    both.AddTail(p);
    both.AddTail(q);
    // Several objects are passed as a collection, with null in the place of the single object.
    // Their relationship is not listed: it comes along because both ends are copied.
    CktCopyCommand copyBoth(m_document.get(), nullptr, &both);
    Run(&copyBoth);
    pasteInOther(CktPasteCommand::kPasteAsSubTopics, y, [&] {
        EXPECT_EQ(Tree(y), "Y(P,Q)");
        EXPECT_EQ(relationships(), relationshipsBefore + 1);
        EXPECT_NE(y->GetSubTopics()->GetHead()->GetObjectId(), p->GetObjectId());
    });

    // The marker is made on its own and is not part of the map. It gets an object id before the
    // copy, as objects of a map have one.
    auto* priority = CktTaskPriorityMarker::New(m_document->GetContext());
    priority->GetTaskPriorityProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(3));
    priority->InitializeObjectId();
    CktCopyCommand copyMarker(m_document.get(), priority);
    Run(&copyMarker);
    // Deleted before the paste: the clip holds the marker's data itself and does not refer back to
    // the copied object.
    priority->Delete();
    pasteInOther(CktPasteCommand::kPasteOntoTopic, y, [&] {
        ASSERT_NE(y->FindTaskProperty(), nullptr);
        EXPECT_EQ(3, static_cast<int>(y->FindTaskProperty()->m_taskPriority.GetValue()));
    });

    CktCopyCommand copyImage(m_document.get(), image);
    Run(&copyImage);
    pasteInOther(CktPasteCommand::kPasteOntoTopic, y, [&] {
        CktImageProperty* pasted = y->FindImageProperty();
        ASSERT_TRUE(pasted != nullptr && pasted->GetImage() != nullptr);
        EXPECT_NE(pasted->GetImage()->GetObjectId(), image->GetObjectId());
        const CktXmlByteArray& bytes = pasted->GetImage()->GetImageDataProperty()->GetData();
        // The picture must arrive byte for byte, so the stored data of both images is compared and
        // not just their size.
        EXPECT_EQ(std::vector<uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetCount()),
                  std::vector<uint8_t>(image->GetImageDataProperty()->GetData().GetData(),
                                       image->GetImageDataProperty()->GetData().GetData() +
                                           image->GetImageDataProperty()->GetData().GetCount()));
    });
}

TEST_F(CktCopyCutPasteCommandsTest, ContainedAndRepeatedObjectsAreClippedOnce)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    // A1 is listed before A, which contains it. The clip must hold A alone, with A1 inside it.
    Select({a1, a});
    CktCutCommand cut(m_document.get(), false);
    Run(&cut);
    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    CktClipboard::CktIdPairs parents;
    uint32_t kind = 0;
    reader.GetAvailableFormats(&kind, &parents, nullptr, true);
    EXPECT_EQ(kind, CktClipStream::KindTopics);
    ASSERT_EQ(parents.size(), 1u);
    // The recorded parent is the central topic, which is the parent of A. Had A1 been the clipped
    // object, A would be named here.
    EXPECT_EQ(parents[0].second, m_central->GetObjectId());

    CktClipboard twice(m_document.get(), static_cast<CktDataSource*>(nullptr));
    // A copy by hand goes through BeginCopy, one CopyObject for an object, then EndCopy, which
    // writes the clip and reports whether that worked. The second CopyObject for b must add
    // nothing.
    twice.BeginCopy();
    twice.CopyObject(b, true, false);
    twice.CopyObject(b, true, false);
    EXPECT_TRUE(twice.EndCopy());
    reader.GetAvailableFormats(&kind, &parents, nullptr, true);
    // The same vector is passed again without being cleared and still has one entry, so the call
    // replaces its contents and does not append.
    EXPECT_EQ(parents.size(), 1u);
}

TEST_F(CktCopyCutPasteCommandsTest, AdmissibilityOfSelfAndSamePlace)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* last = Add(a, u"last");
    CktCopyCommand copy(m_document.get(), last);
    Run(&copy);
    // The fourth argument of CanPasteAsTopics admits a paste into the copied topic itself, the
    // fifth one back to the place it was copied from. The checks below switch one of them at a
    // time and leave the rest alone.
    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    // Back as the last sub-topic of its own parent is the same place.
    EXPECT_FALSE(reader.CanPasteAsTopics(a, nullptr, nullptr, true, false, CktClipboard::kWhereSubTopics));
    // As a floating topic it would not be in the place it was copied from, so the same target is
    // accepted with the same flags.
    EXPECT_TRUE(reader.CanPasteAsTopics(a, nullptr, nullptr, true, false, CktClipboard::kWhereFloating));
    EXPECT_TRUE(reader.CanPasteAsTopics(a, nullptr, nullptr, true, true, CktClipboard::kWhereSubTopics));
    // Into itself only when allowed.
    EXPECT_FALSE(reader.CanPasteAsTopics(last, nullptr, nullptr, false, true, CktClipboard::kWhereSubTopics));
    EXPECT_TRUE(reader.CanPasteAsTopics(last, nullptr, nullptr, true, true, CktClipboard::kWhereSubTopics));
    // The central topic is neither the copied topic nor its parent, so both flags can be off.
    EXPECT_TRUE(reader.CanPasteAsTopics(m_central, nullptr, nullptr, false, false, CktClipboard::kWhereSubTopics));
}

TEST_F(CktCopyCutPasteCommandsTest, BoundaryPastesOntoATopicButNeverTheCentralTopic)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    const CktId boundaryId = boundary->GetObjectId();
    CktCopyCommand copy(m_document.get(), boundary);
    Run(&copy);
    uint32_t kind = 0;
    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    reader.GetAvailableFormats(&kind, nullptr, nullptr, true);
    EXPECT_EQ(kind, CktClipStream::KindBoundary);
    // A boundary cannot stand alone, so the general question is answered with no, and the question
    // whether it fits onto an object with yes.
    EXPECT_FALSE(reader.CanPaste());
    EXPECT_TRUE(reader.CanPasteOntoObject());
    // A is the topic the boundary was copied from. It is refused as a target unless the second
    // argument admits that.
    EXPECT_FALSE(reader.CanPasteOntoTopic(a, false));
    EXPECT_TRUE(reader.CanPasteOntoTopic(a, true));

    // Paste returns false here because CanExecute does, so nothing was run.
    EXPECT_FALSE(Paste(m_central, CktPasteCommand::kPasteOntoTopic));
    ASSERT_TRUE(Paste(b, CktPasteCommand::kPasteOnTopic));
    CktBoundaryProperty* pasted = FindTopic(b->GetObjectId())->FindBoundaryProperty();
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->GetBoundary(), nullptr);
    EXPECT_NE(pasted->GetBoundary()->GetObjectId(), boundaryId);
    EXPECT_NE(m_document->FindDataModelObjectById(boundaryId), nullptr);
}

// Onto a topic, text is appended and does not make sub-topics: "A" and "bc" give "Abc".
TEST_F(CktCopyCutPasteCommandsTest, TextPastedOntoATopicIsAppendedToItsText)
{
    CktTopic* a = Add(m_central, u"A");
    PutText("bc");
    ASSERT_TRUE(Paste(a, CktPasteCommand::kPasteOntoTopic));
    EXPECT_EQ(Text(FindTopic(a->GetObjectId())), "Abc");
    CktCopyCommand copy(m_document.get(), Add(m_central, u"rich"));
    Run(&copy);
    // A topic clip does not go onto a topic; its RTF alone is appended to the text.
    EXPECT_FALSE(Paste(FindTopic(a->GetObjectId()), CktPasteCommand::kPasteOntoTopic));
    // The argument is evaluated first, so the RTF is read from the copy's items before PutText
    // replaces them. After that the topic clip which caused the refusal above is gone.
    PutText(Flavour(CktDataSource::RtfName), CktDataSource::RtfName);
    ASSERT_TRUE(Paste(FindTopic(a->GetObjectId()), CktPasteCommand::kPasteOntoTopic));
    // The outline's line end comes along with the RTF text.
    EXPECT_EQ(Text(FindTopic(a->GetObjectId())), "Abcrich\n");
}

// The lock concerns new topics under A. The text on the pasteboard would make topics, so these
// paste kinds cannot run, while kPasteText just changes the text A already has and is let through.
TEST_F(CktCopyCutPasteCommandsTest, ATopicLockedAgainstInsertionTakesNoPastedTopics)
{
    CktTopic* a = Add(m_central, u"A");
    CktEditRestrictionsCommand restrict(m_document.get(), a);
    restrict.SetRestrictionMask(CktEditRestrictionsCommand::kNoInsertion);
    Run(&restrict);
    PutText("x\n  y");
    for (uint32_t kind : {0u, 5u, 6u, 7u}) {
        CktPasteCommand paste(m_document.get(), kind, 0, nullptr, FindTopic(a->GetObjectId()), nullptr, nullptr, true, true,
                              true, true);
        EXPECT_FALSE(paste.CanExecute()) << kind;
    }
    // Its text may still take the pasted text.
    EXPECT_TRUE(Paste(FindTopic(a->GetObjectId()), CktPasteCommand::kPasteText));
}

TEST_F(CktCopyCutPasteCommandsTest, PastedSubTopicsOpenACollapsedTarget)
{
    CktTopic* a = Add(m_central, u"A");
    Add(a, u"hidden");
    const CktId aId = a->GetObjectId();
    // Whether a topic is collapsed is kept for each view, so the same view index is used for
    // setting the state and for asking about it.
    const int32_t view = m_document->GetActiveViewIndex();
    CktCollapseCommand collapse(m_document.get(), a, view);
    collapse.SetCollapsed(true);
    Run(&collapse);
    PutText("floating");
    // The floating topic comes first because it must leave A collapsed. The sub-topic paste opens
    // A, so in the other order this check would prove nothing.
    ASSERT_TRUE(Paste(FindTopic(aId), CktPasteCommand::kPasteAsFloatingTopics));
    // The command object is used just to ask for the state; it is not run.
    EXPECT_TRUE(CktCollapseCommand(m_document.get(), FindTopic(aId), view).IsCollapsed());
    PutText("shown");
    ASSERT_TRUE(Paste(FindTopic(aId), CktPasteCommand::kPasteAsSubTopics));
    EXPECT_FALSE(CktCollapseCommand(m_document.get(), FindTopic(aId), view).IsCollapsed());
}

TEST_F(CktCopyCutPasteCommandsTest, PasteTextAppendsToTheTopicText)
{
    CktTopic* a = Add(m_central, u"A");
    PutText("bc");
    ASSERT_TRUE(Paste(a, CktPasteCommand::kPasteText));
    EXPECT_EQ(Text(FindTopic(a->GetObjectId())), "Abc");
    // Text cannot serve as a background, so with text as the sole item this kind is not offered.
    CktPasteCommand background(m_document.get(), CktPasteCommand::kPasteAsBackground, 0, nullptr, a, nullptr, nullptr,
                               true, true, true, true);
    EXPECT_FALSE(background.CanExecute());
}


// A selected relationship takes what is pasted as its callouts; a selected boundary takes one
// topic (or a text) as its summary topic, never two.
TEST_F(CktCopyCutPasteCommandsTest, ARelationshipTakesCalloutsAndABoundaryItsSummaryTopic)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* zed = Add(b, u"Zed");
    Add(zed, u"Zed 1");
    CktRelationship* link = m_document->GetMap()->AddRelationship(a, b, nullptr);
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);

    // One copy serves three pastes, the callout and both rounds on the boundary: pasting does not
    // use up the clip.
    CktCopyCommand copy(m_document.get(), zed);
    Run(&copy);
    Select({link});
    {
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
        ASSERT_TRUE(paste.CanExecute());
        RunAndCheckUndo(&paste);
    }
    ASSERT_EQ(link->GetFloatingTopics()->GetCount(), 1u);
    EXPECT_EQ(Tree(link->GetFloatingTopics()->GetHead()), "Zed(Zed 1)");
    // A boundary takes the topic as its summary topic, in place of the one it had.
    for (int round = 0; round < 2; ++round) {
        Select({boundary});
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
        ASSERT_TRUE(paste.CanExecute());
        RunAndCheckUndo(&paste);
        ASSERT_NE(boundary->GetSummaryTopic(), nullptr);
        EXPECT_EQ(Tree(boundary->GetSummaryTopic()), "Zed(Zed 1)");
    }
    // Text from another program: an outline of callouts; a summary topic of the text.
    PutText("one\n  two");
    Select({link});
    {
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
        RunAndCheckUndo(&paste);
    }
    // Callouts add up: the earlier Zed stays and the new one is at the tail.
    ASSERT_EQ(link->GetFloatingTopics()->GetCount(), 2u);
    EXPECT_EQ(Tree(link->GetFloatingTopics()->GetTail()), "one(two)");
    Select({boundary});
    {
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
        RunAndCheckUndo(&paste);
    }
    EXPECT_EQ(Text(boundary->GetSummaryTopic()), "one\n  two");

    // Two copied topics are no summary topic.
    CktDataModelObjectCollection both;
    both.AddTail(a);
    both.AddTail(b);
    CktCopyCommand copyBoth(m_document.get(), nullptr, &both);
    Run(&copyBoth);
    Select({boundary});
    CktPasteCommand refused(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
    EXPECT_FALSE(refused.CanExecute());
}

// Paste as hyperlink takes a URL and leaves the text; anything else it can read but not use.
// Paste on the map appends text to the central topic, and a copied branch becomes the central
// topic in place of the one the map had.
TEST_F(CktCopyCutPasteCommandsTest, PasteAsHyperlinkAndPasteOnTheMap)
{
    const CktId a = Add(m_central, u"A")->GetObjectId();
    PutText("https://example.org/page");
    ASSERT_TRUE(Paste(FindTopic(a), CktPasteCommand::kPasteHyperlink));
    ASSERT_NE(nullptr, FindTopic(a)->FindHyperlinkProperty());
    EXPECT_EQ("https://example.org/page", FindTopic(a)->FindHyperlinkProperty()->m_url.GetValue().GetUTF8());
    EXPECT_EQ("A", Text(FindTopic(a)));
    PutText("no link here");
    // The command can execute, as there is text to read, but the text is no address and running it
    // changes nothing. Compare the empty pasteboard below, where CanExecute is already false.
    EXPECT_TRUE(Paste(FindTopic(a), CktPasteCommand::kPasteHyperlink, false));
    m_pasteboard.Write({});
    CktPasteCommand nothing(m_document.get(), CktPasteCommand::kPasteHyperlink, 0, nullptr, FindTopic(a), nullptr, nullptr, true,
                            true, true, true);
    EXPECT_FALSE(nothing.CanExecute());

    // The text is set so that the result shows an append with nothing put between: "Root" and "
    // and more" give "Root and more".
    m_document->GetCentralTopic()->GetTextProperty()->SetPlainText(CString(u"Root"));
    PutText(" and more");
    // A is passed as the target, but this kind works on the central topic whatever the target is.
    ASSERT_TRUE(Paste(FindTopic(a), CktPasteCommand::kPasteOnMap));
    EXPECT_EQ("Root and more", Text(m_document->GetCentralTopic()));

    CktTopic* b = Add(FindTopic(a), u"B");
    Add(b, u"B1");
    CktCopyCommand copy(m_document.get(), b);
    Run(&copy);
    // The central topic is replaced, so from here on it must be fetched from the document; the
    // m_central pointer is from before the paste.
    ASSERT_TRUE(Paste(FindTopic(a), CktPasteCommand::kPasteOnMap));
    EXPECT_EQ("B(B1)", Tree(m_document->GetCentralTopic()));
    EXPECT_NE(0, m_document->GetCentralTopic()->GetTopicKind() & 0x1);
}

// A hyperlink is copied as its address and its text; a paste makes a topic of the text linked
// to the address.
TEST_F(CktCopyCutPasteCommandsTest, ACopiedHyperlinkIsItsAddressAndItsText)
{
    CktClipboard clipboard(m_document.get(), nullptr, false);
    // CopyUrl writes to the pasteboard in one call, without BeginCopy and EndCopy around it. No
    // internal clip is written, as the list of types shows.
    ASSERT_TRUE(clipboard.CopyUrl(CString(u"https://example.org/plan"), CString(u"The plan")));
    const std::vector<std::string> expected = {CktDataSource::UrlWName, CktPasteboard::TypeString};
    EXPECT_EQ(Types(), expected);
    const std::string address = Flavour(CktDataSource::UrlWName);
    // Exactly two bytes for a character, so the address has neither a byte-order mark nor a
    // closing zero.
    ASSERT_EQ(address.size(), 2 * std::string("https://example.org/plan").size());
    std::string narrow;
    for (size_t at = 0; at < address.size(); at += 2) {
        EXPECT_EQ(address[at + 1], '\0');
        narrow.push_back(address[at]);
    }
    EXPECT_EQ(narrow, "https://example.org/plan");
    EXPECT_EQ(Flavour(CktPasteboard::TypeString), "The plan");

    // The two items are read together: the text becomes the topic's text and the address its link.
    // Pasted apart, the text would give a topic without a link.
    ASSERT_TRUE(Paste(m_central, CktPasteCommand::kPasteAsSubTopics));
    ASSERT_EQ(m_central->GetSubTopics()->GetCount(), 1u);
    CktTopic* linked = m_central->GetSubTopics()->GetHead();
    EXPECT_EQ(Text(linked), "The plan");
    ASSERT_NE(linked->FindHyperlinkProperty(), nullptr);
    EXPECT_EQ(linked->FindHyperlinkProperty()->m_url.GetValue().GetUTF8(), "https://example.org/plan");

    // A drag's data source takes both and the pasteboard is left alone.
    CktDataSource drag;
    CktClipboard dragging(m_document.get(), &drag);
    ASSERT_TRUE(dragging.CopyUrl(CString(u"https://example.org/other"), CString(u"Other")));
    EXPECT_EQ(drag.GetCachedFormats(), (std::vector<uint32_t>{CktDataSource::FormatUrlW, CktDataSource::FormatString}));
    // Still the text of the first copy, so the drag wrote to its own data source and not to the
    // general pasteboard.
    EXPECT_EQ(Flavour(CktPasteboard::TypeString), "The plan");
}

// A link another program offers becomes a linked topic only when it is a URL (shown, not
// escaped, as the desktop hands it) or a map's path, and a map can hold it: the reader refuses a
// document whose link is no URI. Anything else, a plain file's path too, pastes nothing.
TEST_F(CktCopyCutPasteCommandsTest, LinksFromOtherProgramsPasteOnlyWhenAMapCanHoldThem)
{
    struct Case {
        const char16_t* address;
        const char* stored;  // null: nothing pasted
    };
    // The first address keeps its ä unescaped and is stored as UTF-8, C3 A4. The .txt path is not
    // a map and is dropped, while the .tlmp path is stored in quotes. A '<' is not allowed in a
    // URI, nor is a second '#', so the last two are dropped as well.
    const Case cases[] = {
        {u"https://de.wikipedia.org/wiki/B\u00e4r", "https://de.wikipedia.org/wiki/B\xC3\xA4r"},
        {u"/home/me/My Notes.txt", nullptr},
        {u"/home/me/Plans.tlmp", "\"/home/me/Plans.tlmp\""},
        {u"<ap:Ma#xpointer(x)", nullptr},
        {u"a#b#c", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.address).GetUTF8());
        CktTopic* target = Add(m_central, u"T");
        const std::u16string address(c.address);
        std::vector<unsigned char> bytes;
        for (char16_t unit : address) {
            // Low byte first, the order in which the copy writes this flavour: ä is 0x00E4 and
            // becomes E4 00.
            bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
            bytes.push_back(static_cast<unsigned char>(unit >> 8));
        }
        m_pasteboard.Write({{CktDataSource::UrlWName, bytes, {}}});
        const CktId id = target->GetObjectId();
        Paste(target, CktPasteCommand::kPasteAsSubTopics, c.stored != nullptr);
        CktTopicCollection* pasted = FindTopic(id)->GetSubTopics();
        if (c.stored == nullptr) {
            // A topic without sub-topics may have no list or an empty one; both count as nothing
            // pasted.
            EXPECT_TRUE(pasted == nullptr || pasted->IsEmpty());
            continue;
        }
        ASSERT_TRUE(pasted != nullptr && pasted->GetCount() == 1);
        CktHyperlinkProperty* link = pasted->GetHead()->FindHyperlinkProperty();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->m_url.GetValue().GetUTF8(), c.stored);
    }
}

// The map paste puts what it pastes as floating topics, 10 apart downwards from the last empty
// place clicked in the document, or from the view's click point; without one it cannot run.
TEST_F(CktCopyCutPasteCommandsTest, AMapPasteStacksFloatingTopicsFromAPoint)
{
    PutText("X\nY\nZ");
    // The point is kept in the document's cache, and the command takes it from there. X is
    // expected at 30, 40, then Y at 30, 50 and Z at 30, 60.
    m_document->GetDocumentCache()->SetLastEmptyMapClick(CktFloatPoint{30.0f, 40.0f});
    CktMapPasteCommand paste(m_document.get());
    ASSERT_TRUE(paste.CanExecute());
    RunAndCheckUndo(&paste, [&] {
        CktTopicCollection* floating = m_document->GetCentralTopic()->GetFloatingTopics();
        ASSERT_EQ(3u, floating->GetCount());
        float y = 40.0f;
        // GetNext in the body moves the position on, and the loop's step just raises the expected
        // y.
        for (POSITION position = floating->GetHeadPosition(); position != nullptr; y += 10.0f) {
            float cx = 0.0f, cy = 0.0f;
            floating->GetNext(position)->GetOffsetPropertyToRead()->GetOffset(cx, cy);
            EXPECT_FLOAT_EQ(30.0f, cx);
            EXPECT_FLOAT_EQ(y, cy);
        }
    });
    CktMapPasteCommand atClick(m_document.get());
    // With this set the command asks the view for its click point. The document's last empty click
    // is still there but does not take its place, so the command cannot execute until the view has
    // a point.
    atClick.SetUseClickPoint(true);
    EXPECT_FALSE(atClick.CanExecute());
    m_controller->GetMapViewCache()->SetClickPoint(-20.0f, 5.0f);
    EXPECT_TRUE(atClick.CanExecute());
}

// The document has a clipboard of its own once its map is attached: copy, cut and paste use it
// when no other is given (the clip names it as its writer), and the document binder's map
// paste puts what the pasteboard offers as floating topics.
TEST_F(CktCopyCutPasteCommandsTest, TheDocumentsClipboardCarriesCopyAndPasteAndItsBinderPastesOnTheMap)
{
    CktClipboard* own = m_document->GetClipboard();
    ASSERT_NE(nullptr, own);
    const CktId a = Add(m_central, u"A")->GetObjectId();
    CktCopyCommand copy(m_document.get(), FindTopic(a));
    Run(&copy);
    const std::string clip = Flavour(CktDataSource::InternalClipName);
    // The clip is binary and contains zero bytes, so it is passed with its size. The header names
    // the clipboard that wrote it, and that id must be the one of the document's own clipboard.
    CktClipStream header;
    size_t payload = 0;
    ASSERT_EQ(CktClipStream::kReadOk, header.Read(reinterpret_cast<const unsigned char*>(clip.data()), clip.size(), payload));
    EXPECT_EQ(own->GetClipboardId(), header.clipboardId);
    EXPECT_EQ(nullptr, own->GetGraphicsRenderer());
    // The target is the copied topic itself, so A receives a copy of itself as its sub-topic.
    ASSERT_TRUE(Paste(FindTopic(a), CktPasteCommand::kPasteAsSubTopics));
    EXPECT_EQ("A(A)", Tree(FindTopic(a)));

    CktDocumentCommandBinder* binder = m_document->GetCommandBinder();
    m_pasteboard.Write({});
    // Separate CCmdUI objects are used for the two states, so the enabled state of one question
    // cannot be carried over to the next.
    CCmdUI nothing;
    binder->OnUpdateMapPaste(&nothing);
    EXPECT_FALSE(nothing.IsEnabled());
    PutText("X");
    CCmdUI item;
    binder->OnUpdateMapPaste(&item);
    EXPECT_TRUE(item.IsEnabled());
    const size_t before = UndoCount();
    binder->OnMapPaste();
    // The binder's paste is one undo step for the user.
    EXPECT_EQ(before + 1, UndoCount());
    ASSERT_EQ(1u, m_document->GetCentralTopic()->GetFloatingTopics()->GetCount());
    EXPECT_EQ("X", Text(m_document->GetCentralTopic()->GetFloatingTopics()->GetHead()));
}

// An ink sketch is copied without its place: alone it makes a clip of no kind and no payload
// that pastes nowhere; beside a topic it becomes a topic of its own without text, onto a topic
// that topic's sketch in place of its picture, and onto a boundary a summary topic holding it.
TEST_F(CktCopyCutPasteCommandsTest, InkSketchesTravelBesideWhatCanBePasted)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* sketched = Add(m_central, u"S");
    CktInkSketch* sketch = sketched->GetInkSketchProperty()->AddInkSketch(nullptr);
    const CktId sketchId = sketch->GetObjectId();
    // Puts the given objects into one clip in the order of the list. The order matters, as the
    // pasted topics follow it.
    auto copy = [&](std::initializer_list<CktDataModelObject*> objects) {
        CktClipboard clipboard(m_document.get(), static_cast<CktDataSource*>(nullptr));
        clipboard.BeginCopy();
        for (CktDataModelObject* object : objects)
            clipboard.CopyObject(object, true, false);
        EXPECT_TRUE(clipboard.EndCopy());
    };

    copy({sketch});
    std::vector<unsigned char> stream;
    ASSERT_TRUE(m_pasteboard.ReadData(CktDataSource::InternalClipName, stream));
    CktClipStream header;
    size_t payload = 0;
    ASSERT_EQ(header.Read(stream.data(), stream.size(), payload), CktClipStream::kReadOk);
    EXPECT_EQ(header.kind, 0u);
    // The payload offset equals the length of the stream: there is a header and nothing after it.
    // The sketch is still named in the parents list.
    EXPECT_EQ(payload, stream.size());
    ASSERT_EQ(header.parents.size(), 1u);
    EXPECT_EQ(header.parents[0].first, sketchId);
    {
        CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
        // The internal format is reported as present although the clip can go nowhere, so the
        // presence of the format does not mean that a paste is possible.
        EXPECT_NE(reader.GetAvailableFormats(nullptr, nullptr, nullptr, true) & CktClipboard::FormatInternal, 0u);
        EXPECT_FALSE(reader.CanPaste());
        EXPECT_FALSE(reader.CanPasteOntoObject());
    }

    CktTopic* target = Add(m_central, u"T");
    const CktId targetId = target->GetObjectId();
    copy({FindTopic(a->GetObjectId()), m_document->FindDataModelObjectById(sketchId)});
    ASSERT_TRUE(Paste(target, CktPasteCommand::kPasteAsSubTopics));
    target = FindTopic(targetId);
    // The second sub-topic has no text, so all that is seen of it is the comma after A.
    EXPECT_EQ(Tree(target), "T(A,)");
    CktInkSketch* pasted = target->GetSubTopics()->GetTail()->GetInkSketchProperty()->GetInkSketch();
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted->GetObjectId(), sketchId);

    // With a boundary the clip goes onto a topic: the boundary and the sketch, the picture gone.
    CktTopic* p = Add(m_central, u"P");
    const CktId pId = p->GetObjectId();
    // Gives P a picture, so the check at the end can show that the sketch took its place.
    p->GetImageProperty()->AddImage(nullptr)->GetImageSizeProperty()->SetSize(10.0f, 10.0f);
    CktBoundary* boundary = FindTopic(a->GetObjectId())->GetBoundaryProperty()->AddBoundary(nullptr);
    copy({boundary, m_document->FindDataModelObjectById(sketchId)});
    ASSERT_TRUE(Paste(p, CktPasteCommand::kPasteOntoTopic));
    p = FindTopic(pId);
    ASSERT_NE(p->FindBoundaryProperty(), nullptr);
    EXPECT_NE(p->FindBoundaryProperty()->GetBoundary(), nullptr);
    EXPECT_NE(p->GetInkSketchProperty()->GetInkSketch(), nullptr);
    // The picture may be gone with its property, or the property may be left without an image;
    // either will do.
    EXPECT_TRUE(p->FindImageProperty() == nullptr || p->FindImageProperty()->GetImage() == nullptr);
}

// Pasted onto a boundary, only the first object the boundary takes is used: here the sketch,
// as a new summary topic without text; the topic after it goes nowhere.
TEST_F(CktCopyCutPasteCommandsTest, PastingTwoObjectsOntoABoundaryUsesOnlyTheFirst)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktInkSketch* sketch = b->GetInkSketchProperty()->AddInkSketch(nullptr);
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktClipboard clipboard(m_document.get(), static_cast<CktDataSource*>(nullptr));
    clipboard.BeginCopy();
    // The sketch goes in first and so decides the result. In the other order the topic B would be
    // the first object the boundary takes.
    clipboard.CopyObject(sketch, true, false);
    clipboard.CopyObject(b, true, false);
    ASSERT_TRUE(clipboard.EndCopy());
    const size_t mainTopics = m_central->GetSubTopics()->GetCount();

    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    CktDataModelObjectCollection result;
    // Calls the clipboard directly, without a paste command, to see the result list: one entry,
    // the summary topic itself.
    EXPECT_TRUE(reader.PasteOntoBoundary(boundary, true, 0, &result));
    ASSERT_EQ(result.GetCount(), 1u);
    CktTopic* summary = boundary->GetSummaryTopic();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(result.GetHead(), summary);
    EXPECT_EQ(Text(summary), "");
    EXPECT_NE(summary->GetInkSketchProperty()->GetInkSketch(), nullptr);
    EXPECT_TRUE(summary->GetSubTopics()->IsEmpty());
    // The second object must not end up elsewhere, for example as another main topic.
    EXPECT_EQ(m_central->GetSubTopics()->GetCount(), mainTopics);
}

// Links pasted onto a boundary: each address in turn becomes its summary topic and the last
// stays, linked to its address, named after the first line of the text, else after its file.
TEST_F(CktCopyCutPasteCommandsTest, LinksPastedOntoABoundaryLeaveTheLastAsItsSummaryTopic)
{
    CktTopic* a = Add(m_central, u"A");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    const std::string url = "https://example.org/page";
    std::vector<unsigned char> utf16;
    for (char c : url) {
        // The address is plain ASCII, so the high byte of each UTF-16 unit is zero.
        utf16.push_back(static_cast<unsigned char>(c));
        utf16.push_back(0);
    }
    const std::string title = "Page title\r\nsecond line";
    CktPasteboardItem files;
    files.type = CktPasteboard::TypeFileNames;
    files.fileNames = {CString(u"/tmp/links/one.txt"), CString(u"/tmp/links/two.txt")};
    struct Case {
        std::vector<CktPasteboardItem> offered;
        const char* text;
        const char* address;  // a part of the stored URL
        const char* target;
    };
    // With two files, two.txt is the last and stays; there is no text, so the file name is the
    // topic's text and the target is empty. With one address and a text of two lines, "Page title"
    // is used for both the topic and the link's target, and the second line is dropped.
    const Case cases[] = {
        {{files}, "two.txt", "two.txt", ""},
        {{{CktDataSource::UrlWName, utf16, {}}, {CktPasteboard::TypeString, {title.begin(), title.end()}, {}}},
         "Page title", "https://example.org/page", "Page title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_pasteboard.Write(c.offered);
        // Selected anew for each case, since a paste selects what it pasted.
        Select({boundary});
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOnTopic, 0, true, true, true, true);
        ASSERT_TRUE(paste.CanExecute());
        RunAndCheckUndo(&paste, [&] {
            // One object is reported even for two files: the topic made for the first one was
            // replaced and is not counted.
            ASSERT_EQ(paste.GetPastedObjects()->GetCount(), 1u);
            EXPECT_EQ(paste.GetPastedObjects()->GetHead(), boundary->GetSummaryTopic());
        });
        CktTopic* summary = boundary->GetSummaryTopic();
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(Text(summary), c.text);
        ASSERT_NE(summary->FindHyperlinkProperty(), nullptr);
        // Looks for a part of the address, so the check does not depend on the form in which a
        // file's path is stored.
        EXPECT_NE(summary->FindHyperlinkProperty()->m_url.GetValue().GetUTF8().find(c.address), std::string::npos);
        EXPECT_EQ(summary->FindHyperlinkProperty()->m_target.GetValue().GetUTF8(), c.target);
    }
}

// A picture pasted as an icon that the topic does not take (this document's pictures are
// stand-ins, no icon can be made of them) is no icon and no picture either: the paste inserts
// nothing and selects its target.
TEST_F(CktCopyCutPasteCommandsTest, APictureTheTopicCannotTakeAsAnIconPastesNothingAndSelectsTheTopic)
{
    CktTopic* a = Add(m_central, u"A");
    const CktId aId = a->GetObjectId();
    // The selection starts elsewhere, so the check at the end can tell that the paste moved it to
    // its target.
    Select({m_central});
    m_pasteboard.Write({{CktDataSource::PngName, TestSupport::MakePng(3, 2, std::vector<uint32_t>(6, 0x00FF00FF), 72.0), {}}});
    const std::string before = Xml();
    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOntoTopic, CktClipboard::kImageTargetIcon, nullptr, a, nullptr,
                          nullptr, true, true, true, true);
    // The command can execute because there is a picture on offer. That it will not do as an icon
    // comes out when the command runs, which then reports false.
    ASSERT_TRUE(paste.CanExecute());
    EXPECT_FALSE(Run(&paste));
    EXPECT_EQ(paste.GetPastedObjects()->GetCount(), 0u);
    EXPECT_EQ(Difference(before, Xml()), "");
    EXPECT_EQ(FindTopic(aId)->FindImageProperty() != nullptr ? FindTopic(aId)->FindImageProperty()->GetImage() : nullptr, nullptr);
    CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
    EXPECT_TRUE(selection->HasDataModelObject(FindTopic(aId)));
    EXPECT_FALSE(selection->HasDataModelObject(m_central));
}

// A clip is read fast (without full checking) only when this process wrote it and the option
// is on; a clip another running instance wrote is always checked fully.
TEST_F(CktCopyCutPasteCommandsTest, AClipFromAnotherInstanceIsCheckedFully)
{
    CktCopyCommand copy(m_document.get(), Add(m_central, u"A"));
    Run(&copy);
    std::vector<unsigned char> stream;
    ASSERT_TRUE(m_pasteboard.ReadData(CktDataSource::InternalClipName, stream));
    std::vector<unsigned char> other = stream;
    other[45] ^= 0x01;  // the writing instance
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(options, nullptr);
    // The options belong to the whole application and outlive the test, so the old value is kept
    // and put back at the end. The loop uses EXPECT and not ASSERT, so a failed check does not
    // skip that.
    const bool fastBefore = options->GetEnableFastClipboardReading();
    struct Case {
        const std::vector<unsigned char>* clip;
        bool optionOn;
        bool fast;
    };
    // Both conditions are needed. The process's own clip is read fast with the option on and fully
    // with it off, and the other instance's clip is read fully even with the option on.
    const Case cases[] = {{&stream, true, true}, {&stream, false, false}, {&other, true, false}};
    for (const Case& c : cases) {
        options->SetFlag(kOptionFlagEnableFastClipboardReading, c.optionOn);
        m_pasteboard.Write({{CktDataSource::InternalClipName, *c.clip, {}}});
        // A new reader for each case, made after the option and the pasteboard are set, so nothing
        // is left over from the case before.
        CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
        reader.BeginRead(0);
        EXPECT_TRUE(reader.HasClip());
        EXPECT_EQ(reader.WasReadFast(), c.fast) << (c.clip == &other ? "other instance" : "this process") << c.optionOn;
        reader.EndRead();
    }
    options->SetFlag(kOptionFlagEnableFastClipboardReading, fastBefore);
}

// Two copied topics: the outlines and the clip, but no link, which names one topic.
TEST_F(CktCopyCutPasteCommandsTest, CopyingTwoTopicsWritesNoLink)
{
    CktDataModelObjectCollection both;
    both.AddTail(Add(m_central, u"A"));
    both.AddTail(Add(m_central, u"B"));
    CktCopyCommand copy(m_document.get(), nullptr, &both);
    Run(&copy);
    const std::vector<std::string> expected = {CktDataSource::RtfName, CktPasteboard::TypeString, CktDataSource::InternalClipName};
    EXPECT_EQ(Types(), expected);
    // Both copied topics stand on level 0 of the outline, without indentation, and are joined by
    // one line end.
    EXPECT_EQ(Flavour(CktPasteboard::TypeString), "A\r\nB");
}

// A clip whose payload does not read gives no clip, but the RTF and text beside it are read.
TEST_F(CktCopyCutPasteCommandsTest, RtfAndTextAreReadBesideAClipWhosePayloadFails)
{
    CktCopyCommand copy(m_document.get(), Add(m_central, u"A"));
    Run(&copy);
    std::vector<unsigned char> stream;
    ASSERT_TRUE(m_pasteboard.ReadData(CktDataSource::InternalClipName, stream));
    // The header is left whole and the XML is spoilt near its end, so the error must name the
    // payload.
    stream[stream.size() - 10] = '<';
    const std::string rtf = Flavour(CktDataSource::RtfName);
    const std::string text = Flavour(CktPasteboard::TypeString);
    m_pasteboard.Write({{CktDataSource::RtfName, {rtf.begin(), rtf.end()}, {}},
                        {CktPasteboard::TypeString, {text.begin(), text.end()}, {}},
                        {CktDataSource::InternalClipName, stream, {}}});
    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    reader.BeginRead(0);
    EXPECT_FALSE(reader.HasClip());
    EXPECT_EQ(reader.GetReadError(), CktClipboard::kReadErrorPayload);
    EXPECT_EQ(reader.GetText().GetUTF8(), "A");
    // The RTF comes back exactly as it was offered, and the text above it without a line end.
    EXPECT_EQ(reader.GetRtf().GetUTF8(), rtf);
    reader.EndRead();
}

// With "BalanceNewMainTopics" on, a topic pasted onto the central topic goes before its first
// main topic on side 0.
TEST_F(CktCopyCutPasteCommandsTest, ABalancedPasteOntoTheCentralTopicGoesBeforeTheFirstMainTopicOnSideZero)
{
    m_central->GetTextProperty()->SetPlainText(CString(u"C"));
    CktTopic* right = Add(m_central, u"R");
    CktTopic* left = Add(m_central, u"L");
    CktTopic* copied = Add(m_central, u"X");
    // The sign of x decides the side: L at -60 is on side 0, while R and X at 60 are on the other.
    // The two ASSERTs below make sure of this before the paste, since the expected place depends
    // on it.
    right->GetOffsetProperty()->SetOffset(60.0f, 0.0f);
    left->GetOffsetProperty()->SetOffset(-60.0f, 0.0f);
    copied->GetOffsetProperty()->SetOffset(60.0f, 30.0f);
    ASSERT_EQ(left->GetTopicSide(), 0u);
    ASSERT_NE(right->GetTopicSide(), 0u);
    CktCopyCommand copy(m_document.get(), copied);
    Run(&copy);
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(options, nullptr);
    options->SetFlag(kOptionFlagBalanceNewMainTopics, true);
    // The option is on just while the command is built and off again before it runs. The balanced
    // place is still expected, so the constructor is where the option is read; reading it later
    // would change the result.
    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, m_central, nullptr, nullptr, true,
                          true, true, true);
    options->SetFlag(kOptionFlagBalanceNewMainTopics, false);
    ASSERT_TRUE(paste.CanExecute());
    RunAndCheckUndo(&paste);
    // The X between R and L is the pasted one, placed before L, the first main topic on side 0.
    // The X at the end is the topic that was copied.
    EXPECT_EQ(Tree(m_central), "C(R,X,L,X)");
}

}  // namespace
}  // namespace ThoughtLoomTest
