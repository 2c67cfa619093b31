/*
 * Checks the helper functions of CktAppDataModelUtilities against one small prepared tree of
 * topics, callouts, a relationship and a boundary with its summary topic. The fixture attaches a
 * controller to the map's document as its active view, and most tests run a table of object names
 * through a helper and compare the result as a name, number or flag. Collapsing and hiding go
 * through the shared map and last until undone or the test ends, so the order of steps within a
 * test matters. Placement tests swap in views with fixed rectangles, and the last test measures a
 * laid-out topic through a different fixture.
 */
#include "MapViewTestFixture.h"
#include "MapViewTestSupport.h"

#include "CString.h"
#include "CktAppDataModelUtilities.h"
#include "CktTopicCollection.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicIterator.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "EktSubTopicsGrowth.h"
#include "EktSubTopicsGrowthDirection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {

// Google Test constructs a new fixture for each test, so topics added or hidden in one test do not
// reach the next. Within a test the document, map and controller are shared by all table rows.
class AppDataModelUtilitiesTest : public ::testing::Test {
protected:
    AppDataModelUtilitiesTest() : m_controller(m_map.m_document.get(), nullptr, 0, false)
    {
        // The view is registered with the document before it is made the active one. The
        // destructor takes it out again while both the document and the controller still exist.
        m_map.m_document->AddView(&m_controller);
        m_map.m_document->SetActiveView(&m_controller);
    }
    // The body of a destructor runs before members are destroyed, so the document lets go of the
    // controller's address while it is still valid.
    ~AppDataModelUtilitiesTest() override { m_map.m_document->RemoveView(&m_controller); }

    // Names of the test map, "R" the relationship and "Bd" the boundary.
    CktDataModelObject* Object(const std::string& name) const
    {
        // These two names are matched before the topic lookup, so a topic called "R" or "Bd" could
        // not be reached through this helper.
        if (name == "R")
            return m_map.m_pRelationship;
        if (name == "Bd")
            return m_map.m_pBoundary;
        return m_map.Topic(name);
    }
    // The inverse of Object, with "null" for no object, so that a table can state an expected null
    // result as plain text and a failure prints a readable name.
    std::string NameOf(CktDataModelObject* object) const
    {
        if (object == nullptr)
            return "null";
        if (object == m_map.m_pRelationship)
            return "R";
        if (object == m_map.m_pBoundary)
            return "Bd";
        // The cast is unchecked: whatever is not null, the relationship or the boundary is taken
        // to be a topic. Passing another kind of object, such as the map itself, would break this.
        return m_map.Name(static_cast<CktTopic*>(object));
    }
    // Members keep the order of the names, since each is added at the tail. An empty list of names
    // leaves the collection as it was.
    void Fill(CktDataModelObjectCollection& collection, const std::vector<std::string>& names) const
    {
        for (const std::string& name : names)
            collection.AddTail(Object(name));
    }
    std::string Names(CktDataModelObjectCollection& collection) const
    {
        std::string names;
        // GetNext returns the current element and advances the position, so the loop needs no step
        // of its own. Names are joined by single spaces in list order, and an empty collection
        // gives an empty string.
        for (POSITION pos = collection.GetHeadPosition(); pos != nullptr;)
            names += (names.empty() ? "" : " ") + NameOf(collection.GetNext(pos));
        return names;
    }

    // Declared before the controller because the controller is constructed from the map's
    // document. Reversing the two would use the document before it exists, and would also destroy
    // it before the controller.
    CktMapViewTestMap m_map;
    CktMacMapViewController m_controller;
};

TEST_F(AppDataModelUtilitiesTest, TreeMembershipOfTopicsRelationshipsAndBoundaries)
{
    // A relationship from a free-floating topic's sub-topic to a main topic.
    CktRelationship* fromLabel = m_map.m_document->GetMap()->AddRelationship(m_map.Topic("L1"), m_map.Topic("A"), nullptr);
    // The three flags are independent: Lc is a callout on a floating topic and so is in two trees,
    // while Ac hangs on a main topic and is only in the callout tree. For the relationship from L1
    // to A, the end in the floating tree is enough. Null and the map object must answer false to
    // all three questions.
    const struct {
        CktDataModelObject* object;
        const char* name;
        bool floating, callout, summary;
    } cases[] = {
        {Object("C"), "C", false, false, false},   {Object("A1"), "A1", false, false, false},
        {Object("L"), "L", true, false, false},    {Object("L1"), "L1", true, false, false},
        {Object("Lc"), "Lc", true, true, false},   {Object("Ac"), "Ac", false, true, false},
        {Object("Rc"), "Rc", false, true, false},  {Object("S"), "S", false, false, true},
        {Object("S1"), "S1", false, false, true},  {Object("Bd"), "Bd", false, false, false},
        {Object("R"), "R", false, false, false},   {fromLabel, "L1 to A", true, false, false},
        {nullptr, "null", false, false, false},    {m_map.m_document->GetMap(), "map", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.floating, CktAppDataModelUtilities::IsInFloatingTopicTree(c.object));
        EXPECT_EQ(c.callout, CktAppDataModelUtilities::IsInCalloutTree(c.object));
        EXPECT_EQ(c.summary, CktAppDataModelUtilities::IsInSummaryTree(c.object));
    }
    // A boundary is in the summary tree when its owner is.
    CktBoundary* inSummary = m_map.Topic("S1")->GetBoundaryProperty()->AddBoundary(nullptr);
    // S1 lies below the summary topic S, so the new boundary on S1 counts as well. Bd, owned by
    // main topic A, gave false in the table above.
    EXPECT_TRUE(CktAppDataModelUtilities::IsInSummaryTree(inSummary));
}

TEST_F(AppDataModelUtilitiesTest, LevelsDepthsAndWhatTheViewShows)
{
    // Levels count from the root of a topic's own tree. A1 is 2 below the central topic, but L1 is
    // only 1 because counting starts at L, and callouts and summary topics start again at 0.
    const struct {
        const char* name;
        uint32_t level;
    } levels[] = {{"C", 0}, {"A", 1}, {"A1", 2}, {"L", 0}, {"L1", 1}, {"Ac", 0}, {"S", 0}, {"Rc", 0}};
    for (const auto& c : levels)
        EXPECT_EQ(c.level, CktAppDataModelUtilities::GetTopicLevel(m_map.Topic(c.name))) << c.name;

    CktTopic* central = m_map.Topic("C");
    // The depth is relative to the topic given: A1 is two levels below C but one below A. Once A
    // and B are collapsed, C shows just its main topics, giving 1, while ignoring collapsing still
    // finds 2.
    EXPECT_EQ(2u, CktAppDataModelUtilities::GetFilteredSubTreeDepth(central, &m_controller, false));
    EXPECT_EQ(1u, CktAppDataModelUtilities::GetFilteredSubTreeDepth(m_map.Topic("A"), &m_controller, false));
    m_map.Collapse("A");
    m_map.Collapse("B");
    EXPECT_EQ(1u, CktAppDataModelUtilities::GetFilteredSubTreeDepth(central, &m_controller, false));
    EXPECT_EQ(2u, CktAppDataModelUtilities::GetFilteredSubTreeDepth(central, &m_controller, true));
    // The sub-topic tests ignore collapsing.
    EXPECT_TRUE(CktAppDataModelUtilities::AnySubTopicAccepted(&m_controller, m_map.Topic("A")));

    EXPECT_EQ(2u, CktAppDataModelUtilities::CountShownSubTopics(&m_controller, central));
    EXPECT_EQ(0u, CktAppDataModelUtilities::CountHiddenTopics(&m_controller));
    // Hiding A takes its sub-topics out of view too, yet the count of hidden topics becomes 2, for
    // A and B1 alone. A1 and A2 are not counted, as they are not hidden themselves.
    m_map.Hide("A");
    m_map.Hide("B1");
    EXPECT_EQ(1u, CktAppDataModelUtilities::CountShownSubTopics(&m_controller, central));
    EXPECT_FALSE(CktAppDataModelUtilities::AnySubTopicAccepted(&m_controller, m_map.Topic("B")));
    EXPECT_EQ(2u, CktAppDataModelUtilities::CountHiddenTopics(&m_controller));

    EXPECT_TRUE(CktAppDataModelUtilities::AnyFloatingTopicShown(&m_controller, m_map.Topic("L")));
    // This style switch stops floating topics from being shown without hiding L itself, so the
    // answer changes although no topic was touched.
    m_map.SetStyleSwitch(false, true, false);
    EXPECT_FALSE(CktAppDataModelUtilities::AnyFloatingTopicShown(&m_controller, m_map.Topic("L")));
}

// The depth below each topic, from its whole walk asking the view about every topic on it,
// against the view's own answer, as topics are collapsed and hidden in turn.
TEST_F(AppDataModelUtilitiesTest, SubtreeDepthsAgreeWithAWalkAskingAboutEveryTopic)
{
    // Deepens the branches so that the depths differ more: A1b ends up three levels below A. The
    // additions are entered in m_topics because the loop further down takes its topics from there.
    CktTopic* a1a = m_map.Topic("A1")->AddSubTopic(nullptr);
    m_map.m_topics["A1a"] = a1a;
    m_map.m_topics["A1b"] = a1a->AddSubTopic(nullptr);
    m_map.m_topics["B1a"] = m_map.Topic("B1")->AddSubTopic(nullptr);
    m_map.m_topics["S1a"] = m_map.Topic("S1")->AddSubTopic(nullptr);
    m_map.m_topics["L1a"] = m_map.Topic("L1")->AddSubTopic(nullptr);
    // The slow reference answer: it visits the whole tree below the topic, asks the view about
    // each topic, and keeps the largest level. Starting from the topic's own level makes the
    // result 0 when nothing below is shown, and keeps the unsigned subtraction from going below
    // zero.
    auto walked = [&](CktTopic* topic, bool ignoreCollapsed) {
        const uint32_t base = CktAppDataModelUtilities::GetTopicLevel(topic);
        uint32_t deepest = base;
        CktTopicIterator topics(topic, nullptr);
        for (CktTopic* current = topics.GetCurrentTopic(); current != nullptr; current = topics.GetCurrentTopic()) {
            // The starting topic is left out, so being hidden itself does not matter here; its
            // effect on the topics below comes through their own visibility.
            if (current != topic && m_controller.IsObjectVisible(current, ignoreCollapsed))
                deepest = std::max(deepest, CktAppDataModelUtilities::GetTopicLevel(current));
            if (!topics.MoveNext())
                break;
        }
        return deepest - base;
    };
    // Each change is a pointer to a member function of the map, with null for the first row, which
    // changes nothing. Steps build on one another and must stay in this order: showing A1 again
    // still gives 1, because A1a was hidden in the step before and keeps A1b out of view with it.
    // The last row gives 1 although the central topic is still collapsed and hidden.
    const struct {
        const char* step;
        void (CktMapViewTestMap::*change)(const std::string&, bool);
        const char* name;
        bool on;
        uint32_t belowA;  // shown levels below A
    } steps[] = {
        {"as built", nullptr, "", false, 3},
        {"A1 collapsed", &CktMapViewTestMap::Collapse, "A1", true, 1},
        {"A1a hidden", &CktMapViewTestMap::Hide, "A1a", true, 1},
        {"A1 shown again", &CktMapViewTestMap::Collapse, "A1", false, 1},
        {"A hidden", &CktMapViewTestMap::Hide, "A", true, 0},
        {"S1 collapsed", &CktMapViewTestMap::Collapse, "S1", true, 0},
        {"central collapsed", &CktMapViewTestMap::Collapse, "C", true, 0},
        {"central hidden", &CktMapViewTestMap::Hide, "C", true, 0},
        {"B collapsed", &CktMapViewTestMap::Collapse, "B", true, 0},
        {"L hidden", &CktMapViewTestMap::Hide, "L", true, 0},
        {"A shown again", &CktMapViewTestMap::Hide, "A", false, 1},
    };
    for (const auto& step : steps) {
        if (step.change != nullptr)
            (m_map.*step.change)(step.name, step.on);
        for (const auto& [name, topic] : m_map.m_topics) {
            for (const bool ignoreCollapsed : {false, true}) {
                SCOPED_TRACE(std::string(step.step) + ", below " + name + (ignoreCollapsed ? ", collapsing ignored" : ""));
                EXPECT_EQ(walked(topic, ignoreCollapsed), CktAppDataModelUtilities::GetFilteredSubTreeDepth(topic, &m_controller, ignoreCollapsed));
            }
            SCOPED_TRACE(std::string(step.step) + ", shown below " + name + " within the depth with collapsing ignored");
            // Passes a fourth argument, the depth found with collapsing ignored. As collapsing can
            // only take topics away, the shown depth cannot exceed that number, and the result
            // must equal the one obtained without it.
            EXPECT_EQ(walked(topic, false), CktAppDataModelUtilities::GetFilteredSubTreeDepth(topic, &m_controller, false, walked(topic, true)));
            SCOPED_TRACE(std::string(step.step) + ", both depths below " + name);
            // The first number respects collapsing and the second ignores it; the combined call
            // must return them in this order and agree with two separate walks.
            const std::pair<uint32_t, uint32_t> both(walked(topic, false), walked(topic, true));
            EXPECT_EQ(both, CktAppDataModelUtilities::GetFilteredSubTreeDepths(topic, &m_controller));
        }
        EXPECT_EQ(step.belowA, CktAppDataModelUtilities::GetFilteredSubTreeDepth(m_map.Topic("A"), &m_controller, false)) << step.step;
    }
}

TEST_F(AppDataModelUtilitiesTest, TheObjectToSelectAfterARemoval)
{
    // The members are only listed for removal and nothing is deleted, so the same map serves every
    // row. The search skips objects on the list: for S1, S and Bd together it climbs from S1 past
    // S and the boundary to A. With A and Bd listed, A's sibling B wins over climbing to the
    // owner.
    const struct {
        std::vector<std::string> removed;
        bool centralHidden;
        const char* selected;
    } cases[] = {
        {{"A1"}, false, "A2"},             // the previous sibling first, then the next
        {{"A2"}, false, "A1"},
        {{"A1", "A2"}, false, "A"},        // no sibling stays: the parent
        {{"B1"}, false, "B"},
        {{"L1"}, false, "L"},
        {{"L"}, false, "null"},            // a floating topic of the central topic
        {{"Rc"}, false, "R"},              // a relationship's callout: the relationship
        {{"A1", "Rc"}, false, "null"},     // ... unless one of its ends goes too
        {{"S"}, false, "Bd"},              // a summary topic: its boundary
        {{"S", "Bd"}, false, "A"},         // ... or, when that goes too, its owner
        {{"S1", "S", "Bd"}, false, "A"},   // climbing past the boundary
        {{"Bd"}, false, "A"},              // a boundary alone: its owner
        {{"Bd", "A"}, false, "B"},         // the topic rule comes first
        {{"C"}, false, "C"},
        {{"C"}, true, "null"},
        {{"B1"}, true, "B"},
        {{}, false, "null"},
        {{"R"}, false, "null"},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& name : c.removed)
            label += name + " ";
        SCOPED_TRACE(label + (c.centralHidden ? "(central hidden)" : ""));
        // Set on each row, so a row that hides the central topic does not affect the next. Hiding
        // it matters when it would be the answer itself, as for C, but not for B1, whose parent B
        // is selected either way.
        m_map.Hide("C", c.centralHidden);
        CktDataModelObjectCollection removed;
        Fill(removed, c.removed);
        EXPECT_EQ(c.selected,
                  NameOf(CktAppDataModelUtilities::GetObjectToSelectAfterRemove(m_map.m_document.get(), &removed)));
    }
}

TEST_F(AppDataModelUtilitiesTest, RemovingAMainTopicKeepsToItsSideOfTheMap)
{
    CktDocument* document = m_map.m_document.get();
    CktTopic* central = m_map.Topic("C");
    // Six main topics growing both ways: three on the right, then three on the left.
    CktSubTopicsShapeProperty* shape = central->GetSubTopicsShapeProperty();
    // Growth in both directions is what gives the central topic two sides; the split into three
    // and three checked below depends on it.
    shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
    shape->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeftAndRight);
    for (int i = 0; i < 4; ++i)
        central->AddSubTopic(nullptr);
    std::vector<CktTopic*> right;
    std::vector<CktTopic*> left;
    int index = 0;
    for (POSITION pos = central->GetSubTopics()->GetHeadPosition(); pos != nullptr; ++index) {
        CktTopic* topic = central->GetSubTopics()->GetNext(pos);
        // The offset is set before the side is asked for in the next statement. The first three
        // topics get 30 and the others -30, matching the intended right and left halves.
        topic->GetOffsetProperty()->m_cx.SetValue(index < 3 ? 30.0f : -30.0f);
        (topic->GetTopicSide() == 0 ? left : right).push_back(topic);
    }
    // These stop the test at once on a wrong split, because the indexing below needs at least two
    // topics on each side.
    ASSERT_EQ(3u, right.size());
    ASSERT_EQ(3u, left.size());
    for (const auto* side : {&right, &left}) {
        const bool isLeft = side == &left;
        SCOPED_TRACE(isLeft ? "left" : "right");
        CktDataModelObjectCollection last;
        // The middle topic is expected for the last as well as for the first of a side. In list
        // order the first left topic follows the last right one, so a plain neighbour search could
        // cross the map; staying on the side leads back to the middle instead.
        last.AddTail(side->back());
        // Right: the previous one first; left: the next one first; never one across the map.
        EXPECT_EQ((*side)[side->size() - 2], CktAppDataModelUtilities::GetObjectToSelectAfterRemove(document, &last));
        CktDataModelObjectCollection first;
        first.AddTail(side->front());
        EXPECT_EQ((*side)[1], CktAppDataModelUtilities::GetObjectToSelectAfterRemove(document, &first));
        CktDataModelObjectCollection whole;
        for (CktTopic* topic : *side)
            whole.AddTail(topic);
        // With a whole side listed there is no sibling left on it, and the central topic is chosen
        // rather than a topic on the other side. If that is hidden, nothing is selected.
        EXPECT_EQ(central, CktAppDataModelUtilities::GetObjectToSelectAfterRemove(document, &whole));
        m_map.Hide("C");
        EXPECT_EQ(nullptr, CktAppDataModelUtilities::GetObjectToSelectAfterRemove(document, &whole));
        // Shown again because the second pass of the loop expects the central topic as an answer
        // too.
        m_map.Hide("C", false);
    }
}

TEST_F(AppDataModelUtilitiesTest, AncestorsAndCommonTopics)
{
    const struct {
        const char* name;
        const char* ancestors;
    } chains[] = {{"A1", "A C"}, {"L1", "L C"}, {"S1", "S"}, {"Rc", ""}, {"C", ""}, {"Bd", "A C"}};
    for (const auto& c : chains) {
        CktDataModelObjectCollection ancestors;
        // Put in beforehand to prove that the call empties the list: B is in none of the expected
        // results, even where there are no ancestors and the list must end up empty.
        ancestors.AddTail(Object("B"));
        CktAppDataModelUtilities::CollectAncestorTopics(Object(c.name), &ancestors);
        EXPECT_EQ(c.ancestors, Names(ancestors)) << c.name;
    }

    // Only true ancestors count here, so A1 and A give C and not A. Topics in separate trees, such
    // as S1 and A1, have none in common.
    const struct {
        const char* first;
        const char* second;
        const char* common;
    } pairs[] = {{"A1", "A2", "A"}, {"A1", "B1", "C"}, {"A1", "A", "C"}, {"Rc", "A1", "null"}, {"S1", "A1", "null"}};
    for (const auto& c : pairs) {
        EXPECT_EQ(c.common, NameOf(CktAppDataModelUtilities::FindCommonAncestorTopic(Object(c.first), Object(c.second))))
            << c.first << " " << c.second;
    }

    // Unlike the pairwise search, a member can be the answer itself: A with A1 gives A, and A1
    // alone gives A1. S1 with A1 now gives C, where the pairwise search found nothing. A list
    // without topics, or an empty one, gives null.
    const struct {
        std::vector<std::string> members;
        const char* common;
    } sets[] = {{{"A1", "A2"}, "A"},  {{"A1", "B1"}, "C"}, {{"A", "A1"}, "A"}, {{"A1"}, "A1"},
                {{"S1", "A1"}, "C"},  {{"R", "Bd"}, "null"}, {{}, "null"}};
    for (const auto& c : sets) {
        CktDataModelObjectCollection members;
        Fill(members, c.members);
        EXPECT_EQ(c.common, NameOf(CktAppDataModelUtilities::GetCommonTopic(&members))) << Names(members);
    }
}

TEST_F(AppDataModelUtilitiesTest, NamesDocumentsAndExternalTopics)
{
    // Upper and lower case are treated alike, and the match is not limited to the last extension:
    // "scan.emf.png" still counts as a metafile name. An empty name does not.
    const struct {
        const char16_t* name;
        bool notMetafile;
    } names[] = {{u"photo.png", true}, {u"drawing.EMF", false}, {u"picture.ZWMF", false}, {u"", true}, {u"scan.emf.png", false}};
    for (const auto& c : names)
        EXPECT_EQ(c.notMetafile, CktAppDataModelUtilities::IsNotMetafileName(CString(c.name)));

    CktDocument* document = m_map.m_document.get();
    EXPECT_EQ(document, CktAppDataModelUtilities::GetDocumentOfObject(m_map.Topic("A1")));
    EXPECT_EQ(nullptr, CktAppDataModelUtilities::GetDocumentOfObject(nullptr));
    CktTopic* topic = m_map.Topic("B");
    EXPECT_FALSE(CktAppDataModelUtilities::IsExternalTopic(document, topic));
    // The external data sits in the document's cache for the topic, so the same topic changes its
    // answer without any change to the topic object.
    document->GetTopicCache(topic)->GetExternalTopicCache()->SetExternalTopicData(5);
    EXPECT_TRUE(CktAppDataModelUtilities::IsExternalTopic(document, topic));

    CktDataModelObjectCollection below;
    Fill(below, {"B", "A1"});
    // A1 in the list lies below A. The second check shows that a topic is not below itself: B is
    // in the list, but its sub-topic B1 is not.
    EXPECT_TRUE(CktAppDataModelUtilities::AnyTopicBelow(Object("A"), &below));
    EXPECT_FALSE(CktAppDataModelUtilities::AnyTopicBelow(Object("B"), &below));
}

// Views whose bounds of objects are given by the test.
template <class TView>
class CktBoundsTestView : public TView {
public:
    template <class... TArgs>
    explicit CktBoundsTestView(TArgs... args) : TView(args...)
    {
    }
    // An object missing from the table gets a default-constructed rectangle, so a test needs to
    // list only the objects whose position matters to it.
    CktFloatRect GetObjectBounds(CktDataModelObject* object) override
    {
        auto found = m_bounds.find(object);
        return found != m_bounds.end() ? found->second : CktFloatRect();
    }
    std::map<CktDataModelObject*, CktFloatRect> m_bounds;
};

TEST_F(AppDataModelUtilitiesTest, BoundsOfAnObjectWithWhatTheViewShowsBelowIt)
{
    CktBoundsTestView<CktMacMapViewController> view(m_map.m_document.get(), nullptr, 0u, false);
    view.m_bounds = {{Object("A"), CktFloatRect(60, 0, 30, 10)},    {Object("A1"), CktFloatRect(60, 30, 10, 10)},
                     {Object("A2"), CktFloatRect(0, 100, 10, 10)},  {Object("Ac"), CktFloatRect(95, -5, 10, 5)},
                     {Object("B1"), CktFloatRect(200, 200, 5, 5)}};
    // A2's rectangle would pull the left edge to 0 and the bottom to 110, so the result shows
    // whether a hidden topic is left out.
    m_map.Hide("A2");
    const CktFloatRect bounds = CktAppDataModelUtilities::GetObjectsBounds(&view, Object("A"));
    // The union of A, A1 and the callout Ac: x runs from 60 to 105 and y from -5 to 40, so both
    // sides are 45. B1 belongs to another branch and adds nothing.
    EXPECT_FLOAT_EQ(60.0f, bounds.x);
    EXPECT_FLOAT_EQ(-5.0f, bounds.y);
    EXPECT_FLOAT_EQ(45.0f, bounds.width);
    EXPECT_FLOAT_EQ(45.0f, bounds.height);
}

TEST_F(AppDataModelUtilitiesTest, ANewFloatingTopicGoesBelowTheObjectClearOfEverythingNearIt)
{
    CktTopic* a = m_map.Topic("A");
    a->GetOffsetProperty()->m_cx.SetValue(30.0f);
    a->GetOffsetProperty()->m_cy.SetValue(5.0f);
    // Without a view there are no bounds to consult, so the result is A's own offset (30, 5) moved
    // down by 10.
    CktFloatPoint offset = CktAppDataModelUtilities::GetFreeFloatingTopicOffset(nullptr, a);
    EXPECT_FLOAT_EQ(30.0f, offset.x);
    EXPECT_FLOAT_EQ(15.0f, offset.y);

    const std::map<CktDataModelObject*, CktFloatRect> bounds = {
        {Object("C"), CktFloatRect(0, 0, 40, 20)},
        {Object("A"), CktFloatRect(60, 0, 30, 10)},
        {Object("B"), CktFloatRect(60, 14, 30, 10)},
        {Object("B1"), CktFloatRect(75, 40, 20, 10)},
    };
    // Another kind of view: just below the object.
    CktBoundsTestView<CktView> plain(m_map.m_document.get(), nullptr, 1u);
    plain.m_bounds = bounds;
    offset = CktAppDataModelUtilities::GetFreeFloatingTopicOffset(&plain, a);
    // A's rectangle ends at y 10, and a gap of 10 gives 20, with the left edge kept at 60. B
    // covers y 14 to 24 there, but this kind of view does not move the topic past it.
    EXPECT_FLOAT_EQ(60.0f, offset.x);
    EXPECT_FLOAT_EQ(20.0f, offset.y);

    // A map view: past B (within 10 of A), then past B1 (within 10 of the moved rectangle), to
    // (60, 60, 30, 10); measured from the central topic's centre (20, 10).
    CktBoundsTestView<CktMacMapViewController> view(m_map.m_document.get(), nullptr, 0u, false);
    view.m_bounds = bounds;
    offset = CktAppDataModelUtilities::GetFreeFloatingTopicOffset(&view, a);
    // The two axes are measured differently: x from the left edge, 60 - 20 = 40, and y from the
    // middle of the height, 65 - 10 = 55. On the way, the top moves from 20 to 34, ten below B's
    // end at 24, and then to 60, ten below B1's end at 50.
    EXPECT_FLOAT_EQ(40.0f, offset.x);
    EXPECT_FLOAT_EQ(55.0f, offset.y);
}

TEST_F(AppDataModelUtilitiesTest, EmptyFloatingTopicsAndTopicsWithoutBoundary)
{
    CktTopic* empty = m_map.Topic("C")->AddFloatingTopic(nullptr);
    CktTopic* named = m_map.Topic("C")->AddFloatingTopic(nullptr);
    SetText(named, u"Note");
    // Lack of text is not enough to be empty: a floating topic with children is kept, and B1 is
    // refused because it is a sub-topic.
    const struct {
        CktTopic* topic;
        const char* what;
        bool empty;
    } topics[] = {{empty, "empty", true}, {named, "with text", false}, {m_map.Topic("L"), "with children", false},
                  {m_map.Topic("B1"), "sub-topic", false}, {nullptr, "null", false}};
    for (const auto& c : topics)
        EXPECT_EQ(c.empty, CktAppDataModelUtilities::IsEmptyFloatingTopic(c.topic)) << c.what;
    EXPECT_FALSE(CktAppDataModelUtilities::HasInkData(empty));

    // A fails because it already has boundary Bd, and the unnamed floating topic fails because it
    // is empty. The last row mixes in the central topic and a relationship, none of which makes
    // the answer true. Members are given as pointers since the two new topics have no name for
    // Object to look up.
    const struct {
        std::vector<CktDataModelObject*> members;
        bool expected;
    } sets[] = {{{Object("C")}, false},         {{Object("A")}, false},          {{Object("B")}, true},
                {{empty}, false},               {{named}, true},                 {{Object("C"), empty, Object("A"), Object("R")}, false}};
    for (const auto& c : sets) {
        CktDataModelObjectCollection members;
        for (CktDataModelObject* member : c.members)
            members.AddTail(member);
        EXPECT_EQ(c.expected, CktAppDataModelUtilities::HasNonEmptyTopicWithoutBoundary(&members)) << Names(members);
    }
}

TEST_F(AppDataModelUtilitiesTest, APictureWithoutTypeIsNotPortable)
{
    // The image is added without any type or data, and must be refused just as a null image is.
    CktImage* image = m_map.Topic("B")->GetImageProperty()->AddImage(nullptr);
    EXPECT_FALSE(CktAppDataModelUtilities::IsPortableImage(nullptr));
    EXPECT_FALSE(CktAppDataModelUtilities::IsPortableImage(image));
}

class TopicTextRectTest : public MapViewTestFixture {};

TEST_F(TopicTextRectTest, TheTextRectangleLeavesOutTheSideAreasTheShapeAndTheTopicMargins)
{
    // The four numbers turn up as the difference between the two rectangles below: 3 on the left,
    // 2 at the top, 4 on the right and 1 at the bottom.
    Shape(m_main, 3, 2, 4, 1);
    PlaceByHand(m_main);
    const CktFloatRect outer = CktAppDataModelUtilities::GetTopicTextRect(m_controller.get(), m_main, true);
    const CktFloatRect inner = CktAppDataModelUtilities::GetTopicTextRect(m_controller.get(), m_main, false);
    // From outer to inner, x grows by 3 and y by 2, while the width shrinks by 3 + 4 = 7 and the
    // height by 2 + 1 = 3. Passing true therefore keeps these margins inside the rectangle, and
    // false takes them off.
    const float expected[2][4] = {{102.5f, 50.5f, 31.0f, 19.0f}, {105.5f, 52.5f, 24.0f, 16.0f}};
    const CktFloatRect* rects[2] = {&outer, &inner};
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(expected[i][0], rects[i]->x) << i;
        EXPECT_FLOAT_EQ(expected[i][1], rects[i]->y) << i;
        EXPECT_FLOAT_EQ(expected[i][2], rects[i]->width) << i;
        EXPECT_FLOAT_EQ(expected[i][3], rects[i]->height) << i;
    }
}

}  // namespace ThoughtLoomTest
