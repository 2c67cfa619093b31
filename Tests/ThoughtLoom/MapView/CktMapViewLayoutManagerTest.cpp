/*
 * Exercises the layout manager of a map view through a real controller over a small test map, with
 * a fake host view recording the calls it receives. Most tests write positions straight into the
 * view cache records, call one layout or controller method, and compare the resulting rectangles
 * with hand-worked numbers. Others let the controller lay out the map itself and then check
 * external-topic flags, tooltip calls or dirty flags. The records belong to the controller's
 * state, so a full arrangement may replace what a test placed by hand. The last test needs no map:
 * it checks CktBoundsReach against thousands of generated rectangles.
 */
#include "MapViewTestSupport.h"

#include "CktBoundary.h"
#include "CktBoundsReach.h"
#include "CktBoundaryMapViewCache.h"
#include "CktRelationship.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentImpl.h"
#include "CktExternalTopicCache.h"
#include "CktHostView.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewLayoutManager.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTooltipManager.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicMapViewCache.h"
#include "CktVisibilityStyleProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewLayoutManagerTests {

// A host view at a zoom: view sizes become map sizes divided by the zoom; it records what it
// is asked.
class CktTestHostView : public CktHostView, public CktTooltipManager {
public:
    // The zoom is the divisor in ConvertSizeFromWindow, so it must not be zero. At zoom 2 a window
    // size of 6 by 8 becomes 3 by 4 in the map.
    explicit CktTestHostView(float zoom) : m_zoom(zoom) {}
    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override { return {size.width / m_zoom, size.height / m_zoom}; }
    CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) override { return {size.width * m_zoom, size.height * m_zoom}; }
    void ScrollRectToVisible(const CktFloatRect& rect) override { m_scrolled.push_back(rect); }
    void InvalidateRect(const CktFloatRect& rect) override { m_invalidated.push_back(rect); }
    // Shares one log with the tooltip calls, so a test can check their order and also that no call
    // came at all.
    void InvalidateAll() override { m_log.push_back("all"); }
    // The host acts as its own tooltip manager. With m_tooltips off it returns null, which lets a
    // test run an arrangement for a view that has no tooltips.
    CktTooltipManager* GetTooltipManager() override { return m_tooltips ? this : nullptr; }
    bool IsFocusView() override { return true; }
    void RemoveAllTooltips() override { m_log.push_back("remove"); }
    void RegisterTopicTooltips(CktTopic*) override { m_log.push_back("register"); }

    float m_zoom;
    bool m_tooltips = true;
    std::vector<CktFloatRect> m_scrolled;
    std::vector<CktFloatRect> m_invalidated;
    std::vector<std::string> m_log;
};

// EXPECT_FLOAT_EQ allows a few units in the last place and does not stop the test, so one failure
// reports every wrong side of the rectangle. The label tells apart the cases of a table.
void ExpectRect(const CktFloatRect& expected, const CktFloatRect& actual, const std::string& label = {})
{
    EXPECT_FLOAT_EQ(expected.x, actual.x) << label;
    EXPECT_FLOAT_EQ(expected.y, actual.y) << label;
    EXPECT_FLOAT_EQ(expected.width, actual.width) << label;
    EXPECT_FLOAT_EQ(expected.height, actual.height) << label;
}

class CktMapViewLayoutManagerTest : public ::testing::Test {
protected:
    CktMapViewLayoutManagerTest() : m_host(2.0f), m_controller(m_map.m_document.get(), &m_host, 0, false)
    {
        // The layout manager is fetched only after Initialize, and the pointer is borrowed from
        // the controller. After Detach a controller answers null for it, so a test must not detach
        // m_controller and go on using m_layout.
        m_controller.Initialize();
        m_layout = m_controller.GetLayoutManager();
    }
    CktTopicMapViewCache* Record(const std::string& name) { return m_controller.GetTopicViewCache(m_map.Topic(name)); }
    // Places a topic by hand.
    void Place(const std::string& name, CktFloatRect rect, CktFloatMargin margins = {})
    {
        // The outer and connection rectangles start equal to the topic rectangle; a test that
        // needs them to differ must change them after this call. The anchor is the point at x and
        // the maximum y: for (10, 20, 30, 8) it is (10, 28).
        CktTopicMapViewCache* record = Record(name);
        record->m_topicRect = rect;
        record->SetSelectionMargins(margins);
        record->m_outerRect = rect;
        record->m_connectionRect = rect;
        record->m_anchorPoint = CktFloatPoint{rect.x, rect.GetMaxY()};
    }
    void SetExternal(const std::string& name)
    {
        m_map.m_document->GetTopicCache(m_map.Topic(name))->GetExternalTopicCache()->SetExternalTopicData(1);
    }
    std::string ExternalFlags()
    {
        std::string flags;
        for (const char* name : {"C", "L", "Lc", "L1", "A", "Ac", "A1", "A2", "S", "S1", "B", "B1", "Rc"}) {
            if (Record(name)->IsSubtreeExternal())
                flags += std::string(flags.empty() ? "" : " ") + name;
        }
        return flags;
    }

    // The order of these members matters. The controller takes the document and the host's address
    // in its constructor, so both must be built before it, and they are destroyed after it.
    CktMapViewTestMap m_map;
    CktTestHostView m_host;
    CktMacMapViewController m_controller;
    CktMapViewLayoutManager* m_layout = nullptr;
};

TEST_F(CktMapViewLayoutManagerTest, LayoutMarksWhichSubtreesHoldExternalTopics)
{
    // A topic's flag tells of itself and its sub-topics; its callouts, relationships and
    // summary topic count only for the topics above it.
    struct Case {
        std::vector<std::string> external;
        std::vector<std::string> hidden;
        const char* flags;
    } cases[] = {
        {{}, {}, ""},
        {{"B1"}, {}, "C B B1"},
        {{"S1"}, {}, "C S S1"},
        {{"Ac"}, {}, "C Ac"},
        // The relationship's callout is reached from both ends, which are sub-topics of A and B.
        {{"Rc"}, {}, "C A B Rc"},
        {{"Lc"}, {}, "Lc"},
        {{"B1"}, {"B1"}, ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own map and controller, because external marks and hidden topics
        // would otherwise carry over to the next one.
        CktMapViewTestMap map;
        CktMacMapViewController view(map.m_document.get(), nullptr, 0, false);
        for (const std::string& name : c.external)
            map.m_document->GetTopicCache(map.Topic(name))->GetExternalTopicCache()->SetExternalTopicData(1);
        for (const std::string& name : c.hidden)
            map.Hide(name);
        // Marks and hidden topics are set before this call, and the flags are read straight after
        // it, with no separate call to Layout. For Ac the result is "C Ac": A is left out because
        // its callout counts only for topics above A. For Lc not even L is flagged. A hidden
        // external topic flags nothing, itself included.
        view.Initialize();
        std::string flags;
        // The names are joined in this fixed order, so the expected strings in the table must list
        // them in the same order.
        for (const char* name : {"C", "L", "Lc", "L1", "A", "Ac", "A1", "A2", "S", "S1", "B", "B1", "Rc"}) {
            if (view.GetTopicViewCache(map.Topic(name))->IsSubtreeExternal())
                flags += std::string(flags.empty() ? "" : " ") + name;
        }
        EXPECT_EQ(c.flags, flags) << (c.external.empty() ? "none" : c.external.front());
    }
}

TEST_F(CktMapViewLayoutManagerTest, ObjectBoundsByKind)
{
    // Four different margins show which side each belongs to: x is 10 - 1 = 9, y is 20 - 2 = 18,
    // the width is 30 + 1 + 3 = 34 and the height 8 + 2 + 4 = 14.
    Place("A", CktFloatRect(10, 20, 30, 8), CktFloatMargin(1, 2, 3, 4));
    m_controller.GetRelationshipViewCache(m_map.m_pRelationship)->m_bounds = CktFloatRect(-5, -6, 7, 8);
    m_controller.GetBoundaryViewCache(m_map.m_pBoundary)->m_bounds = CktFloatRect(1, 1, 2, 2);
    ExpectRect(CktFloatRect(9, 18, 34, 14), m_layout->GetObjectBounds(m_map.Topic("A")), "topic with its selection margins");
    ExpectRect(CktFloatRect(-5, -6, 7, 8), m_layout->GetObjectBounds(m_map.m_pRelationship));
    ExpectRect(CktFloatRect(1, 1, 2, 2), m_layout->GetObjectBounds(m_map.m_pBoundary));
    // An object that is no topic, relationship or boundary, here the map itself, gives an empty
    // rectangle instead of failing.
    ExpectRect(CktFloatRect(), m_layout->GetObjectBounds(m_map.m_document->GetMap()));
    ExpectRect(CktFloatRect(9, 18, 34, 14), m_controller.GetObjectBounds(m_map.Topic("A")));
}

TEST_F(CktMapViewLayoutManagerTest, InvalidRectanglesCoverEveryPartialUnit)
{
    // The frame width 4 and 6 more, at zoom 2: 5 map units on every side.
    struct Case {
        // The second case, traced: the left edge 10.3 - 5 = 5.3 goes down to 5, and the right edge
        // 15.5 + 5 = 20.5 goes up to 21, so the width is 16. In the third, -10.3 - 5 = -15.3 must
        // become -16; cutting off the fraction would give -15 and leave a strip undrawn.
        const char* what;
        CktFloatRect rect;
        CktFloatSize sideExtension;
        bool wholeSubtree;
        CktFloatRect expected;
    } cases[] = {
        {"whole units stay", CktFloatRect(10, 20, 30, 8), {}, false, CktFloatRect(5, 15, 40, 18)},
        {"origin down, far edges up", CktFloatRect(10.3f, 20.6f, 5.2f, 3.1f), {}, false, CktFloatRect(5, 15, 16, 14)},
        {"negative origins round down", CktFloatRect(-10.3f, -0.5f, 1.0f, 1.0f), {}, false, CktFloatRect(-16, -6, 12, 12)},
        {"a taller side extension reaches above", CktFloatRect(10, 20, 30, 8), {4, 11}, false, CktFloatRect(5, 12, 40, 18)},
        {"the whole subtree", CktFloatRect(10, 20, 30, 8), {}, true, CktFloatRect(-5, 15, 60, 18)},
    };
    for (const Case& c : cases) {
        Place("B", c.rect);
        // Set after Place, which would overwrite it. It is wider than the topic, so a case without
        // whole-subtree redraw would show a wrong left edge and width if the outer rectangle were
        // used by mistake.
        Record("B")->m_outerRect = CktFloatRect(0, 20, 50, 8);
        Record("B")->SetFirstSideExtension(c.sideExtension);
        m_controller.SetWholeSubtreeRedraw(c.wholeSubtree);
        // Without this the rectangles of earlier cases would still be in the list and the count of
        // one below would fail.
        m_layout->ClearInvalidRects();
        // The call both returns the rectangle and adds it to the list, and the two must agree.
        ExpectRect(c.expected, m_layout->InvalidateObject(m_map.Topic("B")), c.what);
        ASSERT_EQ(1u, m_layout->GetInvalidRects().size());
        ExpectRect(c.expected, m_layout->GetInvalidRects().front(), c.what);
    }
    // The last case of the table left this switched on.
    m_controller.SetWholeSubtreeRedraw(false);
    m_controller.GetRelationshipViewCache(m_map.m_pRelationship)->m_bounds = CktFloatRect(0.5f, 0.5f, 1, 1);
    CktDataModelObjectCollection objects;
    objects.AddTail(m_map.m_pRelationship);
    objects.AddTail(m_map.Topic("B"));
    m_layout->ClearInvalidRects();
    m_layout->InvalidateObjects(&objects);
    ASSERT_EQ(2u, m_layout->GetInvalidRects().size());
    // The relationship gets the same 5 units and rounding as a topic: 0.5 - 5 = -4.5 goes down to
    // -5, and 1.5 + 5 = 6.5 goes up to 7, which makes 12. The rectangles stay separate, in the
    // order of the collection.
    ExpectRect(CktFloatRect(-5, -5, 12, 12), m_layout->GetInvalidRects().front());
}

TEST_F(CktMapViewLayoutManagerTest, MovingATopicMovesItsPositionsOnly)
{
    Place("A", CktFloatRect(10, 20, 30, 8), CktFloatMargin(1, 1, 1, 1));
    Place("A1", CktFloatRect(50, 20, 10, 5));
    Record("A")->m_measuredSize = CktFloatSize{30, 8};
    // The move is relative. The anchor starts at (10, 28), the topic's maximum y, and so ends at
    // (12.5, 27). Measured size and margins do not depend on position and must stay as they were.
    m_layout->MoveTopicBy(m_map.Topic("A"), 2.5f, -1.0f);
    const CktTopicMapViewCache* a = Record("A");
    ExpectRect(CktFloatRect(12.5f, 19, 30, 8), a->m_topicRect);
    ExpectRect(CktFloatRect(12.5f, 19, 30, 8), a->m_connectionRect);
    ExpectRect(CktFloatRect(12.5f, 19, 30, 8), a->m_outerRect);
    EXPECT_FLOAT_EQ(12.5f, a->m_anchorPoint.x);
    EXPECT_FLOAT_EQ(27.0f, a->m_anchorPoint.y);
    EXPECT_FLOAT_EQ(30.0f, a->m_measuredSize.width);
    EXPECT_FLOAT_EQ(1.0f, a->GetSelectionMargins().left);
    ExpectRect(CktFloatRect(50, 20, 10, 5), Record("A1")->m_topicRect, "the sub-topic stays");
}

TEST_F(CktMapViewLayoutManagerTest, MapBoundsTakeTheCentralTopicUnlessHiddenOrAMapPart)
{
    struct Case {
        const char* what;
        bool hidden;
        EktDocumentType type;
        CktFloatRect expected;
    } cases[] = {
        {"a map", false, kDocumentTypeMapArchive, CktFloatRect(-16, -6, 32, 12)},
        {"a hidden central topic", true, kDocumentTypeMapArchive, CktFloatRect(-40, 0, 10, 10)},
        {"a map part", false, kDocumentTypeMapPartArchive, CktFloatRect(-40, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        // Both settings are written in every case, so none inherits them from the case before.
        m_map.Hide("C", c.hidden);
        m_map.m_document->GetImpl()->SetDocumentType(c.type);
        Place("C", CktFloatRect(-15, -5, 30, 10), CktFloatMargin(1, 1, 1, 1));
        CktFloatRect bounds(-40, 0, 10, 10);
        // The bounds are passed in, widened in place where the central topic counts, and also
        // stored as that topic's outer rectangle, even when nothing was added.
        m_layout->CompleteMapBounds(m_map.Topic("C"), bounds);
        // With its margins the central topic is (-16, -6, 32, 12). United with (-40, 0, 10, 10)
        // that spans x from -40 to 16 and y from -6 to 10, hence 56 by 16. The other two cases
        // must return the bounds they were given.
        if (!c.hidden && c.type == kDocumentTypeMapArchive)
            ExpectRect(CktFloatRect(-40, -6, 56, 16), bounds, c.what);
        else
            ExpectRect(c.expected, bounds, c.what);
        ExpectRect(bounds, Record("C")->m_outerRect, c.what);
    }
    // The last case left the document as a map part, whose bounds leave out the central topic; the
    // arrangement below expects it to be inside.
    m_map.Hide("C", false);
    m_map.m_document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);

    // An arrangement removes the tooltips first, registers those of every topic it places and
    // ends with the central topic inside the bounds, which it keeps as the central outer rectangle.
    m_host.m_log.clear();
    m_layout->Arrange();
    CktFloatRect bounds;
    m_controller.GetMapBounds(bounds);
    ExpectRect(m_layout->GetMapBounds(), bounds);
    ExpectRect(bounds, Record("C")->m_outerRect);
    EXPECT_TRUE(bounds.ContainsRect(Record("C")->m_topicRect));
    EXPECT_TRUE(bounds.ContainsRect(Record("B1")->m_topicRect));
    ASSERT_GE(m_host.m_log.size(), 3u);
    EXPECT_EQ("remove", m_host.m_log.front());
    EXPECT_EQ(1, std::count(m_host.m_log.begin(), m_host.m_log.end(), "remove"));
    // With no tooltip manager the arrangement must still run, and the empty log also shows that it
    // does not ask the host to redraw everything.
    m_host.m_tooltips = false;
    m_host.m_log.clear();
    m_layout->Arrange();
    EXPECT_TRUE(m_host.m_log.empty());
}

TEST_F(CktMapViewLayoutManagerTest, RefreshHandsTheInvalidRectanglesToTheHost)
{
    // Drops whatever the set-up logged, so that the comparison sees only the refresh.
    m_host.m_log.clear();
    m_layout->AddInvalidRect(CktFloatRect(1, 2, 3, 4));
    m_controller.Refresh();
    EXPECT_EQ((std::vector<std::string>{"all"}), m_host.m_log) << "the first refresh redraws everything";
    EXPECT_TRUE(m_layout->GetInvalidRects().empty());
    m_layout->AddInvalidRect(CktFloatRect(1, 2, 3, 4));
    m_controller.Refresh();
    // Exactly one rectangle over both refreshes proves that the first one handed none over,
    // although one was waiting; it redrew everything and emptied the list.
    ASSERT_EQ(1u, m_host.m_invalidated.size());
    ExpectRect(CktFloatRect(1, 2, 3, 4), m_host.m_invalidated.front());

    // A second controller on the same document, with no host. Refresh must empty the list here
    // too, or rectangles would pile up that nobody takes.
    CktMacMapViewController alone(m_map.m_document.get(), nullptr, 1, false);
    alone.Initialize();
    alone.GetLayoutManager()->AddInvalidRect(CktFloatRect(1, 2, 3, 4));
    alone.Refresh();
    EXPECT_TRUE(alone.GetLayoutManager()->GetInvalidRects().empty());
    EXPECT_NE(nullptr, alone.GetStructureManager());
    EXPECT_NE(nullptr, alone.GetBoundaryManager());
    EXPECT_NE(nullptr, alone.GetRelationshipManager());
    // Detach makes all four managers unavailable; the checks before it show that they existed.
    alone.Detach();
    EXPECT_EQ(nullptr, alone.GetLayoutManager());
    EXPECT_EQ(nullptr, alone.GetStructureManager());
    EXPECT_EQ(nullptr, alone.GetBoundaryManager());
    EXPECT_EQ(nullptr, alone.GetRelationshipManager());
}

TEST_F(CktMapViewLayoutManagerTest, ControllerAnswersCentresSizesAndSelectionBounds)
{
    Place("A", CktFloatRect(10, 20, 30, 8), CktFloatMargin(5, 5, 5, 5));
    m_controller.GetBoundaryViewCache(m_map.m_pBoundary)->m_bounds = CktFloatRect(0, 0, 4, 6);
    CktRelationshipMapViewCache* relationship = m_controller.GetRelationshipViewCache(m_map.m_pRelationship);
    relationship->m_bounds = CktFloatRect(-10, -10, 2, 2);
    // The centre of the bounds would be (-9, -9). The point differs in y, so the test can tell
    // that a relationship answers with the middle of its curve and not of its rectangle.
    relationship->m_curvePoints[CktRelationshipMapViewCache::CurveMiddle] = CktFloatPoint{-9, -8};
    struct Case {
        CktDataModelObject* object;
        CktFloatPoint centre;
    } cases[] = {
        {m_map.Topic("A"), {25, 24}},
        {m_map.m_pBoundary, {2, 3}},
        {m_map.m_pRelationship, {-9, -8}},
        {m_map.m_document->GetMap(), {0, 0}},
    };
    for (const Case& c : cases) {
        const CktFloatPoint centre = m_controller.GetObjectCenter(c.object);
        EXPECT_FLOAT_EQ(c.centre.x, centre.x);
        EXPECT_FLOAT_EQ(c.centre.y, centre.y);
    }
    EXPECT_FLOAT_EQ(4.0f, m_controller.GetSelectionFrameWidth());
    EXPECT_FLOAT_EQ(3.0f, m_controller.ConvertSizeFromView(CktFloatSize{6, 8}).width);
    CktMacMapViewController alone(m_map.m_document.get(), nullptr, 1, true);
    EXPECT_TRUE(alone.IsPreviewView());
    EXPECT_FLOAT_EQ(8.0f, alone.ConvertSizeFromView(CktFloatSize{6, 8}).height) << "unchanged without a host view";

    CktFloatRect bounds;
    // Nothing is selected yet, and the result is false, so callers must check it before they use
    // the bounds.
    EXPECT_FALSE(m_controller.GetSelectionBounds(bounds));
    CktSelectionProperty* selection = m_controller.GetMapViewGroupProperty()->GetSelectionProperty();
    selection->AddDataModelObject(m_map.Topic("A"));
    selection->AddDataModelObject(m_map.m_pRelationship);
    ASSERT_TRUE(m_controller.GetSelectionBounds(bounds));
    // The union runs from -10 to 40 across and from -10 to 28 down, hence 50 by 38. With the
    // margins of 5 the topic would reach to 45 and 33.
    ExpectRect(CktFloatRect(-10, -10, 50, 38), bounds, "topic rectangles without their margins");

    m_controller.ScrollToObject(m_map.Topic("A"));
    ASSERT_EQ(1u, m_host.m_scrolled.size());
    // Unlike the selection bounds, this rectangle has 5 units more on every side: 10 - 5 = 5 and
    // 30 + 5 + 5 = 40.
    ExpectRect(CktFloatRect(5, 15, 40, 18), m_host.m_scrolled.front());
}

TEST_F(CktMapViewLayoutManagerTest, DocumentChangesMarkTheTopicsToMeasureAgain)
{
    // Cleared by hand to give a known start, so that a 1 found later comes from the change under
    // test.
    for (const char* name : {"A", "B"}) {
        Record(name)->m_textSizeDirty = 0;
        Record(name)->m_contentDirty = 0;
    }
    m_controller.Layout();
    EXPECT_FALSE(m_controller.IsLayoutNeeded());
    SetText(m_map.Topic("A"), u"New text");
    EXPECT_EQ(1, Record("A")->m_textSizeDirty);
    EXPECT_EQ(1, Record("A")->m_contentDirty);
    // A change of text must not make other topics be measured again.
    EXPECT_EQ(0, Record("B")->m_contentDirty);
    EXPECT_TRUE(m_controller.IsLayoutNeeded());
    m_controller.Draw();
    EXPECT_FALSE(m_controller.IsLayoutNeeded()) << "drawing lays out first";
    m_map.Topic("B")->AddSubTopic(nullptr);
    EXPECT_EQ(1, Record("B")->m_contentDirty) << "a new sub-topic changes its parent";
    EXPECT_TRUE(m_controller.IsLayoutNeeded());

    // The visibility style changes what every topic shows.
    for (const char* name : {"A", "L1"})
        Record(name)->m_contentDirty = 0;
    // A and L1 stand for different parts of the map: the style belongs to the whole map, so both
    // must be marked.
    m_map.m_document->GetMap()->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideIcons.SetValue(true);
    EXPECT_EQ(1, Record("A")->m_contentDirty);
    EXPECT_EQ(1, Record("L1")->m_contentDirty);
    // A selection does not.
    Record("A")->m_contentDirty = 0;
    m_controller.GetMapViewGroupProperty()->GetSelectionProperty()->SetDataModelObject(m_map.Topic("B"));
    EXPECT_EQ(0, Record("A")->m_contentDirty);
}

// Bounds united from rectangles off round numbers, far apart and far out, often round their width
// or height, so that uniting a rectangle they already hold changes them. Whatever the reach passes
// must unite into the bounds without changing a bit.
TEST(CktBoundsReachTest, PassesOnlyRectanglesThatUniteIntoTheBoundsUnchanged)
{
    // The fixed seed makes a build draw the same rectangles on every run, so a failing round can
    // be repeated and the counts at the end do not waver.
    std::mt19937 random(11);
    // Gives a value from -scale to scale in steps of a millionth of it. A draw of 500000 becomes
    // 0.5 - 1 = -0.5, which is -20 at scale 40.
    const auto any = [&](float scale) { return (static_cast<float>(random() % 2000001) / 1000000.0f - 1.0f) * scale; };
    // Compares bits, not values, so even a change in the last place or from 0 to -0 counts as a
    // difference.
    const auto same = [](const CktFloatRect& a, const CktFloatRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    int passed = 0;
    int rounded = 0;
    for (int round = 0; round < 30000; ++round) {
        // The larger the numbers, the coarser a float: near 250000 neighbouring values lie 1/64
        // apart, so sums of origin and width round far more visibly than at 40.
        const float scale = round % 3 == 0 ? 40.0f : round % 3 == 1 ? 3000.0f : 250000.0f;
        // The small addition keeps width and height above zero; an empty rectangle would be passed
        // over by Union.
        const auto rect = [&] { return CktFloatRect(any(scale), any(scale), std::fabs(any(scale)) + 0.001f, std::fabs(any(scale)) + 0.001f); };
        std::vector<CktFloatRect> held;
        CktFloatRect bounds;
        for (int i = 0, n = 1 + static_cast<int>(random() % 6); i < n; ++i) {
            held.push_back(rect());
            bounds.Union(held.back());
        }
        // Rectangles united before, now and then one more (mostly outside), an empty one far out
        // and one with a NaN edge: Union passes over the last two.
        std::vector<CktFloatRect> again;
        // Picks may repeat, so the same rectangle can be added twice.
        for (int i = 0, n = 1 + static_cast<int>(random() % 4); i < n; ++i)
            again.push_back(held[random() % held.size()]);
        if (round % 7 == 0)
            again.push_back(rect());
        // Lies at ten times the scale, well outside the bounds, so taking it in by mistake would
        // show at once.
        if (round % 11 == 0)
            again.push_back(CktFloatRect(10.0f * scale, 10.0f * scale, 0.0f, 5.0f));
        if (round % 13 == 0)
            again.push_back(CktFloatRect(std::numeric_limits<float>::quiet_NaN(), held[0].y, held[0].width, held[0].height));
        // Two reaches put together, as a subtree's takes in those below it.
        CktBoundsReach reach;
        CktBoundsReach below;
        // Even places go to one reach and odd places to the other. With a single rectangle the
        // second stays empty, so adding an empty reach is covered as well.
        for (size_t i = 0; i < again.size(); ++i)
            (i % 2 == 0 ? reach : below).Add(again[i]);
        reach.Add(below);
        // The reference result: the same rectangles united one by one, which is the work a passing
        // reach lets a caller skip.
        CktFloatRect united = bounds;
        for (const CktFloatRect& part : again)
            united.Union(part);
        // Rounds that may hold a new rectangle are left out, since their bounds can grow for a
        // good reason. What remains is rounding alone: a far edge computed again from origin and
        // size can fall just short of a rectangle the bounds already hold.
        if (!same(united, bounds) && round % 7 != 0)
            ++rounded;
        // The check goes one way. A reach may refuse although nothing would change, which costs
        // only a needless union; a pass that changes a bit is an error.
        if (reach.UnitesIntoUnchanged(bounds)) {
            ++passed;
            EXPECT_TRUE(same(united, bounds)) << "round " << round << ": (" << bounds.x << ", " << bounds.y << ", " << bounds.width << ", "
                                              << bounds.height << ") became (" << united.x << ", " << united.y << ", " << united.width
                                              << ", " << united.height << ")";
        }
    }
    // Most pass; and the table does meet bounds that rectangles they hold change (about 1 %).
    EXPECT_GT(passed, 15000) << passed;
    // The two counts keep the test meaningful: a reach that always refused would fail the first,
    // and rectangles that never met rounding would fail the second.
    EXPECT_GT(rounded, 100) << rounded;
    // A reach that was given nothing does not pass, even against empty bounds.
    EXPECT_FALSE(CktBoundsReach().UnitesIntoUnchanged(CktFloatRect()));
}

}  // namespace MapViewLayoutManagerTests
}  // namespace ThoughtLoomTest
