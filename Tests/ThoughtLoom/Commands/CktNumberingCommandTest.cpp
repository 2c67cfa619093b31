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

#include <string>

namespace ThoughtLoomTest {

class CktNumberingTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_root = Add(m_central, u"Root");
        for (const char16_t* text : {u"A", u"B", u"C"})
            Add(m_root, text);
    }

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

    CktNumberingManager* Manager()
    {
        return static_cast<CktMacMapViewController*>(m_controller.get())->GetNumberingManager();
    }

    // The number texts of the topic's sub-topics, and theirs, depth first, as "[n]".
    std::string Numbers(CktTopic* topic)
    {
        std::string out;
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            out += "[" + Utf8(Manager()->GetNumberText(child)) + "]" + Numbers(child);
        }
        return out;
    }

    void SetAttribute(CktTopic* topic, const char16_t* name, const char16_t* value)
    {
        CktCustomAttributeCommand command(m_document.get(), topic);
        command.SetCustomAttribute(CktNumberingQuery::GetNamespaceUri(), CString(name), CString(value));
        Run(&command);
    }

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
};

TEST_F(CktNumberingTest, NumberFormats)
{
    struct Case {
        int32_t number;
        const char16_t* scheme;
        const char* text;
    };
    const Case cases[] = {{3, u"1", "3"},       {1, u"a", "a"},        {26, u"a", "z"},   {27, u"a", "aa"},       {52, u"a", "az"},
                          {53, u"A", "BA"},     {14, u"I", "XIV"},     {4, u"i", "iv"},   {3999, u"i", "mmmcmxcix"}, {4000, u"i", "mmmm"},
                          {0, u"1", ""},        {5, u"x", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Utf8(CktNumberingQuery::FormatNumber(c.number, CString(c.scheme)))) << c.number;

    CktNumberingQuery query;
    query.SetSeparator(0, CString(u"_"));
    EXPECT_EQ("3 ", Utf8(query.BuildNumberString(CString(), 3, 1)));
    query.SetSeparator(0, CString(u"("));
    EXPECT_EQ("3", Utf8(query.BuildNumberString(CString(), 3, 1)));
    EXPECT_EQ("2.3.", Utf8(query.BuildNumberString(CString(u"2."), 3, 2)));
}

TEST_F(CktNumberingTest, SettingsAreReadOnlyWhenComplete)
{
    CktNumberingQuery defaults;
    EXPECT_EQ(0, defaults.GetPredefinedSchemeIndex());
    defaults.ApplyPredefinedScheme(2);
    EXPECT_EQ(2, defaults.GetPredefinedSchemeIndex());
    defaults.SetSeparator(1, CString(u":"));
    EXPECT_EQ(CktNumberingQuery::kCustomPattern, defaults.GetPredefinedSchemeIndex());

    for (const char16_t* name : {u"Depth", u"Level1Text", u"Level2Text", u"Level3Text", u"Level4Text", u"Level5Text"})
        SetAttribute(m_root, name, name[0] == u'D' ? u"3x" : u"");
    SetAttribute(m_root, u"Numbering", u"A*1");
    SetAttribute(m_root, u"Separators", u")*.*.*.*.*)*)");
    CktNumberingQuery query;
    EXPECT_FALSE(query.ReadFrom(m_root)) << "no Repeat";
    EXPECT_EQ("1", Utf8(query.GetScheme(0)));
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
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* a11 = Add(a1, u"A11");
    Add(a11, u"A111");
    struct Case {
        int32_t repeat;
        const char* numbers;
    };
    const Case cases[] = {
        {CktNumberingQuery::kRepeatFromFirst, "[1. ][1.1. ][1.1.1. ][1.1.1.1. ][2. ][3. ]"},
        {CktNumberingQuery::kRepeatLast, "[1. ][1.1. ][1.1.1. ][1.1.1.1. ][2. ][3. ]"},
        {CktNumberingQuery::kRepeatStepBack, "[1. ][1.1. ][1.1.1. ][1.1.1.1. ][2. ][3. ]"},
        {CktNumberingQuery::kRepeatNone, "[1. ][1.1. ][][][2. ][3. ]"},
    };
    for (const Case& c : cases) {
        Number(m_root, 0, 2, c.repeat);
        EXPECT_EQ(c.numbers, Numbers(m_root)) << c.repeat;
    }
    // The formats by level show the mode: "I.A.1.a.i." with depth 2.
    Number(m_root, 2, 2, CktNumberingQuery::kRepeatFromFirst);
    EXPECT_EQ("[I. ][I.A. ][I.A.I. ][I.A.I.A. ][II. ][III. ]", Numbers(m_root));
    Number(m_root, 2, 2, CktNumberingQuery::kRepeatLast);
    EXPECT_EQ("[I. ][I.A. ][I.A.A. ][I.A.A.A. ][II. ][III. ]", Numbers(m_root));
    Number(m_root, 2, 3, CktNumberingQuery::kRepeatStepBack);
    EXPECT_EQ("[I. ][I.A. ][I.A.1. ][I.A.1.A. ][II. ][III. ]", Numbers(m_root));
}

TEST_F(CktNumberingTest, NumbersFollowInsertedMovedRemovedAndHiddenTopics)
{
    Number(m_root, 0, 1, CktNumberingQuery::kRepeatNone);
    EXPECT_EQ("[1. ][2. ][3. ]", Numbers(m_root));
    CktTopic* b = Child(m_root, 1);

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
    EXPECT_EQ("[1. ][][2. ][3. ]", Numbers(m_root));
}

TEST_F(CktNumberingTest, NestedRootsKeepTheirNumbersUntilAnOuterRootIsApplied)
{
    CktTopic* a = Child(m_root, 0);
    Add(a, u"A1");
    Add(a, u"A2");
    Number(a, 3, 1, CktNumberingQuery::kRepeatNone);
    Number(m_central, 0, 1, CktNumberingQuery::kRepeatNone);
    // Applying the outer numbering took the nested root's settings away.
    EXPECT_FALSE(CktNumberingQuery::HasSettings(a));
    Undo();
    EXPECT_TRUE(CktNumberingQuery::HasSettings(a));
    EXPECT_EQ("[A. ][B. ]", Numbers(a)) << "refreshed after undo";
}

TEST_F(CktNumberingTest, ACommandWithoutATopicCannotRun)
{
    CktNumberingCommand onCentral(m_document.get());
    EXPECT_EQ(m_central, onCentral.GetTopic()) << "no selection: the central topic";
    CktTopic* leaf = Add(Child(m_root, 0), u"leaf");
    CktNumberingCommand onLeaf(m_document.get(), leaf);
    EXPECT_FALSE(onLeaf.CanExecute()) << "no sub-topics";
    CktNumberingCommand none(nullptr);
    EXPECT_EQ(nullptr, none.GetTopic());
    EXPECT_FALSE(none.CanExecute());
}

TEST_F(CktNumberingTest, TheDialogEditsTheCommandAndShowsPreviews)
{
    Select({m_root});
    OktNumberingDialogController dialog(nullptr, m_document.get());
    EXPECT_EQ(0, dialog.GetSchemeIndex()) << "no command yet";
    dialog.Begin();
    ASSERT_EQ(m_root, dialog.GetCommand()->GetTopic());
    EXPECT_EQ(0, dialog.GetSchemeIndex());
    EXPECT_EQ(7u, dialog.GetSchemePopupItems().size());

    dialog.SetDepthIndex(4);
    dialog.SetCustomizeSegmentIndex(3);
    dialog.SetDepthIndex(1);
    EXPECT_EQ(0, dialog.GetCustomizeSegmentIndex()) << "a level below the depth is no longer customised";
    EXPECT_TRUE(dialog.IsSegmentEnabled(1));
    EXPECT_FALSE(dialog.IsSegmentEnabled(2));
    EXPECT_TRUE(dialog.IsLevelLabelFieldEnabled(2));
    EXPECT_FALSE(dialog.IsLevelLabelFieldEnabled(3));
    EXPECT_FALSE(dialog.GetLevelLabelString(3).has_value());
    EXPECT_FALSE(dialog.GetPreviewStringForLevel(2).has_value());
    EXPECT_EQ("1.1.", Utf8(*dialog.GetPreviewStringForLevel(1)));

    dialog.SetSchemeIndex(6);
    EXPECT_EQ(6, dialog.GetSchemeIndex());
    EXPECT_EQ(9u, dialog.GetSchemePopupItems().size()) << "a separator and the custom entry";
    dialog.SetCustomizeSegmentIndex(1);
    dialog.SetCustomizeSeparatorIndex(1);
    EXPECT_EQ(OktNumberingDialogController::kCustomSchemeIndex, dialog.GetSchemeIndex());
    EXPECT_EQ("a_", Utf8(*dialog.GetNumberingStringForSegment(1))) << "the separator as stored";
    dialog.SetLevelLabelString(1, CString(u"Part"));
    EXPECT_EQ("Part 1-", Utf8(*dialog.GetPreviewStringForLevel(0)));

    // Cancel leaves the document as it was; OK numbers the branch as one step.
    const std::string before = Xml();
    dialog.End(0);
    EXPECT_EQ(nullptr, dialog.GetCommand());
    EXPECT_EQ("", Difference(before, Xml()));
    dialog.Begin();
    dialog.SetSchemeIndex(1);
    dialog.End(1);
    EXPECT_EQ("[1) ][2) ][3) ]", Numbers(m_root));
    dialog.Begin();
    EXPECT_TRUE(dialog.GetCommand()->HasSettings());
    dialog.RemoveNumbering();
    EXPECT_EQ("[][][]", Numbers(m_root));
}

}  // namespace ThoughtLoomTest
