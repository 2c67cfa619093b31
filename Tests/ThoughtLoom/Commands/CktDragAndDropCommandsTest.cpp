// Dragging map objects and dropping them on a map view, with a drag loop that drops through the
// view's drag-and-drop manager while the drag runs, as the desktop's loop does.
#include "CommandTestFixture.h"

#include "CktMap.h"

#include "CktRelationship.h"

#include "CktBoundaryProperty.h"

#include "CktBoundary.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktDragView.h"
#include "CktClipboard.h"
#include "CktDataModelObjectCollection.h"
#include "CktDropCommand.h"
#include "CktEditRestrictionsCommand.h"
#include "CktGraphicsImage.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewController.h"
#include "CktMacMapViewController.h"
#include "CktCommandProcessor.h"
#include "CktStyleGroupProperty.h"
#include "CktUndoCommand.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMemoryPasteboard.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktPasteCommand.h"
#include "CktStartDragCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopicMapViewCache.h"
#include "EktTopicGrowth.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The drag loop: the items go onto the drag pasteboard, possibly changed on the way, and the
// drop runs before the loop returns.
class TestDragView : public CktDragView {
public:
    uint32_t RunDrag(const std::vector<CktPasteboardItem>& items, const std::vector<unsigned char>& picture,
                     const float place[4]) override
    {
        image = picture;
        rect.assign(place, place + 4);
        std::vector<CktPasteboardItem> carried = items;
        if (alter)
            alter(carried);
        pasteboard.Write(carried);
        ++drags;
        return drop ? drop() : 0;
    }

    CktMemoryPasteboard pasteboard;
    std::function<void(std::vector<CktPasteboardItem>&)> alter;
    std::function<uint32_t()> drop;
    int drags = 0;
    // The picture the last drag showed and its place.
    std::vector<unsigned char> image;
    std::vector<float> rect;
};

class CktDragAndDropCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        CktDataSource::SetDragView(&m_view);
        m_a = Add(m_central, u"A");
        Add(m_a, u"A1");
        m_b = Add(m_central, u"B");
        m_aId = m_a->GetObjectId();
        m_bId = m_b->GetObjectId();
    }
    void TearDown() override
    {
        CktDataSource::SetDragView(nullptr);
        CommandTestFixture::TearDown();
    }
    CktMapViewDndManager* Manager() { return m_controller->GetInteractionManagers()->GetDndManager(); }
    // The drop the drag ends with: A's branch as a sub-topic of B, moved or copied.
    void DropBesideB(uint32_t effect)
    {
        m_view.drop = [this, effect]() -> uint32_t {
            CktDataSource info;
            info.SetPasteboard(&m_view.pasteboard);
            Manager()->BeginDrag(&info, CktFloatPoint{40.0f, 0.0f}, FindTopic(m_bId), nullptr);
            return Manager()->DropBeside(FindTopic(m_bId), nullptr, 1, effect) ? effect : 0;
        };
    }

    TestDragView m_view;
    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktId m_aId;
    CktId m_bId;
};

TEST_F(CktDragAndDropCommandsTest, AMovedBranchIsInsertedThenTakenFromItsPlaceInOneUndoStep)
{
    DropBesideB(CktDragView::kDropEffectMove);
    CktStartDragCommand drag(m_document.get(), m_a);
    drag.SetDragSource(true);
    RunAndCheckUndo(&drag, [&] {
        EXPECT_EQ("(B(A(A1)))", Tree(m_central));
        EXPECT_EQ(nullptr, FindTopic(m_aId));
    });
    EXPECT_EQ(CktDragView::kDropEffectMove, drag.GetDropEffect());
    // The drag is over: the manager holds no clip and the view is no longer the drag's source.
    EXPECT_FALSE(Manager()->IsDragInProgress());
    EXPECT_EQ(nullptr, Manager()->GetDragClipboard());
    EXPECT_FALSE(Manager()->GetDragSourceFlag());
}

TEST_F(CktDragAndDropCommandsTest, ACopyLeavesTheSource)
{
    DropBesideB(CktDragView::kDropEffectCopy);
    CktStartDragCommand drag(m_document.get(), FindTopic(m_aId));
    drag.SetDragSource(true);
    EXPECT_TRUE(Run(&drag));
    EXPECT_EQ("(A(A1),B(A(A1)))", Tree(m_central));
    Undo();
    EXPECT_EQ("(A(A1),B)", Tree(m_central));
}

// A move dropped in another view, of this map or of another one: the source goes, and each map
// can undo its own part.
TEST_F(CktDragAndDropCommandsTest, AMoveIntoAnotherViewOrAnotherMapTakesTheSource)
{
    for (const bool otherMap : {false, true}) {
        SCOPED_TRACE(otherMap ? "another map" : "another view of the map");
        std::unique_ptr<CktDocument> other;
        CktDocument* target = m_document.get();
        CktTopic* parent = m_b;
        if (otherMap) {
            other.reset(MakeMapDocument());
            other->SetStyleGroupProperty(
                static_cast<CktStyleGroupProperty*>(other->GetDefaultStyleGroupProperty()->Clone()));
            target = other.get();
            parent = Add(CentralTopic(target), u"D");
        }
        auto view = std::make_unique<CktMacMapViewController>(target, nullptr, 1, false);
        target->AddView(view.get());
        view->Initialize();
        CktMapViewDndManager* manager = view->GetInteractionManagers()->GetDndManager();
        const CktId parentId = parent->GetObjectId();
        m_view.drop = [&]() -> uint32_t {
            CktDataSource info;
            info.SetPasteboard(&m_view.pasteboard);
            CktTopic* at = static_cast<CktTopic*>(target->FindDataModelObjectById(parentId));
            manager->BeginDrag(&info, CktFloatPoint{40.0f, 0.0f}, at, nullptr);
            return manager->DropBeside(at, nullptr, 1, CktDragView::kDropEffectMove) ? CktDragView::kDropEffectMove : 0u;
        };
        m_document->SetActiveView(m_controller.get());
        CktStartDragCommand drag(m_document.get(), FindTopic(m_aId));
        drag.SetDragSource(true);
        EXPECT_TRUE(Run(&drag));
        EXPECT_EQ(CktDragView::kDropEffectMove, drag.GetDropEffect());
        if (otherMap) {
            EXPECT_EQ("(B)", Tree(m_central));
            EXPECT_EQ("(D(A(A1)))", Tree(CentralTopic(target)));
            // Undone in the source map, the branch is back there; the other map keeps its copy
            // until it undoes the drop itself.
            Undo();
            EXPECT_EQ("(A(A1),B)", Tree(m_central));
            EXPECT_EQ("(D(A(A1)))", Tree(CentralTopic(target)));
            ASSERT_TRUE(target->GetCommandProcessor()->CanUndo());
            CktUndoCommand undoThere(target);
            CktCommand::Process(&undoThere);
            EXPECT_EQ("(D)", Tree(CentralTopic(target)));
            Redo();
            EXPECT_EQ("(B)", Tree(m_central));
        } else {
            EXPECT_EQ("(B(A(A1)))", Tree(m_central));
            Undo();
            EXPECT_EQ("(A(A1),B)", Tree(m_central));
        }
        target->RemoveView(view.get());
        view.reset();
        m_a = FindTopic(m_aId);
        m_b = FindTopic(m_bId);
    }
}

TEST_F(CktDragAndDropCommandsTest, AMoveWhoseDropInsertsNothingKeepsTheSource)
{
    CktEditRestrictionsCommand lock(m_document.get(), m_b);
    lock.SetRestrictionMask(CktEditRestrictionsCommand::kNoInsertion);
    Run(&lock);
    DropBesideB(CktDragView::kDropEffectMove);
    CktStartDragCommand drag(m_document.get(), FindTopic(m_aId));
    drag.SetDragSource(true);
    EXPECT_FALSE(Run(&drag));
    EXPECT_EQ(1, m_view.drags);
    EXPECT_EQ(CktDragView::kDropEffectNone, drag.GetDropEffect());
    EXPECT_EQ("(A(A1),B)", Tree(m_central));
}

TEST_F(CktDragAndDropCommandsTest, AClipThisProcessDidNotWriteNeverDeletesTheObjectsItNames)
{
    // The same clip with one byte of its writer's id changed: it still reads, and names A as
    // where it came from, but nothing makes it one of ours.
    m_view.alter = [](std::vector<CktPasteboardItem>& items) {
        for (CktPasteboardItem& item : items)
            if (item.type == CktDataSource::InternalClipName && item.data.size() > 30)
                item.data[30] ^= 0x5A;
    };
    DropBesideB(CktDragView::kDropEffectMove);
    CktStartDragCommand drag(m_document.get(), FindTopic(m_aId));
    drag.SetDragSource(true);
    EXPECT_TRUE(Run(&drag));
    EXPECT_EQ("(A(A1),B(A(A1)))", Tree(m_central));
    EXPECT_NE(nullptr, FindTopic(m_aId));
}

TEST_F(CktDragAndDropCommandsTest, ADraggedSelectionLeavesTheCentralTopicBehind)
{
    Select({m_central, m_a});
    m_view.drop = [this]() -> uint32_t {
        std::vector<unsigned char> clip;
        m_view.pasteboard.ReadData(CktDataSource::InternalClipName, clip);
        CktDataSource info;
        info.SetPasteboard(&m_view.pasteboard);
        Manager()->BeginDrag(&info, CktFloatPoint{40.0f, 0.0f}, nullptr, nullptr);
        // Only A's branch travels: it is the single dragged topic, a main topic of this map.
        EXPECT_EQ(m_a, Manager()->GetDraggedTopic());
        EXPECT_EQ(1u, Manager()->GetDraggedObjects().size());
        EXPECT_TRUE(Manager()->CanMoveDraggedTopic());
        Manager()->CancelDrag();
        return 0;
    };
    CktStartDragCommand drag(m_document.get(), nullptr);
    EXPECT_FALSE(Run(&drag));
    EXPECT_EQ(1, m_view.drags);
    EXPECT_FALSE(Manager()->IsDragInProgress());
}

TEST_F(CktDragAndDropCommandsTest, TheDropPointStaysOnItsSideAndSnapsToTheGrid)
{
    CktMapViewDndManager* manager = Manager();
    manager->SetGrabOffset(CktFloatPoint{10.0f, 3.0f});
    struct Case {
        CktFloatPoint pointer;
        bool asFloating;
        bool dragSource;
        CktFloatPoint expected;
    };
    const CktFloatMargin outline = manager->GetFloatingTopicShapeMargins(true, CktFloatSize{20.0f, 6.0f});
    const std::vector<Case> cases = {
        {{5.0f, 7.0f}, false, false, {0.0f, 7.0f}},
        {{-5.0f, 7.0f}, false, false, {-0.01f, 7.0f}},
        {{30.0f, 7.0f}, false, false, {20.0f, 7.0f}},
        {{-30.0f, 7.0f}, false, false, {-20.0f, 7.0f}},
        // A drag from this view keeps x and takes the grab offset off y.
        {{30.0f, 7.0f}, false, true, {30.0f, 4.0f}},
        // A new floating topic leaves room for its outline.
        {{30.0f, 7.0f}, true, false, {20.0f - outline.left, 10.0f - outline.top}},
    };
    for (const Case& c : cases) {
        manager->SetDragSourceFlag(c.dragSource);
        const CktFloatPoint point = manager->GetDropPoint(c.pointer, nullptr, c.asFloating, false);
        EXPECT_FLOAT_EQ(c.expected.x, point.x) << c.pointer.x << (c.asFloating ? " floating" : "");
        EXPECT_FLOAT_EQ(c.expected.y, point.y) << c.pointer.x << (c.asFloating ? " floating" : "");
    }
    manager->SetDragSourceFlag(false);
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    options->SetFlag(kOptionFlagSnapToGridDuringDragAndDrop, true);
    options->SetNumber(kOptionNumberSnapToGridStep, 10);
    const CktFloatPoint snapped = CktMapViewDndManager::SnapToGrid(CktFloatPoint{23.4f, -7.2f});
    options->SetFlag(kOptionFlagSnapToGridDuringDragAndDrop, false);
    EXPECT_FLOAT_EQ(20.0f, snapped.x);
    EXPECT_FLOAT_EQ(-10.0f, snapped.y);
}

bool SameDropRect(const CktFloatRect& a, const CktFloatRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(CktDragAndDropCommandsTest, TheDropTargetRectangleFollowsWhatTheDragCanBecome)
{
    m_controller->Refresh();
    // The topic rectangle less the room its outline takes.
    const auto inner = [&](CktTopic* topic) {
        const CktTopicMapViewCache* record = m_controller->GetTopicViewCache(topic);
        const CktFloatMargin& m = record->m_structureMargins;
        const CktFloatRect& r = record->m_topicRect;
        return CktFloatRect(r.x + m.left, r.y + m.top, r.width - (m.left + m.right), r.height - (m.top + m.bottom));
    };
    const CktFloatRect c = inner(m_b);
    ASSERT_GT(c.width, 0.0f);
    CktMapViewDndManager* manager = Manager();
    // No drag: the whole topic.
    EXPECT_TRUE(SameDropRect(c, manager->GetTopicDropTargetRect(m_b)));
    CktDataSource info;
    info.SetPasteboard(&m_view.pasteboard);
    // Text goes into a topic or becomes topics: the side away from where B grows, with a thin
    // inset at top and bottom.
    const std::string text = "note";
    m_view.pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    manager->BeginDrag(&info, CktFloatPoint{40.0f, 0.0f}, nullptr, nullptr);
    ASSERT_TRUE(manager->CanDropInto());
    ASSERT_TRUE(manager->CanDropAsTopics());
    const float inset = std::min(0.1f * c.height, 1.0f);
    const CktFloatRect intoOrAsTopics = manager->GetTopicDropTargetRect(m_b);
    EXPECT_FLOAT_EQ(c.x, intoOrAsTopics.x);
    EXPECT_FLOAT_EQ(0.4f * c.width, intoOrAsTopics.width);
    EXPECT_FLOAT_EQ(c.y + inset, intoOrAsTopics.y);
    EXPECT_FLOAT_EQ(c.height - 2.0f * inset, intoOrAsTopics.height);
    // The central topic keeps its whole rectangle.
    EXPECT_TRUE(SameDropRect(inner(m_central), manager->GetTopicDropTargetRect(m_central)));
    // A topic laid out downward: the same across y, the thin inset at left and right.
    m_b->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    ASSERT_TRUE(m_b->IsTopicVertical());
    ASSERT_NE(TopicGrowthUp, m_b->GetTopicGrowth());
    const float across = std::min(0.1f * c.width, 1.0f);
    const CktFloatRect downward = manager->GetTopicDropTargetRect(m_b);
    EXPECT_FLOAT_EQ(c.x + across, downward.x);
    EXPECT_FLOAT_EQ(c.width - 2.0f * across, downward.width);
    EXPECT_FLOAT_EQ(c.y, downward.y);
    EXPECT_FLOAT_EQ(0.4f * c.height, downward.height);
    manager->CancelDrag();
    EXPECT_FALSE(manager->IsDragInProgress());
}


// Dropped onto a relationship a branch becomes its callout; onto a boundary, its summary topic.
TEST_F(CktDragAndDropCommandsTest, ARelationshipTakesADroppedCalloutAndABoundaryItsSummaryTopic)
{
    CktTopic* c = Add(m_central, u"C");
    const CktId dId = Add(m_central, u"D")->GetObjectId();
    CktRelationship* link = m_document->GetMap()->AddRelationship(m_b, c, nullptr);
    CktBoundary* boundary = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
    m_controller->Layout();
    CktDataModelObject* target = link;
    m_view.drop = [&]() -> uint32_t {
        CktDataSource info;
        info.SetPasteboard(&m_view.pasteboard);
        Manager()->BeginDrag(&info, CktFloatPoint{40.0f, 0.0f}, target, nullptr);
        EXPECT_TRUE(Manager()->CanDropOnto(target));
        return Manager()->DropOnto(target, 1, CktDragView::kDropEffectMove) ? CktDragView::kDropEffectMove : 0u;
    };
    CktStartDragCommand drag(m_document.get(), m_a);
    drag.SetDragSource(true);
    RunAndCheckUndo(&drag, [&] {
        ASSERT_EQ(link->GetFloatingTopics()->GetCount(), 1u);
        EXPECT_EQ("A(A1)", Tree(link->GetFloatingTopics()->GetHead()));
        EXPECT_EQ(nullptr, FindTopic(m_aId));
    });

    // (A topic with a relationship is two objects: never a summary topic.)
    target = boundary;
    CktStartDragCommand again(m_document.get(), FindTopic(dId));
    again.SetDragSource(true);
    RunAndCheckUndo(&again, [&] {
        ASSERT_NE(nullptr, boundary->GetSummaryTopic());
        EXPECT_EQ("D", Text(boundary->GetSummaryTopic()));
        EXPECT_EQ(nullptr, FindTopic(dId));
    });
}

// Over a boundary the insertion bar stands 4 beyond the point where its summary topic attaches,
// on the side the summary topic goes.
TEST_F(CktDragAndDropCommandsTest, TheInsertionBarOfABoundaryStandsBesideWhereItsSummaryTopicAttaches)
{
    CktBoundary* boundary = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
    const struct {
        const char* name;
        std::function<void()> grow;
        uint32_t side;
        float dx, dy;  // the bar's corner from the attach point
    } cases[] = {
        {"right", [&] { m_b->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight); }, 1,
         4.0f, -4.0f},
        {"left", [&] { m_b->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeft); }, 0,
         -29.0f, -4.0f},
        {"down", [&] { m_b->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical); }, 3, -12.5f, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.grow();
        m_controller->Layout();
        ASSERT_EQ(c.side, m_b->GetSummaryTopicSide());
        const CktFloatPoint at = m_controller->GetBoundaryManager()->GetSummaryAttachPoint(boundary);
        CktDataSource info;
        info.SetPasteboard(&m_view.pasteboard);
        m_view.pasteboard.Write({{CktPasteboard::TypeString, {'Z'}, {}}});
        Manager()->BeginDrag(&info, CktFloatPoint{at.x, at.y}, boundary, nullptr);
        const CktFloatRect bar = Manager()->GetInsertionRect();
        EXPECT_FLOAT_EQ(at.x + c.dx, bar.x);
        EXPECT_FLOAT_EQ(at.y + c.dy, bar.y);
        EXPECT_FLOAT_EQ(25.0f, bar.width);
        EXPECT_FLOAT_EQ(4.0f, bar.height);
        Manager()->CancelDrag();
    }
}

// A drag that drew no picture of its own shows the bundle's stock picture, centred under the
// pointer; a drawn picture goes with its place.
TEST_F(CktDragAndDropCommandsTest, ADragWithoutAPictureShowsTheStockPictureCentred)
{
    const std::vector<unsigned char> stock = CktDataSource::GetStockDragImage();
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(stock.data(), stock.size()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixelSize().width, 32.0f);
    EXPECT_EQ(picture->GetPixelSize().height, 24.0f);

    CktStartDragCommand drag(m_document.get(), m_a);
    Run(&drag);
    ASSERT_EQ(1, m_view.drags);
    EXPECT_EQ(m_view.image, stock);
    EXPECT_EQ(m_view.rect, std::vector<float>(4, 0.0f));

    CktDataSource drawn;
    drawn.CacheData(CktDataSource::FormatString, {'x'});
    drawn.SetDragImage({1, 2, 3}, 1.0f, 2.0f, 3.0f, 4.0f);
    drawn.DoDragDrop();
    EXPECT_EQ(m_view.image, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(m_view.rect, (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
}

// Dropped floating topics keep their places to one another: the first lands on the drop point,
// the others move by as much.
TEST_F(CktDragAndDropCommandsTest, DroppedFloatingTopicsKeepTheirRelativePlaces)
{
    const float places[3][2] = {{10.0f, 10.0f}, {30.0f, 15.0f}, {20.0f, 40.0f}};
    CktMemoryPasteboard pasteboard;
    CktClipboard writer(m_document.get(), static_cast<CktDataSource*>(nullptr));
    writer.SetPasteboard(&pasteboard);
    writer.BeginCopy();
    for (const auto& place : places) {
        CktTopic* floating = m_central->AddFloatingTopic(nullptr);
        floating->GetOffsetProperty()->SetOffset(place[0], place[1]);
        writer.CopyObject(floating, true, false);
    }
    ASSERT_TRUE(writer.EndCopy());
    const size_t before = m_central->GetFloatingTopics()->GetCount();

    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    reader.SetPasteboard(&pasteboard);
    CktDropCommand drop(m_document.get(), CktDropCommand::kDropAtClipPlace, 0, true, true, true, true, &reader, 100.0f, 50.0f, 0,
                        m_central, nullptr);
    ASSERT_TRUE(drop.CanExecute());
    RunAndCheckUndo(&drop);
    CktTopicCollection* floating = m_central->GetFloatingTopics();
    ASSERT_EQ(floating->GetCount(), before + 3);
    POSITION position = floating->GetHeadPosition();
    for (size_t skip = 0; skip < before; ++skip)
        floating->GetNext(position);
    for (const auto& place : places) {
        float x = 0.0f, y = 0.0f;
        floating->GetNext(position)->GetOffsetPropertyToRead()->GetOffset(x, y);
        EXPECT_FLOAT_EQ(x, place[0] + 90.0f);
        EXPECT_FLOAT_EQ(y, place[1] + 40.0f);
    }
}

// Files dropped beside the central topic become main topics: the first lands on the drop point,
// the others keep their places to it as a paste gives them, all in one undo step.
TEST_F(CktDragAndDropCommandsTest, FilesDroppedAsMainTopicsLandAroundTheDropPointInOneUndoStep)
{
    CktPasteboardItem item{CktPasteboard::TypeFileNames, {}, {}};
    for (const char16_t* path : {u"/tmp/drop-a.txt", u"/tmp/drop-b.txt", u"/tmp/drop-c.txt", u"/tmp/drop-d.txt"})
        item.fileNames.emplace_back(path);
    CktMemoryPasteboard pasteboard;
    pasteboard.Write({item});
    const size_t before = m_central->GetSubTopics()->GetCount();
    const auto offsets = [&]() {
        std::vector<std::pair<float, float>> places;
        CktTopicCollection* mains = FindTopic(m_central->GetObjectId())->GetSubTopics();
        POSITION position = mains->GetHeadPosition();
        for (size_t skip = 0; skip < before; ++skip)
            mains->GetNext(position);
        while (position != nullptr) {
            float x = 0.0f, y = 0.0f;
            mains->GetNext(position)->GetOffsetPropertyToRead()->GetOffset(x, y);
            places.emplace_back(x, y);
        }
        return places;
    };

    // Where a paste of the same files puts them.
    CktClipboard pasted(m_document.get(), static_cast<CktDataObject*>(nullptr));
    pasted.SetPasteboard(&pasteboard);
    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, &pasted, m_central, nullptr, nullptr, true, true,
                          true, true);
    ASSERT_TRUE(Run(&paste));
    const std::vector<std::pair<float, float>> pastedPlaces = offsets();
    ASSERT_EQ(4u, pastedPlaces.size());
    Undo();

    CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
    reader.SetPasteboard(&pasteboard);
    CktDropCommand drop(m_document.get(), CktDropCommand::kDropAsSubTopics, 0, true, true, true, true, &reader, 120.0f, 50.0f,
                        CktOffsetCommand::kPriorityLast, m_central, nullptr);
    ASSERT_TRUE(drop.CanExecute());
    RunAndCheckUndo(&drop, [&]() {
        const std::vector<std::pair<float, float>> places = offsets();
        ASSERT_EQ(pastedPlaces.size(), places.size());
        EXPECT_FLOAT_EQ(120.0f, places[0].first);
        EXPECT_FLOAT_EQ(50.0f, places[0].second);
        for (size_t index = 1; index < places.size(); ++index) {
            EXPECT_FLOAT_EQ(pastedPlaces[index].first - pastedPlaces[0].first, places[index].first - places[0].first) << index;
            EXPECT_FLOAT_EQ(pastedPlaces[index].second - pastedPlaces[0].second, places[index].second - places[0].second) << index;
        }
    });
    EXPECT_EQ(before + 4, m_central->GetSubTopics()->GetCount());
}

}  // namespace
}  // namespace ThoughtLoomTest
