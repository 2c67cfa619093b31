/*
 * Checks which objects a view shows, the caches each view keeps for topics, relationships and
 * boundaries, and the serials and stamps by which a document tells when kept answers are out of
 * date. Tests start from a map of named topics with one relationship and one boundary, change it
 * through map helpers, view cache flags or commands, then ask the view or its cache again.
 * Expected answers are literals, or sets gathered by walking the topics anew, so a stale kept
 * value shows up as a mismatch. Where a serial is compared, it is read after the preparation and
 * before the edit, so that only the edit can move it.
 */
#include "MapViewTestSupport.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktCustomCacheModifiedEvent.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktEventIds.h"
#include "CktHyperlinkCache.h"
#include "CktMap.h"
#include "CktMapViewCache.h"
#include "CktMacMapViewController.h"
#include "CktRelationship.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewCache.h"
#include "CktUndoCommand.h"
#include "CktView.h"
#include "CktViewCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace ViewTests {

// The names of the objects the view shows, in a fixed order (R the relationship, Bd the boundary).
std::string Shown(CktMapViewTestMap& map, CktView& view, bool ignoreCollapsed)
{
    // Hidden names simply drop out, without a placeholder, so expected strings must list names in
    // the order of this array, with R and Bd last. The space goes before a name only when
    // something precedes it: C and A visible give "C A".
    std::string shown;
    for (const char* name : {"C", "L", "Lc", "L1", "A", "Ac", "A1", "A2", "S", "S1", "B", "B1", "Rc"}) {
        if (view.IsObjectVisible(map.Topic(name), ignoreCollapsed))
            shown += std::string(shown.empty() ? "" : " ") + name;
    }
    if (view.IsObjectVisible(map.m_pRelationship, ignoreCollapsed))
        shown += " R";
    if (view.IsObjectVisible(map.m_pBoundary, ignoreCollapsed))
        shown += " Bd";
    return shown;
}

// Member order matters: the controller and the recorder are built from the map's document, so the
// map has to be constructed first. Destruction runs in reverse, which ends both of them while the
// document still exists.
class CktViewTest : public ::testing::Test {
protected:
    CktViewTest() : m_controller(m_map.m_document.get(), nullptr, 0, false), m_events(m_map.m_document->GetEventPublisher()) {}

    CktMapViewTestMap m_map;
    CktMacMapViewController m_controller;
    CktEventRecorder m_events;
};

TEST_F(CktViewTest, VisibilityByCollapseHidingAndStyle)
{
    // Each case carries two expected strings because a collapse affects only the first. Collapsing
    // A drops A1, A2, Rc and R from the normal answer, yet the answer with collapsing ignored
    // still lists everything; hiding A shortens both strings alike.
    struct Case {
        const char* what;
        // The second parameter is the base controller type, although the loop passes the Mac
        // controller. The cases' generic lambdas get their parameter types from this signature, so
        // they can use what CktMapViewController offers and nothing more specific.
        std::function<void(CktMapViewTestMap&, CktMapViewController&)> change;
        const char* shown;
        const char* shownIgnoringCollapse;
    } cases[] = {
        {"everything", [](auto&, auto&) {}, "C L Lc L1 A Ac A1 A2 S S1 B B1 Rc R Bd", "C L Lc L1 A Ac A1 A2 S S1 B B1 Rc R Bd"},
        {"collapsed central topic keeps its main topics", [](auto& m, auto&) { m.Collapse("C"); },
         "C L Lc L1 A Ac A1 A2 S S1 B B1 Rc R Bd", "C L Lc L1 A Ac A1 A2 S S1 B B1 Rc R Bd"},
        {"collapsed A keeps its callout, boundary and summary", [](auto& m, auto&) { m.Collapse("A"); },
         "C L Lc L1 A Ac S S1 B B1 Bd", "C L Lc L1 A Ac A1 A2 S S1 B B1 Rc R Bd"},
        {"hidden A", [](auto& m, auto&) { m.Hide("A"); }, "C L Lc L1 B B1", "C L Lc L1 B B1"},
        {"hidden callouts take summary topics too", [](auto& m, auto&) { m.SetStyleSwitch(false, true, false); },
         "C L L1 A A1 A2 B B1 R Bd", "C L L1 A A1 A2 B B1 R Bd"},
        {"hidden label topics", [](auto& m, auto&) { m.SetStyleSwitch(false, false, true); },
         "C A Ac A1 A2 S S1 B B1 Rc R Bd", "C A Ac A1 A2 S S1 B B1 Rc R Bd"},
        {"hidden relationships", [](auto& m, auto&) { m.SetStyleSwitch(true, false, false); },
         "C L Lc L1 A Ac A1 A2 S S1 B B1 Bd", "C L Lc L1 A Ac A1 A2 S S1 B B1 Bd"},
        {"the view hides relationships", [](auto&, auto& v) { v.GetViewCache()->SetHidden(kViewHideRelationships, true); },
         "C L Lc L1 A Ac A1 A2 S S1 B B1 Bd", "C L Lc L1 A Ac A1 A2 S S1 B B1 Bd"},
        // The style still hides relationships in a print view; only the kind test lets them be.
        {"a print view shows hidden topics and kinds", [](auto& m, auto& v) {
             // On its own this leaves "C L Lc L1 B B1", as the earlier case shows. Together with
             // the print view set below, A and all that hangs on it return, and R is the one name
             // absent from the full list.
             m.Hide("A");
             m.SetStyleSwitch(true, true, true);
             v.GetViewCache()->SetHidden(kViewHideRelationships, true);
             v.SetPrintView(true);
         },
         "C L Lc L1 A Ac A1 A2 S S1 B B1 Bd", "C L Lc L1 A Ac A1 A2 S S1 B B1 Bd"},
    };
    for (const Case& c : cases) {
        // A new map and view for each case, since the changes stay in the document and in the
        // view's cache. Sharing the fixture's map would let one case's collapse or style switch
        // leak into the next.
        CktMapViewTestMap map;
        CktMacMapViewController view(map.m_document.get(), nullptr, 0, false);
        c.change(map, view);
        const std::string shown = Shown(map, view, false);
        const std::string shownIgnoringCollapse = Shown(map, view, true);
        // One side is a std::string, so this compares text and not addresses, and a failure prints
        // both lists of names.
        EXPECT_EQ(c.shown, shown) << c.what;
        EXPECT_EQ(c.shownIgnoringCollapse, shownIgnoringCollapse) << c.what;
    }
}

TEST_F(CktViewTest, AskingWhatIsShownWritesNothing)
{
    CktMapViewTestMap map;
    // Taken before the view exists, so that a write made by constructing, initializing or
    // detaching the view would be noticed as well as one made by a query.
    const std::string before = Snapshot(map.m_document.get());
    CktMacMapViewController view(map.m_document.get(), nullptr, 0, false);
    view.Initialize();
    // The results of this and the following queries are dropped on purpose. These calls may build
    // caches on first use, and the point is that doing so leaves the document's snapshot
    // unchanged.
    Shown(map, view, false);
    view.AreRelationshipsHidden();
    view.GetMapViewCache();
    view.GetViewCache()->GetHiddenTopicCount();
    view.Detach();
    EXPECT_EQ(before, Snapshot(map.m_document.get()));
}

// Either source is enough to hide a kind: callouts are hidden here by the view's flag alone,
// labels by the style alone. A print view then answers false for both, although neither setting
// has been taken back.
TEST_F(CktViewTest, HidingTestsCombineTheStyleAndTheView)
{
    EXPECT_FALSE(m_controller.AreCalloutTopicsHidden());
    m_controller.GetViewCache()->SetHidden(kViewHideCalloutFloatingTopics, true);
    EXPECT_TRUE(m_controller.AreCalloutTopicsHidden());
    // The three switches stand for relationships, callouts and labels, in that order. Only the
    // last is on, so the relationship test two lines down must stay false; it would catch switches
    // that were mixed up.
    m_map.SetStyleSwitch(false, false, true);
    EXPECT_TRUE(m_controller.AreLabelTopicsHidden());
    EXPECT_FALSE(m_controller.AreRelationshipsHidden());
    m_controller.SetPrintView(true);
    EXPECT_FALSE(m_controller.AreCalloutTopicsHidden());
    EXPECT_FALSE(m_controller.AreLabelTopicsHidden());
    EXPECT_FALSE(m_controller.IsObjectVisible(m_map.m_document->GetMap(), false)) << "neither topic, relationship nor boundary";
}

TEST_F(CktViewTest, ARelationshipNeedsBothEnds)
{
    // The relationship starts at a visible topic and has no second end. Collapsing is ignored in
    // both checks below, so a collapsed branch can't be the reason for a false answer.
    CktRelationship* loose = m_map.m_document->GetMap()->AddRelationship(m_map.Topic("A"), nullptr, nullptr);
    ASSERT_NE(nullptr, loose);
    CktTopic* callout = loose->AddFloatingTopic(nullptr);
    EXPECT_FALSE(m_controller.IsRelationshipVisible(loose, true));
    EXPECT_FALSE(m_controller.IsTopicVisible(callout, true)) << "a relationship callout goes with its relationship";
}

TEST_F(CktViewTest, CachesAreMadeOnceByTheViewsFactories)
{
    // The plain view gets number 1 while the fixture's controller has 0, so both can hold a cache
    // for the same topic side by side. It also shows what the base class makes: its view cache is
    // not a CktMapViewCache, while the controller's is.
    CktView plain(m_map.m_document.get(), nullptr, 1);
    CktTopic* a = m_map.Topic("A");
    CktTopicViewCache* cache = plain.GetTopicViewCache(a);
    ASSERT_NE(nullptr, cache);
    // The typed and the general accessor must lead to one record. If each made its own, a flag set
    // through one would be missed through the other.
    EXPECT_EQ(cache, plain.GetObjectViewCache(a));
    EXPECT_EQ(a, cache->GetTopic());
    // A map is not an object with a cache of its own in a view, so callers of the general accessor
    // have to expect null.
    EXPECT_EQ(nullptr, plain.GetObjectViewCache(m_map.m_document->GetMap()));
    EXPECT_FALSE(plain.GetViewCache()->IsKindOf(&CktMapViewCache::classCktMapViewCache));
    // The controller's accessor returns the derived CktTopicMapViewCache. The cast brings both
    // sides to one pointer type before the addresses are compared.
    EXPECT_NE(cache, static_cast<CktTopicViewCache*>(m_controller.GetTopicViewCache(a))) << "each view has its own";

    CktBoundaryMapViewCache* boundary = m_controller.GetBoundaryViewCache(m_map.m_pBoundary);
    EXPECT_TRUE(boundary->IsKindOf(&CktBoundaryMapViewCache::classCktBoundaryMapViewCache));
    EXPECT_EQ(boundary, m_controller.GetObjectViewCache(m_map.m_pBoundary));
    CktRelationshipMapViewCache* relationship = m_controller.GetRelationshipViewCache(m_map.m_pRelationship);
    EXPECT_EQ(relationship, m_controller.GetObjectViewCache(m_map.m_pRelationship));
    EXPECT_TRUE(m_controller.GetViewCache()->IsKindOf(&CktMapViewCache::classCktMapViewCache));
    EXPECT_EQ(m_controller.GetViewCache(), m_controller.GetMapViewCache());
    // Asking twice must give the same object; state written to a hyperlink cache would be lost if
    // each call made a new one.
    EXPECT_EQ(cache->GetHyperlinkCache(), cache->GetHyperlinkCache());

    const CktFloatPoint outline[] = {{1, 2}, {3, 4}};
    boundary->SetOutline(outline, 2);
    // The size check aborts the test on failure, so the index below can't reach past the end of a
    // shorter outline.
    ASSERT_EQ(2u, boundary->GetOutline().size());
    EXPECT_EQ(4.0f, boundary->GetOutline()[1].y);
}

// Records belong to the view object, not to its number. Two views in turn use number 3 on the same
// document, and the second must start with fresh records instead of those the first left behind.
TEST_F(CktViewTest, AViewTakesItsCachesAlong)
{
    CktTopic* a = m_map.Topic("A");
    auto first = std::make_unique<CktMacMapViewController>(m_map.m_document.get(), nullptr, 3, false);
    // A new record starts with this flag at 1, so 0 serves as a mark: finding it in the second
    // view would mean the old record had been taken over. The 7 written below marks the hyperlink
    // cache in the same way.
    first->GetTopicViewCache(a)->m_contentDirty = 0;
    first->GetBoundaryViewCache(m_map.m_pBoundary);
    first->GetTopicViewCache(a)->GetHyperlinkCache()->m_state = 7;
    // The fixture's controller gets marks too, with 5 in place of 7, so that the end of the first
    // view can be shown to leave another view's records for the same topic alone.
    m_controller.GetTopicViewCache(a)->m_contentDirty = 0;
    m_controller.GetTopicViewCache(a)->GetHyperlinkCache()->m_state = 5;
    // Destroys the first view before the second is made, so number 3 is in use by one view at a
    // time.
    first.reset();
    CktMacMapViewController second(m_map.m_document.get(), nullptr, 3, false);
    CktTopicMapViewCache* record = second.GetTopicViewCache(a);
    EXPECT_EQ(&second, record->GetView());
    EXPECT_EQ(1, record->m_contentDirty) << "a new record is measured";
    EXPECT_EQ(0u, record->GetHyperlinkCache()->m_state) << "a new record finds its link anew";
    EXPECT_EQ(0, m_controller.GetTopicViewCache(a)->m_contentDirty) << "the other view keeps its own";
    EXPECT_EQ(5u, m_controller.GetTopicViewCache(a)->GetHyperlinkCache()->m_state);
}

TEST_F(CktViewTest, CachesPublishOneEventPerRealChange)
{
    // The cast to the base selects the accessor that returns the general topic cache, through
    // which the number text is set.
    CktTopicViewCache* cache = static_cast<CktView&>(m_controller).GetTopicViewCache(m_map.Topic("B"));
    // Discards events recorded up to here, so that the list compared below holds nothing but the
    // result of the two SetText calls.
    m_events.Clear();
    cache->SetText(CString(u"1.2"));
    cache->SetText(CString(u"1.2"));
    // Two calls with equal text yield a single id: the second changes nothing and stays silent.
    // The comparison is an assertion because the next line takes the last recorded object, which
    // needs a non-empty list.
    ASSERT_EQ((std::vector<uint32_t>{kEventCustomCacheModified}), m_events.Ids({kEventCustomCacheModified}));
    EXPECT_EQ(cache, m_events.m_objects.back());
    EXPECT_TRUE(cache->IsSizeDirty());
    EXPECT_TRUE(m_controller.IsLayoutNeeded()) << "a number text changes the layout";

    CktMapViewCache* view = m_controller.GetMapViewCache();
    m_events.Clear();
    // Six calls, three events: clearing when no point is set is silent, the first set counts, its
    // repeat does not, a new y counts, the first clear counts and the second does not.
    view->ClearClickPoint();
    view->SetClickPoint(1.5f, -2.0f);
    view->SetClickPoint(1.5f, -2.0f);
    view->SetClickPoint(1.5f, 2.0f);
    view->ClearClickPoint();
    view->ClearClickPoint();
    EXPECT_EQ(3u, m_events.Ids({kEventCustomCacheModified}).size());
    EXPECT_FALSE(view->HasClickPoint());
    // Clearing takes away the mark that a point is set but keeps the coordinates, so callers must
    // ask HasClickPoint before using them. The y here is still 2 from the last set.
    EXPECT_EQ(2.0f, view->GetClickPoint().y);
}

TEST_F(CktViewTest, HiddenTopicCountIsNeverStale)
{
    // The count goes 0, 1 with A1, 3 with Rc and S1, 2 once A1 is shown again, and 3 with B1. The
    // collapse leaves it at 3, deleting Rc gives 2, and deleting B takes hidden B1 along, which
    // leaves only S1.
    CktViewCache* cache = m_controller.GetViewCache();
    EXPECT_FALSE(cache->HasHiddenTopics());
    // Each change and its query fall in the same millisecond: the count is taken again anyway.
    m_map.Hide("A1");
    EXPECT_EQ(1, cache->GetHiddenTopicCount());
    m_map.Hide("Rc");
    m_map.Hide("S1");
    EXPECT_EQ(3, cache->GetHiddenTopicCount());
    m_map.Hide("A1", false);
    EXPECT_EQ(2, cache->GetHiddenTopicCount());
    EXPECT_TRUE(cache->HasHiddenTopics());
    // Removing a topic counts again, also for the hidden topics below it; other edits keep the count.
    m_map.Hide("B1");
    EXPECT_EQ(3, cache->GetHiddenTopicCount());
    m_map.Collapse("A");
    EXPECT_EQ(3, cache->GetHiddenTopicCount());
    m_map.Topic("Rc")->Delete();
    EXPECT_EQ(2, cache->GetHiddenTopicCount());
    m_map.Topic("B")->Delete();
    EXPECT_EQ(1, cache->GetHiddenTopicCount());
    // Hide works on view 0, so a view with number 1 on the same document starts at zero although
    // S1 is still hidden in the other.
    CktView other(m_map.m_document.get(), nullptr, 1);
    EXPECT_EQ(0, other.GetViewCache()->GetHiddenTopicCount()) << "hiding belongs to one view";
}

// The topics hidden in view 0 and those outside the central tree, found afresh.
std::set<std::pair<bool, CktTopic*>> HiddenOrApart(CktDocument* document, CktView& view)
{
    // The flag in each pair keeps the two findings apart: true for hidden, false for outside the
    // central tree. A topic that is both appears twice, so losing just one of the two properties
    // still makes two sets differ.
    std::set<std::pair<bool, CktTopic*>> found;
    std::unique_ptr<CktDataModelObjectCollection> topics(document->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    // The loop has no step of its own because GetNext returns the current element and moves the
    // position on; calling it twice in one pass would skip a topic.
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        auto* topic = static_cast<CktTopic*>(topics->GetNext(position));
        if (view.IsTopicHiddenInView(topic))
            found.insert({true, topic});
        if (topic->IsOutsideCentralTree())
            found.insert({false, topic});
    }
    return found;
}

// The hiding serial moves with every edit that changes which topics are hidden or stand apart,
// and stays for topics added to or removed from the central tree with nothing of that below.
void DeleteSelected(CktMapViewTestMap& map, const std::vector<std::string>& names)
{
    // Needs an active view, whose selection the delete command works on. A failed assertion here
    // leaves only this helper; the calling test goes on, so its later checks may fail as well.
    CktSelectionProperty* selection = map.m_document->GetActiveViewSelectionProperty();
    ASSERT_NE(selection, nullptr);
    // Without this, topics left selected by an earlier call would be deleted along with the named
    // ones.
    selection->RemoveAllDataModelObjects();
    for (const std::string& name : names)
        selection->AddDataModelObject(map.Topic(name));
    CktDeleteCommand command(map.m_document.get(), true);
    CktCommand::ProcessInDocument(&command);
}

// A main topic D with a sub-topic D1, neither hidden nor apart; D keeps the holder of a boundary
// it no longer has.
void AddMainTopicD(CktMapViewTestMap& map)
{
    // Entering the new topic under its name is what lets Topic("D") find it, both in the next line
    // and in the cases that delete it by name. The order therefore can't be swapped.
    map.m_topics["D"] = map.Topic("C")->AddSubTopic(nullptr);
    map.m_topics["D1"] = map.Topic("D")->AddSubTopic(nullptr);
    // Adding and removing a boundary leaves the property without one. Deleting D must then count
    // as plain, so the hiding serial stays put, unlike for a topic that really has a boundary.
    map.Topic("D")->GetBoundaryProperty()->AddBoundary(nullptr);
    map.Topic("D")->GetBoundaryProperty()->RemoveBoundary();
}

// A main topic D over D1 over D11, then what the case puts deep in it: deleting D takes a branch
// whose topics leave below others still leaving; its undo brings them back entering likewise.
void AddDeepBranchD(CktMapViewTestMap& map, const std::function<void(CktMapViewTestMap&)>& deep)
{
    map.m_topics["D"] = map.Topic("C")->AddSubTopic(nullptr);
    map.m_topics["D1"] = map.Topic("D")->AddSubTopic(nullptr);
    map.m_topics["D11"] = map.Topic("D1")->AddSubTopic(nullptr);
    map.m_topics["D12"] = map.Topic("D1")->AddSubTopic(nullptr);
    // Runs last because the cases look up D1, D11 or D12 by name to hang a callout, boundary or
    // relationship on them, or to hide one.
    deep(map);
}

// Serves as the preparation of the undo cases: the deletion is over before the serial is read, so
// what is measured is the undo alone.
void DeleteDeepBranchD(CktMapViewTestMap& map, const std::function<void(CktMapViewTestMap&)>& deep)
{
    AddDeepBranchD(map, deep);
    DeleteSelected(map, {"D"});
}

// Takes back the latest command. In the cases that use it, that is the deletion done by their
// preparation, so nothing else may be processed in between.
void UndoLast(CktMapViewTestMap& map)
{
    CktUndoCommand command(map.m_document.get());
    CktCommand::Process(&command);
}

TEST(CktDocumentTimeStampTest, HidingSerialMovesWithWhatIsHiddenOrApart)
{
    // A case passes when the serial's movement matches its flag. For example, deleting B moves it
    // when B1 below is hidden, though B itself is not, while deleting A2, which is neither hidden
    // nor apart, leaves it alone.
    struct Case {
        const char* what;
        std::function<void(CktMapViewTestMap&)> prepare;
        std::function<void(CktMapViewTestMap&)> edit;
        bool moves;
    } cases[] = {
        {"a sub-topic below A1", [](auto&) {}, [](auto& m) { m.Topic("A1")->AddSubTopic(nullptr); }, false},
        {"a main topic", [](auto&) {}, [](auto& m) { m.Topic("C")->AddSubTopic(nullptr); }, false},
        {"A2 removed", [](auto&) {}, [](auto& m) { m.Topic("A2")->Delete(); }, false},
        {"a sub-topic below the label's", [](auto&) {}, [](auto& m) { m.Topic("L1")->AddSubTopic(nullptr); }, true},
        {"a callout on B1", [](auto&) {}, [](auto& m) { m.Topic("B1")->AddFloatingTopic(nullptr); }, true},
        {"a floating topic", [](auto&) {}, [](auto& m) { m.Topic("C")->AddFloatingTopic(nullptr); }, true},
        {"a sub-topic below the summary's", [](auto&) {}, [](auto& m) { m.Topic("S1")->AddSubTopic(nullptr); }, true},
        {"the label removed", [](auto&) {}, [](auto& m) { m.Topic("L")->Delete(); }, true},
        {"A with its callout and boundary removed", [](auto&) {}, [](auto& m) { m.Topic("A")->Delete(); }, true},
        {"B removed over hidden B1", [](auto& m) { m.Hide("B1"); }, [](auto& m) { m.Topic("B")->Delete(); }, true},
        {"hidden A2 removed", [](auto& m) { m.Hide("A2"); }, [](auto& m) { m.Topic("A2")->Delete(); }, true},
        {"B1 hidden", [](auto&) {}, [](auto& m) { m.Hide("B1"); }, true},
        {"A1 shown again", [](auto& m) { m.Hide("A1"); }, [](auto& m) { m.Hide("A1", false); }, true},
        {"B1 collapsed", [](auto&) {}, [](auto& m) { m.Collapse("B1"); }, true},
        // Through the commands, as the keys run them.
        {"A2 and main topic D deleted", AddMainTopicD, [](auto& m) { DeleteSelected(m, {"A2", "D"}); }, false},
        {"A2 and D deleted and undone", [](auto& m) { AddMainTopicD(m), DeleteSelected(m, {"D", "A2"}); }, [](auto& m) { UndoLast(m); }, false},
        {"A with its callout and boundary deleted", [](auto&) {}, [](auto& m) { DeleteSelected(m, {"A"}); }, true},
        {"A deleted and undone", [](auto& m) { DeleteSelected(m, {"A"}); }, [](auto& m) { UndoLast(m); }, true},
        {"a deep branch deleted", [](auto& m) { AddDeepBranchD(m, [](auto&) {}); }, [](auto& m) { DeleteSelected(m, {"D"}); }, false},
        {"a deep branch with a callout at its foot deleted",
         [](auto& m) { AddDeepBranchD(m, [](auto& d) { d.Topic("D11")->AddFloatingTopic(nullptr); }); },
         [](auto& m) { DeleteSelected(m, {"D"}); }, true},
        {"a deep branch with a callout's sub-topic deleted",
         [](auto& m) { AddDeepBranchD(m, [](auto& d) { d.Topic("D1")->AddFloatingTopic(nullptr)->AddSubTopic(nullptr); }); },
         [](auto& m) { DeleteSelected(m, {"D"}); }, true},
        {"a deep branch hiding a topic at its foot deleted", [](auto& m) { AddDeepBranchD(m, [](auto& d) { d.Hide("D12"); }); },
         [](auto& m) { DeleteSelected(m, {"D"}); }, true},
        {"a deep branch with a boundary inside deleted",
         [](auto& m) { AddDeepBranchD(m, [](auto& d) { d.Topic("D1")->GetBoundaryProperty()->AddBoundary(nullptr); }); },
         [](auto& m) { DeleteSelected(m, {"D"}); }, true},
        {"D1 deleted from a deep branch hiding D12", [](auto& m) { AddDeepBranchD(m, [](auto& d) { d.Hide("D12"); }); },
         [](auto& m) { DeleteSelected(m, {"D1"}); }, true},
        {"a deep branch deleted and undone", [](auto& m) { DeleteDeepBranchD(m, [](auto&) {}); }, [](auto& m) { UndoLast(m); }, false},
        // A relationship going and coming back with the branch shows or hides nothing but its callouts.
        {"a deep branch holding a relationship's end deleted",
         [](auto& m) { AddDeepBranchD(m, [](auto& d) { d.m_document->GetMap()->AddRelationship(d.Topic("D11"), d.Topic("C"), nullptr); }); },
         [](auto& m) { DeleteSelected(m, {"D"}); }, false},
        {"a deep branch holding a relationship's end deleted and undone",
         [](auto& m) { DeleteDeepBranchD(m, [](auto& d) { d.m_document->GetMap()->AddRelationship(d.Topic("D11"), d.Topic("C"), nullptr); }); },
         [](auto& m) { UndoLast(m); }, false},
        {"a deep branch holding the end of a relationship with a callout deleted and undone",
         [](auto& m) {
             // The callout makes the difference to the case before: it stands outside the central
             // tree, so its return with the relationship has to move the serial, while a bare
             // relationship does not.
             DeleteDeepBranchD(m, [](auto& d) {
                 d.m_document->GetMap()->AddRelationship(d.Topic("D11"), d.Topic("C"), nullptr)->AddFloatingTopic(nullptr);
             });
         },
         [](auto& m) { UndoLast(m); }, true},
        {"a deep branch with a callout at its foot deleted and undone",
         [](auto& m) { DeleteDeepBranchD(m, [](auto& d) { d.Topic("D11")->AddFloatingTopic(nullptr); }); }, [](auto& m) { UndoLast(m); }, true},
        {"a deep branch with a callout's sub-topic deleted and undone",
         [](auto& m) { DeleteDeepBranchD(m, [](auto& d) { d.Topic("D1")->AddFloatingTopic(nullptr)->AddSubTopic(nullptr); }); },
         [](auto& m) { UndoLast(m); }, true},
        {"a deep branch hiding a topic at its foot deleted and undone", [](auto& m) { DeleteDeepBranchD(m, [](auto& d) { d.Hide("D12"); }); },
         [](auto& m) { UndoLast(m); }, true},
        {"a deep branch with a boundary inside deleted and undone",
         [](auto& m) { DeleteDeepBranchD(m, [](auto& d) { d.Topic("D1")->GetBoundaryProperty()->AddBoundary(nullptr); }); },
         [](auto& m) { UndoLast(m); }, true},
    };
    for (const Case& c : cases) {
        // Names the case in each failure below, including those raised inside the helpers that
        // prepare and edit.
        SCOPED_TRACE(c.what);
        CktMapViewTestMap map;
        // Number 0 is the view in which the map's Hide works; with another number the hidden
        // topics would not be found through this view.
        CktView view(map.m_document.get(), nullptr, 0);
        map.m_document->AddView(&view);
        // The delete cases read the selection of the active view, so this has to come before the
        // preparation, which may already delete.
        map.m_document->SetActiveView(&view);
        c.prepare(map);
        CktDocumentTimeStamp* stamp = map.m_document->GetTimeStamp();
        CktViewCache* cache = view.GetViewCache();
        // Makes the cache take a count before the edit. The last check then shows that a kept
        // count is renewed when needed, and not merely that a first count is right.
        cache->GetHiddenTopicCount();
        const auto before = HiddenOrApart(map.m_document.get(), view);
        const uint64_t serial = stamp->GetHidingSerial();
        c.edit(map);
        const auto after = HiddenOrApart(map.m_document.get(), view);
        // The flag is checked in both directions, the sets in one only. A serial may move while
        // the sets stay equal, as a collapse does, but changed sets with an unmoved serial would
        // let kept answers go stale.
        EXPECT_EQ(c.moves, stamp->GetHidingSerial() != serial);
        if (before != after) {
            EXPECT_NE(serial, stamp->GetHidingSerial()) << "what is hidden or apart changed";
        }
        int32_t hidden = 0;
        // Only pairs marked true count as hidden; those marked false are topics standing apart and
        // would make the sum too large.
        for (const auto& [isHidden, topic] : after)
            hidden += isHidden ? 1 : 0;
        EXPECT_EQ(hidden, cache->GetHiddenTopicCount());
        // Takes the view out of the document before both go out of scope at the end of this pass.
        map.m_document->RemoveView(&view);
    }
}

// The test map with one active view, its time stamp and the view's cache.
class CktStampedViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        map.m_document->AddView(&view);
        map.m_document->SetActiveView(&view);
    }
    // Runs before the members are destroyed, so the document lets go of the view while both still
    // exist.
    void TearDown() override { map.m_document->RemoveView(&view); }

    // The order of these members is fixed by their initializers: the view and the stamp need the
    // map, and the cache needs the view.
    CktMapViewTestMap map;
    CktView view{map.m_document.get(), nullptr, 0};
    CktDocumentTimeStamp* stamp = map.m_document->GetTimeStamp();
    CktViewCache* cache = view.GetViewCache();
};

TEST_F(CktStampedViewTest, HiddenSerialMovesWithVisibilityNotWithCollapse)
{
    map.Hide("A1");
    EXPECT_EQ(1, cache->GetHiddenTopicCount());
    // Two serials with close names: this one follows topics hidden by their own visibility, the
    // hiding serial below also follows collapses. Both are read after A1 is hidden, so the two
    // collapses are the first edits they can react to.
    const uint64_t hidden = stamp->GetHiddenSerial();
    const uint64_t hiding = stamp->GetHidingSerial();
    map.Collapse("B1");
    map.Collapse("A");
    EXPECT_NE(hiding, stamp->GetHidingSerial());
    EXPECT_EQ(hidden, stamp->GetHiddenSerial()) << "a collapse hides no topic by its own visibility";
    EXPECT_EQ(1, cache->GetHiddenTopicCount());
    // The counterpart to the collapse of the same topic above: hiding B1 moves the serial and
    // raises the count from 1 to 2.
    map.Hide("B1");
    EXPECT_NE(hidden, stamp->GetHiddenSerial());
    EXPECT_EQ(2, cache->GetHiddenTopicCount());
}

// A collapse moves the visibility serial but not the depth serial: a branch's depth with
// collapsing ignored stays kept, and only its shown part is measured again. A topic hidden
// moves both.
TEST_F(CktStampedViewTest, ACollapseMeasuresOnlyTheShownDepthAgain)
{
    // These count how often the measuring callback runs, separately for full and shown-only
    // measurements. The depths it returns are fixed, so the counters alone tell whether an answer
    // was kept or measured anew.
    int whole = 0, shown = 0;
    const auto measure = [&](bool shownOnly) {
        ++(shownOnly ? shown : whole);
        // The first number is the shown depth, the second the depth with collapsing ignored, which
        // is why asking with true gives 2 and with false gives 1.
        return std::pair<int32_t, int32_t>(1, 2);
    };
    const auto ask = [&](bool ignoreCollapsed) {
        // The serials are read anew at each question; passing values saved earlier would hide the
        // edits made in between.
        return cache->GetKeptSubtreeDepth(map.Topic("A"), ignoreCollapsed, stamp->GetVisibilitySerial(), stamp->GetDepthSerial(), measure);
    };
    EXPECT_EQ(2, ask(true));
    EXPECT_EQ(1, ask(false));
    // One full measurement fills both depths, so the second question is answered without another
    // call.
    EXPECT_EQ(std::make_pair(1, 0), std::make_pair(whole, shown));
    const uint64_t depth = stamp->GetDepthSerial();
    map.Collapse("A");
    EXPECT_EQ(depth, stamp->GetDepthSerial());
    EXPECT_EQ(2, ask(true));
    EXPECT_EQ(1, ask(false));
    // After the collapse the full depth is still kept, and only the question about the shown depth
    // measures, with shownOnly set: the counters go from 1 and 0 to 1 and 1.
    EXPECT_EQ(std::make_pair(1, 1), std::make_pair(whole, shown));
    map.Hide("A1");
    EXPECT_NE(depth, stamp->GetDepthSerial());
    // The shown depth is asked first this time. With the depth serial moved, that question
    // measures in full, and the next one finds its answer kept: 2 and 1, not 2 and 2.
    EXPECT_EQ(1, ask(false));
    EXPECT_EQ(2, ask(true));
    EXPECT_EQ(std::make_pair(2, 1), std::make_pair(whole, shown));
}

TEST(CktDocumentTimeStampTest, AnswersNewerForMissingTypesAndTheSameMillisecond)
{
    CktDocumentTimeStamp stamp(nullptr);
    // Read before the touch, so the stamp can't be older than this value, though it may be equal
    // to it. An equal time must still answer newer, or an edit within the same millisecond would
    // be missed.
    const uint32_t now = CktDocumentTimeStamp::GetCurrentMilliseconds();
    EXPECT_TRUE(stamp.IsNewerThan(now, kDocumentTimeStampContent));
    stamp.Touch(kDocumentTimeStampSelection);
    EXPECT_TRUE(stamp.IsNewerThan(now, kDocumentTimeStampSelection));
    // A time one second ahead lies after the touch, so a type that has been touched answers false.
    // The content type, which was not touched, still answers newer on the next line: without a
    // stamp, callers are told to refresh.
    EXPECT_FALSE(stamp.IsNewerThan(now + 1000, kDocumentTimeStampSelection));
    EXPECT_TRUE(stamp.IsNewerThan(now + 1000, kDocumentTimeStampContent));
}

}  // namespace ViewTests
}  // namespace ThoughtLoomTest
