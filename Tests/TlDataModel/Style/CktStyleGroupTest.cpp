// The style sheet: the walk over its defaults groups, the level lookups, the group access by
// kind, making groups and the reduced reading.
#include "CktColorProperty.h"
#include "CktDefaultsGroupProperty.h"
#include "CktMap.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextProperty.h"
#include "CktStyleDefaultsUtilities.h"
#include "CktStyleGroupProperty.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "Style/StyleTestSupport.h"

#include <vector>

namespace TlDataModelTest {
namespace {

// Makes the text of one empty group. A negative level, the default, leaves out the Level
// attribute; the test is for 0 and above because 0 is a real level. The pieces can be joined into
// the content of one style sheet.
std::string GroupText(const std::string& name, int level = -1)
{
    std::string text = "<ap:" + name;
    if (level >= 0)
        text += " Level=\"" + std::to_string(level) + "\"";
    return text + "/>";
}

// The groups the walk hands out from (kind, level), each as "Name" or "Name/level", until it
// ends; at most 20 steps.
std::vector<std::string> Walk(CktStyleGroupProperty* style, EktStyleDefaults kind, uint32_t level, EktStyleDefaults* lastKind = nullptr)
{
    // The kind and level are this function's own copies. FindNextDefaultsGroupProperty takes both
    // by reference and moves them on, which is what drives the loop.
    std::vector<std::string> steps;
    // A kind of none means the walk is done. The limit of 20 keeps a walk that never gets there
    // from hanging the test; the longest one expected here has 6 steps.
    while (kind != kStyleDefaultsNone && steps.size() < 20) {
        CktDefaultsGroupProperty* group = style->FindNextDefaultsGroupProperty(kind, level);
        // A null answer is recorded as a step, so that a walk that ran out of groups looks
        // different from one that ended on a group.
        if (group == nullptr) {
            steps.push_back("null");
            break;
        }
        std::string step = Utf8Of(group->GetName().GetLocalName());
        // Only groups that belong to a level have an index to show; for the others the cast gives
        // null and the bare name stands.
        if (auto* levelled = dynamic_cast<CktTopicAtLevelDefaultsGroupProperty*>(group))
            step += "/" + std::to_string(levelled->GetArrayIndex());
        steps.push_back(step);
    }
    // Hands the final kind back, since the caller's own variable was copied and does not move.
    if (lastKind != nullptr)
        *lastKind = kind;
    return steps;
}

// Adds nothing to StyleTest; each test reads a style sheet holding just the groups it needs.
class StyleGroupTest : public StyleTest {};

TEST_F(StyleGroupTest, TheWalkGoesFromTheMostParticularGroupToTheMostGeneral)
{
    // The name labels a failure, groups is the content of the style sheet, kind and level are
    // where the walk starts, and expected lists its steps in order.
    struct Case {
        const char* name;
        std::string groups;
        EktStyleDefaults kind;
        uint32_t level;
        std::vector<std::string> expected;
    };
    const std::string root = GroupText("RootTopicDefaultsGroup");
    // Level 1 is left out on purpose to give the walk a gap. Starting at 3 it finds no level 3,
    // answers 2, passes over 1, answers 0 and then goes on to the root topic group.
    const std::string rootLevels = GroupText("RootSubTopicDefaultsGroup", 0) + GroupText("RootSubTopicDefaultsGroup", 2);
    std::string fiveLevels;
    for (int level = 0; level < 5; ++level)
        fiveLevels += GroupText("RootSubTopicDefaultsGroup", level);
    // The order of the steps comes from the kind and level and not from the order in the text: the
    // label row reads the root group before the label group but walks them the other way round.
    // Levels too deep, such as 6, and no level at all both start at the deepest group present.
    // Relationship, boundary and image do not fall back to the root topic group, so a missing
    // boundary group gives null even with a root group there.
    const Case cases[] = {
        {"levels below a missing one", rootLevels + root, kStyleDefaultsRootSubTopic, 3,
         {"RootSubTopicDefaultsGroup/2", "RootSubTopicDefaultsGroup/0", "RootTopicDefaultsGroup"}},
        {"level 0 then the root", rootLevels + root, kStyleDefaultsRootSubTopic, 0,
         {"RootSubTopicDefaultsGroup/0", "RootTopicDefaultsGroup"}},
        {"a deep level starts at the deepest group", fiveLevels + root, kStyleDefaultsRootSubTopic, 6,
         {"RootSubTopicDefaultsGroup/4", "RootSubTopicDefaultsGroup/3", "RootSubTopicDefaultsGroup/2", "RootSubTopicDefaultsGroup/1",
          "RootSubTopicDefaultsGroup/0", "RootTopicDefaultsGroup"}},
        {"no level at all", fiveLevels + root, kStyleDefaultsRootSubTopic, NoStyleDefaultsLevel,
         {"RootSubTopicDefaultsGroup/4", "RootSubTopicDefaultsGroup/3", "RootSubTopicDefaultsGroup/2", "RootSubTopicDefaultsGroup/1",
          "RootSubTopicDefaultsGroup/0", "RootTopicDefaultsGroup"}},
        {"callout levels and callout group absent", root, kStyleDefaultsCalloutSubTopic, 2, {"RootTopicDefaultsGroup"}},
        {"org chart", GroupText("OrgChartSubTopicDefaultsGroup", 1) + root, kStyleDefaultsOrgChartSubTopic, 1,
         {"OrgChartSubTopicDefaultsGroup/1", "RootTopicDefaultsGroup"}},
        {"label levels then the label group", GroupText("LabelSubTopicDefaultsGroup", 0) + root + GroupText("LabelTopicDefaultsGroup"),
         kStyleDefaultsLabelSubTopic, 1, {"LabelSubTopicDefaultsGroup/0", "LabelTopicDefaultsGroup", "RootTopicDefaultsGroup"}},
        {"callout group", root + GroupText("CalloutTopicDefaultsGroup"), kStyleDefaultsCalloutTopic, NoStyleDefaultsLevel,
         {"CalloutTopicDefaultsGroup", "RootTopicDefaultsGroup"}},
        {"relationship", GroupText("RelationshipDefaultsGroup"), kStyleDefaultsRelationship, NoStyleDefaultsLevel,
         {"RelationshipDefaultsGroup"}},
        {"image", GroupText("ImageDefaultsGroup"), kStyleDefaultsImage, NoStyleDefaultsLevel, {"ImageDefaultsGroup"}},
        // Mended: a walk whose end group is missing, or an invalid kind, ends with null.
        {"the end group is missing", rootLevels, kStyleDefaultsRootSubTopic, 3,
         {"RootSubTopicDefaultsGroup/2", "RootSubTopicDefaultsGroup/0", "null"}},
        {"no boundary group", root, kStyleDefaultsBoundary, NoStyleDefaultsLevel, {"null"}},
        {"a kind above 11", fiveLevels + root, static_cast<EktStyleDefaults>(12), 0, {"null"}},
        {"a negative kind", fiveLevels + root, static_cast<EktStyleDefaults>(-3), 0, {"null"}},
    };
    for (const Case& c : cases) {
        CktStyleGroupProperty* style = ReadStyleGroup(c.groups);
        // Stops the test at once, because Walk would use the null style.
        ASSERT_NE(nullptr, style) << c.name;
        // Starts as something other than none, so the check below can pass only on a value that
        // Walk stored. The kind must end as none even when the last step was null.
        EktStyleDefaults lastKind = kStyleDefaultsRootTopic;
        EXPECT_EQ(c.expected, Walk(style, c.kind, c.level, &lastKind)) << c.name;
        EXPECT_EQ(kStyleDefaultsNone, lastKind) << c.name;
    }
}

TEST_F(StyleGroupTest, OneStepLeavesTheKindAndLevelToGoOnWith)
{
    CktStyleGroupProperty* style = ReadStyleGroup(GroupText("RootSubTopicDefaultsGroup", 0) + GroupText("OrgChartSubTopicDefaultsGroup", 1)
                                                  + GroupText("RootTopicDefaultsGroup"));
    EktStyleDefaults kind = kStyleDefaultsRootSubTopic;
    uint32_t level = 0;
    // Level 0 is the last level, so this one step answers its group and already moves the kind to
    // the root topic, with no level. The next step answers the root topic group and ends the walk.
    EXPECT_EQ(style->GetRootSubTopicDefaultsGroupProperty(0), style->FindNextDefaultsGroupProperty(kind, level));
    EXPECT_EQ(kStyleDefaultsRootTopic, kind);
    EXPECT_EQ(NoStyleDefaultsLevel, level);
    EXPECT_EQ(style->GetRootTopicDefaultsGroupProperty(), style->FindNextDefaultsGroupProperty(kind, level));
    EXPECT_EQ(kStyleDefaultsNone, kind);

    // From level 1 the kind stays and the level counts down to 0, although the sheet has no
    // org-chart group at level 0. The gap is only found out by the next call.
    kind = kStyleDefaultsOrgChartSubTopic;
    level = 1;
    EXPECT_EQ(style->GetOrgChartSubTopicDefaultsGroupProperty(1), style->FindNextDefaultsGroupProperty(kind, level));
    EXPECT_EQ(kStyleDefaultsOrgChartSubTopic, kind);
    EXPECT_EQ(0u, level);
    // Nothing at level 0 and no org-chart topic group: on to the root topic group in one call.
    EXPECT_EQ(style->GetRootTopicDefaultsGroupProperty(), style->FindNextDefaultsGroupProperty(kind, level));
    EXPECT_EQ(kStyleDefaultsNone, kind);

    // Kind 0 answers null and stays 0.
    kind = kStyleDefaultsNone;
    // The level is left over from the walk above; the kind alone decides the answer here.
    EXPECT_EQ(nullptr, style->FindNextDefaultsGroupProperty(kind, level));
    EXPECT_EQ(kStyleDefaultsNone, kind);
}

TEST_F(StyleGroupTest, LevelLookupsAndAccessByKind)
{
    CktStyleGroupProperty* style =
        ReadStyleGroup(GroupText("RootSubTopicDefaultsGroup", 1) + GroupText("RootSubTopicDefaultsGroup", 3) + GroupText("RootTopicDefaultsGroup")
                       + GroupText("RelationshipDefaultsGroup"));
    // The Find lookups take the level by reference and store the level they settled on: 2 is
    // missing, so the answer is the group at 1 and the level becomes 1. From 7 they go down to 3
    // in the same way.
    uint32_t level = 2;
    EXPECT_EQ(style->GetRootSubTopicDefaultsGroupProperty(1), style->FindRootSubTopicDefaultsGroupProperty(level));
    EXPECT_EQ(1u, level);
    level = 7;
    EXPECT_EQ(style->GetRootSubTopicDefaultsGroupProperty(3), style->FindRootSubTopicDefaultsGroupProperty(level));
    EXPECT_EQ(3u, level);
    level = 3;
    // With no group at any level the answer is null and the level ends at 0. A level of 0 is thus
    // no proof that something was found; the pointer has to be checked.
    EXPECT_EQ(nullptr, style->FindCalloutSubTopicDefaultsGroupProperty(level));
    EXPECT_EQ(0u, level);
    // The Get lookups are exact. They do not go down to level 1, and a level far beyond those in
    // use, such as 400, also gives null.
    EXPECT_EQ(nullptr, style->GetRootSubTopicDefaultsGroupProperty(2));
    EXPECT_EQ(nullptr, style->GetRootSubTopicDefaultsGroupProperty(400));

    // Access by kind uses the level only for kinds that have levels; the root topic group below is
    // returned although 3 was passed.
    EXPECT_EQ(style->GetRootSubTopicDefaultsGroupProperty(3), style->GetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, 3));
    EXPECT_EQ(style->GetRootTopicDefaultsGroupProperty(), style->GetDefaultsGroupProperty(kStyleDefaultsRootTopic, 3));
    EXPECT_EQ(nullptr, style->GetDefaultsGroupProperty(kStyleDefaultsNone, 0));
    EXPECT_EQ(nullptr, style->GetDefaultsGroupProperty(static_cast<EktStyleDefaults>(12), 0));
    EXPECT_EQ(nullptr, style->CreateOrGetDefaultsGroupProperty(static_cast<EktStyleDefaults>(12), 0));
    // The relationship, boundary and image groups are never made here.
    EXPECT_NE(nullptr, style->CreateOrGetDefaultsGroupProperty(kStyleDefaultsRelationship, 0));
    EXPECT_EQ(nullptr, style->CreateOrGetDefaultsGroupProperty(kStyleDefaultsBoundary, 0));
    EXPECT_EQ(nullptr, style->GetBoundaryDefaultsGroupProperty());
}

TEST_F(StyleGroupTest, MakeEditableKeepsLevelCommandsOnTheFiveEditableLevels)
{
    struct Case {
        EktStyleDefaults kind;
        uint32_t level;
        uint32_t expected;
    };
    // Sub topic kinds are limited to level 4, the last of five counted from 0, so 7 and no level
    // both become 4 while 4 and 0 stay. Kinds without levels are left alone, which is why the
    // callout topic keeps 7.
    const Case cases[] = {{kStyleDefaultsRootSubTopic, 7, 4},          {kStyleDefaultsCalloutTopic, 7, 7},
                          {kStyleDefaultsOrgChartSubTopic, NoStyleDefaultsLevel, 4}, {kStyleDefaultsLabelSubTopic, 4, 4},
                          {kStyleDefaultsCalloutSubTopic, 0, 0},       {kStyleDefaultsRootTopic, NoStyleDefaultsLevel, NoStyleDefaultsLevel}};
    for (const Case& c : cases) {
        // Copies, because MakeEditable changes its arguments in place and the case is const.
        EktStyleDefaults kind = c.kind;
        uint32_t level = c.level;
        CktStyleDefaultsUtilities::MakeEditable(kind, level);
        EXPECT_EQ(c.kind, kind);
        EXPECT_EQ(c.expected, level) << c.kind << " " << c.level;
    }
}

TEST_F(StyleGroupTest, AGroupMadeForALevelCopiesTheOwnValuesOfItsSuperLevel)
{
    // Level 0 is given both a fill and a line colour so that the copy below can show which of them
    // is carried over.
    CktStyleGroupProperty* style = ReadStyleGroup(
        "<ap:RootSubTopicDefaultsGroup Level=\"0\"><ap:DefaultColor FillColor=\"ff00ff00\" LineColor=\"ff0000ff\"/></ap:RootSubTopicDefaultsGroup>"
        "<ap:RootTopicDefaultsGroup/>");
    // Level 2: level 1 is missing, so level 0 supplies the copy.
    auto* made = static_cast<CktTopicAtLevelDefaultsGroupProperty*>(style->CreateOrGetDefaultsGroupProperty(kStyleDefaultsRootSubTopic, 2));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, style->GetRootSubTopicDefaultsGroupProperty(2));
    EXPECT_EQ(2u, made->GetArrayIndex());
    EXPECT_EQ("Level=2", WrittenAttributes(made));
    // The fill is copied; the line colour is dropped so that it keeps following level 0.
    EXPECT_EQ("FillColor=ff00ff00", WrittenAttributes(made->GetDefaultColorProperty()));
    // The group holds no line colour of its own, yet Get answers the blue of level 0, because it
    // looks further up the walk for the missing value.
    EXPECT_EQ(0xFF0000FFu, made->GetDefaultColorProperty()->m_lineColor.Get());
    // Asking again returns the existing group and does not make or copy a second time.
    EXPECT_EQ(made, style->CreateOrGetRootSubTopicDefaultsGroupProperty(2));

    // A callout level with no callout groups copies from the root topic group, whose own
    // values are the mandatory ones.
    auto* callout = static_cast<CktTopicDefaultsGroupProperty*>(style->CreateOrGetDefaultsGroupProperty(kStyleDefaultsCalloutSubTopic, 2));
    ASSERT_NE(nullptr, callout);
    // Only the fill appears here too; the line colour is not among the values the new group holds.
    EXPECT_EQ("FillColor=00000000", WrittenAttributes(callout->GetDefaultColorProperty()));
    auto* label = style->CreateOrGetLabelTopicDefaultsGroupProperty();
    EXPECT_EQ(label, style->GetLabelTopicDefaultsGroupProperty());
    EXPECT_FALSE(label->IsMandatory());
}

TEST_F(StyleGroupTest, AGroupMadeByNewIsValidatedAsNoKindAndNotMandatory)
{
    // This group is made directly and is not asked of a style sheet, so there is no higher level
    // to copy from. That is why the colour and shape below write nothing, unlike the groups in the
    // test before.
    CktTopicDefaultsGroupProperty* group = CktTopicDefaultsGroupProperty::New(m_pMapContext);
    Track(group);
    EXPECT_FALSE(group->IsMandatory());
    // Every default is there, and none holds a value.
    EXPECT_EQ("", WrittenAttributes(group->GetDefaultColorProperty()));
    EXPECT_EQ("", WrittenAttributes(group->GetDefaultSubTopicShapeProperty()));
    EXPECT_NE(nullptr, group->GetDefaultSubTopicsShapeProperty());
    EXPECT_NE(nullptr, group->GetDefaultTextProperty());
}

TEST_F(StyleGroupTest, AStyleReadInAReducedDataModelStaysEmpty)
{
    CktMap* map = MakeStyledDocumentMap();
    // The map is written and read again in the reduced data model; the two checks below stop the
    // test before a null map is used.
    CktMap* reduced = ReadBackReduced(map);
    ASSERT_NE(nullptr, reduced);
    // The style element itself survives the reduced reading; it is its groups that are not there.
    ASSERT_TRUE(reduced->HasStyleGroupProperty());
    CktStyleGroupProperty* style = reduced->GetStyleGroupProperty();
    // The root topic group is asked for only if the style has a child at all; a style with no
    // children already counts as empty.
    EXPECT_EQ(nullptr, style->GetFirstChildPosition() != nullptr ? style->GetRootTopicDefaultsGroupProperty() : nullptr);
    EXPECT_EQ(nullptr, style->GetRelationshipDefaultsGroupProperty());
    // Level 0 is the lowest level there is, and it is missing like the groups without levels.
    EXPECT_EQ(nullptr, style->GetRootSubTopicDefaultsGroupProperty(0));
}

}  // namespace
}  // namespace TlDataModelTest
