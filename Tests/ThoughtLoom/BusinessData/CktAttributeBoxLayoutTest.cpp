/*
 * Checks how the rows of an attribute box are counted and how its height, width and name column
 * are measured. The fixture gives one topic a built-in box and installs a fixed-advance text
 * engine; each test then fills the root group and compares the measures with multiples of the row
 * height. Most tests call the manager's static functions, while the last one asks the controller's
 * own manager, whose sizes must keep up with changes.
 */
#include "../Commands/CommandTestFixture.h"
#include "AttributeBoxTestBuilder.h"

#include "AppKit/TlTextEngine.h"
#include "CktApplication.h"
#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktDocument.h"
#include "CktMapViewAttributeBoxBusinessDataManager.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace AttributeBoxLayoutTest {

using Manager = CktMapViewAttributeBoxBusinessDataManager;

class CktAttributeBoxLayoutTest : public CommandTestFixture {
protected:
    // The base set-up runs first because the topic is added under m_central. The box is made last,
    // since it needs the topic.
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
        m_topic = Add(m_central, u"Facts");
        m_root = MakeAttributeBox(m_topic);
    }

    CktAttributeBoxBusinessDataProperty* Box() { return Manager::FindTopicAttributeBox(m_topic); }
    void SetShortForm(bool shortForm) { Box()->m_shortForm.SetValue(shortForm); }

    // The engine is declared before the scope that refers to it: members are destroyed in reverse
    // order, so the engine outlives the scope. Both exist before SetUp runs.
    TlFixedAdvanceTextEngine m_engine;
    TlScopedTextEngine m_scoped{m_engine};
    CktTopic* m_topic = nullptr;
    CktAttributeGroup* m_root = nullptr;
};

// The factor 25.4 / 72 turns points into millimetres: a row of 16.5 points is about 5.82 high, and
// the cell margin of 2 points about 0.71.
TEST_F(CktAttributeBoxLayoutTest, RowsAreTheUserFontsLineAndFourPoints)
{
    // 10 points at a line-height factor of 1.25, two points above and two below.
    EXPECT_NEAR((12.5f + 4.0f) * 25.4f / 72.0f, Manager::GetAttributeRowHeight(), 1e-4f);
    EXPECT_EQ(Manager::GetAttributeRowHeight(), Manager::GetHeaderRowHeight());
    EXPECT_NEAR(2.0f * 25.4f / 72.0f, Manager::GetCellMargin(), 1e-6f);
}

// The visible height of an empty box is a fixed fallback of 20 and not a sum of rows, which is why
// the full height is 0 at the same time. Width and name column fall back to 55 and 25 in the same
// way, until a value is stored.
TEST_F(CktAttributeBoxLayoutTest, AnEmptyBoxHasNoRowsAndTheEmptyHeight)
{
    EXPECT_EQ(0u, Manager::CountTopicRows(m_topic));
    EXPECT_EQ(20.0f, Manager::GetVisibleHeight(m_topic));
    EXPECT_EQ(0.0f, Manager::GetTopicFullHeight(m_topic));
    EXPECT_EQ(55.0f, Manager::GetBoxWidth(m_topic));
    EXPECT_EQ(25.0f, Manager::GetNameColumnWidth(m_topic));
    // Stored widths and heights win.
    m_topic->FindBusinessDataGroupProperty()->GetBusinessDataProperty()->m_width.SetValue(70.0f);
    m_topic->FindBusinessDataGroupProperty()->GetBusinessDataProperty()->m_height.SetValue(33.0f);
    Box()->m_customPropertyNameWidth.SetValue(30.0f);
    EXPECT_EQ(70.0f, Manager::GetBoxWidth(m_topic));
    EXPECT_EQ(33.0f, Manager::GetVisibleHeight(m_topic));
    EXPECT_EQ(30.0f, Manager::GetNameColumnWidth(m_topic));
}

TEST_F(CktAttributeBoxLayoutTest, TheVisibleBoxShowsAtMostTwentyRows)
{
    // The limit of twenty applies to the visible height alone: with 25 attributes the count and
    // the full height still cover all 25.
    const float row = Manager::GetAttributeRowHeight();
    AddAttributes(m_root, "a", 25);
    EXPECT_EQ(25u, Manager::CountTopicRows(m_topic));
    EXPECT_NEAR(20 * row, Manager::GetVisibleHeight(m_topic), 1e-3f);
    EXPECT_NEAR(25 * row, Manager::GetTopicFullHeight(m_topic), 1e-3f);

    // A named group after the twentieth row adds neither its header nor its rows.
    CktAttributeGroup* more = AddGroup(m_root, "urn:group:more", "More");
    AddAttributes(more, "m", 3);
    // The count and the full height take in the 25 attributes, one header and three more
    // attributes, 29 in all. The visible height had reached its limit before the group began, so
    // it does not move.
    EXPECT_EQ(25u + 1 + 3, Manager::CountTopicRows(m_topic));
    EXPECT_NEAR(20 * row, Manager::GetVisibleHeight(m_topic), 1e-3f);
    EXPECT_NEAR(29 * row, Manager::GetTopicFullHeight(m_topic), 1e-3f);
}

TEST_F(CktAttributeBoxLayoutTest, NestedGroupsCountHeadersInTheLongFormOnly)
{
    // The groups mix basic and other attributes at several depths, so that a form which skipped a
    // level or counted the wrong kind would give a different total.
    const float row = Manager::GetAttributeRowHeight();
    AddAttributes(m_root, "r", 2, true);
    CktAttributeGroup* named = AddGroup(m_root, "urn:group:named", "Named");
    AddAttributes(named, "n", 2);
    AddAttribute(named, "basic", 0, true);
    CktAttributeGroup* inner = AddGroup(named, "urn:group:inner", "Inner");
    AddAttributes(inner, "i", 1, true);
    // Without a URI: a row in the count, no header in the heights.
    CktAttributeGroup* unnamed = AddGroup(m_root, "", "Unnamed");
    AddAttributes(unnamed, "u", 2);

    // Long form: 2 + (2 + 1) + 1 + 2 attributes, three sub-group rows; headers of height for
    // the two named groups.
    EXPECT_EQ(8u + 3u, Manager::CountTopicRows(m_topic));
    // The count is 11 but the heights come to 10 rows, because the group without a URI is counted
    // and takes no header space. A height can therefore not be had by multiplying the row count.
    EXPECT_NEAR((8 + 2) * row, Manager::GetVisibleHeight(m_topic), 1e-3f);
    EXPECT_NEAR((8 + 2) * row, Manager::GetTopicFullHeight(m_topic), 1e-3f);

    // Short form: only the basic attributes, no headers.
    SetShortForm(true);
    // The four are r1, r2, "basic" and i1. The last lies two groups deep, so nested groups are
    // still searched although their headers are gone.
    EXPECT_EQ(4u, Manager::CountTopicRows(m_topic));
    EXPECT_NEAR(4 * row, Manager::GetVisibleHeight(m_topic), 1e-3f);
    EXPECT_NEAR(4 * row, Manager::GetTopicFullHeight(m_topic), 1e-3f);
}

TEST_F(CktAttributeBoxLayoutTest, TheBuiltInBoxIsLaidOutInTheLongFormByDefault)
{
    AddAttributes(m_root, "a", 3);
    AddAttribute(m_root, "basic", 0, true);
    // The built-in box has a definition, yet none is reported for layout. All four attributes are
    // counted, where the short form would leave only the basic one.
    EXPECT_EQ(nullptr, Manager::GetLayoutDefinition(m_topic));
    EXPECT_NE(nullptr, Manager::GetTopicAttributeBoxDefinition(m_topic));
    EXPECT_TRUE(Manager::IsTopicBuiltInAttributeBox(m_topic));
    EXPECT_EQ(4u, Manager::CountTopicRows(m_topic));
}

TEST_F(CktAttributeBoxLayoutTest, TheCacheFollowsChangesOfTheBox)
{
    // The same manager is asked again after each change with no refresh call in between, so a size
    // kept too long would still show 2 rows where 5 are expected.
    CktMapViewAttributeBoxBusinessDataManager* manager =
        m_controller->GetTopicManager()->GetBusinessDataContainerManager()->GetAttributeBoxManager();
    AddAttributes(m_root, "a", 2);
    CktFloatSize size;
    manager->GetVisibleSize(m_topic, size);
    EXPECT_NEAR(2 * Manager::GetAttributeRowHeight(), size.height, 1e-3f);
    AddAttributes(m_root, "b", 3);
    manager->GetVisibleSize(m_topic, size);
    EXPECT_NEAR(5 * Manager::GetAttributeRowHeight(), size.height, 1e-3f);
    // Storing a width adds no row, so this checks that a change of the box's own properties is
    // noticed as well as a change of its contents.
    m_topic->FindBusinessDataGroupProperty()->GetBusinessDataProperty()->m_width.SetValue(80.0f);
    manager->GetVisibleSize(m_topic, size);
    EXPECT_EQ(80.0f, size.width);
}

}  // namespace AttributeBoxLayoutTest
}  // namespace ThoughtLoomTest
