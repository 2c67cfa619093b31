/*
 * Checks commands that change the map style as a whole: switching the 3D look, adding a default
 * group, and turning the formatting of the selected objects into the style's defaults. The
 * selection tests first give objects their own formatting, then select them, build the command and
 * run it. Afterwards they look at both ends, the style default that received the value and the
 * object that now follows it or keeps its own. The selection has to be set before the command is
 * built, since the command is given just the document.
 */
#include "CommandTestFixture.h"

#include "CktAddStyleCommand.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktBoundaryShapeStyleCommand.h"
#include "CktColorCommand.h"
#include "CktColorStyleCommand.h"
#include "CktDocument.h"
#include "CktMakeSelectionStyleDefaultCommand.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktStyleGroupProperty.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTextStyleCommand.h"
#include "CktThreeDLookCommand.h"
#include "CktThreeDLookProperty.h"
#include "CktTopic.h"
#include "CktUpdateFloatingSubTopicsOffsetCommand.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace ThoughtLoomTest {
namespace {

class CktStyleManagementCommandsTest : public CommandTestFixture {
protected:
    // Fetches the group from the document on each call, so the checks do not hold on to a pointer
    // from before a run or an undo.
    CktStyleGroupProperty* Style() { return m_document->GetMap()->GetStyleGroupProperty(); }
};

TEST_F(CktStyleManagementCommandsTest, ThreeDLookOnAndOff)
{
    CktThreeDLookProperty* look = Style()->GetThreeDLookProperty();
    ASSERT_FALSE(CktThreeDLookCommand::IsEnabled(look));
    CktThreeDLookCommand nothing(m_document.get());
    // Without a call to SetEnabled the command has no wish to carry out, so Run reports that
    // nothing was recorded.
    EXPECT_FALSE(Run(&nothing));
    CktThreeDLookCommand on(m_document.get());
    on.SetEnabled(true);
    RunAndCheckUndo(&on, [&] {
        CktThreeDLookProperty* now = Style()->GetThreeDLookProperty();
        EXPECT_TRUE(CktThreeDLookCommand::IsEnabled(now));
        EXPECT_FLOAT_EQ(0.2f, now->m_alpha.GetValue());
        // GetOffset fills both references. Starting them at 0 makes a call that leaves them alone
        // fail against the expected 1.
        float x = 0;
        float y = 0;
        now->GetOffset(x, y);
        EXPECT_EQ(1.0f, x);
        EXPECT_EQ(1.0f, y);
    });
    // Turning the look on twice must not add a second undo step, as it would undo to the same
    // state.
    CktThreeDLookCommand again(m_document.get());
    again.SetEnabled(true);
    EXPECT_FALSE(Run(&again)) << "already on with the same values";
    CktThreeDLookCommand off(m_document.get());
    off.SetEnabled(false);
    RunAndCheckUndo(&off, [&] { EXPECT_FALSE(CktThreeDLookCommand::IsEnabled(Style()->GetThreeDLookProperty())); });
}

TEST_F(CktStyleManagementCommandsTest, AddStyleOnlyForAMissingGroup)
{
    // The default style holds a group for every kind and level: adding one does nothing.
    for (auto [kind, level] : {std::pair{kStyleDefaultsRootTopic, 0xFFFFFFFFu}, std::pair{kStyleDefaultsRootSubTopic, 9u},
                               std::pair{kStyleDefaultsCalloutTopic, 0xFFFFFFFFu}}) {
        // Level 9 is looked up as 4, the deepest sub-topic level with a group. The command below
        // still gets 9 and has to find that same group instead of adding one.
        ASSERT_NE(nullptr, Style()->GetDefaultsGroupProperty(kind, kind == kStyleDefaultsRootSubTopic ? 4 : level));
        CktAddStyleCommand add(m_document.get(), kind, level);
        EXPECT_FALSE(add.CanExecute()) << kind;
        EXPECT_FALSE(Run(&add)) << kind;
    }
}

TEST_F(CktStyleManagementCommandsTest, FloatingTopicsTakeTheirGrowthAgain)
{
    m_central->AddFloatingTopic(nullptr);
    CktUpdateFloatingSubTopicsOffsetCommand update(m_document.get());
    const std::string before = Xml();
    // The result of Run is left open; what counts is that the XML stays the same for a floating
    // topic without sub-topics.
    Run(&update);
    EXPECT_EQ("", Difference(before, Xml())) << "nothing to move in a fresh map";
}


TEST_F(CktStyleManagementCommandsTest, TheSelectionsFillBecomesTheDefaultOfItsLevels)
{
    CktTopic* main = Add(m_central, u"Main");
    CktTopic* other = Add(m_central, u"Other");
    CktTopic* sub = Add(main, u"Sub");
    // An ASSERT inside a lambda leaves just the lambda, so after a failed paint the test goes on
    // and later checks may fail as a consequence.
    const auto paint = [&](CktTopic* topic, uint32_t color) {
        CktColorCommand fill(m_document.get(), topic);
        fill.SetFillColor(color);
        ASSERT_TRUE(Run(&fill));
    };
    paint(main, 0xFF204060);
    paint(other, 0xFF204060);
    paint(sub, 0xFF204060);
    // Builds a temporary command for each question, so the answer reflects the style at that
    // moment, also after a run or an undo.
    const auto levelFill = [&](uint32_t level) {
        return CktColorStyleCommand(m_document.get(), kStyleDefaultsRootSubTopic, level).GetFillColor();
    };
    const uint32_t secondLevel = levelFill(1);
    // If the level already had this colour, the comparison after the run would pass without any
    // change.
    ASSERT_NE(0xFF204060u, levelFill(0));
    // Two main topics: one level group.
    Select({main, other});
    CktMakeSelectionStyleDefaultCommand same(m_document.get());
    ASSERT_TRUE(same.CanExecute());
    RunAndCheckUndo(&same, [&] {
        EXPECT_EQ(0xFF204060u, levelFill(0));
        // Both selected topics are on level 0, so level 1 must keep its fill even though its topic
        // Sub was painted as well.
        EXPECT_EQ(secondLevel, levelFill(1));
        CktColorCommand read(m_document.get(), FindTopic(main->GetObjectId()));
        EXPECT_TRUE(read.IsFillColorDefault()) << "the topic follows the style now";
        EXPECT_EQ(0xFF204060u, read.GetFillColor());
    });
    // Gives the topics their own colour back and resets the style, so the second selection starts
    // from the painted state again.
    Undo();
    // A main topic and its sub-topic: two level groups of the same kind.
    Select({FindTopic(main->GetObjectId()), FindTopic(sub->GetObjectId())});
    CktMakeSelectionStyleDefaultCommand two(m_document.get());
    // One command and one undo step have to cover both levels, 0 for Main and 1 for Sub.
    RunAndCheckUndo(&two, [&] {
        EXPECT_EQ(0xFF204060u, levelFill(0));
        EXPECT_EQ(0xFF204060u, levelFill(1));
    });
}

// The font goes into the style like a font-panel change in style mode: the style of the level
// takes the capitalisation, and the topics lose their own so that they follow it.
TEST_F(CktStyleManagementCommandsTest, TheSelectionsFontBecomesTheDefaultOfItsLevel)
{
    CktTopic* main = Add(m_central, u"Main");
    const CktId id = main->GetObjectId();
    CktTextCommand own(m_document.get(), main);
    own.SetTextCapitalization(kTextCapitalizationAllUpperCase);
    own.SetFontBold(true);
    ASSERT_TRUE(Run(&own));
    // Makes sure the style does not already use this capitalisation; otherwise the check after the
    // run would prove nothing.
    ASSERT_NE(kTextCapitalizationAllUpperCase, CktTextStyleCommand(m_document.get(), kStyleDefaultsRootSubTopic, 0).GetTextCapitalization());
    Select({main});
    CktMakeSelectionStyleDefaultCommand command(m_document.get());
    RunAndCheckUndo(&command, [&] {
        CktTextStyleCommand style(m_document.get(), kStyleDefaultsRootSubTopic, 0);
        EXPECT_EQ(kTextCapitalizationAllUpperCase, style.GetTextCapitalization());
        EXPECT_TRUE(style.IsFontBold());
        CktTextProperty* text = FindTopic(id)->GetTextProperty();
        EXPECT_TRUE(text->m_textCapitalization.IsDefault()) << "the topic follows the style";
        // IsDefault says that the topic holds no value of its own, while Get still answers with
        // the value inherited from the style. Together they show that the text looks as before.
        EXPECT_EQ(kTextCapitalizationAllUpperCase, text->m_textCapitalization.Get());
    });
}

TEST_F(CktStyleManagementCommandsTest, MakeStyleDefaultNeedsOneSortOfObject)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    struct Case {
        // An initializer_list does not own its elements. They live as long as the cases array
        // because the braces initialise it directly, so a list must not be kept beyond that array.
        std::initializer_list<CktDataModelObject*> selection;
        bool possible;
    };
    // One sort of object is accepted, be it topic, boundary or relationship. An empty selection
    // and each mixed pair are refused.
    const Case cases[] = {
        {{}, false},
        {{a}, true},
        {{boundary}, true},
        {{relationship}, true},
        {{a, boundary}, false},
        {{boundary, relationship}, false},
        {{a, relationship}, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        Select(c.selection);
        EXPECT_EQ(c.possible, CktMakeSelectionStyleDefaultCommand(m_document.get()).CanExecute()) << "case " << index;
        ++index;
    }
}

TEST_F(CktStyleManagementCommandsTest, ABoundaryGivesItsShapeAndKeepsItsColours)
{
    CktTopic* a = Add(m_central, u"A");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    {
        CktBoundaryShapeCommand shape(m_document.get(), boundary);
        shape.SetBoundaryShape(kBoundaryShapeSummaryArc);
        ASSERT_TRUE(Run(&shape));
        CktColorCommand colors(m_document.get(), boundary);
        colors.SetLineColor(0xFF805010);
        ASSERT_TRUE(Run(&colors));
    }
    Select({boundary});
    CktMakeSelectionStyleDefaultCommand command(m_document.get());
    RunAndCheckUndo(&command, [&] {
        EXPECT_EQ(kBoundaryShapeSummaryArc,
                  CktBoundaryShapeStyleCommand(m_document.get(), kStyleDefaultsBoundary, NoStyleDefaultsLevel).GetBoundaryShape());
        CktColorCommand colors(m_document.get(), boundary);
        // The shape moves into the style, but the line colour stays on the boundary as its own
        // value and is not replaced by a default.
        EXPECT_FALSE(colors.IsLineColorDefault());
        EXPECT_EQ(0xFF805010u, colors.GetLineColor());
    });
}

}  // namespace
}  // namespace ThoughtLoomTest
