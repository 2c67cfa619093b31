// A layout after one edit keeps what the edit left untouched; what it gives must be exactly what
// a new view lays out from nothing.
#include "MapViewTestFixture.h"

#include "CktAppDataModelUtilities.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktCollapsedProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDescriptionProperty.h"
#include "CktVersionProperty.h"
#include "CktUserProperty.h"
#include "CktStatisticsProperty.h"
#include "CktDocumentPathProperty.h"
#include "CktDocumentGroupProperty.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDocument.h"
#include "CktHostView.h"
#include "CktInsertRelationshipCommand.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMoveTopicCommand.h"
#include "CktOffsetProperty.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktGraphicsContext.h"
#include "CktMapViewRenderer.h"
#include "CktRelationship.h"
#include "CktRelationshipAutoRoutingCommand.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktRelationshipsProperty.h"
#include "CktRedoCommand.h"
#include "CktRichTextCache.h"
#include "CktSelectionProperty.h"
#include "CktStyleDefaultsCache.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopicLayoutProperty.h"
#include "CktColorProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTextProperty.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktFont.h"
#include "CktFormatRelationshipCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTooltipManager.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktUndoCommand.h"
#include "CktViewCache.h"
#include "CktZoomFactorProperty.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewRelayoutTests {

// A host view that counts the tooltips registered for each topic since they were last removed.
class CktTooltipCountingHostView : public CktInertHostView, public CktTooltipManager {
public:
    CktTooltipManager* GetTooltipManager() override { return this; }
    void RemoveAllTooltips() override { m_registered.clear(); }
    void RegisterTopicTooltips(CktTopic* topic) override { ++m_registered[topic]; }

    std::map<CktTopic*, int> m_registered;
};

namespace {
// A group of edits laid out one by one with nothing read between.
struct SktNestedGroup {
    const char* what;
    std::vector<std::function<void()>> edits;
};

// m_tree of the nested branch: 0 the big main topic, 1-5 its sub-topics, then per sub-topic three
// topics, each followed by its three leaves; then the other main topics and theirs.
size_t NestedSub(int i)
{
    return size_t(1 + i);
}
size_t NestedChild(int i, int j)
{
    return size_t(6 + i * 12 + j * 4);
}
size_t NestedLeaf(int i, int j, int k)
{
    return size_t(6 + i * 12 + j * 4 + 1 + k);
}
}  // namespace

// Sets a layout manager's size for the test, back as it was when it goes.
using SktSizeRestore = std::unique_ptr<const size_t, void (*)(const size_t*)>;

class CktMapViewRelayoutTest : public MapViewTestFixture {
protected:
    CktTopic* Add(CktTopic* parent, const char16_t* text)
    {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        SetText(topic, text);
        return topic;
    }
    void Collapse(CktTopic* topic, bool collapsed, uint32_t view = 0)
    {
        topic->GetTopicViewGroupProperty(view, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
        if (view == 0 && collapsed)
            m_collapsed.push_back(topic);
        else if (view == 0)
            m_collapsed.erase(std::remove(m_collapsed.begin(), m_collapsed.end(), topic), m_collapsed.end());
    }
    // Main topics on both sides (one with an offset priority), three levels below them, callouts,
    // a boundary with a summary topic that has a sub-topic, a plain boundary, a relationship (routed
    // round the topics between its ends in one map) and free-floating topics.
    void Generate(unsigned seed)
    {
        static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
        std::mt19937 random(seed);
        const auto text = [&] { return texts[random() % 5]; };
        m_tree = {m_main};
        m_main->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
        if (seed % 2 == 0)
            m_central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        for (int i = 0; i < 5; ++i) {
            CktTopic* main = Add(m_central, text());
            const float side = i % 2 == 0 ? -10.0f : 10.0f;
            main->GetOffsetProperty()->SetOffset(seed % 2 == 0 ? 0.0f : side, seed % 2 == 0 ? side : 0.0f);
            m_tree.push_back(main);
        }
        // The last main topic goes to its own offset wherever the stack puts it first.
        m_tree.back()->GetOffsetProperty()->SetOffset(seed % 2 == 0 ? 150.0f : -10.0f, seed % 2 == 0 ? -10.0f : 150.0f);
        m_tree.back()->GetOffsetProperty()->SetOffsetPriority(1);
        for (int i = 0; i < 40; ++i)
            m_tree.push_back(Add(m_tree[1 + random() % (m_tree.size() - 1)], text()));
        for (int i = 0; i < 3; ++i) {
            CktTopic* callout = m_tree[1 + random() % (m_tree.size() - 1)]->AddFloatingTopic(nullptr);
            SetText(callout, text());
            callout->GetOffsetProperty()->SetOffset(static_cast<float>(random() % 40) - 20.0f, static_cast<float>(random() % 40) - 20.0f);
        }
        CktBoundary* boundary = m_tree[8]->GetBoundaryProperty()->AddBoundary(nullptr);
        m_summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
        SetText(m_summary, u"summary");
        Add(m_summary, u"below the summary");
        m_tree[12]->GetBoundaryProperty()->AddBoundary(nullptr);
        m_relationship = m_document->GetMap()->AddRelationship(m_tree[20], m_tree[30], nullptr);
        if (seed == 3)
            m_relationship->SetAutoRoute(true);
        // Others whose ends nothing in the tables edits directly.
        m_document->GetMap()->AddRelationship(m_tree[11], m_tree[38], nullptr);
        m_document->GetMap()->AddRelationship(m_tree[41], m_tree[4], nullptr)->SetAutoRoute(seed != 3);
        for (int i = 0; i < 2; ++i) {
            CktTopic* free = m_central->AddFloatingTopic(nullptr);
            SetText(free, text());
            free->GetOffsetProperty()->SetOffset(static_cast<float>(random() % 200) - 100.0f, static_cast<float>(random() % 200) - 100.0f);
            free->GetOffsetProperty()->SetOffsetPriority(i);
        }
    }
    // Commands run as the program runs them; each must leave its trace on the undo stacks.
    void Process(CktCommand* command)
    {
        const size_t entries = m_document->GetCommandProcessor()->GetUndoStack().GetCount();
        CktCommand::ProcessInDocument(command);
        EXPECT_NE(entries, m_document->GetCommandProcessor()->GetUndoStack().GetCount()) << "the command was not done";
    }
    void Undo()
    {
        const size_t redoEntries = m_document->GetCommandProcessor()->GetRedoStack().GetCount();
        CktUndoCommand command(m_document.get());
        CktCommand::ProcessInDocument(&command);
        EXPECT_EQ(redoEntries + 1, m_document->GetCommandProcessor()->GetRedoStack().GetCount()) << "nothing was undone";
    }
    void Redo()
    {
        const size_t redoEntries = m_document->GetCommandProcessor()->GetRedoStack().GetCount();
        CktRedoCommand command(m_document.get());
        CktCommand::ProcessInDocument(&command);
        EXPECT_EQ(redoEntries - 1, m_document->GetCommandProcessor()->GetRedoStack().GetCount()) << "nothing was redone";
    }
    // A new map of the seed with the fixture's view as its active view, laid out after each
    // command as the program does, until the guard goes; and the ids of the generated topics.
    using ActiveViewGuard = std::unique_ptr<CktDocument, std::function<void(CktDocument*)>>;
    // The fixture's view made the active view of m_tree's map; the ids of m_tree's topics.
    ActiveViewGuard AddActiveView(std::vector<CktId>& ids)
    {
        m_document->AddView(m_controller.get());
        m_document->SetActiveView(m_controller.get());
        ids.clear();
        for (CktTopic* topic : m_tree)
            ids.push_back(topic->GetObjectId());
        return ActiveViewGuard(m_document.get(), [this](CktDocument* document) { document->RemoveView(m_controller.get()); });
    }
    ActiveViewGuard StartWithActiveView(unsigned seed, std::vector<CktId>& ids)
    {
        TearDown();
        SetUp();
        m_collapsed.clear();
        Generate(seed);
        return AddActiveView(ids);
    }
    // Commands make topics anew: the generated ones are found again by their ids.
    void FindTreeAgain(const std::vector<CktId>& ids, const std::string& what)
    {
        for (size_t i = 0; i < ids.size(); ++i) {
            m_tree[i] = dynamic_cast<CktTopic*>(m_document->FindDataModelObjectById(ids[i]));
            ASSERT_NE(nullptr, m_tree[i]) << what;
        }
    }
    // A callout, or a topic below one, while the view hides callouts: no layout places it, and
    // the view that placed it before keeps where it was.
    bool InHiddenCallout(CktTopic* topic)
    {
        if (!m_controller->AreCalloutTopicsHidden())
            return false;
        for (CktDataModelObject* at = topic; at != nullptr; at = at->GetParentDataModelObject()) {
            auto* above = dynamic_cast<CktTopic*>(at);
            if (above != nullptr && above->GetTopicKind() >= 0x1000)
                return true;
        }
        return false;
    }
    // Every shown topic, boundary and relationship of the view laid out since the map was made
    // against a new view that lays the map out once.
    void ExpectSameAsFreshLayout(const std::string& what)
    {
        // A view of its own: nothing is left from an earlier layout but what the view shows.
        const uint32_t view = ++m_freshViews;
        for (CktTopic* topic : m_collapsed)
            Collapse(topic, true, view);
        CktMacMapViewController fresh(m_document.get(), nullptr, view, false);
        for (int hiding = 0; hiding < kViewHidingCount; ++hiding)
            fresh.GetViewCache()->SetHidden(static_cast<EktViewHiding>(hiding),
                                            m_controller->GetViewCache()->IsHidden(static_cast<EktViewHiding>(hiding)));
        fresh.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
        fresh.Initialize();
        fresh.Layout();
        ExpectLinesMeetTheirTopics(*m_controller, what);
        ExpectSameRecords(*m_controller, fresh, what, false);
        fresh.Detach();
    }
    // Apart from any other view: every shown relationship starts and ends at its topics, inside its
    // bounds; every boundary's outline and containing topic lie inside its bounds.
    void ExpectLinesMeetTheirTopics(CktMapViewController& view, const std::string& what)
    {
        const auto inside = [](const CktFloatRect& rect, const CktFloatPoint& point, float margin) {
            return point.x >= rect.x - margin && point.x <= rect.GetMaxX() + margin && point.y >= rect.y - margin &&
                   point.y <= rect.GetMaxY() + margin;
        };
        CktRelationshipCollection* relationships = m_document->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection();
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            if (!view.IsRelationshipVisible(relationship, false))
                continue;
            const CktRelationshipMapViewCache* line = view.GetRelationshipViewCache(relationship);
            const int points[] = {CktRelationshipMapViewCache::CurveStart, CktRelationshipMapViewCache::CurveEnd};
            for (int end = 0; end < 2; ++end) {
                auto* topic = dynamic_cast<CktTopic*>(relationship->GetConnectionObject(end));
                const CktFloatPoint& point = line->m_curvePoints[points[end]];
                EXPECT_TRUE(inside(line->m_bounds, point, 0.0f)) << what << ": a relationship's bounds";
                if (topic != nullptr) {
                    EXPECT_TRUE(inside(view.GetTopicViewCache(topic)->m_topicRect, point, 1.0f)) << what << ": a relationship's end";
                }
            }
        }
        for (CktBoundary* boundary : m_boundaries) {
            if (!view.IsBoundaryVisible(boundary, false))
                continue;
            const CktBoundaryMapViewCache* cache = view.GetBoundaryViewCache(boundary);
            const CktFloatRect& topic = view.GetTopicViewCache(boundary->GetContainingTopic())->m_topicRect;
            EXPECT_TRUE(inside(cache->m_bounds, CktFloatPoint{topic.x, topic.y}, 0.0f) &&
                        inside(cache->m_bounds, CktFloatPoint{topic.GetMaxX(), topic.GetMaxY()}, 0.0f))
                << what << ": a boundary round its topic";
            for (const CktFloatPoint& point : cache->GetOutline())
                EXPECT_TRUE(inside(cache->m_bounds, point, 0.5f)) << what << ": a boundary's outline";
        }
    }
    // Every shown topic, boundary and relationship of one view against another's. Unless exact,
    // the central outer rectangle and the map bounds may round apart.
    void ExpectSameRecords(CktMapViewController& kept, CktMapViewController& made, const std::string& what, bool exact)
    {
        const auto same = [&](const CktFloatRect& a, const CktFloatRect& b, const std::string& field) {
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height)
                << what << ": " << field << " (" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") against (" << b.x
                << ", " << b.y << ", " << b.width << ", " << b.height << ")";
        };
        // The map bounds unite a kept subtree's outer rectangle where a fresh layout unites its
        // parts one by one: the same edges, with a width or height that may round apart.
        const auto near = [&](const CktFloatRect& a, const CktFloatRect& b, const std::string& field) {
            if (exact)
                return same(a, b, field);
            EXPECT_FLOAT_EQ(a.x, b.x) << what << ": " << field;
            EXPECT_FLOAT_EQ(a.y, b.y) << what << ": " << field;
            EXPECT_FLOAT_EQ(a.width, b.width) << what << ": " << field;
            EXPECT_FLOAT_EQ(a.height, b.height) << what << ": " << field;
        };
        std::unique_ptr<CktDataModelObjectCollection> topics(m_document->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
        int shown = 0;
        for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
            auto* topic = static_cast<CktTopic*>(topics->GetNext(position));
            ASSERT_EQ(made.IsTopicVisible(topic, false), kept.IsTopicVisible(topic, false)) << what;
            if (!made.IsTopicVisible(topic, false) || InHiddenCallout(topic))
                continue;
            ++shown;
            const CktTopicMapViewCache* keptTopic = kept.GetTopicViewCache(topic);
            const CktTopicMapViewCache* madeTopic = made.GetTopicViewCache(topic);
            const std::string name = "topic " + std::to_string(shown);
            EXPECT_TRUE(keptTopic->m_anchorPoint.x == madeTopic->m_anchorPoint.x && keptTopic->m_anchorPoint.y == madeTopic->m_anchorPoint.y)
                << what << ": " << name << " anchor (" << keptTopic->m_anchorPoint.x << ", " << keptTopic->m_anchorPoint.y << ") against ("
                << madeTopic->m_anchorPoint.x << ", " << madeTopic->m_anchorPoint.y << ") kind " << topic->GetTopicKind();
            same(keptTopic->m_topicRect, madeTopic->m_topicRect, name + " rectangle");
            if (topic == m_central)
                near(keptTopic->m_outerRect, madeTopic->m_outerRect, "central outer rectangle");
            else
                same(keptTopic->m_outerRect, madeTopic->m_outerRect, name + " outer rectangle");
            same(keptTopic->m_connectionRect, madeTopic->m_connectionRect, name + " connection rectangle");
            same(keptTopic->m_subtreeRect, madeTopic->m_subtreeRect, name + " subtree");
            EXPECT_EQ(keptTopic->m_childConnectionPoint.x, madeTopic->m_childConnectionPoint.x) << what << ": " << name;
            EXPECT_EQ(keptTopic->m_childConnectionPoint.y, madeTopic->m_childConnectionPoint.y) << what << ": " << name;
            EXPECT_EQ(keptTopic->m_connectionFraction, madeTopic->m_connectionFraction) << what << ": " << name;
            EXPECT_EQ(keptTopic->IsSubtreeExternal(), madeTopic->IsSubtreeExternal()) << what << ": " << name;
        }
        EXPECT_GT(shown, 10) << what;
        near(kept.GetLayoutManager()->GetMapBounds(), made.GetLayoutManager()->GetMapBounds(), "map bounds");
        for (size_t index : {size_t(8), size_t(12)}) {
            CktBoundaryProperty* holder = index < m_tree.size() ? m_tree[index]->FindBoundaryProperty() : nullptr;
            CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
            if (boundary != nullptr && kept.IsBoundaryVisible(boundary, false))
                same(kept.GetBoundaryViewCache(boundary)->m_bounds, made.GetBoundaryViewCache(boundary)->m_bounds, "boundary");
        }
        for (CktBoundary* boundary : m_boundaries) {
            if (!kept.IsBoundaryVisible(boundary, false))
                continue;
            const CktBoundaryMapViewCache* keptBoundary = kept.GetBoundaryViewCache(boundary);
            const CktBoundaryMapViewCache* madeBoundary = made.GetBoundaryViewCache(boundary);
            same(keptBoundary->m_bounds, madeBoundary->m_bounds, "boundary of a branch");
            const std::vector<CktFloatPoint>& keptOutline = keptBoundary->GetOutline();
            const std::vector<CktFloatPoint>& madeOutline = madeBoundary->GetOutline();
            EXPECT_TRUE(std::equal(keptOutline.begin(), keptOutline.end(), madeOutline.begin(), madeOutline.end(),
                                   [](const CktFloatPoint& a, const CktFloatPoint& b) { return a.x == b.x && a.y == b.y; }))
                << what << ": a boundary's outline";
        }
        CktRelationshipCollection* relationships = m_document->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection();
        int related = 0;
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            ++related;
            ASSERT_EQ(made.IsRelationshipVisible(relationship, false), kept.IsRelationshipVisible(relationship, false)) << what;
            if (!kept.IsRelationshipVisible(relationship, false))
                continue;
            const CktRelationshipMapViewCache* keptLine = kept.GetRelationshipViewCache(relationship);
            const CktRelationshipMapViewCache* madeLine = made.GetRelationshipViewCache(relationship);
            same(keptLine->m_bounds, madeLine->m_bounds, "relationship " + std::to_string(related));
            for (int i = 0; i < CktRelationshipMapViewCache::CurvePointCount; ++i) {
                EXPECT_TRUE(keptLine->m_curvePoints[i].x == madeLine->m_curvePoints[i].x && keptLine->m_curvePoints[i].y == madeLine->m_curvePoints[i].y)
                    << what << ": relationship " << related << " point " << i;
            }
        }
    }

    struct SktEdit {
        const char* what;
        std::function<void()> apply;
    };
    // The map as made, then after each edit in turn, laid out as the program does and against a
    // new view's layout.
    template <size_t N>
    void ExpectEditsMatchAFreshLayout(const std::string& map, const SktEdit (&edits)[N])
    {
        m_controller->Refresh();
        ExpectSameAsFreshLayout(map);
        for (const SktEdit& edit : edits) {
            edit.apply();
            ASSERT_TRUE(m_controller->IsLayoutNeeded()) << map << ", " << edit.what;
            m_controller->Refresh();
            ExpectSameAsFreshLayout(map + ", " + edit.what);
        }
    }

    // A new map of the central topic and its first main topic, its siblings spaced off round numbers.
    void StartOffRoundNumbers(bool vertical)
    {
        TearDown();
        SetUp();
        m_collapsed.clear();
        m_boundaries.clear();
        m_tree = {m_main};
        if (vertical)
            m_central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        m_document->GetMap()->GetStyleGroupProperty()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty()
            ->m_distanceBetweenSiblings.SetValue(3.3f);
    }
    // The i-th main topic (the first main topic for 0), on alternate sides at offsets off round numbers.
    CktTopic* AddMainOffRoundNumbers(int i, const char16_t* text, bool vertical)
    {
        CktTopic* main = i == 0 ? m_main : Add(m_central, text);
        const float side = (i % 2 == 0 ? -10.3f : 10.7f) + 0.1f * static_cast<float>(i);
        main->GetOffsetProperty()->SetOffset(vertical ? 0.0f : side, vertical ? side : 0.0f);
        return main;
    }

    // The main topic above the topic goes to the other side of the central topic by its offset.
    static void FlipMainTopicAbove(CktTopic* topic)
    {
        while (!topic->IsMainTopic())
            topic = topic->GetParentTopic();
        float x = 0.0f, y = 0.0f;
        topic->GetOffsetProperty()->GetOffset(x, y);
        topic->GetOffsetProperty()->SetOffset(-x, -y);
    }

    // The main topic the topic hangs below (the topic itself for a main topic).
    static CktTopic* MainAbove(CktTopic* topic)
    {
        while (topic != nullptr && !topic->IsMainTopic())
            topic = topic->GetParentTopic();
        return topic;
    }
    // The n-th topic from the end of the tree that is no main topic and hangs below another
    // main topic than the given topic.
    CktTopic* Elsewhere(CktTopic* away, size_t n)
    {
        for (auto it = m_tree.rbegin(); it != m_tree.rend(); ++it) {
            CktTopic* main = MainAbove(*it);
            if (main != nullptr && main != *it && main != MainAbove(away) && n-- == 0)
                return *it;
        }
        ADD_FAILURE() << "no topic in another branch";
        return m_tree.back();
    }
    // Two topics below the same main topic, neither a main topic.
    std::pair<CktTopic*, CktTopic*> TwoInOneBranch()
    {
        for (size_t i = 6; i < m_tree.size(); ++i) {
            for (size_t j = i + 1; j < m_tree.size(); ++j) {
                if (MainAbove(m_tree[i]) == MainAbove(m_tree[j]) && m_tree[i]->GetParentTopic() != m_tree[j]->GetParentTopic())
                    return {m_tree[i], m_tree[j]};
            }
        }
        ADD_FAILURE() << "no branch with two topics";
        return {m_tree[6], m_tree[7]};
    }

    std::vector<CktTopic*> m_tree;
    std::vector<CktTopic*> m_collapsed;
    uint32_t m_freshViews = 0;
    CktTopic* m_summary = nullptr;
    // Boundaries whose bounds and outlines are compared besides those of the generated maps.
    std::vector<CktBoundary*> m_boundaries;
    CktRelationship* m_relationship = nullptr;
    CktRelationship* m_added = nullptr;
    CktTopic* m_inner[2] = {};
    CktRelationship* m_innerRelationship = nullptr;

    // The nested branch, with sub-frames past the threshold given, laid out once in the fixture's view.
    ActiveViewGuard BuildNestedBranch(size_t threshold, std::vector<CktId>& ids)
    {
        static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
        TearDown();
        SetUp();
        m_collapsed.clear();
        CktMapViewLayoutManager::SetSubFrameThreshold(threshold);
        CktSubTopicsShapeProperty* defaults =
            m_document->GetMap()->GetStyleGroupProperty()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
        defaults->m_distanceBetweenSiblings.SetValue(3.3f);
        m_main->GetOffsetProperty()->SetOffset(10.7f, 0.0f);
        m_tree = {m_main};
        for (int i = 0; i < 5; ++i)
            m_tree.push_back(Add(m_main, texts[i % 5]));
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 3; ++j) {
                m_tree.push_back(Add(m_tree[NestedSub(i)], texts[(i + j) % 5]));
                CktTopic* parent = m_tree.back();
                for (int k = 0; k < 3; ++k)
                    m_tree.push_back(Add(parent, texts[(i + j + k) % 5]));
            }
        }
        for (int i = 0; i < 3; ++i) {
            CktTopic* main = Add(m_central, texts[i % 5]);
            main->GetOffsetProperty()->SetOffset(i % 2 == 0 ? -10.3f : 10.9f, 0.0f);
            m_tree.push_back(main);
            for (int j = 0; j < 2; ++j)
                m_tree.push_back(Add(Add(main, texts[(i + j) % 5]), texts[j]));
        }
        return AddActiveView(ids);
    }
    // Each group against a new view, and apart from any other view: each subtree's outer
    // rectangle holds its sub-topics'.
    void ExpectGroupsMatchAFreshLayout(const std::string& shape, const std::vector<SktNestedGroup>& groups, const std::vector<CktId>& ids)
    {
        for (const SktNestedGroup& group : groups) {
            for (const auto& edit : group.edits) {
                edit();
                // Commands make topics anew; a deleted one is found no more.
                for (size_t i = 0; i < ids.size(); ++i)
                    m_tree[i] = dynamic_cast<CktTopic*>(m_document->FindDataModelObjectById(ids[i]));
                m_controller->Refresh();
            }
            ExpectSameAsFreshLayout(shape + ", " + group.what);
            for (CktTopic* topic : m_tree) {
                if (topic == nullptr || topic == m_tree[0] || topic->IsMainTopic() || !m_controller->IsTopicVisible(topic, false))
                    continue;
                const CktFloatRect& outer = m_controller->GetTopicViewCache(topic)->m_outerRect;
                const CktFloatRect& above = m_controller->GetTopicViewCache(topic->GetParentTopic())->m_outerRect;
                EXPECT_TRUE(outer.x >= above.x - 0.01f && outer.y >= above.y - 0.01f && outer.GetMaxX() <= above.GetMaxX() + 0.01f &&
                            outer.GetMaxY() <= above.GetMaxY() + 0.01f)
                    << shape << ", " << group.what << ": a subtree outside its parent's";
            }
        }
    }
    CktTopic* AddCallout(size_t topic)
    {
        CktTopic* callout = m_tree[topic]->AddFloatingTopic(nullptr);
        SetText(callout, u"callout");
        return callout;
    }
    void Move(size_t topic, size_t target)
    {
        CktMoveTopicCommand command(m_document.get(), m_tree[topic], m_tree[target], false);
        Process(&command);
    }
    void Remove(size_t topic)
    {
        CktDeleteCommand command(m_document.get(), m_tree[topic], false);
        Process(&command);
    }
};

// One edit after another on generated maps, each laid out as the program does after a change:
// the records must match a new view's to the last bit.
TEST_F(CktMapViewRelayoutTest, RelayoutAfterAnEditMatchesAFreshLayout)
{
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"a leaf's text grows", [this] { SetText(m_tree.back(), u"a much longer text than before"); }},
        {"a topic's text shrinks", [this] { SetText(m_tree[7], u"x"); }},
        {"a main topic's text grows", [this] { SetText(m_tree[2], u"a main topic with a long text"); }},
        {"a text on two lines", [this] { SetText(m_tree[15], u"two\nlines"); }},
        {"a main topic before the placed one grows to three lines", [this] { SetText(m_tree[1], u"three\nlines\nhere"); }},
        {"a topic collapses", [this] { Collapse(m_tree[3], true); }},
        {"it expands again", [this] { Collapse(m_tree[3], false); }},
        {"a sub-topic is added", [this] { m_tree.push_back(Add(m_tree[25], u"new")); }},
        {"a sub-topic is added first", [this] {
             CktTopic* topic = m_tree[4]->AddSubTopicBefore(m_tree[4]->GetFirstSubTopic(), nullptr);
             SetText(topic, u"first of all");
         }},
        {"a sub-topic is removed", [this] {
             m_tree.back()->Delete();
             m_tree.pop_back();
         }},
        {"a main topic is added", [this] { m_tree.push_back(Add(m_central, u"another main topic")); }},
        {"a main topic is removed", [this] {
             m_tree.back()->Delete();
             m_tree.pop_back();
         }},
        {"a parent's sub-topics spread wider", [this] {
             m_tree[1]->GetSubTopicsShapeProperty()->m_distanceBetweenSiblings.SetValue(9.0f);
         }},
        {"the view hides callouts as a text changes", [this] {
             m_controller->GetViewCache()->SetHidden(kViewHideCalloutFloatingTopics, true);
             SetText(m_tree[9], u"while callouts hide");
         }},
        {"the view shows them again", [this] {
             m_controller->GetViewCache()->SetHidden(kViewHideCalloutFloatingTopics, false);
             SetText(m_tree[9], u"and show");
         }},
        {"the summary topic's text grows", [this] { SetText(m_summary, u"a longer summary"); }},
        {"a topic inside the boundary grows", [this] { SetText(m_tree[8], u"inside the boundary"); }},
        {"an end of the relationship grows", [this] { SetText(m_tree[20], u"related and longer"); }},
        {"the relationship gets a callout", [this] {
             SetText(m_tree[20]->GetRelationships()->GetHead()->AddFloatingTopic(nullptr), u"on the line");
         }},
        {"a sibling above the relationship's end grows", [this] {
             CktTopic* above = m_tree[30]->GetPreviousSibling();
             SetText(above != nullptr ? above : m_tree[30]->GetParentTopic(), u"above the end, now\non two lines");
         }},
        {"the other end grows", [this] { SetText(m_tree[30], u"the other end, longer"); }},
        // The relationship's ends stay as they were while it hides and shows again.
        {"the topic above the relationship's first end collapses", [this] { Collapse(m_tree[20]->GetParentTopic(), true); }},
        {"a text changes away from the relationship", [this] { SetText(m_tree[7], u"elsewhere"); }},
        {"the topic above the first end expands", [this] { Collapse(m_tree[20]->GetParentTopic(), false); }},
        {"the view hides relationships as a text changes", [this] {
             m_controller->GetViewCache()->SetHidden(kViewHideRelationships, true);
             SetText(m_tree[7], u"while relationships hide");
         }},
        {"the view shows them again", [this] {
             m_controller->GetViewCache()->SetHidden(kViewHideRelationships, false);
             SetText(m_tree[7], u"and show");
         }},
        {"a text changes away from the relationship once more", [this] { SetText(m_tree[7], u"x"); }},
        {"a main topic's sub-topics grow the other way", [this] {
             CktSubTopicsShapeProperty* shape = m_tree[2]->GetSubTopicsShapeProperty();
             shape->m_subTopicsGrowth.SetValue(shape->m_subTopicsGrowth.Get() == kSubTopicsGrowthVertical ? kSubTopicsGrowthHorizontal
                                                                                                       : kSubTopicsGrowthVertical);
         }},
        {"a sub-topic's sub-topics grow the other way", [this] {
             CktTopic* below = m_tree[5]->GetFirstSubTopic() != nullptr ? m_tree[5]->GetFirstSubTopic() : m_tree[5];
             below->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeft);
         }},
        // The summary topic hangs by the boundary's outline, which the move changes.
        {"the relationship's first end moves to another topic", [this] {
             m_relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty()->SetConnectionObject(m_tree[35]);
         }},
        {"a topic between the relationship's ends grows", [this] {
             CktTopic* ancestor = CktAppDataModelUtilities::FindCommonAncestorTopic(m_tree[35], m_tree[30]);
             SetText(ancestor != nullptr ? ancestor : m_central, u"the topic the route goes round");
         }},
        {"the relationship's second end is removed", [this] {
             CktTopic* end = m_tree[30];
             m_tree.erase(std::remove(m_tree.begin(), m_tree.end(), end), m_tree.end());
             m_tree.push_back(Add(m_tree[1], u"in its place"));
             end->Delete();
             // The relationship may go with its end.
             CktRelationshipCollection* left = m_document->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection();
             if (left->Find(m_relationship) == nullptr)
                 m_relationship = nullptr;
         }},
        {"the main topic above the summary's boundary moves to the other side by its offset", [this] { FlipMainTopicAbove(m_tree[8]); }},
        {"a relationship is added", [this] { m_added = m_document->GetMap()->AddRelationship(m_tree[13], m_tree[39], nullptr); }},
        {"a sibling above its end grows and pushes the end down", [this] {
             CktTopic* parent = m_tree[39]->GetParentTopic();
             SetText(parent->GetSubTopicsToRead()->GetHead(), u"a sibling\nnow on\nthree lines");
         }},
        {"the main topic above its other end moves to the other side by its offset", [this] { FlipMainTopicAbove(m_tree[13]); }},
        {"the topic above its end collapses", [this] { Collapse(m_tree[39]->GetParentTopic(), true); }},
        {"and expands", [this] { Collapse(m_tree[39]->GetParentTopic(), false); }},
        {"the added relationship is deleted", [this] { m_added->Delete(); }},
        // A relationship wholly inside one branch, routed round a topic of the branch; edits in
        // other branches keep the subtrees its ends lie in, one relayout after another.
        {"a branch gets two related topics", [this] {
             CktTopic* holder = Add(m_tree[2], u"holder");
             m_inner[0] = Add(Add(m_tree[2], u"near"), u"one end");
             m_inner[1] = Add(holder, u"the other end");
             m_innerRelationship = m_document->GetMap()->AddRelationship(m_inner[0], m_inner[1], nullptr);
             m_innerRelationship->SetAutoRoute(true);
         }},
        {"a text changes in another branch", [this] { SetText(Elsewhere(m_tree[2], 0), u"elsewhere"); }},
        {"and again", [this] { SetText(Elsewhere(m_tree[2], 0), u"elsewhere, again"); }},
        {"a sibling above the related topics grows", [this] { SetText(m_tree[2]->GetFirstSubTopic(), u"above\nthe related\ntopics"); }},
        {"a text changes in another branch after that", [this] { SetText(Elsewhere(m_tree[2], 0), u"elsewhere"); }},
        {"and once more", [this] { SetText(Elsewhere(m_tree[2], 0), u"elsewhere, once more"); }},
        {"the topic above one related topic grows and moves the other", [this] {
             SetText(m_inner[0]->GetParentTopic(), u"near, and now\non two lines");
         }},
        {"the branch's main topic grows", [this] { SetText(m_tree[2], u"the main topic above both ends"); }},
        // Taller, as wide: what hangs below it may stay where it was, the route round it not.
        {"the branch's main topic takes a second, shorter line", [this] { SetText(m_tree[2], u"the main topic above both ends\nand more"); }},
        {"and a third", [this] { SetText(m_tree[2], u"the main topic above both ends\nand more\nand more"); }},
        {"a text changes in a third branch", [this] { SetText(Elsewhere(m_tree[2], 3), u"in a third branch"); }},
        {"and again there", [this] { SetText(Elsewhere(m_tree[2], 3), u"in a third branch, again"); }},
        // Routes between branches go round the central topic, which grows alone.
        {"the central topic grows wider", [this] { SetText(m_central, u"a central topic"); }},
        {"and wider still", [this] { SetText(m_central, u"a central topic wider than before"); }},
        {"the topic above one related topic collapses", [this] { Collapse(m_inner[1]->GetParentTopic(), true); }},
        {"a text changes in another branch while it is collapsed", [this] { SetText(Elsewhere(m_tree[2], 1), u"elsewhere"); }},
        {"and again while it is collapsed", [this] { SetText(Elsewhere(m_tree[2], 1), u"elsewhere, again"); }},
        {"it expands", [this] { Collapse(m_inner[1]->GetParentTopic(), false); }},
        {"a text changes in another branch once it is expanded", [this] { SetText(Elsewhere(m_tree[2], 1), u"elsewhere"); }},
        {"and again once it is expanded", [this] { SetText(Elsewhere(m_tree[2], 1), u"elsewhere, again"); }},
        {"one related topic gets a relationship to another branch", [this] {
             m_document->GetMap()->AddRelationship(m_inner[1], Elsewhere(m_tree[2], 2), nullptr);
         }},
        {"a text changes in a branch with neither end", [this] { SetText(Elsewhere(m_tree[2], 4), u"far away"); }},
        {"and again in it", [this] { SetText(Elsewhere(m_tree[2], 4), u"far away, again"); }},
        {"the other end's branch changes", [this] { SetText(Elsewhere(m_tree[2], 2), u"the end in another branch"); }},
        {"and changes again", [this] { SetText(Elsewhere(m_tree[2], 2), u"the end in another branch, longer"); }},
        {"the relationship inside the branch is deleted", [this] { m_innerRelationship->Delete(); }},
        {"a text changes in another branch after the deletion", [this] { SetText(Elsewhere(m_tree[2], 1), u"elsewhere"); }},
        {"and again after the deletion", [this] { SetText(Elsewhere(m_tree[2], 1), u"elsewhere, again"); }},
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        TearDown();
        SetUp();
        m_collapsed.clear();
        Generate(seed);
        m_controller->Refresh();
        ExpectSameAsFreshLayout("seed " + std::to_string(seed));
        for (const Edit& edit : edits) {
            edit.apply();
            ASSERT_TRUE(m_controller->IsLayoutNeeded()) << edit.what;
            m_controller->Refresh();
            ExpectSameAsFreshLayout("seed " + std::to_string(seed) + ", " + edit.what);
        }
    }
}

// What a pass keeps of the style (each topic's defaults group, the nearest ancestor that sets a
// default, growths) never reaches past an edit: after each edit of the table, made through
// commands where the program makes them so (moves, undo and redo make topics anew), the view's
// relayout must match a new view's to the last bit.
TEST_F(CktMapViewRelayoutTest, RelayoutAfterAStyleOrGrowthEditMatchesAFreshLayout)
{
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    const auto move = [this](size_t topic, size_t target) {
        CktMoveTopicCommand command(m_document.get(), m_tree[topic], m_tree[target], false);
        Process(&command);
    };
    const auto undo = [this] { Undo(); };
    const auto redo = [this] { Redo(); };
    const auto rootDefaults = [this] {
        return m_document->GetMap()->GetStyleGroupProperty()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
    };
    const Edit edits[] = {
        {"the style's sub-topics align at the bottom", [&] { rootDefaults()->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom); }},
        {"the style's siblings spread wider", [&] { rootDefaults()->m_distanceBetweenSiblings.SetValue(11.0f); }},
        {"a main topic aligns its branch at the top", [this] {
             m_tree[1]->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentTop);
         }},
        {"a main topic's sub-topics grow the other way", [this] {
             CktSubTopicsShapeProperty* shape = m_tree[2]->GetSubTopicsShapeProperty();
             shape->m_subTopicsGrowth.SetValue(shape->m_subTopicsGrowth.Get() == kSubTopicsGrowthVertical ? kSubTopicsGrowthHorizontal
                                                                                                       : kSubTopicsGrowthVertical);
         }},
        {"a branch moves below the main topic that grows the other way", [&] { move(10, 2); }},
        {"the move is undone", undo},
        {"and redone", redo},
        {"a branch moves below the main topic aligned at the top", [&] { move(16, 1); }},
        {"the main topic's alignment goes back to the style's", [this] {
             m_tree[1]->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetDefault();
         }},
        {"the second move is undone", undo},
        {"the first move is undone", undo},
        {"both are redone", [&] {
             redo();
             redo();
         }},
        {"a relationship is inserted", [&] {
             CktInsertRelationshipCommand command(m_document.get(), m_tree[14], m_tree[33]);
             Process(&command);
         }},
        {"the insertion is undone", undo},
        {"and redone", redo},
        // Inside one branch, while edits in other branches keep the subtrees its ends lie in.
        {"a relationship inside one branch is inserted", [&] {
             const auto [from, to] = TwoInOneBranch();
             CktInsertRelationshipCommand command(m_document.get(), from, to);
             Process(&command);
         }},
        {"a text changes in another branch", [this] { SetText(Elsewhere(TwoInOneBranch().first, 0), u"elsewhere"); }},
        {"and again", [this] { SetText(Elsewhere(TwoInOneBranch().first, 0), u"elsewhere, again"); }},
        {"that insertion is undone", undo},
        {"a text changes in another branch after the undo", [this] { SetText(Elsewhere(TwoInOneBranch().first, 0), u"elsewhere"); }},
        {"and again after the undo", [this] { SetText(Elsewhere(TwoInOneBranch().first, 0), u"elsewhere, again"); }},
        {"it is redone", redo},
        {"a text changes in another branch after the redo", [this] { SetText(Elsewhere(TwoInOneBranch().first, 0), u"elsewhere"); }},
        {"and again after the redo", [this] { SetText(Elsewhere(TwoInOneBranch().first, 0), u"elsewhere, again"); }},
        // A collapse sign's place, kept with a topic's placement, follows the topic's own shape.
        {"a main topic takes the line shape", [this] { CktMapViewTopicManager::SetSubTopicShape(m_tree[2], kSubTopicShapeLine); }},
        {"a sub-topic takes it too", [this] { CktMapViewTopicManager::SetSubTopicShape(m_tree[7], kSubTopicShapeLine); }},
        {"a text changes in another branch with the lines", [this] { SetText(Elsewhere(m_tree[2], 0), u"beside the lines"); }},
        {"the main topic's line goes back to a rectangle", [this] {
             CktMapViewTopicManager::SetSubTopicShape(m_tree[2], kSubTopicShapeRectangle);
         }},
        {"the style's sub-topics align at the centre", [&] { rootDefaults()->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentCenter); }},
    };
    for (unsigned seed : {1u, 2u}) {
        std::vector<CktId> ids;
        const ActiveViewGuard viewAdded = StartWithActiveView(seed, ids);
        ASSERT_NE(nullptr, rootDefaults());
        const CktId summaryId = m_summary->GetObjectId();
        m_controller->Refresh();
        ExpectSameAsFreshLayout("seed " + std::to_string(seed));
        for (const Edit& edit : edits) {
            edit.apply();
            ASSERT_NO_FATAL_FAILURE(FindTreeAgain(ids, edit.what));
            m_summary = dynamic_cast<CktTopic*>(m_document->FindDataModelObjectById(summaryId));
            m_controller->Refresh();
            ExpectSameAsFreshLayout("seed " + std::to_string(seed) + ", " + edit.what);
        }
    }
}

// Maps of several shapes whose branches hold mostly sub-topics alone, at spacings off round
// numbers: an edit deep in one branch that changes a topic's height, or a rename of the central
// topic, moves whole branches; the relayout must still match a new view's records to the last bit.
TEST_F(CktMapViewRelayoutTest, MovedBranchesMatchAFreshLayout)
{
    struct Shape {
        const char* name;
        int mains;
        int children;
        int depth;
        bool vertical;
    };
    const Shape shapes[] = {
        {"many main topics", 12, 3, 2, false},
        {"a deep chain", 3, 1, 14, false},
        {"growing downwards", 8, 3, 2, true},
        {"few wide branches", 4, 4, 3, false},
    };
    static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
    std::vector<CktTopic*> deepest;
    const auto grow = [&](auto& self, CktTopic* parent, int children, int depth) -> void {
        if (depth == 0) {
            deepest.push_back(parent);
            return;
        }
        for (int i = 0; i < children; ++i) {
            CktTopic* topic = Add(parent, texts[m_tree.size() % 5]);
            m_tree.push_back(topic);
            self(self, topic, children, depth - 1);
        }
    };
    // The deepest topic of the branch in the middle, of the first branch, and a topic of the last.
    CktTopic* middle = nullptr;
    CktTopic* first = nullptr;
    CktTopic* last = nullptr;
    CktTopic* callout = nullptr;
    CktRelationship* across = nullptr;
    const auto set = [this](CktTopic*& topic, const char16_t* text) { SetText(topic, text); };
    const SktEdit edits[] = {
        {"a deep topic takes a second line", [&] { set(middle, u"deep\non two lines"); }},
        {"and goes back to one", [&] { set(middle, u"deep"); }},
        {"a deep topic of the first branch takes three lines", [&] { set(first, u"one\ntwo\nthree"); }},
        {"the central topic is renamed wider", [&] { SetText(m_central, u"the central topic, renamed"); }},
        {"the central topic takes a second line", [&] { SetText(m_central, u"central\non two lines"); }},
        {"the central topic is renamed narrower", [&] { SetText(m_central, u"c"); }},
        {"a deep topic gets a sub-topic", [&] { m_tree.push_back(Add(middle, u"a new leaf")); }},
        {"the topic above it collapses", [&] { Collapse(middle->GetParentTopic(), true); }},
        {"a text in the last branch grows taller while it is collapsed", [&] { set(last, u"in the last\nbranch"); }},
        {"it expands", [&] { Collapse(middle->GetParentTopic(), false); }},
        {"a main topic's text grows", [&] { SetText(MainAbove(middle), u"a main topic with a long text"); }},
        {"a deep topic gets a callout", [&] {
             callout = middle->AddFloatingTopic(nullptr);
             SetText(callout, u"callout");
         }},
        {"a deep topic of the first branch shrinks to one line", [&] { set(first, u"one"); }},
        {"the callout goes", [&] { callout->Delete(); }},
        {"a deep topic takes a second line once more", [&] { set(middle, u"deep\nagain"); }},
        {"a relationship joins two branches", [&] { across = m_document->GetMap()->AddRelationship(first, last, nullptr); }},
        {"the central topic is renamed with the relationship", [&] { SetText(m_central, u"central, related"); }},
        {"a deep topic grows between the related ones", [&] { set(middle, u"deep\nand\ntaller"); }},
        {"the relationship goes", [&] { across->Delete(); }},
        {"the central topic is renamed once more", [&] { SetText(m_central, u"the central topic"); }},
    };
    for (const Shape& shape : shapes) {
        TearDown();
        SetUp();
        m_collapsed.clear();
        m_tree = {m_main};
        deepest.clear();
        if (shape.vertical)
            m_central->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        CktSubTopicsShapeProperty* defaults =
            m_document->GetMap()->GetStyleGroupProperty()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
        defaults->m_distanceBetweenSiblings.SetValue(3.3f);
        const auto place = [&](CktTopic* main, int i) {
            const float side = (i % 2 == 0 ? -10.3f : 10.7f) + 0.1f * static_cast<float>(i);
            main->GetOffsetProperty()->SetOffset(shape.vertical ? 0.0f : side, shape.vertical ? side : 0.0f);
        };
        place(m_main, 1);
        grow(grow, m_main, shape.children, shape.depth);
        for (int i = 0; i < shape.mains; ++i) {
            CktTopic* main = Add(m_central, texts[i % 5]);
            m_tree.push_back(main);
            place(main, i);
            grow(grow, main, shape.children, shape.depth);
        }
        middle = deepest[deepest.size() / 2];
        first = deepest.front();
        last = deepest.back();
        ExpectEditsMatchAFreshLayout(shape.name, edits);
    }
}

// Branches of sub-topics that several layouts move while nothing reads their records: what is
// read afterwards (the records, or the drawing's walk below a main topic) is where the last layout
// put them, to the bit; so with edits inside such a branch, a callout added to one and a collapse.
TEST_F(CktMapViewRelayoutTest, BranchesMovedByLayoutsUnreadBetweenMatchAFreshLayout)
{
    static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
    CktSubTopicsShapeProperty* defaults =
        m_document->GetMap()->GetStyleGroupProperty()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
    defaults->m_distanceBetweenSiblings.SetValue(3.3f);
    std::vector<CktTopic*> deepest;
    m_tree = {m_main};
    std::vector<CktTopic*> mains = {m_main};
    for (int i = 0; i < 9; ++i)
        mains.push_back(Add(m_central, texts[i % 5]));
    for (size_t i = 0; i < mains.size(); ++i) {
        const float side = (i % 2 == 0 ? -10.3f : 10.7f) + 0.1f * static_cast<float>(i);
        mains[i]->GetOffsetProperty()->SetOffset(side, 0.0f);
        for (int j = 0; j < 3; ++j) {
            CktTopic* child = Add(mains[i], texts[(i + j) % 5]);
            m_tree.push_back(child);
            for (int k = 0; k < 2; ++k) {
                deepest.push_back(Add(child, texts[(i + k) % 5]));
                m_tree.push_back(deepest.back());
            }
        }
    }
    CktTopic* first = deepest.front();
    CktTopic* middle = deepest[deepest.size() / 2];
    CktTopic* leaf = nullptr;
    CktTopic* callout = nullptr;
    CktMapViewLayoutManager* layout = m_controller->GetLayoutManager();
    // The group's layouts run one after another, then the records are read.
    struct Group {
        const char* what;
        std::vector<std::function<void()>> edits;
        // The drawing reaches the records before any look-up does.
        bool drawFirst;
    };
    const std::vector<Group> groups = {
        {"a deep topic takes three lines, another two, the central topic grows",
         {[&] { SetText(first, u"one\ntwo\nthree"); }, [&] { SetText(middle, u"deep\non two lines"); },
          [&] { SetText(m_central, u"the central topic, renamed"); }},
         false},
        {"a deep topic gets a sub-topic, another shrinks",
         {[&] { leaf = Add(middle, u"a new leaf"); }, [&] { SetText(first, u"one"); }}, true},
        {"a deep topic gets a callout, a main topic collapses",
         {[&] {
              callout = middle->AddFloatingTopic(nullptr);
              SetText(callout, u"callout");
          },
          [&] { Collapse(mains[3], true); }, [&] { SetText(first, u"one\nand two"); }},
         false},
        {"the callout goes, the main topic expands, the new leaf goes",
         {[&] { callout->Delete(); }, [&] { Collapse(mains[3], false); }, [&] { leaf->Delete(); },
          [&] { SetText(m_central, u"c"); }},
         true},
    };
    m_controller->Refresh();
    ExpectSameAsFreshLayout("as made");
    for (const Group& group : groups) {
        for (const auto& edit : group.edits) {
            edit();
            m_controller->Refresh();
        }
        // Otherwise the reads below would show nothing.
        EXPECT_TRUE(layout->HasUnplacedFrames()) << group.what;
        if (group.drawFirst) {
            // Over one moved branch only, as a window redraws, then everything placed.
            CktFloatRect bounds;
            m_controller->GetMapBounds(bounds);
            const CktFloatRect update = m_controller->GetTopicViewCache(mains[5])->m_outerRect;
            const auto draw = [&] {
                constexpr float kScale = 2.0f;
                const int pw = static_cast<int>(std::ceil(bounds.width * kScale)), ph = static_cast<int>(std::ceil(bounds.height * kScale));
                std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
                    CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, bounds, CktGraphicsContext::kDisplay)));
                canvas->BeginDrawing();
                canvas->GetGraphicsContext()->ClearUpdateRects();
                canvas->GetGraphicsContext()->AddUpdateRect(update);
                m_controller->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
                canvas->EndDrawing();
                const uint8_t* pixels = canvas->GetPixels();
                return std::vector<uint8_t>(pixels, pixels + canvas->GetBytesPerRow() * static_cast<size_t>(ph));
            };
            const std::vector<uint8_t> drawn = draw();
            layout->PlaceAllFrames();
            EXPECT_FALSE(layout->HasUnplacedFrames()) << group.what;
            EXPECT_TRUE(drawn == draw()) << group.what << ": drawn before the records below were read";
        }
        ExpectSameAsFreshLayout(group.what);
    }
}

// A branch whose sub-topics hold subtrees of their own, two levels deep, each subtree arranged
// apart once it passes the size given: several layouts run with nothing read between (edits
// above, inside and below such subtrees, a deletion and a collapse inside one, a topic dragged
// from one to another, undo and redo), then every record must be a new view's to the bit.
TEST_F(CktMapViewRelayoutTest, NestedSubtreesMovedByLayoutsUnreadBetweenMatchAFreshLayout)
{
    const auto sub = NestedSub;
    const auto child = NestedChild;
    const auto leaf = NestedLeaf;
    CktTopic* callout = nullptr;
    const std::vector<SktNestedGroup> groups = {
        {"a leaf inside takes two lines, a sub-topic above another subtree three",
         {[&] { SetText(m_tree[leaf(2, 1, 1)], u"leaf\non two lines"); }, [&] { SetText(m_tree[sub(1)], u"one\ntwo\nthree"); }}},
        {"the main topic grows, a leaf of the last subtree and a topic between two leaves grow",
         {[&] { SetText(m_tree[0], u"the big main topic\ngrown"); }, [&] { SetText(m_tree[leaf(4, 2, 2)], u"last\nleaf"); },
          [&] { SetText(m_tree[child(3, 1)], u"between\nleaves"); }}},
        {"the central topic grows, then a leaf inside shrinks back",
         {[&] { SetText(m_central, u"the central topic\nrenamed"); }, [&] { SetText(m_tree[leaf(2, 1, 1)], u"leaf"); }}},
        {"a leaf inside is deleted, a topic inside collapses",
         {[&] { Remove(leaf(1, 0, 2)); }, [&] { Collapse(m_tree[child(2, 2)], true); }, [&] { SetText(m_tree[leaf(0, 0, 0)], u"x\ny"); }}},
        {"the topic expands, a new leaf inside", {[&] { Collapse(m_tree[child(2, 2)], false); }, [&] { Add(m_tree[child(3, 0)], u"new"); }}},
        {"a sub-topic collapses to fewer topics than the size, a leaf below the next grows",
         {[&] { Collapse(m_tree[sub(3)], true); }, [&] { SetText(m_tree[leaf(4, 0, 0)], u"x\ny"); }}},
        {"it expands", {[&] { Collapse(m_tree[sub(3)], false); }}},
        {"a leaf inside gets a callout, another leaf grows",
         {[&] { callout = AddCallout(leaf(2, 0, 1)); }, [&] { SetText(m_tree[leaf(3, 1, 0)], u"x\ny\nz"); }}},
        {"the callout goes, the leaf shrinks", {[&] { callout->Delete(); }, [&] { SetText(m_tree[leaf(3, 1, 0)], u"x"); }}},
        {"a topic with its leaves dragged from one subtree to another", {[&] { Move(child(0, 1), sub(3)); }}},
        {"the drag undone", {[this] { Undo(); }}},
        {"redone, then both undone", {[this] { Redo(); }, [this] { Undo(); }, [this] { Undo(); }}},
        {"the deletion redone, a sub-topic above grows", {[this] { Redo(); }, [&] { SetText(m_tree[sub(0)], u"s\nt"); }}},
    };
    const size_t outer = CktMapViewLayoutManager::GetSubFrameThreshold();
    const SktSizeRestore restore(&outer, [](const size_t* value) { CktMapViewLayoutManager::SetSubFrameThreshold(*value); });
    for (const size_t threshold : {size_t(3), size_t(5)}) {
        std::vector<CktId> ids;
        const ActiveViewGuard viewAdded = BuildNestedBranch(threshold, ids);
        const std::string shape = "subtrees past " + std::to_string(threshold) + " topics";
        m_controller->Refresh();
        ExpectSameAsFreshLayout(shape);
        ExpectGroupsMatchAFreshLayout(shape, groups, ids);
    }
}

// The same branch holding relationships, past the most topics a branch with relationships is
// arranged in its frame with: relationships inside one subtree, between two, to another branch
// and to a subtree's own top; ends moved by edits above them, one added and removed, an end
// deleted and its subtree collapsed, a callout taking the branch out of its frame and back, an
// end dragged to another subtree. Each group against a new view, curves included.
TEST_F(CktMapViewRelayoutTest, RelationshipsInANestedBranchMovedByLayoutsUnreadBetweenMatchAFreshLayout)
{
    const auto sub = NestedSub;
    const auto child = NestedChild;
    const auto leaf = NestedLeaf;
    CktTopic* callout = nullptr;
    CktRelationship* added = nullptr;
    const auto relate = [this](size_t from, size_t to) { return m_document->GetMap()->AddRelationship(m_tree[from], m_tree[to], nullptr); };
    const std::vector<SktNestedGroup> groups = {
        {"a leaf holding an end grows, a sub-topic above every end grows",
         {[&] { SetText(m_tree[leaf(1, 0, 0)], u"end\non two lines"); }, [&] { SetText(m_tree[sub(0)], u"one\ntwo\nthree"); }}},
        {"the main topic and the central topic grow",
         {[&] { SetText(m_tree[0], u"the big main topic\ngrown"); }, [&] { SetText(m_central, u"the central topic\nrenamed"); }}},
        {"a relationship added across two subtrees, a leaf between them grows",
         {[&] { added = relate(leaf(0, 0, 0), leaf(4, 2, 2)); }, [&] { SetText(m_tree[leaf(2, 2, 0)], u"x\ny"); }}},
        {"it goes, the leaf shrinks", {[&] { added->Delete(); }, [&] { SetText(m_tree[leaf(2, 2, 0)], u"x"); }}},
        {"a leaf holding an end is deleted, then undone", {[&] { Remove(leaf(1, 2, 1)); }, [this] { Undo(); }}},
        {"a leaf gets a callout, a leaf holding an end grows",
         {[&] { callout = AddCallout(leaf(2, 0, 1)); }, [&] { SetText(m_tree[leaf(0, 1, 0)], u"end\ngrown"); }}},
        {"the callout goes, the leaf shrinks", {[&] { callout->Delete(); }, [&] { SetText(m_tree[leaf(0, 1, 0)], u"x"); }}},
        {"a subtree holding an end collapses, a leaf above it grows",
         {[&] { Collapse(m_tree[sub(3)], true); }, [&] { SetText(m_tree[leaf(2, 0, 0)], u"x\ny\nz"); }}},
        {"it expands", {[&] { Collapse(m_tree[sub(3)], false); }}},
        {"a topic holding an end dragged to another subtree", {[&] { Move(child(3, 2), sub(1)); }}},
        {"the drag undone, a sub-topic above grows", {[this] { Undo(); }, [&] { SetText(m_tree[sub(0)], u"s\nt"); }}},
    };
    const size_t outerThreshold = CktMapViewLayoutManager::GetSubFrameThreshold();
    const SktSizeRestore restoreThreshold(&outerThreshold,
                                          [](const size_t* value) { CktMapViewLayoutManager::SetSubFrameThreshold(*value); });
    const size_t outerMost = CktMapViewLayoutManager::GetMostFramedTopics();
    const SktSizeRestore restoreMost(&outerMost, [](const size_t* value) { CktMapViewLayoutManager::SetMostFramedTopics(*value); });
    for (const size_t most : {size_t(20), size_t(1000)}) {
        CktMapViewLayoutManager::SetMostFramedTopics(most);
        std::vector<CktId> ids;
        const ActiveViewGuard viewAdded = BuildNestedBranch(3, ids);
        relate(leaf(1, 0, 0), leaf(1, 2, 1));
        relate(leaf(0, 1, 0), leaf(3, 2, 2))->SetAutoRoute(true);
        relate(child(4, 0), m_tree.size() - 1);
        relate(sub(2), child(2, 1));
        const std::string shape = "relationships, branches framed up to " + std::to_string(most) + " topics";
        m_controller->Refresh();
        ExpectSameAsFreshLayout(shape);
        ExpectGroupsMatchAFreshLayout(shape, groups, ids);
    }
}

// Branches that hold callouts, boundaries with summary topics and relationships between their own
// topics, at spacings off round numbers: edits that change a topic's height, the central topic's
// text, or what a branch holds (a relationship to another branch among them) must give a new
// view's records to the last bit.
TEST_F(CktMapViewRelayoutTest, BranchesWithCalloutsBoundariesAndRelationshipsMatchAFreshLayout)
{
    struct Shape {
        const char* name;
        int mains;
        bool vertical;
        // A free-floating topic beside the central topic; automatic routes.
        bool floating;
        bool routed;
    };
    const Shape shapes[] = {
        {"many main topics", 10, false, false, false},
        {"growing downwards", 6, true, false, true},
        {"with a free-floating topic", 5, false, true, true},
    };
    static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
    struct Branch {
        CktTopic* main = nullptr;
        CktTopic* deep = nullptr;
        CktTopic* callout = nullptr;
        CktTopic* summary = nullptr;
        CktRelationship* relationship = nullptr;
    };
    std::vector<Branch> branches;
    CktRelationship* across = nullptr;
    CktRelationship* inside = nullptr;
    const auto middle = [&]() -> Branch& { return branches[branches.size() / 2]; };
    const SktEdit edits[] = {
        {"a deep topic takes a second line", [&] { SetText(middle().deep, u"deep\non two lines"); }},
        {"the central topic is renamed wider", [&] { SetText(m_central, u"the central topic, renamed"); }},
        {"a callout takes a second line", [&] { SetText(middle().callout, u"callout\ntaller"); }},
        {"the central topic takes a second line", [&] { SetText(m_central, u"central\non two lines"); }},
        {"a summary topic grows", [&] { SetText(branches.front().summary, u"a wider summary\nof two lines"); }},
        {"a deep topic of the first branch takes three lines", [&] { SetText(branches.front().deep, u"one\ntwo\nthree"); }},
        {"a relationship in one branch is added", [&] {
             inside = m_document->GetMap()->AddRelationship(middle().deep, middle().callout, nullptr);
         }},
        {"the central topic is renamed narrower", [&] { SetText(m_central, u"c"); }},
        {"the topic holding a relationship's end collapses", [&] { Collapse(middle().deep->GetParentTopic(), true); }},
        {"a deep topic of the last branch grows", [&] { SetText(branches.back().deep, u"the last\nbranch"); }},
        {"it expands", [&] { Collapse(middle().deep->GetParentTopic(), false); }},
        {"a relationship joins two branches", [&] {
             across = m_document->GetMap()->AddRelationship(branches.front().deep, branches.back().callout, nullptr);
         }},
        {"the central topic is renamed with it", [&] { SetText(m_central, u"central, related"); }},
        {"a deep topic grows between the related branches", [&] { SetText(middle().deep, u"deep\nand\ntaller"); }},
        {"that relationship goes", [&] { across->Delete(); }},
        {"the central topic is renamed once more", [&] { SetText(m_central, u"the central topic"); }},
        {"a callout goes", [&] {
             inside->Delete();
             middle().callout->Delete();
         }},
        {"a deep topic shrinks to one line", [&] { SetText(middle().deep, u"deep"); }},
    };
    for (const Shape& shape : shapes) {
        StartOffRoundNumbers(shape.vertical);
        branches.clear();
        for (int i = 0; i <= shape.mains; ++i) {
            Branch branch;
            branch.main = AddMainOffRoundNumbers(i, texts[i % 5], shape.vertical);
            CktTopic* subs[3];
            for (int j = 0; j < 3; ++j) {
                subs[j] = Add(branch.main, texts[(i + j) % 5]);
                m_tree.push_back(subs[j]);
                for (int k = 0; k < 2; ++k)
                    m_tree.push_back(Add(subs[j], texts[(i + j + k + 1) % 5]));
            }
            branch.deep = subs[2]->GetSubTopicsToRead()->GetTail();
            branch.callout = subs[0]->AddFloatingTopic(nullptr);
            SetText(branch.callout, u"callout");
            branch.callout->GetOffsetProperty()->SetOffset(3.7f, -6.1f);
            CktBoundary* boundary = subs[1]->GetBoundaryProperty()->AddBoundary(nullptr);
            m_boundaries.push_back(boundary);
            branch.summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
            SetText(branch.summary, u"summary");
            if (i % 2 == 0)
                Add(branch.summary, u"below the summary");
            branch.relationship =
                m_document->GetMap()->AddRelationship(subs[0]->GetSubTopicsToRead()->GetHead(), branch.deep, nullptr);
            branch.relationship->SetAutoRoute(shape.routed);
            branches.push_back(branch);
        }
        if (shape.floating) {
            CktTopic* free = m_central->AddFloatingTopic(nullptr);
            SetText(free, u"free");
            free->GetOffsetProperty()->SetOffset(-43.3f, 61.7f);
        }
        ExpectEditsMatchAFreshLayout(shape.name, edits);
    }
}

// Maps whose branches are joined to one another or to the central topic by relationships, with a
// relationship and a boundary on the central topic, or with free-floating topics that have
// sub-topics: edits of heights and of the central topic's text move whole branches; every record,
// outline and relationship curve must match a new view's to the last bit.
TEST_F(CktMapViewRelayoutTest, BranchesJoinedAcrossTheMapMatchAFreshLayout)
{
    struct Shape {
        const char* name;
        int mains;
        bool vertical;
        // Relationships between branches (automatic routes), on the central topic, free-floating topics.
        bool across;
        bool central;
        bool floating;
    };
    const Shape shapes[] = {
        {"relationships between branches", 8, false, true, false, false},
        {"growing downwards with relationships between branches", 6, true, true, false, false},
        {"a relationship and a boundary on the central topic", 6, false, false, true, false},
        {"free-floating topics", 5, false, false, false, true},
        {"all of them", 7, false, true, true, true},
    };
    static const char16_t* const texts[] = {u"a", u"topic", u"a longer topic", u"xy", u"Some words here"};
    std::vector<CktTopic*> deep;
    CktTopic* freeLeaf = nullptr;
    CktRelationship* added = nullptr;
    const auto middle = [&] { return deep[deep.size() / 2]; };
    // The leaf of a free-floating topic where the map has one, else a deep topic of the first branch.
    const auto loose = [&] { return freeLeaf != nullptr ? freeLeaf : deep.front(); };
    const SktEdit edits[] = {
        {"a deep topic takes a second line", [&] { SetText(middle(), u"deep\non two lines"); }},
        {"the central topic is renamed wider", [&] { SetText(m_central, u"the central topic, renamed"); }},
        {"a topic below a free-floating topic grows", [&] { SetText(loose(), u"loose\nand taller"); }},
        {"the central topic takes a second line", [&] { SetText(m_central, u"central\non two lines"); }},
        {"a deep topic of the first branch takes three lines", [&] { SetText(deep.front(), u"one\ntwo\nthree"); }},
        {"a relationship joins the first and the last branch", [&] {
             added = m_document->GetMap()->AddRelationship(deep.front(), deep.back(), nullptr);
         }},
        {"the central topic is renamed narrower", [&] { SetText(m_central, u"c"); }},
        {"the topic holding a relationship's end collapses", [&] { Collapse(deep.back()->GetParentTopic(), true); }},
        {"a deep topic grows while it is collapsed", [&] { SetText(middle(), u"deep\nand\ntaller"); }},
        {"it expands", [&] { Collapse(deep.back()->GetParentTopic(), false); }},
        {"that relationship goes", [&] { added->Delete(); }},
        {"the central topic is renamed once more", [&] { SetText(m_central, u"the central topic"); }},
        {"a deep topic shrinks to one line", [&] { SetText(middle(), u"deep"); }},
    };
    for (const Shape& shape : shapes) {
        StartOffRoundNumbers(shape.vertical);
        deep.clear();
        freeLeaf = nullptr;
        for (int i = 0; i <= shape.mains; ++i) {
            CktTopic* main = AddMainOffRoundNumbers(i, texts[i % 5], shape.vertical);
            for (int j = 0; j < 3; ++j) {
                CktTopic* sub = Add(main, texts[(i + j) % 5]);
                m_tree.push_back(sub);
                for (int k = 0; k < 2; ++k)
                    m_tree.push_back(Add(sub, texts[(i + j + k + 1) % 5]));
            }
            deep.push_back(m_tree.back());
        }
        CktMap* map = m_document->GetMap();
        if (shape.across) {
            map->AddRelationship(deep[0], deep[3], nullptr);
            map->AddRelationship(deep[2], deep[deep.size() - 2], nullptr)->SetAutoRoute(true);
            map->AddRelationship(deep[4]->GetParentTopic(), deep[5], nullptr)->SetAutoRoute(true);
            // And one inside a branch of those.
            map->AddRelationship(deep[3], deep[3]->GetParentTopic()->GetParentTopic()->GetSubTopicsToRead()->GetHead(), nullptr);
        }
        if (shape.central) {
            map->AddRelationship(m_central, m_main, nullptr);
            map->AddRelationship(m_central, m_main->GetSubTopicsToRead()->GetHead(), nullptr);
            map->AddRelationship(deep[3], m_central, nullptr)->SetAutoRoute(true);
            m_central->GetBoundaryProperty()->AddBoundary(nullptr);
        }
        if (shape.floating) {
            for (int i = 0; i < 2; ++i) {
                CktTopic* free = m_central->AddFloatingTopic(nullptr);
                SetText(free, u"free");
                free->GetOffsetProperty()->SetOffset(i == 0 ? -143.3f : 97.1f, i == 0 ? 161.7f : -121.9f);
                if (i == 1)
                    free->GetOffsetProperty()->SetOffsetPriority(0);
                freeLeaf = Add(Add(free, u"below a free-floating topic"), u"leaf");
                Add(free, u"another");
            }
            map->AddRelationship(freeLeaf, deep[1], nullptr);
        }
        ExpectEditsMatchAFreshLayout(shape.name, edits);
    }
}

// The central topic, with a boundary, related both ways to narrow topics below main topics: the
// lines end on both topics, a narrow topic's collapse sign notwithstanding, laid out from nothing
// and after edits that move the related branch or resize the central topic.
TEST_F(CktMapViewRelayoutTest, TheCentralTopicsRelationshipsMeetTheirTopics)
{
    for (const bool vertical : {false, true}) {
        StartOffRoundNumbers(vertical);
        for (int i = 0; i < 7; ++i) {
            CktTopic* main = AddMainOffRoundNumbers(i, u"main", vertical);
            // Narrow topics: a line's end beside one shows at once.
            m_tree.push_back(Add(main, u"a"));
            m_tree.push_back(Add(m_tree.back(), u"deep"));
        }
        CktTopic* sub = m_tree[1];
        m_document->GetMap()->AddRelationship(m_central, sub, nullptr);
        m_document->GetMap()->AddRelationship(m_tree.back(), m_central, nullptr)->SetAutoRoute(true);
        // Never drawn nor hit, so not arranged: the boundary keeps no outline.
        CktBoundary* boundary = m_central->GetBoundaryProperty()->AddBoundary(nullptr);
        const SktEdit edits[] = {
            {"the related topic takes a second line", [&] { SetText(sub, u"a\non two lines"); }},
            {"the central topic is renamed wider", [&] { SetText(m_central, u"the central topic, renamed"); }},
            {"the central topic takes a second line", [&] { SetText(m_central, u"central\non two lines"); }},
            {"the main topic above the related topic grows", [&] { SetText(m_main, u"main\ntaller"); }},
        };
        ExpectEditsMatchAFreshLayout(vertical ? "growing downwards" : "growing sideways", edits);
        EXPECT_TRUE(m_controller->GetBoundaryViewCache(boundary)->GetOutline().empty());
    }
}

// Switching a relationship's automatic route lays the view out again and draws it: a command
// (the menu's and the context menu's, the format dialog's, undo and redo) in the refresh that
// ends it, a change made on the relationship itself at the next refresh. The line then runs where a new view lays it.
TEST_F(CktMapViewRelayoutTest, SwitchingTheAutomaticRouteLaysTheRelationshipOutAgain)
{
    Generate(1);
    m_document->AddView(m_controller.get());
    m_document->SetActiveView(m_controller.get());
    const std::unique_ptr<CktDocument, std::function<void(CktDocument*)>> viewAdded(
        m_document.get(), [this](CktDocument* document) { document->RemoveView(m_controller.get()); });
    const CktId id = m_relationship->GetObjectId();
    m_controller->GetMapViewGroupProperty()->GetSelectionProperty()->AddDataModelObject(m_relationship);
    const auto toggle = [this] {
        CktRelationshipAutoRoutingCommand command(m_document.get());
        command.SetAutoRoute(!command.IsAutoRoute());
        Process(&command);
    };
    const auto undo = [this] { Undo(); };
    const auto redo = [this] { Redo(); };
    struct Edit {
        const char* what;
        std::function<void()> apply;
        bool routed;
        bool command;
    };
    const Edit edits[] = {
        {"the menu command routes it", toggle, true, true},
        {"undone", undo, false, true},
        {"redone", redo, true, true},
        {"the menu command takes the route off", toggle, false, true},
        {"the format dialog routes it", [this] {
             CktFormatRelationshipCommand command(m_document.get(), false);
             command.m_autoRoute = true;
             Process(&command);
         }, true, true},
        {"that is undone", undo, false, true},
        {"set on the relationship", [this] { m_relationship->SetAutoRoute(true); }, true, false},
        {"and off again", [this] { m_relationship->SetAutoRoute(false); }, false, false},
    };
    m_relationship->SetAutoRoute(false);
    m_controller->Refresh(true, false);
    ExpectSameAsFreshLayout("drawn by hand");
    std::map<bool, CktFloatRect> bounds;
    for (const Edit& edit : edits) {
        edit.apply();
        m_relationship = dynamic_cast<CktRelationship*>(m_document->FindDataModelObjectById(id));
        ASSERT_NE(nullptr, m_relationship) << edit.what;
        ASSERT_EQ(edit.routed, m_relationship->GetAutoRoute()) << edit.what;
        if (edit.command) {
            EXPECT_FALSE(m_controller->IsLayoutNeeded()) << edit.what << ": laid out when the command ended";
            EXPECT_FALSE(m_controller->IsRedrawPending()) << edit.what << ": drawn when the command ended";
        } else {
            EXPECT_TRUE(m_controller->IsLayoutNeeded()) << edit.what;
            EXPECT_TRUE(m_controller->IsRedrawPending()) << edit.what;
            m_controller->Refresh();
        }
        ExpectSameAsFreshLayout(edit.what);
        bounds[edit.routed] = m_controller->GetRelationshipViewCache(m_relationship)->m_bounds;
    }
    // The two routes differ, or the comparisons above would show nothing.
    const CktFloatRect& a = bounds[true];
    const CktFloatRect& b = bounds[false];
    EXPECT_FALSE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
}

// A relayout that keeps most of the map registers the tooltips of every shown topic as often as
// a full layout does (the subtrees of main topics are arranged twice).
TEST_F(CktMapViewRelayoutTest, RelayoutRegistersTheTooltipsAFullLayoutDoes)
{
    Generate(1);
    CktTooltipCountingHostView host;
    CktMacMapViewController view(m_document.get(), &host, 1, false);
    auto* measurer = new CktFixedAdvanceTextMeasurer();
    view.SetTextMeasurer(measurer);
    view.Initialize();
    view.Layout();
    const std::map<CktTopic*, int> full = host.m_registered;
    EXPECT_GT(full.size(), 40u);

    const int measured = measurer->m_textMeasureCount;
    SetText(m_tree.back(), u"a much longer text than before");
    view.Refresh();
    EXPECT_EQ(measured + 1, measurer->m_textMeasureCount) << "laid out after the edit alone";
    EXPECT_EQ(full, host.m_registered);
    view.Detach();
}

// Relayouts after edits in one branch, one after another, pass the other branches by; the callout
// of a relationship between them still registers its tooltips, as in a full layout.
TEST_F(CktMapViewRelayoutTest, RelayoutsInOneBranchRegisterTheTooltipsOfRelationshipCallouts)
{
    Generate(1);
    SetText(m_relationship->AddFloatingTopic(nullptr), u"on the line");
    CktTopic* edited = nullptr;
    for (CktTopic* topic : m_tree) {
        CktTopic* main = MainAbove(topic);
        if (main != topic && main != MainAbove(m_tree[20]) && main != MainAbove(m_tree[30]))
            edited = topic;
    }
    ASSERT_NE(nullptr, edited);
    CktTooltipCountingHostView host;
    CktMacMapViewController view(m_document.get(), &host, 1, false);
    view.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    view.Initialize();
    view.Layout();
    const std::map<CktTopic*, int> full = host.m_registered;
    for (int i = 0; i < 4; ++i) {
        SetText(edited, i % 2 == 0 ? u"a longer text in another branch" : u"short");
        view.Refresh();
        EXPECT_EQ(full, host.m_registered) << "relayout " << i;
    }
    view.Detach();
}

// The values every store stamps on the document lay nothing out again; a real edit after them
// still lays out only what it touched.
TEST_F(CktMapViewRelayoutTest, StoreStampsLayNothingOutAgain)
{
    Generate(2);
    CktMacMapViewController view(m_document.get(), nullptr, 1, false);
    auto* measurer = new CktFixedAdvanceTextMeasurer();
    view.SetTextMeasurer(measurer);
    view.Initialize();
    view.Layout();
    CktDocumentGroupProperty* group = m_document->GetMap()->GetDocumentGroupProperty();
    ASSERT_NE(nullptr, group);
    const std::pair<const char*, std::function<void()>> stamps[] = {
        {"version", [&] { group->GetVersionProperty()->m_major.SetValue(7); }},
        {"last modified", [&] { group->GetDateTimeStampsProperty()->m_lastModified.SetValue(CTime(2026, 1, 2, 3, 4, 5, -1)); }},
        {"modifier", [&] { group->GetLastModificatorProperty()->m_userName.SetValue(CString(u"someone")); }},
        {"statistics", [&] { group->GetStatisticsProperty()->m_numberOfTopics.SetValue(123); }},
        {"document path", [&] { group->GetDocumentPathProperty()->m_documentPath.SetValue(CString(u"/maps/a.tlap")); }},
    };
    // A topic measured again takes the stamp of that layout.
    const auto measureStamps = [&] {
        std::vector<uint32_t> measures;
        for (CktTopic* topic : m_tree)
            measures.push_back(view.GetTopicViewCache(topic)->m_measureStamp);
        return measures;
    };
    for (const auto& [what, stamp] : stamps) {
        SCOPED_TRACE(what);
        const std::vector<uint32_t> before = measureStamps();
        stamp();
        view.Refresh();
        EXPECT_EQ(before, measureStamps());
    }
    EXPECT_FALSE(CktDocumentGroupProperty::IsStoreStamp(group->GetDescriptionProperty()));
    const int measured = measurer->m_textMeasureCount;
    SetText(m_tree.back(), u"a much longer text than before");
    view.Refresh();
    EXPECT_EQ(measured + 1, measurer->m_textMeasureCount);
    view.Detach();
}

// Off for a scope: the document's kept style answers and the text measure's shortcuts.
class CktMeasureCachesOff {
public:
    CktMeasureCachesOff()
    {
        CktStyleDefaultsCache::SetEnabled(false);
        CktRichTextCache::SetMeasureShortcuts(false);
    }
    ~CktMeasureCachesOff()
    {
        CktStyleDefaultsCache::SetEnabled(true);
        CktRichTextCache::SetMeasureShortcuts(true);
    }
    CktMeasureCachesOff(const CktMeasureCachesOff&) = delete;
    CktMeasureCachesOff& operator=(const CktMeasureCachesOff&) = delete;
};

// With the program's own text measurer: a view laid out with the kept style answers, the shared
// measures and the one-line shortcut against a view that walks the style for every value and
// lays every text out in full, record by record, to the last bit.
TEST_F(CktMapViewRelayoutTest, ALayoutWithTheMeasureCachesEqualsOneWithoutThem)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        Generate(seed);
        // Every alignment, a larger font, and texts on several lines.
        for (size_t i = 1; i < m_tree.size(); i += 3)
            m_tree[i]->GetTextProperty()->m_textAlignment.SetValue(i % 2 == 0 ? kTextAlignmentLeft : kTextAlignmentRight);
        m_tree[4]->GetTextProperty()->GetFont()->m_size.SetValue(17.5f);
        SetText(m_tree[6], u"a text long enough to wrap onto a second line in its box");
        SetText(m_tree[9], u"two\nlines");
        CktMacMapViewController cached(m_document.get(), nullptr, 1, false);
        cached.Initialize();
        cached.Layout();
        EXPECT_GT(m_document->GetStyleDefaultsCache().GetCount(), 0u);
        // Every default is looked up again, now by the walks themselves.
        m_document->StyleModified(nullptr);
        CktMeasureCachesOff off;
        CktMacMapViewController plain(m_document.get(), nullptr, 2, false);
        plain.Initialize();
        plain.Layout();
        EXPECT_EQ(0u, m_document->GetStyleDefaultsCache().GetCount());
        ExpectSameRecords(cached, plain, "seed " + std::to_string(seed), true);
        plain.Detach();
        cached.Detach();
    }
}

// A first layout arranges the main topics' subtrees without relationships and then with them,
// keeping a subtree's first arrangement where that changes nothing. Against arranging every topic
// again (outside a layout nothing is kept), record by record and the map bounds to the last bit,
// with the program's own text measurer and callouts at offsets far out and off round numbers, so
// that the bounds' widths and heights round.
TEST_F(CktMapViewRelayoutTest, AFirstLayoutEqualsArrangingEveryTopicAgain)
{
    for (unsigned seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        Generate(seed);
        std::mt19937 random(seed);
        const auto far = [&] { return static_cast<float>(random() % 40000) / 7.0f - 2857.0f; };
        for (int i = 0; i < 6; ++i) {
            CktTopic* callout = m_tree[6 + random() % (m_tree.size() - 6)]->AddFloatingTopic(nullptr);
            SetText(callout, u"far away");
            callout->GetOffsetProperty()->SetOffset(far(), far());
        }
        CktMacMapViewController laid(m_document.get(), nullptr, 1, false);
        laid.Initialize();
        laid.Layout();
        CktMacMapViewController again(m_document.get(), nullptr, 2, false);
        again.Initialize();
        again.Layout();
        again.GetLayoutManager()->Arrange();
        ExpectSameRecords(laid, again, "seed " + std::to_string(seed), true);
        again.Detach();
        laid.Detach();
    }
}

// A change of the style's defaults after a layout is what the next layout reads, with the
// program's own text measurer.
TEST_F(CktMapViewRelayoutTest, AStyleChangeAfterALayoutReachesTheNextLayout)
{
    Generate(1);
    CktStyleGroupProperty* style = m_document->GetMap()->GetStyleGroupProperty();
    ASSERT_NE(nullptr, style);
    style->GetRootTopicDefaultsGroupProperty()->GetDefaultTextProperty()->GetFont()->m_size.SetValue(30.0f);
    CktMacMapViewController view(m_document.get(), nullptr, 1, false);
    view.Initialize();
    view.Layout();
    CktTopic* main = m_tree[1];
    const float height = view.GetTopicViewCache(main)->m_topicRect.height;
    // The main topics' own level gives no text default any more: the walk goes on to the root
    // topic's.
    style->CreateOrGetRootSubTopicDefaultsGroupProperty(0)->GetDefaultTextProperty()->Delete();
    ASSERT_TRUE(view.IsLayoutNeeded());
    view.Refresh();
    EXPECT_GT(view.GetTopicViewCache(main)->m_topicRect.height, height + 5.0f);
    CktMacMapViewController fresh(m_document.get(), nullptr, 2, false);
    fresh.Initialize();
    fresh.Layout();
    ExpectSameRecords(view, fresh, "after the style change", false);
    fresh.Detach();
    view.Detach();
}

// Stand-ins resolved once per key and shared, against stand-ins resolved for each topic alone:
// the active view laid out after each edit of a table (the style's growth, alignments, widths and
// colours by level, floating topics and callouts with sub-topics, overrides on topics and on
// their ancestors, a move undone and redone) against a new view for which every stand-in is
// resolved again for its topic alone, record by record.
TEST_F(CktMapViewRelayoutTest, StandInsSharedByKeyLayOutAsStandInsResolvedAlone)
{
    // A style edit lays every topic out again; the others what they touched.
    struct Edit {
        const char* what;
        std::function<void()> apply;
        bool styleEdit = false;
    };
    const auto style = [this] { return m_document->GetMap()->GetStyleGroupProperty(); };
    const auto centralGrowth = [&](EktSubTopicsGrowth growth) {
        style()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(growth);
    };
    const auto level = [&](uint32_t index) { return style()->CreateOrGetRootSubTopicDefaultsGroupProperty(index); };
    const Edit edits[] = {
        {"as generated", [] {}, true},
        {"the style makes the central topic an org chart", [&] { centralGrowth(kSubTopicsGrowthVertical); }, true},
        {"the style sets each level apart", [&] {
             level(0)->GetDefaultSubTopicsShapeProperty()->m_distanceBetweenSiblings.SetValue(6.0f);
             level(1)->GetDefaultSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
             level(1)->GetDefaultTopicLayoutProperty()->m_padding.SetValue(3.0f);
             level(2)->GetDefaultSubTopicShapeProperty()->m_leftMargin.SetValue(4.0f);
             level(2)->GetDefaultSubTopicShapeProperty()->m_verticalTopMargin.SetValue(5.0f);
         },
         true},
        {"the style's central topic grows horizontally again", [&] { centralGrowth(kSubTopicsGrowthHorizontal); }, true},
        {"floating topics and callouts get sub-topics", [this] {
             Add(Add(m_central->GetFirstFloatingTopic(), u"below a floating topic"), u"and further");
             for (CktTopic* topic : m_tree) {
                 if (CktTopic* callout = topic->GetFirstFloatingTopic()) {
                     Add(Add(callout, u"below a callout"), u"and further");
                     break;
                 }
             }
             Add(m_relationship->AddFloatingTopic(nullptr), u"below a relationship's callout");
         }},
        {"the style's floating topics grow vertically", [&] {
             style()->GetLabelTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(
                 kSubTopicsGrowthVertical);
         },
         true},
        {"a main topic's own line colour and alignment", [this] {
             m_tree[1]->GetColorProperty()->m_lineColor.SetValue(0xFF123456u);
             m_tree[1]->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentTop);
         }},
        {"a main topic grows vertically of its own", [this] {
             m_tree[2]->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
             m_tree[2]->GetSubTopicsShapeProperty()->m_subTopicsDepth.SetValue(2);
         }},
        {"a sub-topic's own width and shape", [this] {
             m_tree[7]->GetTopicLayoutProperty()->m_width.SetValue(20.0f);
             m_tree[7]->GetSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeRectangle);
         }},
        {"the style's second level spreads wider", [&] { level(1)->GetDefaultSubTopicsShapeProperty()->m_distanceFromParent.SetValue(14.0f); },
         true},
        {"a branch moves below the vertically growing main topic", [this] {
             CktMoveTopicCommand command(m_document.get(), m_tree[10], m_tree[2], false);
             Process(&command);
         }},
        {"the move is undone", [this] { Undo(); }},
        {"and redone", [this] { Redo(); }},
        {"the style's first level pads more", [&] { level(0)->GetDefaultTopicLayoutProperty()->m_padding.SetValue(2.5f); }, true},
    };
    // Every record of every topic of a new view laid out now, in the registry's order.
    const auto layOutAnew = [this] {
        CktMacMapViewController view(m_document.get(), nullptr, ++m_freshViews, false);
        view.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
        view.Initialize();
        view.Layout();
        std::vector<std::vector<float>> records;
        std::unique_ptr<CktDataModelObjectCollection> topics(m_document->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
        for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
            auto* topic = static_cast<CktTopic*>(topics->GetNext(position));
            if (!view.IsTopicVisible(topic, false)) {
                records.push_back({});
                continue;
            }
            const CktTopicMapViewCache* record = view.GetTopicViewCache(topic);
            std::vector<float> fields{record->m_childConnectionPoint.x, record->m_childConnectionPoint.y, record->m_connectionFraction,
                                      record->IsSubtreeExternal() ? 1.0f : 0.0f};
            for (const CktFloatRect& rect : {record->m_topicRect, record->m_outerRect, record->m_connectionRect, record->m_subtreeRect})
                fields.insert(fields.end(), {rect.x, rect.y, rect.width, rect.height});
            records.push_back(fields);
        }
        const CktFloatRect bounds = view.GetLayoutManager()->GetMapBounds();
        records.push_back({bounds.x, bounds.y, bounds.width, bounds.height});
        view.Detach();
        return records;
    };
    for (unsigned seed : {1u, 3u}) {
        std::vector<CktId> ids;
        const ActiveViewGuard viewAdded = StartWithActiveView(seed, ids);
        for (const Edit& edit : edits) {
            const std::string what = "seed " + std::to_string(seed) + ", " + edit.what;
            edit.apply();
            ASSERT_NO_FATAL_FAILURE(FindTreeAgain(ids, what));
            // The active view, laid out again with the stand-ins it shares, as a new view lays
            // the map out with them.
            m_controller->Refresh();
            if (edit.styleEdit) {
                EXPECT_GT(m_document->GetStyleDefaultsCache().GetStandInCount(), 0u) << what;
            }
            ExpectSameAsFreshLayout(what);
            const std::vector<std::vector<float>> shared = layOutAnew();
            // Every stand-in goes stale, and each is resolved again for its topic alone.
            m_document->StyleModified(nullptr);
            std::vector<std::vector<float>> alone;
            {
                CktMeasureCachesOff off;
                alone = layOutAnew();
            }
            EXPECT_EQ(0u, m_document->GetStyleDefaultsCache().GetStandInCount()) << what;
            ASSERT_EQ(shared.size(), alone.size()) << what;
            for (size_t i = 0; i < shared.size(); ++i)
                EXPECT_EQ(shared[i], alone[i]) << what << ": record " << i;
        }
    }
}

// Main topics sort by offset priority as unsigned numbers, so that those without one come last,
// and equal priorities keep their order, whether the list starts empty or not.
TEST_F(CktMapViewRelayoutTest, OffsetPrioritiesSortStably)
{
    const int priorities[] = {3, -1, 1, 3, 0, -1};
    CktTopicCollection source;
    std::vector<CktTopic*> made;
    for (int priority : priorities) {
        CktTopic* topic = m_central->AddSubTopic(nullptr);
        if (priority >= 0)
            topic->GetOffsetProperty()->SetOffsetPriority(priority);
        source.AddTail(topic);
        made.push_back(topic);
    }
    const auto order = [&](CktTopicCollection& topics) {
        std::vector<int> indexes;
        for (POSITION position = topics.GetHeadPosition(); position != nullptr;)
            indexes.push_back(static_cast<int>(std::find(made.begin(), made.end(), topics.GetNext(position)) - made.begin()));
        return indexes;
    };
    CktTopicCollection sorted;
    CktMapViewLayoutManager::SortByOffsetPriority(source, sorted);
    EXPECT_EQ((std::vector<int>{4, 2, 0, 3, 1, 5}), order(sorted));
    // Into a list that already holds topics each goes before the first of a greater priority.
    CktTopicCollection again;
    again.AddTail(made[0]);
    CktTopicCollection more;
    more.AddTail(made[2]);
    more.AddTail(made[3]);
    more.AddTail(made[1]);
    CktMapViewLayoutManager::SortByOffsetPriority(more, again);
    EXPECT_EQ((std::vector<int>{2, 0, 3, 1}), order(again));
}

// A collapse keeps the measure of the topics it hides: the expand after it measures the topic and
// those above it alone while nothing below changed, and everything below that anything changed
// while the branch was collapsed (texts, topics added or removed, styles, growths and sides,
// fonts, what the view hides, a delete undone). Each expand's layout must match a new view's.
TEST_F(CktMapViewRelayoutTest, AnExpandMeasuresAgainOnlyWhatChangedWhileCollapsed)
{
    struct Edit {
        const char* what;
        // The collapsed topic, and a topic two levels below it or as deep as it goes.
        std::function<void(CktTopic*, CktTopic*)> apply;
        // Nothing below the collapsed topic is measured again.
        bool kept;
    };
    const Edit edits[] = {
        {"nothing changes", [](CktTopic*, CktTopic*) {}, true},
        {"a text in another branch changes", [this](CktTopic* collapsed, CktTopic*) { SetText(Elsewhere(collapsed, 0), u"elsewhere"); },
         true},
        {"the zoom changes", [this](CktTopic*, CktTopic*) {
             m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(2.0f);
         }, true},
        {"a topic below grows", [this](CktTopic*, CktTopic* below) { SetText(below, u"a much longer text than before"); }, false},
        {"a topic below takes two lines", [this](CktTopic*, CktTopic* below) { SetText(below, u"two\nlines"); }, false},
        {"a sub-topic is added below", [this](CktTopic*, CktTopic* below) { Add(below, u"added while collapsed"); }, false},
        {"a topic below is removed", [](CktTopic*, CktTopic* below) { below->Delete(); }, false},
        {"a callout is added below", [this](CktTopic*, CktTopic* below) { SetText(below->AddFloatingTopic(nullptr), u"callout"); }, false},
        {"the collapsed topic's text changes", [this](CktTopic* collapsed, CktTopic*) { SetText(collapsed, u"renamed\nwhile collapsed"); },
         false},
        {"the collapsed topic's sub-topics spread wider", [](CktTopic* collapsed, CktTopic*) {
             collapsed->GetSubTopicsShapeProperty()->m_distanceBetweenSiblings.SetValue(9.0f);
         }, false},
        {"a topic below grows its sub-topics the other way", [](CktTopic*, CktTopic* below) {
             below->GetParentTopic()->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeft);
         }, false},
        {"the main topic above moves to the other side", [](CktTopic* collapsed, CktTopic*) { FlipMainTopicAbove(collapsed); }, false},
        {"the fonts grow", [this](CktTopic*, CktTopic*) {
             m_document->GetMap()->GetStyleGroupProperty()->GetRootTopicDefaultsGroupProperty()->GetDefaultTextProperty()->GetFont()->m_size.SetValue(
                 30.0f);
         }, false},
        {"the view hides callouts", [this](CktTopic*, CktTopic*) {
             m_controller->GetViewCache()->SetHidden(kViewHideCalloutFloatingTopics, true);
         }, false},
        {"a topic below collapses too", [this](CktTopic*, CktTopic* below) { Collapse(below->GetParentTopic(), true); }, false},
        {"it expands and collapses again before a layout", [this](CktTopic* collapsed, CktTopic*) {
             Collapse(collapsed, false);
             Collapse(collapsed, true);
         }, true},
        {"it is deleted and the delete undone", [this](CktTopic* collapsed, CktTopic*) {
             CktDeleteCommand command(m_document.get(), collapsed, false);
             Process(&command);
             m_controller->Refresh();
             Undo();
         }, false},
    };
    // The topics below the topic that the last layout measured.
    const auto measuredBelow = [this](CktTopic* topic) {
        const uint32_t layout = m_controller->GetTopicViewCache(m_central)->m_measureLayout;
        int measured = 0;
        std::vector<CktTopic*> walk;
        for (CktTopicCollection* list : {topic->GetSubTopicsToRead(), topic->GetFloatingTopicsToRead()})
            for (POSITION position = list->GetHeadPosition(); position != nullptr;)
                walk.push_back(list->GetNext(position));
        while (!walk.empty()) {
            CktTopic* at = walk.back();
            walk.pop_back();
            measured += m_controller->GetTopicViewCache(at)->m_measureLayout == layout ? 1 : 0;
            for (CktTopicCollection* list : {at->GetSubTopicsToRead(), at->GetFloatingTopicsToRead()})
                for (POSITION position = list->GetHeadPosition(); position != nullptr;)
                    walk.push_back(list->GetNext(position));
        }
        return measured;
    };
    const auto countBelow = [](CktTopic* topic) {
        size_t count = 0;
        std::vector<CktTopic*> walk{topic};
        while (!walk.empty()) {
            CktTopicCollection* list = walk.back()->GetSubTopicsToRead();
            walk.pop_back();
            for (POSITION position = list->GetHeadPosition(); position != nullptr; ++count)
                walk.push_back(list->GetNext(position));
        }
        return count;
    };
    int expands = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        for (bool main : {true, false}) {
            for (const Edit& edit : edits) {
                std::vector<CktId> ids;
                const ActiveViewGuard guard = StartWithActiveView(seed, ids);
                // The main topic with the most below it, or a topic two levels above a leaf.
                size_t target = 0;
                for (size_t i = 1; i < m_tree.size(); ++i) {
                    CktTopic* first = m_tree[i]->GetFirstSubTopic();
                    const bool deep = first != nullptr && first->GetFirstSubTopic() != nullptr;
                    const bool fits = main ? deep && m_tree[i]->IsMainTopic() && (target == 0 || countBelow(m_tree[i]) > countBelow(m_tree[target]))
                                           : deep && target == 0 && !m_tree[i]->IsMainTopic();
                    if (fits)
                        target = i;
                }
                ASSERT_NE(0u, target);
                CktTopic* below = m_tree[target]->GetFirstSubTopic();
                below = below->GetFirstSubTopic();
                const std::string what = "seed " + std::to_string(seed) + (main ? ", a main topic" : ", a sub-topic") + ", " + edit.what;
                m_controller->Refresh();
                Collapse(m_tree[target], true);
                m_controller->Refresh();
                edit.apply(m_tree[target], below);
                m_controller->Refresh();
                // A delete undone makes the topics anew; a removed one is found no more and stands
                // as the central topic, which holds no boundary the checks read.
                m_collapsed.clear();
                for (size_t i = 0; i < ids.size(); ++i) {
                    m_tree[i] = dynamic_cast<CktTopic*>(m_document->FindDataModelObjectById(ids[i]));
                    if (m_tree[i] == nullptr && i != target)
                        m_tree[i] = m_central;
                    if (m_tree[i] != nullptr && m_controller->IsTopicCollapsedInView(m_tree[i]))
                        m_collapsed.push_back(m_tree[i]);
                }
                ASSERT_NE(nullptr, m_tree[target]) << what;
                Collapse(m_tree[target], false);
                ASSERT_TRUE(m_controller->IsLayoutNeeded()) << what;
                m_controller->Refresh();
                ++expands;
                if (edit.kept)
                    EXPECT_EQ(0, measuredBelow(m_tree[target])) << what;
                else
                    EXPECT_LT(0, measuredBelow(m_tree[target])) << what;
                ExpectSameAsFreshLayout(what);
                // What the expand gave back is kept like any other measure.
                if (CktTopic* first = m_tree[target]->GetFirstSubTopic()) {
                    SetText(first, u"after the expand");
                    m_controller->Refresh();
                    ExpectSameAsFreshLayout(what + ", then a text below changes");
                }
            }
        }
    }
    EXPECT_EQ(3 * 2 * static_cast<int>(std::size(edits)), expands);
}

}  // namespace MapViewRelayoutTests
}  // namespace ThoughtLoomTest
