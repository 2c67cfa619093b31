/*
 * Checks the shared model helpers themselves: that a style group hands out its defaults groups
 * from the most specific to the most general, and that topics work out their parent and org-chart
 * level from kind flags and nesting. The style test collects a walk as text and compares whole
 * lists, so order counts as well as content.
 */
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

class DataModelTestSupportTest : public DataModelTest {
protected:
    // The groups the walk yields from (kind, level), as "kind:level" texts of their names.
    std::vector<std::string> Walk(CktTestStyleGroupProperty* style, uint32_t kind, uint32_t level)
    {
        std::vector<std::string> groups;
        while (CktTestDefaultsGroupProperty* group = style->FindNextDefaultsGroupProperty(kind, level)) {
            std::string entry = Label(group);
            if (group->IsKindOf(&CktTestTopicAtLevelDefaultsGroupProperty::classCktTestTopicAtLevelDefaultsGroupProperty))
                entry += ":" + std::to_string(group->GetArrayIndex());
            groups.push_back(entry);
            // Stops after 21 entries, so a lookup that keeps returning groups fails the comparison
            // instead of hanging the test.
            if (groups.size() > 20)
                break;
        }
        return groups;
    }
};

TEST_F(DataModelTestSupportTest, StyleWalksFromSpecificToGeneralGroups)
{
    auto* style = Make<CktTestStyleGroupProperty>(u"StyleGroup");
    style->AddDefaultsGroup(1);
    style->AddDefaultsGroup(2, 0);
    style->AddDefaultsGroup(2, 2);
    style->AddDefaultsGroup(3);
    style->AddDefaultsGroup(8);

    using Groups = std::vector<std::string>;
    // No group sits at level 3, so the walk drops to level 2, then level 0, then the kind 1 group.
    // Starting at level 1, as below, passes over the level 2 group.
    EXPECT_EQ(Walk(style, 2, 3), (Groups{"RootSubTopicDefaultsGroup:2", "RootSubTopicDefaultsGroup:0", "RootTopicDefaultsGroup"}));
    EXPECT_EQ(Walk(style, 2, 1), (Groups{"RootSubTopicDefaultsGroup:0", "RootTopicDefaultsGroup"}));
    EXPECT_EQ(Walk(style, 4, 1), (Groups{"CalloutTopicDefaultsGroup", "RootTopicDefaultsGroup"}));
    EXPECT_EQ(Walk(style, 5, CktTestStyleGroupProperty::NoLevel), (Groups{"RootTopicDefaultsGroup"}));
    EXPECT_EQ(Walk(style, 8, CktTestStyleGroupProperty::NoLevel), (Groups{"BoundaryDefaultsGroup"}));
    // Kind 7 has no group here and, unlike kind 5, does not fall back to the kind 1 group.
    EXPECT_TRUE(Walk(style, 7, CktTestStyleGroupProperty::NoLevel).empty());
    EXPECT_TRUE(Walk(style, 0, 0).empty());
    EXPECT_TRUE(style->FindDefaultsGroup(1)->IsMandatory());
    EXPECT_FALSE(style->FindDefaultsGroup(2, 2)->IsMandatory());
}

TEST_F(DataModelTestSupportTest, TopicParentsFollowTheKindFlags)
{
    CktTestTopic* central = Make<CktTestTopic>(u"Central");
    central->SetKindFlags(CktTestTopic::KindRoot);
    CktTestTopic* main = Make<CktTestTopic>(u"Main");
    main->SetKindFlags(CktTestTopic::KindRootSubTopic);
    main->SetOrgChart(true);
    central->AddChildObject(main);
    CktTestTopic* sub = Make<CktTestTopic>(u"Sub");
    sub->SetKindFlags(CktTestTopic::KindRootSubTopic);
    main->AddChildObject(sub);
    CktTestTopic* subSub = Make<CktTestTopic>(u"SubSub");
    subSub->SetKindFlags(CktTestTopic::KindRootSubTopic);
    sub->AddChildObject(subSub);

    EXPECT_EQ(central->GetParentTopic(), nullptr);
    EXPECT_EQ(sub->GetParentTopic(), main);
    EXPECT_TRUE(main->IsOrgChartIntegralTopic());
    EXPECT_FALSE(central->IsOrgChartIntegralTopic());
    EXPECT_TRUE(subSub->IsOrgChartIntegralSubTopic());
    // Levels count from the first topics below main, so sub has 0 and subSub has 1. Main also
    // reports 0, so the level alone does not tell main from sub.
    EXPECT_EQ(sub->GetOrgChartLevel(), 0u);
    EXPECT_EQ(subSub->GetOrgChartLevel(), 1u);
    EXPECT_EQ(main->GetOrgChartLevel(), 0u);
}

}  // namespace
}  // namespace TlDataModelTest
