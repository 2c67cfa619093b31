/*
 * Checks the buttons, sizes and overflow marks that the map view gives a topic's business data
 * container. A test writes a type URI and a kind into the topic, runs a layout where it needs
 * positions, then asks the container manager or reads the topic's view cache. The y axis grows
 * downwards and the button bar stands above its corner, so points on the bar have a negative y.
 * The type registry belongs to the application and outlives a test, so a change made to a
 * registered type has to be undone.
 */
#include "../Commands/CommandTestFixture.h"
#include "AttributeBoxTestBuilder.h"

#include "AppKit/TlTextEngine.h"
#include "CktApplication.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessDataContainerDefinition.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktCollapsedProperty.h"
#include "CktHitTestResult.h"
#include "CktMapViewAttributeBoxBusinessDataManager.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewController.h"
#include "CktMapViewTableManager.h"
#include "CktMapViewTopicManager.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"

#include <gtest/gtest.h>

#include <string>

namespace ThoughtLoomTest {
namespace BusinessDataContainerTest {

using Container = CktMapViewBusinessDataContainerManager;

// Sizes are compared as text, so that one check covers both sides and a failure prints them.
// std::to_string writes six decimals: 25.4f reads 25.400000, and smaller differences do not count.
std::string SizeText(const CktFloatSize& size)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

class CktBusinessDataContainerTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        // The registry must exist before a test looks up the table type. A call made while one
        // exists keeps it and its types, so repeating this for each test adds no duplicates.
        CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
        m_topic = Add(m_central, u"Data");
    }

    Container* Manager() { return m_controller->GetTopicManager()->GetBusinessDataContainerManager(); }

    // A null URI leaves the stored one alone and changes just the kind. The kind is stored as
    // given, but where the URI belongs to a registered type, that type's own kind decides.
    void SetData(const char16_t* uri, EktBusinessDataType kind)
    {
        CktBusinessDataProperty* data = m_topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty();
        if (uri != nullptr)
            data->m_uri.SetValue(CString(uri));
        data->m_businessDataType.SetValue(kind);
    }

    void Collapse(bool collapsed)
    {
        // The collapsed state belongs to one view of the topic, so the property is looked up with
        // the controller's view index.
        m_topic->GetTopicViewGroupProperty(m_controller->GetViewIndex(), true)->GetDataContainerVisibilityProperty()->m_collapsed.SetValue(
            collapsed);
    }

    // Whether the point hits a button of the laid-out bar, and the hit code.
    bool Hit(const CktFloatPoint& point, uint32_t& code)
    {
        // The strip position is relative to the topic's text origin, so the sum of the two is the
        // bar's corner in map coordinates. The tests run Layout() first, as the bar is tested as
        // it was laid out. A point of {2, -2} lies 2 to the right of the corner and 2 above it.
        const CktTopicMapViewCache* record = m_controller->GetTopicViewCache(m_topic);
        const CktFloatPoint origin = m_controller->GetTopicManager()->GetTextOrigin(m_topic);
        const CktFloatPoint corner{origin.x + record->GetBusinessDataStripPosition().x, origin.y + record->GetBusinessDataStripPosition().y};
        CktHitTestResult result;
        const bool hit = Manager()->HitTestButtons(m_topic, {corner.x + point.x, corner.y + point.y}, corner, result);
        // The code is copied on a miss as well, so it has a meaning for the caller only when the
        // result is true.
        code = result.m_partCode;
        if (hit) {
            EXPECT_EQ(static_cast<CktDataModelProperty*>(m_topic->FindBusinessDataGroupProperty()), result.m_pElement);
        }
        return hit;
    }

    // The order of these two matters: m_scoped takes a reference to m_engine, so the engine has to
    // be constructed first and destroyed last. Both exist before SetUp() adds the topic.
    TlFixedAdvanceTextEngine m_engine;
    TlScopedTextEngine m_scoped{m_engine};
    CktTopic* m_topic = nullptr;
};

TEST_F(CktBusinessDataContainerTest, ATableTypeShowsOnlyTheCollapseButton)
{
    SetData(CktBusinessTypeRegistry::kTableTypeUri, kBusinessDataTypeTable);
    EXPECT_FALSE(Container::ShowsRefreshButton(m_topic));
    EXPECT_FALSE(Container::ShowsPinButton(m_topic));
    EXPECT_TRUE(Container::ShowsCollapseButton(m_topic));
    CktFloatSize bar;
    Container::GetButtonBarSize(m_topic, bar);
    EXPECT_FLOAT_EQ(4.44f, bar.width);
    EXPECT_FLOAT_EQ(4.44f, bar.height);
    m_controller->Layout();
    uint32_t code = 0;
    EXPECT_TRUE(Hit({2.0f, -2.0f}, code));
    // 16 stands for the collapse button, and the low bits hold its position in the bar, here 0.
    EXPECT_EQ(16u, code);
    // Just outside the bar: above it, right of it, below its corner.
    EXPECT_FALSE(Hit({2.0f, -4.5f}, code));
    EXPECT_FALSE(Hit({4.5f, -2.0f}, code));
    EXPECT_FALSE(Hit({2.0f, 0.05f}, code));
}

TEST_F(CktBusinessDataContainerTest, AnUnregisteredTypeOfNoKindShowsNoButtons)
{
    SetData(u"urn:nobody", kBusinessDataTypeNone);
    EXPECT_FALSE(Container::ShowsCollapseButton(m_topic));
    CktFloatSize bar;
    Container::GetButtonBarSize(m_topic, bar);
    // No buttons, no width (not the negative gap).
    EXPECT_EQ(0.0f, bar.width);
    m_controller->Layout();
    uint32_t code = 0;
    // With no buttons, even points close to the corner must miss. The formula n * 4.44 + (n - 1) *
    // 0.1 would give -0.1 for n = 0, and {-0.05, -1} would lie within that negative width.
    for (const CktFloatPoint point : {CktFloatPoint{0.0f, -0.5f}, CktFloatPoint{-0.05f, -1.0f}, CktFloatPoint{2.0f, -2.0f}})
        EXPECT_FALSE(Hit(point, code));

    // An unregistered custom kind still gets the collapse button, and no refresh or pin.
    SetData(u"urn:nobody", kBusinessDataTypeCustom);
    EXPECT_TRUE(Container::ShowsCollapseButton(m_topic));
    EXPECT_FALSE(Container::ShowsRefreshButton(m_topic));
}

// The table type made refreshable for a while: the refresh button stands first, the collapse
// button after it with its position in the low bits; the type's flag 0x100 hides the refresh
// button again.
TEST_F(CktBusinessDataContainerTest, ARefreshableTypeShowsTheRefreshButtonFirst)
{
    CktBusinessType* type = CktApplication::GetBusinessTypeManager()->FindBusinessType(CString(CktBusinessTypeRegistry::kTableTypeUri));
    ASSERT_NE(nullptr, type);
    // The destructor resets the shared table type however the test ends, also when an assertion
    // returns early. It writes fixed values, not refreshable and flags 0, rather than values saved
    // beforehand.
    struct Restore {
        CktBusinessType* type;
        ~Restore()
        {
            type->GetDataContainerDefinition()->SetRefreshable(false);
            type->SetOptionFlags(0);
        }
    } restore{type};
    type->GetDataContainerDefinition()->SetRefreshable(true);
    SetData(CktBusinessTypeRegistry::kTableTypeUri, kBusinessDataTypeTable);

    EXPECT_TRUE(Container::ShowsRefreshButton(m_topic));
    EXPECT_FALSE(Container::ShowsPinButton(m_topic));
    CktFloatSize bar;
    Container::GetButtonBarSize(m_topic, bar);
    // Two buttons and one gap: 8.88 + 0.1 = 8.98.
    EXPECT_FLOAT_EQ(2 * 4.44f + 0.1f, bar.width);
    m_controller->Layout();
    uint32_t code = 0;
    EXPECT_TRUE(Hit({2.0f, -2.0f}, code));
    // 4 stands for the refresh button, at position 0. The second button spans 4.54 to 8.98, so the
    // next point, at x = 6.54, lies well inside it.
    EXPECT_EQ(4u, code);
    EXPECT_TRUE(Hit({4.44f + 0.1f + 2.0f, -2.0f}, code));
    EXPECT_EQ(16u | 1u, code);
    // In the gap between the buttons: inside the bar, on no button.
    EXPECT_FALSE(Hit({4.44f + 0.05f, -2.0f}, code));

    type->SetOptionFlags(0x100);
    // The flag sits on the type, not on the topic. The static functions see it at once, while the
    // hit test needs the topic laid out again.
    EXPECT_FALSE(Container::ShowsRefreshButton(m_topic));
    Container::GetButtonBarSize(m_topic, bar);
    EXPECT_FLOAT_EQ(4.44f, bar.width);
    // A change of the topic's data lays it out again.
    SetData(nullptr, kBusinessDataTypeCustom);
    // Going to another kind and back makes each write a real change, and the topic still ends as
    // the same table.
    SetData(nullptr, kBusinessDataTypeTable);
    m_controller->Layout();
    EXPECT_TRUE(Hit({2.0f, -2.0f}, code));
    EXPECT_EQ(16u, code);
    EXPECT_FALSE(Hit({4.44f + 0.1f + 2.0f, -2.0f}, code));
}

TEST_F(CktBusinessDataContainerTest, ContainerSizesByKind)
{
    CktFloatSize size(3.0f, 4.0f);
    // No business data: the size passed in stays.
    Manager()->GetContainerSize(m_topic, size);
    EXPECT_EQ(SizeText(CktFloatSize(3.0f, 4.0f)), SizeText(size));

    SetData(u"urn:outside", kBusinessDataTypeCustom);
    size = CktFloatSize();
    Manager()->GetContainerSize(m_topic, size);
    EXPECT_EQ(SizeText(CktFloatSize(25.4f, 25.4f)), SizeText(size));
    // The call also leaves its result in the view cache; the test itself has not run a layout.
    EXPECT_EQ(SizeText(size), SizeText(m_controller->GetTopicViewCache(m_topic)->GetBusinessDataContainerSize()));

    SetData(u"urn:outside", kBusinessDataTypeNone);
    // Stored data of kind none differs from no data at all: the size is set to zero, so the 3 by 4
    // passed in must not survive.
    size = CktFloatSize(3.0f, 4.0f);
    Manager()->GetContainerSize(m_topic, size);
    EXPECT_EQ(SizeText(CktFloatSize()), SizeText(size));

    // Collapsed: only the width is taken over.
    SetData(u"urn:outside", kBusinessDataTypeCustom);
    Collapse(true);
    // An expanded container would give 25.4 by 25.4; the height of 4 has to come through from the
    // caller.
    size = CktFloatSize(3.0f, 4.0f);
    Manager()->GetContainerSize(m_topic, size);
    EXPECT_EQ(SizeText(CktFloatSize(25.4f, 4.0f)), SizeText(size));

    // The indicator: the icon and a margin of 0.75 around it.
    CktFloatSize indicator;
    Container::GetIndicatorSize(m_topic, indicator);
    EXPECT_NEAR(5.233f + 1.5f, indicator.width, 1e-4f);
    Container::GetIndicatorSize(m_central, indicator);
    EXPECT_EQ(SizeText(CktFloatSize()), SizeText(indicator));
}

TEST_F(CktBusinessDataContainerTest, ATallAttributeBoxOverflowsAndTheTopicMakesRoom)
{
    CktAttributeGroup* root = MakeAttributeBox(m_topic);
    AddAttributes(root, "a", 4);
    m_controller->Layout();
    const CktTopicMapViewCache* record = m_controller->GetTopicViewCache(m_topic);
    EXPECT_EQ(0, record->GetBusinessDataTaller());
    // Copied as a number, because the next layout changes the topic's rectangle.
    const float shortHeight = record->m_topicRect.height;
    const float row = CktMapViewAttributeBoxBusinessDataManager::GetAttributeRowHeight();
    EXPECT_NEAR(4 * row, record->GetBusinessDataContainerSize().height, 1e-3f);

    // 4 + 21 = 25 rows, of which the container shows 20. The natural size keeps all 25, and the
    // difference sets the taller mark.
    AddAttributes(root, "b", 21);
    m_controller->Layout();
    record = m_controller->GetTopicViewCache(m_topic);
    EXPECT_EQ(1, record->GetBusinessDataTaller());
    EXPECT_EQ(0, record->GetBusinessDataWider());
    EXPECT_NEAR(20 * row, record->GetBusinessDataContainerSize().height, 1e-3f);
    EXPECT_NEAR(25 * row, record->GetAttributeBoxNaturalSize().height, 1e-3f);
    // Sixteen more rows and the overflow strip of 1.1.
    EXPECT_NEAR(shortHeight + 16 * row + 1.1f, record->m_topicRect.height, 1e-2f);
}

TEST_F(CktBusinessDataContainerTest, ATableOverflowsWhenItsColumnsDoNotFit)
{
    SetData(CktBusinessTypeRegistry::kTableTypeUri, kBusinessDataTypeTable);
    CktTableBusinessDataProperty* table = m_topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
    table->m_numberOfColumns.SetValue(2);
    table->m_numberOfRows.SetValue(2);
    m_controller->Layout();
    const CktTopicMapViewCache* record = m_controller->GetTopicViewCache(m_topic);
    EXPECT_EQ(0, record->GetBusinessDataWider());
    EXPECT_EQ(0, record->GetBusinessDataTaller());
    // The default 26 by 50 is cut at the largest automatic size.
    table->m_numberOfColumns.SetNull();
    table->m_numberOfRows.SetNull();
    m_controller->SetLayoutNeeded();
    m_controller->Layout();
    record = m_controller->GetTopicViewCache(m_topic);
    // Both directions are cut here, so both marks are set, unlike the attribute box, which is just
    // too tall.
    EXPECT_EQ(1, record->GetBusinessDataWider());
    EXPECT_EQ(1, record->GetBusinessDataTaller());
}

}  // namespace BusinessDataContainerTest
}  // namespace ThoughtLoomTest
