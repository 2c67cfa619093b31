// Sides, growths, summary and collapse-sign sides, trees and org charts of topics.
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelHost.h"
#include "CktMap.h"
#include "CktOffsetProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicCollection.h"
#include "MapModelTestSupport.h"

#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace TlDataModelTest {
namespace {

class TopicSideTest : public MapModelTest {
protected:
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pCentral = Central(MakeStyledDocumentMap());
    }

    static void Place(CktTopic* topic, float cx, float cy)
    {
        topic->GetOffsetProperty()->m_cx.SetValue(cx);
        topic->GetOffsetProperty()->m_cy.SetValue(cy);
    }
    static CktSubTopicsShapeProperty* Shape(CktTopic* topic) { return topic->GetSubTopicsShapeProperty(); }
    static void Grow(CktTopic* topic, EktSubTopicsGrowth growth) { Shape(topic)->m_subTopicsGrowth.SetValue(growth); }
    // Main topics placed right and left by turns, each with sub-topics of leaves; every topic
    // added, in order. A main topic is handed to the given function before its sub-topics come.
    std::vector<CktTopic*> AddWideBranches(int mains, int subs, int leaves, const std::function<void(int, CktTopic*)>& eachMain = {})
    {
        std::vector<CktTopic*> topics;
        for (int m = 0; m < mains; ++m) {
            CktTopic* main = m_pCentral->AddSubTopic(nullptr);
            Place(main, m % 2 == 0 ? 10.0f : -10.0f, static_cast<float>(m));
            if (eachMain)
                eachMain(m, main);
            topics.push_back(main);
            for (int i = 0; i < subs; ++i) {
                CktTopic* topic = main->AddSubTopic(nullptr);
                topics.push_back(topic);
                for (int j = 0; j < leaves; ++j)
                    topics.push_back(topic->AddSubTopic(nullptr));
            }
        }
        return topics;
    }

    CktTopic* m_pCentral = nullptr;
};

TEST_F(TopicSideTest, TheCentralTopic)
{
    EXPECT_EQ(TopicSideLeft, m_pCentral->GetTopicSide());
    EXPECT_EQ(TopicGrowthLeftAndRight, m_pCentral->GetTopicGrowth());
    Place(m_pCentral, 0.0f, -5.0f);
    EXPECT_EQ(TopicSideTop, m_pCentral->GetSummaryTopicSide());
    Place(m_pCentral, 0.0f, 5.0f);
    EXPECT_EQ(TopicSideBottom, m_pCentral->GetSummaryTopicSide());
    Grow(m_pCentral, kSubTopicsGrowthVertical);
    EXPECT_EQ(TopicGrowthUpAndDown, m_pCentral->GetTopicGrowth());
}

TEST_F(TopicSideTest, ChildrenOfAHorizontalCentralTopicFollowTheirOffsetAndPassTheirSideDown)
{
    CktTopic* right = m_pCentral->AddSubTopic(nullptr);
    CktTopic* left = m_pCentral->AddSubTopic(nullptr);
    Place(right, 40.0f, 0.0f);
    Place(left, -40.0f, 0.0f);
    CktTopic* rightChild = right->AddSubTopic(nullptr);
    CktTopic* leftChild = left->AddSubTopic(nullptr);
    Place(rightChild, -100.0f, 0.0f);
    Place(leftChild, 100.0f, 0.0f);
    EXPECT_EQ(TopicSideRight, right->GetTopicSide());
    EXPECT_EQ(TopicGrowthRight, right->GetTopicGrowth());
    EXPECT_EQ(TopicSideLeft, left->GetTopicSide());
    EXPECT_EQ(TopicGrowthLeft, left->GetTopicGrowth());
    EXPECT_EQ(TopicSideRight, rightChild->GetTopicSide());
    EXPECT_EQ(TopicSideLeft, leftChild->GetTopicSide());
    EXPECT_EQ(TopicSideRight, rightChild->GetTopicSideHorizontal());
}

TEST_F(TopicSideTest, FixedAndBothWayDirectionsOfTheParent)
{
    CktTopic* parent = m_pCentral->AddSubTopic(nullptr);
    CktTopic* child = parent->AddSubTopic(nullptr);
    Place(child, 30.0f, 0.0f);
    Shape(parent)->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeft);
    EXPECT_EQ(TopicSideLeft, child->GetTopicSide());
    Shape(parent)->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
    EXPECT_EQ(TopicSideRight, child->GetTopicSide());
    Place(child, -30.0f, 0.0f);
    EXPECT_EQ(TopicSideLeft, child->GetTopicSide());
}

TEST_F(TopicSideTest, AMainTopicOfAVerticalCentralTopicGrowingHorizontally)
{
    Grow(m_pCentral, kSubTopicsGrowthVertical);
    // With a depth of 1 no level below the central topic grows vertically by default.
    Shape(m_pCentral)->m_subTopicsDepth.SetValue(1);
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    Place(main, -10.0f, -30.0f);
    EXPECT_EQ(kSubTopicsGrowthHorizontal, Shape(main)->GetSubTopicsGrowth());
    EXPECT_EQ(TopicSideTop, main->GetTopicSide());
    // Its direction-defining topic is itself, on side 2.
    EXPECT_EQ(TopicGrowthRight, main->GetTopicGrowth());
}

TEST_F(TopicSideTest, AFreeFloatingTopicAndItsSubTopics)
{
    CktTopic* label = m_pCentral->AddFloatingTopic(nullptr);
    Place(label, -10.0f, 0.0f);
    CktTopic* sub = label->AddSubTopic(nullptr);
    Place(sub, 5.0f, -5.0f);
    EXPECT_EQ(TopicSideLeft, label->GetTopicSide());
    EXPECT_EQ(TopicGrowthLeft, label->GetTopicGrowth());
    EXPECT_EQ(TopicSideLeft, sub->GetTopicSide());
    Grow(label, kSubTopicsGrowthVertical);
    EXPECT_EQ(TopicGrowthDown, label->GetTopicGrowth());
    EXPECT_EQ(TopicSideBottom, sub->GetTopicSide());
}

TEST_F(TopicSideTest, ACalloutGrowingVerticallyFollowsItsOwnOffset)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktTopic* callout = main->AddFloatingTopic(nullptr);
    Grow(callout, kSubTopicsGrowthVertical);
    Place(callout, 10.0f, 10.0f);
    EXPECT_EQ(TopicGrowthDown, callout->GetTopicGrowth());
    Place(callout, 10.0f, -10.0f);
    EXPECT_EQ(TopicGrowthUp, callout->GetTopicGrowth());
}

TEST_F(TopicSideTest, AnOffsetThatIsNotANumberCountsAsLeftAndAbove)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Place(main, nan, 0.0f);
    EXPECT_EQ(TopicSideLeft, main->GetTopicSide());
    Grow(m_pCentral, kSubTopicsGrowthVertical);
    Place(main, 0.0f, nan);
    EXPECT_EQ(TopicSideTop, main->GetTopicSide());
}

TEST_F(TopicSideTest, ASummaryTopicLiesOnTheSummarySideOfTheBoundaryOwner)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    Place(main, -20.0f, 0.0f);
    CktBoundary* boundary = CktBoundary::New(m_pMapContext);
    main->GetBoundaryProperty()->AttachDataModelObject(boundary);
    CktTopic* summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    EXPECT_EQ(TopicSideLeft, summary->GetTopicSide());
    Place(main, 20.0f, 0.0f);
    EXPECT_EQ(TopicSideRight, summary->GetTopicSide());
}

TEST_F(TopicSideTest, TopicsWithoutADirectionDefiningTopicReadTheirOwnOffset)
{
    // A relationship callout has none; a topic outside a map neither.
    CktTopic* loose = CktTopic::New(m_pMapContext);
    Track(loose);
    Place(loose, -5.0f, -5.0f);
    EXPECT_EQ(TopicSideLeft, loose->GetTopicSideHorizontal());
    EXPECT_EQ(TopicSideTop, loose->GetTopicSideVertical());
    Grow(loose, kSubTopicsGrowthVertical);
    EXPECT_EQ(TopicGrowthUp, loose->GetTopicGrowth());
}

TEST_F(TopicSideTest, OrgChartsCountOnlyOwnGrowthsInBranches)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktTopic* child = main->AddSubTopic(nullptr);
    CktTopic* grandChild = child->AddSubTopic(nullptr);
    EXPECT_FALSE(main->IsOrgChartTopic());
    EXPECT_TRUE(child->IsSubTopicsAttributesHorizontal());
    EXPECT_TRUE(child->IsNonSubTopicsAttributesHorizontal());

    Grow(main, kSubTopicsGrowthVertical);
    Shape(main)->m_subTopicsDepth.SetValue(2);
    EXPECT_TRUE(main->IsOrgChartTopic());
    EXPECT_TRUE(main->IsOrgChartIntegralTopic());
    EXPECT_TRUE(child->IsOrgChartSubTopic());
    EXPECT_TRUE(child->IsOrgChartIntegralSubTopic());
    EXPECT_EQ(0u, child->GetOrgChartLevel());
    EXPECT_EQ(1u, grandChild->GetOrgChartLevel());
    EXPECT_EQ(main, grandChild->GetContainingOrgChartTopic());
    EXPECT_TRUE(child->IsContainedWithinOrgChartParentDepth());
    EXPECT_FALSE(grandChild->IsContainedWithinOrgChartParentDepth());
    // The child of a vertically growing org-chart topic: vertical variants for both.
    Grow(child, kSubTopicsGrowthVertical);
    EXPECT_FALSE(child->IsSubTopicsAttributesHorizontal());
    EXPECT_FALSE(child->IsNonSubTopicsAttributesHorizontal());

    Grow(m_pCentral, kSubTopicsGrowthVertical);
    EXPECT_TRUE(m_pCentral->IsOrgChartTopic());
    EXPECT_FALSE(m_pCentral->IsOrgChartIntegralTopic());
}

// A chain deeper than a walk keeps room for at first, asked from its deepest topic in a pass:
// every topic's org chart, level and integral answer as without the pass.
TEST_F(TopicSideTest, OrgChartAnswersOfADeepChainKeptByAPassAgreeWithoutIt)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    std::vector<CktTopic*> chain{main};
    for (int i = 0; i < 40; ++i)
        chain.push_back(chain.back()->AddSubTopic(nullptr));
    Grow(main, kSubTopicsGrowthVertical);
    Grow(chain[30], kSubTopicsGrowthVertical);
    const auto ask = [](CktTopic* topic) {
        return std::make_tuple(topic->GetContainingOrgChartTopic(), topic->GetOrgChartLevel(), topic->IsOrgChartIntegralSubTopic());
    };
    std::vector<std::tuple<CktTopic*, uint32_t, bool>> unkept;
    for (CktTopic* topic : chain)
        unkept.push_back(ask(topic));
    EXPECT_EQ(std::make_tuple(main, 29u, true), unkept[30]);
    EXPECT_EQ(std::make_tuple(chain[30], 9u, true), unkept.back());
    const CktTopicAncestryScope pass;
    for (size_t i = chain.size(); i-- > 0;)
        EXPECT_EQ(unkept[i], ask(chain[i])) << i;
}

// What a pass keeps of a topic's org chart follows every change made while it is kept: a growth
// above, a branch moved under another org chart or below a callout; and it agrees with the
// answers given without keeping.
TEST_F(TopicSideTest, OrgChartAnswersKeptByAPassFollowEveryChange)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    std::vector<CktTopic*> chain{main};
    for (int i = 0; i < 6; ++i)
        chain.push_back(chain.back()->AddSubTopic(nullptr));
    CktTopic* other = m_pCentral->AddSubTopic(nullptr);
    CktTopic* callout = other->AddFloatingTopic(nullptr);
    CktTopic* deepest = chain.back();
    struct Answers {
        bool sub = false;
        bool integral = false;
        uint32_t level = 0;
        CktTopic* orgChart = nullptr;
        bool operator==(const Answers&) const = default;
    };
    const auto ask = [](CktTopic* topic) {
        return Answers{topic->IsOrgChartSubTopic(), topic->IsOrgChartIntegralSubTopic(), topic->GetOrgChartLevel(),
                       topic->GetContainingOrgChartTopic()};
    };
    const auto move = [](CktTopic* topic, CktTopic* parent) {
        CktTopic* from = topic->GetParentTopic();
        from->GetSubTopics()->RemoveAt(from->GetSubTopics()->Find(topic));
        parent->GetSubTopics()->AddTail(topic);
    };
    std::optional<CktTopicAncestryScope> scope(std::in_place);
    // Asked from the bottom first, then from the top, so that both orders fill what is kept.
    EXPECT_EQ(Answers{}, ask(deepest));
    Grow(main, kSubTopicsGrowthVertical);
    EXPECT_EQ((Answers{true, true, 5, main}), ask(deepest));
    EXPECT_EQ((Answers{true, true, 0, main}), ask(chain[1]));
    Grow(chain[3], kSubTopicsGrowthVertical);
    EXPECT_EQ((Answers{true, true, 2, chain[3]}), ask(deepest));
    EXPECT_EQ((Answers{true, true, 1, main}), ask(chain[2]));
    Grow(chain[3], kSubTopicsGrowthHorizontal);
    EXPECT_EQ((Answers{true, true, 5, main}), ask(deepest));
    // The lower half of the chain moves below the callout: no org chart above it there.
    move(chain[4], callout);
    EXPECT_EQ(Answers{}, ask(deepest));
    Grow(other, kSubTopicsGrowthVertical);
    EXPECT_EQ(Answers{}, ask(deepest));
    move(chain[4], other);
    EXPECT_EQ((Answers{true, true, 2, other}), ask(deepest));
    // Only the central topic grows as an org chart: its sub-topics are in it, but not integrally.
    Grow(other, kSubTopicsGrowthHorizontal);
    Grow(main, kSubTopicsGrowthHorizontal);
    Grow(m_pCentral, kSubTopicsGrowthVertical);
    EXPECT_EQ((Answers{true, false, 3, m_pCentral}), ask(deepest));
    for (CktTopic* topic : chain) {
        const Answers kept = ask(topic);
        scope.reset();
        EXPECT_EQ(ask(topic), kept);
        scope.emplace();
    }
}

// The defaults a pass keeps (a topic's style level, the nearest ancestor that sets a default)
// follow every change made while they are kept, and agree with the answers given without
// keeping: an alignment set above and taken away, a growth, a branch moved below another
// parent, a style default.
TEST_F(TopicSideTest, DefaultsKeptByAPassFollowEveryChange)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    Place(main, 10.0f, 0.0f);
    std::vector<CktTopic*> chain{main};
    for (int i = 0; i < 6; ++i)
        chain.push_back(chain.back()->AddSubTopic(nullptr));
    CktTopic* other = m_pCentral->AddSubTopic(nullptr);
    Place(other, -10.0f, 0.0f);
    Shape(other)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    CktTopic* deepest = chain.back();
    struct Answers {
        EktSubTopicsAlignment alignment = kSubTopicsAlignmentTop;
        uint32_t growth = 0;
        float distance = 0.0f;
        bool tree = false;
        bool operator==(const Answers&) const = default;
    };
    const auto ask = [](CktTopic* topic) {
        CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapePropertyToRead();
        return Answers{shape->GetSubTopicsAlignment(), topic->GetTopicGrowth(), shape->m_distanceBetweenSiblings.Get(),
                       topic->IsTopicGrowthTree()};
    };
    const auto move = [](CktTopic* topic, CktTopic* parent) {
        CktTopic* from = topic->GetParentTopic();
        from->GetSubTopics()->RemoveAt(from->GetSubTopics()->Find(topic));
        parent->GetSubTopics()->AddTail(topic);
    };
    const auto expectSameWithoutKeeping = [&](std::optional<CktTopicAncestryScope>& scope, const char* what) {
        std::vector<Answers> kept;
        for (CktTopic* topic : chain)
            kept.push_back(ask(topic));
        scope.reset();
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_EQ(ask(chain[i]), kept[i]) << what << ", level " << i;
        scope.emplace();
    };
    std::optional<CktTopicAncestryScope> scope(std::in_place);
    const Answers plain = ask(deepest);
    EXPECT_NE(kSubTopicsAlignmentBottom, plain.alignment);
    Shape(chain[2])->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    EXPECT_EQ(kSubTopicsAlignmentBottom, ask(deepest).alignment);
    EXPECT_TRUE(ask(deepest).tree);
    expectSameWithoutKeeping(scope, "an alignment set above");
    Shape(chain[2])->m_subTopicsAlignment.SetDefault();
    EXPECT_EQ(plain, ask(deepest));
    expectSameWithoutKeeping(scope, "the alignment taken away");
    Grow(chain[5], kSubTopicsGrowthVertical);
    EXPECT_NE(plain.growth, ask(chain[5]).growth);
    expectSameWithoutKeeping(scope, "a growth set above");
    Grow(chain[5], kSubTopicsGrowthHorizontal);
    // The lower half of the chain moves below a main topic on the other side that aligns its
    // branch at the bottom.
    ask(deepest);
    move(chain[4], other);
    EXPECT_EQ(kSubTopicsAlignmentBottom, ask(deepest).alignment);
    EXPECT_EQ(uint32_t(TopicGrowthLeft), ask(deepest).growth);
    expectSameWithoutKeeping(scope, "moved below another main topic");
    move(chain[4], chain[3]);
    EXPECT_EQ(plain, ask(deepest));
    // A style default of the root topic, which the levels below read unless they set their own.
    CktStyleGroupProperty* style = m_pCentral->GetHost()->GetMap()->GetStyleGroupProperty();
    ASSERT_NE(nullptr, style);
    CktSubTopicsShapeProperty* defaults = style->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
    ASSERT_NE(nullptr, defaults);
    const float distance = ask(m_pCentral).distance;
    defaults->m_distanceBetweenSiblings.SetValue(distance + 7.0f);
    EXPECT_EQ(distance + 7.0f, ask(m_pCentral).distance);
    expectSameWithoutKeeping(scope, "a style default");
}

// The sides and growths a pass keeps follow every change made while they are kept, and agree
// with the answers given without keeping: each edit comes after every topic was asked.
TEST_F(TopicSideTest, SidesAndGrowthsKeptByAPassFollowEveryChange)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    Place(main, 10.0f, 0.0f);
    std::vector<CktTopic*> topics{m_pCentral, main};
    for (int i = 0; i < 4; ++i)
        topics.push_back(topics.back()->AddSubTopic(nullptr));
    CktTopic* deepest = topics.back();
    CktTopic* label = m_pCentral->AddFloatingTopic(nullptr);
    Place(label, -10.0f, 0.0f);
    CktTopic* labelChild = label->AddSubTopic(nullptr);
    CktTopic* callout = main->AddFloatingTopic(nullptr);
    Place(callout, 0.0f, 10.0f);
    topics.insert(topics.end(), {label, labelChild, callout});
    CktBoundary* boundary = CktBoundary::New(m_pMapContext);
    main->GetBoundaryProperty()->AttachDataModelObject(boundary);
    topics.push_back(boundary->GetSummaryTopicProperty()->AddTopic(nullptr));
    struct Answers {
        uint32_t side = 0;
        uint32_t growth = 0;
        uint32_t collapseSign = 0;
        bool operator==(const Answers&) const = default;
    };
    const auto ask = [](CktTopic* topic) {
        return Answers{topic->GetTopicSide(), topic->GetTopicGrowth(), topic->GetCollapseSignSide()};
    };
    const auto askAll = [&] {
        std::vector<Answers> answers;
        for (CktTopic* topic : topics)
            answers.push_back(ask(topic));
        return answers;
    };
    CktSubTopicsShapeProperty* rootDefaults = m_pCentral->GetHost()
                                                  ->GetMap()
                                                  ->GetStyleGroupProperty()
                                                  ->GetRootTopicDefaultsGroupProperty()
                                                  ->GetDefaultSubTopicsShapeProperty();
    ASSERT_NE(nullptr, rootDefaults);
    const auto move = [](CktTopic* topic, CktTopic* parent) {
        CktTopic* from = topic->GetParentTopic();
        from->GetSubTopics()->RemoveAt(from->GetSubTopics()->Find(topic));
        parent->GetSubTopics()->AddTail(topic);
    };
    // After each edit, the side of a topic and, for horizontal growth, its growth (and where
    // given, the side of its collapse sign).
    struct Edit {
        const char* what;
        std::function<void()> edit;
        CktTopic* topic;
        uint32_t side;
        std::optional<uint32_t> growth;
        std::optional<uint32_t> collapseSign = std::nullopt;
    };
    const std::vector<Edit> edits{
        {"the main topic moved to the left", [&] { Place(main, -10.0f, 0.0f); }, deepest, TopicSideLeft, TopicGrowthLeft},
        {"the central topic growing right",
         [&] { Shape(m_pCentral)->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight); }, deepest,
         TopicSideRight, TopicGrowthRight},
        {"the growth direction taken back", [&] { Shape(m_pCentral)->m_subTopicsGrowthDirection.SetDefault(); }, main,
         TopicSideLeft, TopicGrowthLeft},
        {"a branch moved below the label", [&] { move(topics[3], label); }, deepest, TopicSideLeft, TopicGrowthLeft},
        {"the label moved to the right", [&] { Place(label, 10.0f, 0.0f); }, deepest, TopicSideRight, TopicGrowthRight},
        {"the branch moved back", [&] { move(topics[3], topics[2]); }, deepest, TopicSideLeft, TopicGrowthLeft},
        {"a style default growth", [&] { rootDefaults->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical); }, main,
         TopicSideBottom, std::nullopt},
        {"the main topic moved above", [&] { Place(main, -10.0f, -10.0f); }, main, TopicSideTop, std::nullopt},
        {"the central topic's own growth", [&] { Grow(m_pCentral, kSubTopicsGrowthHorizontal); }, main, TopicSideLeft,
         TopicGrowthLeft},
        {"the main topic a tree with its lines from the centre",
         [&] {
             Shape(main)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
             Shape(main)->m_subTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointCenter);
         },
         main, TopicSideLeft, TopicGrowthLeft, TopicSideBottom},
        {"the tree's lines from outside",
         [&] { Shape(main)->m_subTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointOutside); }, main, TopicSideLeft,
         TopicGrowthLeft, TopicSideLeft},
        {"the tree's lines from inside",
         [&] { Shape(main)->m_subTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointInside); }, main, TopicSideLeft,
         TopicGrowthLeft, TopicSideBottom},
        {"the main topic no tree", [&] { Shape(main)->m_subTopicsAlignment.SetDefault(); }, main, TopicSideLeft, TopicGrowthLeft,
         TopicSideLeft},
    };
    std::optional<CktTopicAncestryScope> scope(std::in_place);
    for (const Edit& edit : edits) {
        askAll();
        edit.edit();
        EXPECT_EQ(edit.side, ask(edit.topic).side) << edit.what;
        if (edit.growth) {
            EXPECT_EQ(*edit.growth, ask(edit.topic).growth) << edit.what;
        }
        if (edit.collapseSign) {
            EXPECT_EQ(*edit.collapseSign, ask(edit.topic).collapseSign) << edit.what;
        }
        const std::vector<Answers> kept = askAll();
        scope.reset();
        EXPECT_EQ(askAll(), kept) << edit.what;
        scope.emplace();
    }
}

// Thousands of topics, so that what a pass keeps outgrows its first room while topics asked
// earlier are asked again; then a second pass after a change, and a third with none.
TEST_F(TopicSideTest, AnswersKeptOverAWideMapMatchTheUnkeptOnesAcrossPasses)
{
    const std::vector<CktTopic*> topics = AddWideBranches(6, 40, 12, [](int m, CktTopic* main) {
        if (m == 2)
            Grow(main, kSubTopicsGrowthVertical);
    });
    ASSERT_GT(topics.size(), 3000u);
    using Answers = std::vector<uint32_t>;
    const auto askAll = [&] {
        Answers answers;
        // Deepest first, then from the top: both orders fill what is kept.
        for (auto it = topics.rbegin(); it != topics.rend(); ++it)
            answers.push_back((*it)->GetTopicGrowth());
        for (CktTopic* topic : topics) {
            answers.push_back(topic->GetTopicSide());
            answers.push_back(topic->GetCollapseSignSide());
            answers.push_back(topic->GetTopicGrowth());
        }
        return answers;
    };
    const Answers unkept = askAll();
    {
        CktTopicAncestryScope scope;
        EXPECT_EQ(unkept, askAll());
        EXPECT_EQ(unkept, askAll());
    }
    Place(topics[0], -10.0f, 0.0f);
    const Answers moved = askAll();
    EXPECT_NE(unkept, moved);
    for (int pass = 0; pass < 2; ++pass) {
        CktTopicAncestryScope scope;
        EXPECT_EQ(moved, askAll()) << "pass " << pass;
    }
}

// What a pass found for a topic is read again through the topic itself: asking a wide map's
// topics a second time looks at no slot of the kept tables, however many topics there are.
TEST_F(TopicSideTest, AnswersAskedAgainInAPassLookAtNoTable)
{
    const std::vector<CktTopic*> topics = AddWideBranches(4, 30, 10);
    const auto askAll = [&] {
        std::vector<uint32_t> answers;
        for (CktTopic* topic : topics) {
            answers.push_back(topic->GetTopicSide());
            answers.push_back(topic->GetTopicGrowth());
            answers.push_back(topic->GetCollapseSignSide());
            answers.push_back(CktTopicAncestryScope::FindOrgChart(topic).level);
        }
        return answers;
    };
    CktTopicAncestryScope scope;
    const std::vector<uint32_t> first = askAll();
    const uint64_t before = CktTopicAncestryScope::GetTableProbeCount();
    EXPECT_EQ(first, askAll());
    EXPECT_EQ(0u, CktTopicAncestryScope::GetTableProbeCount() - before);
}

// A topic's own offset and the style defaults group its values read, as a layout asks for them
// (growths first, then texts): found again through the topic, looking at no slot of the kept
// tables.
TEST_F(TopicSideTest, OwnOffsetsKeptByAPassLookAtNoTable)
{
    const std::vector<CktTopic*> topics = AddWideBranches(4, 20, 10);
    std::vector<CktOffsetProperty*> unkept;
    for (CktTopic* topic : topics)
        unkept.push_back(topic->GetOffsetPropertyToRead());
    CktTopicAncestryScope scope;
    for (CktTopic* topic : topics) {
        topic->GetTopicGrowth();
        topic->GetOffsetPropertyToRead();
    }
    const uint64_t before = CktTopicAncestryScope::GetTableProbeCount();
    for (size_t i = 0; i < topics.size(); ++i) {
        EXPECT_EQ(unkept[i], topics[i]->GetOffsetPropertyToRead()) << i;
    }
    EXPECT_EQ(0u, CktTopicAncestryScope::GetTableProbeCount() - before);
}

TEST_F(TopicSideTest, ATreeBranchDrawsItsCollapseSignBelowForCentreAndInsidePoints)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    Place(main, 10.0f, 0.0f);
    Shape(main)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    ASSERT_TRUE(main->IsTopicGrowthTree());
    const struct {
        EktSubTopicsConnectionPoint point;
        uint32_t side;
    } cases[] = {{kSubTopicsConnectionPointCenter, TopicSideBottom},
                 {kSubTopicsConnectionPointInside, TopicSideBottom},
                 {kSubTopicsConnectionPointOutside, TopicSideRight},
                 {kSubTopicsConnectionPointSpread, TopicSideRight}};
    for (const auto& c : cases) {
        Shape(main)->m_subTopicsTreeConnectionPoint.SetValue(c.point);
        EXPECT_EQ(c.side, main->GetCollapseSignSide()) << c.point;
    }
}

// A pass keeps the offset a topic holds itself: each change made while it is kept (the offset
// made, the topic moved to the other side, the offset deleted and made again) is read at once,
// and every answer agrees with the one given without a pass.
TEST_F(TopicSideTest, OwnOffsetsKeptByAPassFollowEveryChange)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktTopic* child = main->AddSubTopic(nullptr);
    struct Answers {
        bool own = false;
        float cx = 0.0f;
        uint32_t side = 0;
        uint32_t childSide = 0;
        bool operator==(const Answers&) const = default;
    };
    const auto ask = [&] {
        CktOffsetProperty* read = main->GetOffsetPropertyToRead();
        return Answers{read->GetParentElement() == main, read->GetCX(), main->GetTopicSide(), child->GetTopicSide()};
    };
    const struct {
        const char* change;
        std::function<void()> make;
        Answers expected;
    } steps[] = {
        {"none", [] {}, {false, 0.0f, TopicSideRight, TopicSideRight}},
        {"an offset made on the left", [&] { Place(main, -40.0f, 0.0f); }, {true, -40.0f, TopicSideLeft, TopicSideLeft}},
        {"dragged to the right", [&] { Place(main, 25.0f, 0.0f); }, {true, 25.0f, TopicSideRight, TopicSideRight}},
        {"the offset deleted", [&] { main->GetOffsetProperty()->Delete(); }, {false, 0.0f, TopicSideRight, TopicSideRight}},
        {"an empty offset made", [&] { main->GetOffsetProperty(); }, {true, 0.0f, TopicSideRight, TopicSideRight}},
        {"placed on the left", [&] { Place(main, -5.0f, 0.0f); }, {true, -5.0f, TopicSideLeft, TopicSideLeft}},
        {"deleted on the left", [&] { main->GetOffsetProperty()->Delete(); }, {false, 0.0f, TopicSideRight, TopicSideRight}},
    };
    std::optional<CktTopicAncestryScope> scope(std::in_place);
    for (const auto& step : steps) {
        ask();
        step.make();
        const Answers kept = ask();
        EXPECT_EQ(kept, ask()) << step.change;
        scope.reset();
        EXPECT_EQ(kept, ask()) << step.change << ", without a pass";
        EXPECT_EQ(step.expected, kept) << step.change;
        scope.emplace();
    }
}

}  // namespace
}  // namespace TlDataModelTest
