/*
 * Checks where a value property finds its default: in the style's defaults groups, in the line of
 * the parent or an ancestor topic, or in a built-in style when it is reset. The fixture builds a
 * map with one style, and the tests hang topics, boundaries, images and relationships in it, each
 * with a "Line" property. They then call one lookup step directly or read the typed value, which
 * runs the whole lookup. Colours that encode the group they stand in show which group answered.
 * Groups must be added before the lookup they are meant to answer, and several tests add, delete
 * or change one midway to move the result.
 */
#include "CktDataModelGroupProperty.h"
#include "CktDataModelValueProperty.h"
#include "DataModelTestSupport.h"
#include "PropertyTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TlDataModelTest {
namespace {

// Stands for the level of groups that have none, such as the root topic's group. Level 0 is a real
// level, so it can't serve for this.
constexpr uint32_t kLookupNoLevel = NoStyleDefaultsLevel;

// A map that is the document with a style; topics hang in test holders, so that each one's
// parent object is the object that holds it. Every default is a "DefaultLine" whose colour
// names the group it stands in (kind * 100 + level), unless the test leaves it unset.
class CktDataModelDefaultLookupTest : public DataModelTest {
protected:
    // The base class goes first because the map and style are made with its helpers. Clearing the
    // host last drops what building them left there, so a test that reads the log sees only its
    // own changes.
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pStyle = MakeChild<CktTestStyleGroupProperty>(m_pMap, u"StyleGroup");
        m_pHost->Clear();
    }

    void TearDown() override
    {
        // The services are one shared instance that outlives the test, while the style a test
        // registers there belongs to that test. The pointer is cleared before the base class tears
        // down, so that no later test finds a stale built-in style.
        CktTestDefaultLookupServices::Instance().SetDefaultStyle(nullptr);
        DataModelTest::TearDown();
    }

    // Gives each group its own non-zero colour: kind 2 level 1 gives 201, kind 1 without a level
    // gives 199, kind 11 level 0 gives 1100. Levels must stay below 99, or they would collide with
    // the mark for no level or with the next kind.
    static uint32_t ColorOf(uint32_t kind, uint32_t level) { return kind * 100 + (level == kLookupNoLevel ? 99 : level); }

    // With set false the property still exists in its group but has no colour of its own. This is
    // how the tests tell a missing default from one that is present and unset.
    CktTestStyledValueProperty* AddDefault(CktTestStyleGroupProperty* style, uint32_t kind, uint32_t level = kLookupNoLevel, bool set = true)
    {
        CktTestDefaultsGroupProperty* group = style->AddDefaultsGroup(kind, level);
        auto* value = MakeChild<CktTestStyledValueProperty>(group, u"DefaultLine");
        if (set)
            value->m_color.SetValue(ColorOf(kind, level));
        return value;
    }
    CktTestStyledValueProperty* AddDefault(uint32_t kind, uint32_t level = kLookupNoLevel, bool set = true)
    {
        return AddDefault(m_pStyle, kind, level, set);
    }

    // The kind flags and level are set before the topic is hung under its parent, so it enters the
    // tree already complete. The parent may be the map, another topic or a relationship, and that
    // choice decides what the parent and ancestor lookups see.
    CktTestTopic* AddTopic(CktTestObject* parent, uint16_t kind, uint32_t level = 0, const char16_t* name = u"Topic")
    {
        auto* topic = Make<CktTestTopic>(name);
        topic->SetKindFlags(kind);
        topic->SetLevel(level);
        parent->AddChildObject(topic);
        return topic;
    }

    // A property named "Line" is answered by the "DefaultLine" of a defaults group, so both names
    // have to stay as they are for the style lookups to match.
    CktTestStyledValueProperty* Line(CktXmlElement* holder) { return MakeChild<CktTestStyledValueProperty>(holder, u"Line"); }

    static uint32_t ColorFound(CktDataModelValueProperty* found)
    {
        // The cast holds only for lookups whose defaults are styled value properties; tests that
        // use another property class need their own reader. Zero can stand for nothing found
        // because ColorOf never gives 0 for kinds from 1 up.
        return found != nullptr ? static_cast<CktTestStyledValueProperty*>(found)->m_color.GetValue() : 0;
    }

    CktTestMap* m_pMap = nullptr;
    CktTestStyleGroupProperty* m_pStyle = nullptr;
};

// Calls the topic-style step alone, so no parent or ancestor can supply the answer. Each row gives
// the topic's kind flags and level, and the expected colour names the group where the walk must
// stop.
TEST_F(CktDataModelDefaultLookupTest, TopicKindsStartTheStyleWalkAtTheirGroupAndFallBack)
{
    // Level 1 is left out on purpose: a level 1 topic must drop to level 0 (200), and a level 3
    // topic must stop at level 2 (202) and not go on to level 0.
    for (uint32_t level : {0u, 2u})
        AddDefault(2, level);
    AddDefault(1);
    AddDefault(3);
    AddDefault(5);
    AddDefault(6, 0);
    // The two org-chart groups are present but no row expects their colours, so a plain topic that
    // strayed into them would fail.
    AddDefault(10);
    AddDefault(11, 0);

    struct Case {
        uint16_t kind;
        uint32_t level;
        bool orgChart;
        uint32_t expected;  // 0: nothing found
    };
    const Case cases[] = {
        {0x0001, kLookupNoLevel, false, ColorOf(1, kLookupNoLevel)},  // central topic: the root group only
        {0x0010, 3, false, ColorOf(2, 2)},              // no level 3: the nearest lower level
        {0x0010, 1, false, ColorOf(2, 0)},
        {0x0010, 0, false, ColorOf(2, 0)},
        {0x0200, 4, false, ColorOf(3, kLookupNoLevel)},        // summary topic: the callout group
        {0x1000, 0, false, ColorOf(3, kLookupNoLevel)},        // callout
        {0x0100, kLookupNoLevel, false, ColorOf(5, kLookupNoLevel)},  // free-floating topic
        {0x0020, 5, false, ColorOf(6, 0)},              // sub-topic of a free-floating topic
        {0x0040, 1, false, ColorOf(3, kLookupNoLevel)},        // no callout levels: the callout group
        {0x0080, 0, false, ColorOf(3, kLookupNoLevel)},        // sub-topic of a summary topic
        {0x0000, 0, false, 0},                          // outside a map's tree: no style default
    };
    for (const Case& c : cases) {
        auto* topic = Make<CktTestTopic>(u"Topic");
        topic->SetKindFlags(c.kind);
        topic->SetLevel(c.level);
        topic->SetOrgChart(c.orgChart);
        CktTestStyledValueProperty* line = Line(topic);
        m_pMap->AddChildObject(topic);
        // The true argument accepts only defaults that have their own value, and the index says
        // which typed value of the property is meant. The topic already hangs in the map here,
        // which is what lets the lookup reach the style.
        EXPECT_EQ(ColorFound(line->FindDefaultDataModelValuePropertyFromTopicStyle(topic, true, line->m_color.GetIndex())), c.expected)
            << "kind " << c.kind << " level " << c.level;
    }
}

// Only the top topic of the chart is marked; the topics below it are recognised through their
// ancestors. Their org-chart level is counted from the chart topic and not taken from their own
// level: the member has level 1 but uses group 11 level 0.
TEST_F(CktDataModelDefaultLookupTest, OrgChartTopicsUseTheOrgChartGroups)
{
    AddDefault(1);
    AddDefault(10);
    AddDefault(11, 0);
    CktTestTopic* central = AddTopic(m_pMap, 0x0001, kLookupNoLevel, u"Central");
    CktTestTopic* chart = AddTopic(central, 0x0010, 0, u"Chart");
    chart->SetOrgChart(true);
    CktTestTopic* member = AddTopic(chart, 0x0010, 1, u"Member");
    CktTestTopic* deeper = AddTopic(member, 0x0010, 2, u"Deeper");

    CktTestStyledValueProperty* chartLine = Line(chart);
    CktTestStyledValueProperty* memberLine = Line(member);
    CktTestStyledValueProperty* deeperLine = Line(deeper);
    EXPECT_EQ(ColorFound(chartLine->FindDefaultDataModelValuePropertyFromStyle(true, chartLine->m_color.GetIndex())), ColorOf(10, kLookupNoLevel));
    EXPECT_EQ(ColorFound(memberLine->FindDefaultDataModelValuePropertyFromStyle(true, memberLine->m_color.GetIndex())), ColorOf(11, 0));
    // The deeper topic is at org-chart level 1, which has no group: level 0 answers.
    EXPECT_EQ(ColorFound(deeperLine->FindDefaultDataModelValuePropertyFromStyle(true, deeperLine->m_color.GetIndex())), ColorOf(11, 0));
    // With the level group gone, the walk ends at the general org-chart group (1099). The root
    // group (199) is also there and must not be chosen before it.
    m_pStyle->FindDefaultsGroup(11, 0)->Delete();
    EXPECT_EQ(ColorFound(deeperLine->FindDefaultDataModelValuePropertyFromStyle(true, deeperLine->m_color.GetIndex())), ColorOf(10, kLookupNoLevel));
}

// The same walk is run with and without the demand for an own value, over a level 0 default that
// has no colour and a root default that has one.
TEST_F(CktDataModelDefaultLookupTest, OnlyIfSetPassesOverDefaultsWithoutTheirOwnValue)
{
    CktTestStyledValueProperty* levelDefault = AddDefault(2, 0, false);
    AddDefault(1);
    CktTestTopic* topic = AddTopic(m_pMap, 0x0010, 0);
    CktTestStyledValueProperty* line = Line(topic);

    // Without the demand the nearest property wins even though it is unset, so the pointer is
    // compared; its colour would say nothing about which group answered.
    EXPECT_EQ(line->FindDefaultDataModelValuePropertyFromTopicStyle(topic, false, line->m_color.GetIndex()), levelDefault);
    EXPECT_EQ(ColorFound(line->FindDefaultDataModelValuePropertyFromTopicStyle(topic, true, line->m_color.GetIndex())), ColorOf(1, kLookupNoLevel));
    // Only the typed value asked for counts.
    levelDefault->m_width.SetValue(1.0f);
    EXPECT_EQ(ColorFound(line->FindDefaultDataModelValuePropertyFromTopicStyle(topic, true, line->m_color.GetIndex())), ColorOf(1, kLookupNoLevel));
    // The width is now set on the level default, so asking for the width stops there, while asking
    // for the colour still goes on to the root group.
    EXPECT_EQ(line->FindDefaultDataModelValuePropertyFromTopicStyle(topic, true, line->m_width.GetIndex()), levelDefault);
}

// Reads through the typed value and not through a lookup step, so it covers the stored default as
// well as the search.
TEST_F(CktDataModelDefaultLookupTest, TypedValueTakesItsDefaultAndForgetsItWhenTheStyleChanges)
{
    CktTestStyledValueProperty* rootDefault = AddDefault(1);
    CktTestTopic* central = AddTopic(m_pMap, 0x0001, kLookupNoLevel);
    CktTestStyledValueProperty* line = Line(central);

    EXPECT_EQ(line->m_color.Get(), ColorOf(1, kLookupNoLevel));
    // The read above has already taken 199 from this default. The next read gives 7 only if the
    // change made the line drop what it had taken.
    rootDefault->m_color.SetValue(7);
    EXPECT_EQ(line->m_color.Get(), 7u);
    line->m_color.SetValue(3);
    // The line's own value now wins over the style's 7.
    EXPECT_EQ(line->m_color.Get(), 3u);
}

// One row of the source test: the declared source, which ancestor lines have a colour, and what
// must come back. The used field is checked even when nothing is found, because it names the last
// step tried and not the step that succeeded.
struct DefaultSourceCase {
    EktDefaultSource source;
    bool parentSet;
    bool grandparentSet;
    uint32_t expected;  // 0: nothing found
    EktDefaultSourceUsed used;
};

// A sub-topic at level 1 under a sub-topic under the central topic, each with a "Line"; the
// parent and grandparent lines have their colour set or not.
TEST_F(CktDataModelDefaultLookupTest, SourcesAreTriedInOrderAndReportTheLastStepConsulted)
{
    // There is deliberately no group for kind 2 level 0. The topic itself gets 201, while its
    // level 0 parent falls through to the root group's 199, so the topic's style and the parent's
    // style give different answers.
    AddDefault(2, 1);
    AddDefault(1);
    const uint32_t grandparentColor = 41;
    const uint32_t parentColor = 42;
    // The parent source looks one step up only: with the parent unset it finds nothing, although
    // the grandparent has 41. The ancestor source climbs on and finds that 41, but takes the
    // parent's 42 when both are set.
    const DefaultSourceCase cases[] = {
        {kDefaultSourceStyle, true, true, ColorOf(2, 1), kDefaultSourceUsedStyle},
        {kDefaultSourceParent, true, true, parentColor, kDefaultSourceUsedParent},
        {kDefaultSourceParent, false, true, 0, kDefaultSourceUsedParent},
        {kDefaultSourceParentThenStyle, false, true, ColorOf(2, 1), kDefaultSourceUsedStyle},
        {kDefaultSourceParentThenStyle, true, true, parentColor, kDefaultSourceUsedParent},
        // The parent's style: the parent is a level-0 sub-topic, which has no level group.
        {kDefaultSourceParentThenParentStyle, false, true, ColorOf(1, kLookupNoLevel), kDefaultSourceUsedParentStyle},
        {kDefaultSourceAncestors, false, true, grandparentColor, kDefaultSourceUsedAncestors},
        {kDefaultSourceAncestors, false, false, 0, kDefaultSourceUsedAncestors},
        {kDefaultSourceAncestorsThenStyle, false, false, ColorOf(2, 1), kDefaultSourceUsedStyle},
        {kDefaultSourceAncestorsThenParentStyle, true, true, parentColor, kDefaultSourceUsedAncestors},
    };
    for (const DefaultSourceCase& c : cases) {
        // Each row builds its own chain of three topics and deletes it at the end, so colours set
        // for one row can't answer for the next.
        CktTestTopic* grandparent = AddTopic(m_pMap, 0x0001, kLookupNoLevel, u"Grandparent");
        CktTestTopic* parent = AddTopic(grandparent, 0x0010, 0, u"Parent");
        CktTestTopic* topic = AddTopic(parent, 0x0010, 1);
        CktTestStyledValueProperty* grandparentLine = Line(grandparent);
        CktTestStyledValueProperty* parentLine = Line(parent);
        CktTestStyledValueProperty* line = Line(topic);
        if (c.grandparentSet)
            grandparentLine->m_color.SetValue(grandparentColor);
        if (c.parentSet)
            parentLine->m_color.SetValue(parentColor);

        // Starts at a value no row expects, so the check passes only if the lookup itself reports
        // its step.
        EktDefaultSourceUsed used = kDefaultSourceUsedNotLookedUp;
        CktDataModelDirectValueBase* found = line->m_color.FindDefaultDataModelDirectValue(line->m_color.GetIndex(), c.source, used);
        // The storage comes back untyped; reading it as uint32_t is right only because the value
        // asked for is a colour.
        const uint32_t color = found != nullptr ? *static_cast<const uint32_t*>(found->GetEffectiveValueStorage()) : 0;
        EXPECT_EQ(color, c.expected) << "source " << c.source;
        EXPECT_EQ(used, c.used) << "source " << c.source;
        grandparent->Delete();
    }
}

// Here the asking property is itself a default inside the style. Its walk must begin below its own
// level, since otherwise it would find itself.
TEST_F(CktDataModelDefaultLookupTest, StyleDefaultsLookOnlyAtTheirSuperLevels)
{
    CktTestStyledValueProperty* root = AddDefault(1);
    AddDefault(2, 0, false);
    CktTestStyledValueProperty* levelTwo = AddDefault(2, 2);
    CktTestStyledValueProperty* relationship = AddDefault(7);

    // Level 1 is missing and level 0 has no own colour: the root group.
    EXPECT_EQ(levelTwo->FindDefaultDataModelValuePropertyFromStyleSuperLevels(true, levelTwo->m_color.GetIndex()), root);
    // When unset defaults are accepted, the level 0 property answers. No pointer to it was kept,
    // so its containing group is compared instead.
    EXPECT_EQ(levelTwo->FindDefaultDataModelValuePropertyFromStyleSuperLevels(false, levelTwo->m_color.GetIndex())->GetContainingGroupProperty(),
              m_pStyle->FindDefaultsGroup(2, 0));
    // The most general groups have no super level.
    EXPECT_EQ(root->FindDefaultDataModelValuePropertyFromStyleSuperLevels(false, root->m_color.GetIndex()), nullptr);
    EXPECT_EQ(relationship->FindDefaultDataModelValuePropertyFromStyleSuperLevels(false, relationship->m_color.GetIndex()), nullptr);

    // Whatever the declared source says, a default of a style asks its super levels.
    EktDefaultSourceUsed used = kDefaultSourceUsedNotLookedUp;
    // The parent source is passed on purpose. A property in a defaults group must ignore it,
    // search the style and report the style step.
    CktDataModelDirectValueBase* found = levelTwo->m_color.FindDefaultDataModelDirectValue(levelTwo->m_color.GetIndex(),
                                                                                          kDefaultSourceParent, used);
    EXPECT_EQ(used, kDefaultSourceUsedStyle);
    EXPECT_EQ(found, &root->m_color);
    // Dropping its own 202 makes the level 2 default read through to the root group's 199, past
    // the unset level 0.
    levelTwo->m_color.SetDefault();
    EXPECT_EQ(levelTwo->m_color.Get(), ColorOf(1, kLookupNoLevel));
}

// Runs through kinds 1 to 11, giving level 3 to those that have levels. Both the kind and the
// level must be recovered from the group that holds the property.
TEST_F(CktDataModelDefaultLookupTest, ContainingDefaultsGroupGivesKindAndLevelByName)
{
    for (uint32_t kind = 1; kind <= 11; ++kind) {
        const bool levels = CktTestStyleGroupProperty::HasLevels(kind);
        CktTestStyledValueProperty* value = AddDefault(kind, levels ? 3 : kLookupNoLevel);
        EktStyleDefaults found = kStyleDefaultsNone;
        uint32_t level = 0;
        value->GetContainingDefaultsGroupProperty(found, level);
        EXPECT_EQ(found, static_cast<EktStyleDefaults>(kind));
        EXPECT_EQ(level, levels ? 3u : kLookupNoLevel);
    }
    // A defaults group under a name that is not a style's, and a property outside any group.
    auto* stray = MakeChild<CktTestDefaultsGroupProperty>(m_pStyle, u"StrayDefaultsGroup");
    auto* inStray = MakeChild<CktTestStyledValueProperty>(stray, u"DefaultLine");
    // Starts as a real kind, so reading back none shows that the call wrote it and did not just
    // leave its argument alone.
    EktStyleDefaults kind = kStyleDefaultsRootTopic;
    uint32_t level = 0;
    inStray->GetContainingDefaultsGroupProperty(kind, level);
    EXPECT_EQ(kind, kStyleDefaultsNone);
    CktTestStyledValueProperty* outside = Line(AddTopic(m_pMap, 0x0001, kLookupNoLevel));
    outside->GetContainingDefaultsGroupProperty(kind, level);
    EXPECT_EQ(kind, kStyleDefaultsNone);
    EXPECT_EQ(level, kLookupNoLevel);
}

// Of the groups tried, only the root topic's counts as mandatory; a level group and the callout
// group do not.
TEST_F(CktDataModelDefaultLookupTest, MandatoryDefaultsGroupIsAskedOfTheDirectParent)
{
    CktTestStyledValueProperty* root = AddDefault(1);
    CktTestStyledValueProperty* level = AddDefault(2, 0);
    CktTestStyledValueProperty* callout = AddDefault(3);
    // The nested property is inside the root group but one group deeper. Its direct parent is the
    // inner group, so the answer must be false.
    auto* inner = MakeChild<CktTestGroupProperty>(m_pStyle->FindDefaultsGroup(1), u"Inner");
    auto* nested = MakeChild<CktTestStyledValueProperty>(inner, u"DefaultLine");

    EXPECT_TRUE(root->IsMandatoryDefaultsGroupContained());
    EXPECT_FALSE(level->IsMandatoryDefaultsGroupContained());
    EXPECT_FALSE(callout->IsMandatoryDefaultsGroupContained());
    EXPECT_FALSE(nested->IsMandatoryDefaultsGroupContained());
    EXPECT_FALSE(Line(AddTopic(m_pMap, 0x0001, kLookupNoLevel))->IsMandatoryDefaultsGroupContained());
}

// Both ends keep their defaults in the one relationship group under the same name, so only the
// array index tells them apart. Widths of 10 for end 0 and 11 for end 1 show which was chosen.
TEST_F(CktDataModelDefaultLookupTest, RelationshipEndsFindTheDefaultOfTheirEnd)
{
    CktTestDefaultsGroupProperty* group = m_pStyle->AddDefaultsGroup(7);
    for (uint32_t end : {0u, 1u}) {
        auto* endDefault = MakeChild<CktTestMultiProperty>(group, u"DefaultLine");
        endDefault->SetArrayIndex(end);
        endDefault->m_width.SetValue(10.0f + static_cast<float>(end));
    }
    auto* relationship = Make<CktTestRelationship>(u"Relationship");
    m_pMap->AddChildObject(relationship);
    auto* secondEnd = MakeChild<CktTestConnectionGroupProperty>(relationship, u"ConnectionGroup");
    secondEnd->SetArrayIndex(1);
    auto* endLine = MakeChild<CktTestMultiProperty>(secondEnd, u"Line");
    // This line hangs on the relationship itself, outside a connection group, so it has no end
    // index to go by and is expected to get the default of end 0.
    auto* line = MakeChild<CktTestMultiProperty>(relationship, u"Line");

    // ColorFound can't be used here, because these defaults are of the multi property class and
    // the cast must match it.
    auto widthOf = [](CktDataModelValueProperty* found) {
        return found != nullptr ? static_cast<CktTestMultiProperty*>(found)->m_width.GetValue() : 0.0f;
    };
    EXPECT_EQ(widthOf(endLine->FindDefaultDataModelValuePropertyFromStyle(true, 0)), 11.0f);
    EXPECT_EQ(widthOf(line->FindDefaultDataModelValuePropertyFromStyle(true, 0)), 10.0f);
    // A relationship has no parent to take defaults from.
    EXPECT_EQ(line->FindDefaultDataModelValuePropertyFromParent(false, 0), nullptr);
}

// Boundaries and images have one group each and no walk through levels, so there is no other group
// to go on to.
TEST_F(CktDataModelDefaultLookupTest, BoundaryAndImageTakeTheirGroupsDefaultSetOrNotAndTheirTopicAsParent)
{
    // Left without a colour on purpose: the style lookup below asks only for set values and must
    // still return this property.
    CktTestStyledValueProperty* boundaryDefault = AddDefault(8, kLookupNoLevel, false);
    CktTestStyledValueProperty* imageDefault = AddDefault(9);
    CktTestTopic* topic = AddTopic(m_pMap, 0x0001, kLookupNoLevel);
    CktTestStyledValueProperty* topicLine = Line(topic);
    auto* boundary = Make<CktTestBoundary>(u"Boundary");
    topic->AddChildObject(boundary);
    auto* image = Make<CktTestImage>(u"Image");
    topic->AddChildObject(image);
    CktTestStyledValueProperty* boundaryLine = Line(boundary);
    CktTestStyledValueProperty* imageLine = Line(image);

    EXPECT_EQ(boundaryLine->FindDefaultDataModelValuePropertyFromStyle(true, boundaryLine->m_color.GetIndex()), boundaryDefault);
    EXPECT_EQ(imageLine->FindDefaultDataModelValuePropertyFromStyle(true, imageLine->m_color.GetIndex()), imageDefault);
    // For the parent step the demand for a set value does hold: the topic's line exists but is
    // unset, so nothing is found until it gets a colour.
    EXPECT_EQ(boundaryLine->FindDefaultDataModelValuePropertyFromParent(true, boundaryLine->m_color.GetIndex()), nullptr);
    topicLine->m_color.SetValue(5);
    EXPECT_EQ(boundaryLine->FindDefaultDataModelValuePropertyFromParent(true, boundaryLine->m_color.GetIndex()), topicLine);
    EXPECT_EQ(imageLine->FindDefaultDataModelValuePropertyFromAncestors(true, imageLine->m_color.GetIndex()), topicLine);
    // The topic's style for a property of the boundary: the parent's style.
    AddDefault(1);
    EXPECT_EQ(ColorFound(boundaryLine->FindDefaultDataModelValuePropertyFromParentStyle(true, boundaryLine->m_color.GetIndex())), ColorOf(1, kLookupNoLevel));
}

// The chain is sub-topic, callout, relationship. The walk must take in the relationship's line as
// its last stop, although the relationship is not a topic.
TEST_F(CktDataModelDefaultLookupTest, AncestorsEndAtTheRelationshipACalloutHangsOn)
{
    auto* relationship = Make<CktTestRelationship>(u"Relationship");
    m_pMap->AddChildObject(relationship);
    CktTestTopic* callout = AddTopic(relationship, 0x8000, kLookupNoLevel, u"Callout");
    CktTestTopic* sub = AddTopic(callout, 0x0040, 0, u"Sub");
    CktTestStyledValueProperty* relationshipLine = Line(relationship);
    CktTestStyledValueProperty* calloutLine = Line(callout);
    CktTestStyledValueProperty* subLine = Line(sub);

    EXPECT_EQ(subLine->FindDefaultDataModelValuePropertyFromAncestors(true, subLine->m_color.GetIndex()), nullptr);
    // With unset lines accepted, the walk stops at the first one above the sub-topic, which is the
    // callout's.
    EXPECT_EQ(subLine->FindDefaultDataModelValuePropertyFromAncestors(false, subLine->m_color.GetIndex()), calloutLine);
    relationshipLine->m_color.SetValue(9);
    EXPECT_EQ(subLine->FindDefaultDataModelValuePropertyFromAncestors(true, subLine->m_color.GetIndex()), relationshipLine);
    // The callout itself has no parent topic: it is the last topic of its walk.
    EXPECT_EQ(calloutLine->FindDefaultDataModelValuePropertyFromAncestors(true, calloutLine->m_color.GetIndex()), relationshipLine);
    calloutLine->m_color.SetValue(8);
    // Both lines above are now set, 8 on the callout and 9 on the relationship, and the nearer one
    // wins.
    EXPECT_EQ(subLine->FindDefaultDataModelValuePropertyFromAncestors(true, subLine->m_color.GetIndex()), calloutLine);
}

// Covers two kinds of reset: one copies from the built-in style, the other from the next lower
// level in the property's own style.
TEST_F(CktDataModelDefaultLookupTest, ResetCopiesTheBuiltInStylesCounterpartOrTheSuperLevel)
{
    // The built-in style has levels 0 and 1 while the map's style has 0 and 2, so each reset has
    // to step over a gap to find its source.
    auto* builtIn = Make<CktTestStyleGroupProperty>(u"StyleGroup");
    for (uint32_t level : {0u, 1u})
        AddDefault(builtIn, 2, level);
    CktTestStyledValueProperty* levelZero = AddDefault(2, 0);
    CktTestStyledValueProperty* levelTwo = AddDefault(2, 2);
    levelTwo->m_width.SetValue(2.0f);
    levelZero->m_width.SetValue(4.0f);

    // Without a built-in style nothing changes.
    levelTwo->ResetDefaultsProperty();
    EXPECT_EQ(levelTwo->m_color.GetValue(), ColorOf(2, 2));

    // The walk in the built-in style starts at level 2, which it lacks: level 1 answers.
    CktTestDefaultLookupServices::Instance().SetDefaultStyle(builtIn);
    // Cleared just before the reset, so the log check below can pass only on entries the reset
    // itself made.
    m_pHost->Clear();
    levelTwo->ResetDefaultsProperty();
    EXPECT_EQ(levelTwo->m_color.GetValue(), ColorOf(2, 1));
    // The built-in level 1 default has no width, and that absence is copied: the 2.0 set earlier
    // must be gone and not kept.
    EXPECT_TRUE(levelTwo->m_width.IsDirectValueNull());
    EXPECT_FALSE(m_pHost->GetLog().empty());

    // The super level in the map's own style is level 0, whose values are copied, absence too.
    levelZero->m_color.SetDefault();
    // Both values change: the colour 201 gives way to level 0's missing colour, and the missing
    // width becomes 4.
    levelTwo->ResetDefaultsPropertyToSuperLevel();
    EXPECT_TRUE(levelTwo->m_color.IsDirectValueNull());
    EXPECT_EQ(levelTwo->m_width.GetValue(), 4.0f);
}

// Both styles have a root default, 199 in the map's and 77 in the built-in one. The unset built-in
// level 0 property must end at its own style's root, so the style has to be found from the
// property and not from the map.
TEST_F(CktDataModelDefaultLookupTest, SuperLevelsOfABuiltInStyleStayInThatStyle)
{
    AddDefault(1);
    auto* builtIn = Make<CktTestStyleGroupProperty>(u"StyleGroup");
    CktTestStyledValueProperty* builtInRoot = AddDefault(builtIn, 1);
    builtInRoot->m_color.SetValue(77);
    CktTestStyledValueProperty* builtInLevel = AddDefault(builtIn, 2, 0, false);

    EXPECT_EQ(builtInLevel->FindDefaultDataModelValuePropertyFromStyleSuperLevels(true, builtInLevel->m_color.GetIndex()), builtInRoot);
}

// A change is announced to the topic, and the test counts whether the grouped value two groups
// down has to look up its default again.
TEST_F(CktDataModelDefaultLookupTest, ChangesInvalidateTheCachesOfGroupedValuesOfTheSameClassOrOfAll)
{
    // A value with a counting default sits in a group inside a group of a topic.
    CktTestTopic* topic = AddTopic(m_pMap, 0x0001, kLookupNoLevel);
    auto* outer = MakeChild<CktTestGroupProperty>(topic, u"Outer");
    auto* inner = MakeChild<CktTestGroupProperty>(outer, u"Inner");
    auto* grouped = MakeChild<CktTestValueProperty>(inner, u"Value");
    auto* sameClass = MakeChild<CktTestValueProperty>(topic, u"Other");
    auto* otherClass = MakeChild<CktTestStyledValueProperty>(topic, u"Line");
    sameClass->m_size.SetValue(2.0f);
    // The grouped value has no size of its own and takes its default from this property, so each
    // read either uses what it has stored or runs a lookup that gets recorded.
    grouped->m_pStyleSource = sameClass;
    std::vector<EktDefaultSourceUsed>& lookups = grouped->m_sizeCustomizer.m_usedSeen;
    // The first read fills the cache, so the count starts from a known state. After the change is
    // announced, the second read adds one entry if the cache was dropped and none if it was kept.
    auto lookupsAfter = [&](CktDataModelValueProperty* changed) {
        (void)grouped->m_size.Get();
        const size_t before = lookups.size();
        topic->AncestorObjectModified(changed);
        (void)grouped->m_size.Get();
        return lookups.size() - before;
    };

    EXPECT_EQ(lookupsAfter(sameClass), 1u);
    // A null property names no class, so it stands for a change that concerns all classes.
    EXPECT_EQ(lookupsAfter(nullptr), 1u);
    EXPECT_EQ(lookupsAfter(otherClass), 0u);
    // The same property had no effect just before; with this flag set, its change reaches values
    // of other classes too.
    otherClass->m_invalidatingAll = true;
    EXPECT_EQ(lookupsAfter(otherClass), 1u);
    // While the document closes nothing is invalidated.
    m_pHost->SetClosing(true);
    EXPECT_EQ(lookupsAfter(nullptr), 0u);
}

}  // namespace
}  // namespace TlDataModelTest
