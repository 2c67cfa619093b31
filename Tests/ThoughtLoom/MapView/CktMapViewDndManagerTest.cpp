// The drag-and-drop manager's own geometry over a laid-out map: where a drop lands on a topic,
// the bar that marks an insertion, the areas that mean an insertion, the drop point of a new
// floating topic and the move of a dragged main topic; and what a drag is found to carry.
#include "Commands/CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CktBackgroundImageDataProperty.h"
#include "CktClipboard.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktGraphicsImage.h"
#include "CktDragView.h"
#include "CktHitTestDropZoneResult.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMemoryPasteboard.h"
#include "CktOffsetProperty.h"
#include "CktStartDragCommand.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTemplatePackage.h"
#include "CktTemplatePackageList.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktTopicMapViewCache.h"
#include "EktStyleDefaults.h"
#include "EktTopicGrowth.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace ThoughtLoomTest {
namespace DndManagerTests {

// A view that shows the map at a scale: a length of the view is the scale times one of the map.
class ScaledHostView : public CktRecordingHostView {
public:
    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override { return {size.width / scale, size.height / scale}; }
    float scale = 1.0f;
};

// The desktop's drag loop: the dragged items go onto the drag pasteboard and the test's gesture
// runs before the loop returns.
class LoopDragView : public CktDragView {
public:
    uint32_t RunDrag(const std::vector<CktPasteboardItem>& items, const std::vector<unsigned char>&, const float[4]) override
    {
        pasteboard.Write(items);
        return gesture ? gesture() : 0;
    }
    CktMemoryPasteboard pasteboard;
    std::function<uint32_t()> gesture;
};

class CktMapViewDndManagerTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        RemoveMapView();
        ShowInMapView(&m_view);
        CktDataSource::SetDragView(&m_loop);
        m_info.SetPasteboard(&m_pasteboard);
    }
    void TearDown() override
    {
        CktDataSource::SetDragView(nullptr);
        CommandTestFixture::TearDown();
    }

    CktMapViewDndManager* Dnd() { return m_controller->GetInteractionManagers()->GetDndManager(); }
    CktTopicMapViewCache* Record(CktTopic* topic) { return m_controller->GetTopicViewCache(topic); }
    CktFloatRect TopicRect(CktTopic* topic) { return Record(topic)->m_topicRect; }
    static void Grow(CktTopic* topic, EktSubTopicsGrowthDirection direction)
    {
        topic->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        topic->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(direction);
    }
    static void GrowVertically(CktTopic* topic, EktSubTopicsVerticalGrowthDirection direction)
    {
        topic->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        topic->GetSubTopicsShapeProperty()->m_subTopicsVerticalGrowthDirection.SetValue(direction);
    }
    // A drag of text from another program enters the view; it goes into topics and becomes topics.
    void BeginTextDrag(const CktFloatPoint& pointer, CktDataModelObject* target = nullptr)
    {
        m_pasteboard.Write({{CktPasteboard::TypeString, {'Z', 'u', 'l', 'u'}, {}}});
        Dnd()->BeginDrag(&m_info, pointer, target, nullptr);
        ASSERT_TRUE(Dnd()->CanDropInto());
        ASSERT_TRUE(Dnd()->CanDropAsTopics());
    }
    // A move over the target without a drop position: an insertion among its sub-topics.
    CktFloatRect MarkerOver(CktDataModelObject* target, const CktFloatPoint& pointer, bool freePlacement = false)
    {
        Dnd()->DragOver(&m_info, pointer, target, nullptr, 0, 0, false, freePlacement);
        return Dnd()->GetInsertionRect();
    }
    // Drags the objects out of this view; the gesture runs while the drag is on.
    void DragFromHere(CktDataModelObject* object, const std::function<void(CktDataSource&)>& gesture)
    {
        m_loop.gesture = [&]() -> uint32_t {
            CktDataSource info;
            info.SetPasteboard(&m_loop.pasteboard);
            gesture(info);
            Dnd()->CancelDrag();
            return 0;
        };
        CktStartDragCommand drag(m_document.get(), object);
        Run(&drag);
    }

    ScaledHostView m_view;
    LoopDragView m_loop;
    CktMemoryPasteboard m_pasteboard;
    CktDataSource m_info;
};

// A drop onto a topic lands inside its rectangle less the room its outline takes; of that the
// drag keeps the side away from where the topic grows, and only a topic growing right grows
// to the right.
TEST_F(CktMapViewDndManagerTest, TheDropTargetIsTheTopicLessItsMarginsOnTheSideAwayFromItsGrowth)
{
    CktTopic* bravo = Add(m_central, u"Bravo");
    Add(bravo, u"B1");
    m_controller->Layout();
    BeginTextDrag(CktFloatPoint{0.0f, 0.0f});
    const struct {
        const char* name;
        EktSubTopicsGrowthDirection direction;
        uint32_t growth;
        float keptFrom;  // share of the width left of what the drop takes
    } cases[] = {
        {"right", kSubTopicsGrowthDirectionRight, TopicGrowthRight, 0.0f},
        {"both ways", kSubTopicsGrowthDirectionLeftAndRight, TopicGrowthLeftAndRight, 0.6f},
        {"left", kSubTopicsGrowthDirectionLeft, TopicGrowthLeft, 0.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grow(bravo, c.direction);
        m_controller->Layout();
        ASSERT_EQ(c.growth, bravo->GetTopicGrowth());
        const CktFloatRect r = TopicRect(bravo);
        const CktFloatMargin& m = Record(bravo)->m_structureMargins;
        ASSERT_GT(m.left + m.top + m.right + m.bottom, 0.0f);
        const CktFloatRect inner(r.x + m.left, r.y + m.top, r.width - m.left - m.right, r.height - m.top - m.bottom);
        const float inset = std::min(0.1f * inner.height, 1.0f);
        const CktFloatRect target = Dnd()->GetTopicDropTargetRect(bravo);
        EXPECT_FLOAT_EQ(inner.x + c.keptFrom * inner.width, target.x);
        EXPECT_FLOAT_EQ(0.4f * inner.width, target.width);
        EXPECT_FLOAT_EQ(inner.y + inset, target.y);
        EXPECT_FLOAT_EQ(inner.height - 2.0f * inset, target.height);
    }
    // The central topic keeps all of it.
    const CktFloatRect r = TopicRect(m_central);
    const CktFloatMargin& m = Record(m_central)->m_structureMargins;
    const CktFloatRect central = Dnd()->GetTopicDropTargetRect(m_central);
    EXPECT_FLOAT_EQ(r.x + m.left, central.x);
    EXPECT_FLOAT_EQ(r.y + m.top, central.y);
    EXPECT_FLOAT_EQ(r.width - m.left - m.right, central.width);
    EXPECT_FLOAT_EQ(r.height - m.top - m.bottom, central.height);
    Dnd()->CancelDrag();
}

// Dragged topics of this map are floating topics only while none of them is anything else; a
// link to a topic of a map is not a link from elsewhere.
TEST_F(CktMapViewDndManagerTest, WhatADragCarries)
{
    CktTopic* main = Add(m_central, u"Main");
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    floating->GetOffsetProperty()->SetOffset(0.0f, 60.0f);
    m_controller->Layout();
    const struct {
        const char* name;
        std::function<void()> select;
        bool onlyFloating;
    } drags[] = {
        {"floating alone", [&] { Select({floating}); }, true},
        {"floating and main", [&] { Select({floating, main}); }, false},
        {"main alone", [&] { Select({main}); }, false},
    };
    for (const auto& c : drags) {
        SCOPED_TRACE(c.name);
        c.select();
        bool onlyFloating = !c.onlyFloating;
        bool mapObjects = false;
        DragFromHere(nullptr, [&](CktDataSource& info) {
            Dnd()->BeginDrag(&info, CktFloatPoint{40.0f, 0.0f}, nullptr, nullptr);
            onlyFloating = Dnd()->IsOnlyFloatingTopics();
            mapObjects = Dnd()->CarriesMapObjects();
        });
        EXPECT_TRUE(mapObjects);
        EXPECT_EQ(c.onlyFloating, onlyFloating);
    }

    const struct {
        std::string url;
        bool foreign;
    } links[] = {
        {"https://example.org/page", true},
        {"file:///home/someone/Plan.tlmap#xpointer(id('abc'))", false},
    };
    for (const auto& c : links) {
        SCOPED_TRACE(c.url);
        std::vector<unsigned char> utf16;
        for (char ch : c.url) {
            utf16.push_back(static_cast<unsigned char>(ch));
            utf16.push_back(0);
        }
        m_pasteboard.Write({{CktDataSource::UrlWName, utf16, {}}, {CktPasteboard::TypeString, {c.url.begin(), c.url.end()}, {}}});
        Dnd()->BeginDrag(&m_info, CktFloatPoint{40.0f, 0.0f}, nullptr, nullptr);
        EXPECT_EQ(c.foreign, Dnd()->CarriesForeignLink());
        EXPECT_FALSE(Dnd()->CarriesMapObjects());
        Dnd()->CancelDrag();
    }
}

// A new floating topic is placed so that its text, not its outline, lands under the preview: the
// drop point moves back by the left and top margins of the style's floating-topic shape (the
// vertical set over a topic laid out vertically). Topics of this map keep the plain point.
TEST_F(CktMapViewDndManagerTest, TheFloatingDropPointLeavesRoomForTheFloatingTopicsOutline)
{
    CktTopic* down = Add(m_central, u"Down");
    GrowVertically(down, kSubTopicsVerticalGrowthDirectionDown);
    m_controller->Layout();
    CktStyleGroupProperty* style = m_document->GetMap()->GetStyleGroupProperty();
    auto* group = dynamic_cast<CktTopicDefaultsGroupProperty*>(style->GetDefaultsGroupProperty(kStyleDefaultsLabelTopic, NoStyleDefaultsLevel));
    ASSERT_NE(nullptr, group);
    CktLabelFloatingTopicShapeProperty* shape = group->GetDefaultLabelFloatingTopicShapeProperty();
    ASSERT_NE(nullptr, shape);
    shape->m_labelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeRectangle);
    shape->m_leftMargin.SetValue(3.0f);
    shape->m_topMargin.SetValue(2.0f);
    shape->m_verticalLabelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeOval);
    shape->m_verticalLeftMargin.SetValue(5.0f);
    shape->m_verticalTopMargin.SetValue(7.0f);
    const CktFloatPoint pointer{40.0f, 30.0f};
    const CktFloatPoint grab{4.0f, 3.0f};
    const auto expected = [&](bool horizontal) {
        CktFloatMargin m = horizontal ? CktFloatMargin(3.0f, 2.0f, shape->m_rightMargin.Get(), shape->m_bottomMargin.Get())
                                      : CktFloatMargin(5.0f, 7.0f, shape->m_verticalRightMargin.Get(), shape->m_verticalBottomMargin.Get());
        CktMapViewShapeManager::AdjustRectForLabelShape(horizontal ? kLabelFloatingTopicShapeRectangle : kLabelFloatingTopicShapeOval,
                                                        CktFloatSize{2.0f * grab.x, 2.0f * grab.y}, m);
        return CktFloatPoint{pointer.x - grab.x - m.left, pointer.y + grab.y - m.top};
    };

    BeginTextDrag(pointer);
    Dnd()->SetGrabOffset(grab);
    const struct {
        const char* name;
        CktDataModelObject* target;
        CktFloatPoint point;
    } cases[] = {
        {"on the map", nullptr, expected(true)},
        {"at a topic laid out across", m_central, expected(true)},
        {"at a topic laid out downward", down, expected(false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CktFloatPoint point = Dnd()->GetDropPoint(pointer, c.target, true, false);
        EXPECT_FLOAT_EQ(c.point.x, point.x);
        EXPECT_FLOAT_EQ(c.point.y, point.y);
    }
    Dnd()->CancelDrag();

    DragFromHere(down, [&](CktDataSource& info) {
        Dnd()->BeginDrag(&info, pointer, nullptr, nullptr);
        ASSERT_TRUE(Dnd()->CarriesMapObjects());
        Dnd()->SetGrabOffset(grab);
        const CktFloatPoint point = Dnd()->GetDropPoint(pointer, nullptr, true, false);
        EXPECT_FLOAT_EQ(pointer.x - grab.x, point.x);
        EXPECT_FLOAT_EQ(pointer.y + grab.y, point.y);
    });
}

// A main topic dragged and placed freely keeps the pointer's place in the preview: the grab
// offset, a length of the view, is taken off as a length of the map.
TEST_F(CktMapViewDndManagerTest, AMovedMainTopicTakesTheGrabOffsetAsALengthOfTheMap)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    m_controller->Layout();
    m_view.scale = 2.0f;
    const CktFloatPoint pointer{60.0f, 20.0f};
    DragFromHere(alpha, [&](CktDataSource& info) {
        Dnd()->BeginDrag(&info, pointer, nullptr, nullptr);
        Dnd()->SetGrabOffset(CktFloatPoint{0.0f, 10.0f});
        Dnd()->DragOver(&info, pointer, m_central, nullptr, 0, 0, false, true);
        ASSERT_EQ(alpha, Dnd()->GetDraggedTopic());
        Dnd()->MoveDraggedTopic();
    });
    CktOffsetProperty* offset = alpha->GetOffsetPropertyToRead();
    EXPECT_FLOAT_EQ(60.0f, offset->GetCX());
    EXPECT_FLOAT_EQ(25.0f, offset->GetCY());
}

// Over a topic that grows both ways the bar goes to the side of the pointer.
TEST_F(CktMapViewDndManagerTest, TheBarOfATopicGrowingBothWaysFollowsThePointer)
{
    CktTopic* bravo = Add(m_central, u"Bravo");
    Grow(bravo, kSubTopicsGrowthDirectionLeftAndRight);
    Add(bravo, u"B1");
    Add(bravo, u"B2");
    m_controller->Layout();
    const CktFloatRect r = TopicRect(bravo);
    BeginTextDrag(CktFloatPoint{r.GetMidX(), r.GetMidY()}, bravo);
    const CktFloatRect right = MarkerOver(bravo, CktFloatPoint{r.GetMidX() + 1.0f, r.GetMidY()});
    EXPECT_GE(right.x, r.GetMaxX());
    const CktFloatRect left = MarkerOver(bravo, CktFloatPoint{r.GetMidX() - 1.0f, r.GetMidY()});
    EXPECT_LE(left.GetMaxX(), r.GetMinX());
    for (const CktFloatRect& bar : {right, left}) {
        EXPECT_FLOAT_EQ(25.0f, bar.width);
        EXPECT_FLOAT_EQ(4.0f, bar.height);
    }
    Dnd()->CancelDrag();
}

// A tree's sub-topics hang from its trunk inside the topic; the bar stands as far from them as
// it does from the sub-topics of a topic that is no tree, on either side.
TEST_F(CktMapViewDndManagerTest, TheBarOfATreeStandsBesideItsSubTopics)
{
    Grow(m_central, kSubTopicsGrowthDirectionLeftAndRight);
    CktTopic* right = Add(m_central, u"Right side");
    CktTopic* left = Add(m_central, u"Left side");
    right->GetOffsetProperty()->SetOffset(60.0f, 0.0f);
    left->GetOffsetProperty()->SetOffset(-60.0f, 0.0f);
    Grow(right, kSubTopicsGrowthDirectionRight);
    Grow(left, kSubTopicsGrowthDirectionLeft);
    Add(right, u"R1");
    Add(left, u"L1");
    m_controller->Layout();
    BeginTextDrag(CktFloatPoint{0.0f, 0.0f});
    // The distance from the bar to the sub-topic's edge that faces the parent.
    const auto gap = [&](CktTopic* parent, bool onRight) {
        const CktFloatRect bar = MarkerOver(parent, CktFloatPoint{TopicRect(parent).GetMidX(), TopicRect(parent).GetMaxY()});
        const CktFloatRect sub = TopicRect(parent->GetSubTopics()->GetHead());
        return onRight ? sub.GetMinX() - bar.GetMinX() : bar.GetMaxX() - sub.GetMaxX();
    };
    const float plainRight = gap(right, true);
    const float plainLeft = gap(left, false);
    for (CktTopic* parent : {right, left}) {
        parent->GetSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
        parent->GetSubTopicsShapeProperty()->m_subTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointCenter);
    }
    m_controller->Layout();
    ASSERT_TRUE(right->IsTopicGrowthTree());
    ASSERT_TRUE(left->IsTopicGrowthTree());
    float fromLeft = 0.0f, fromRight = 0.0f;
    m_controller->GetStructureManager()->GetTreeLineOffsets(right, fromLeft, fromRight);
    ASSERT_GT(fromRight, 1.0f);
    EXPECT_NEAR(plainRight, gap(right, true), 1e-3f);
    EXPECT_NEAR(plainLeft, gap(left, false), 1e-3f);
    Dnd()->CancelDrag();
}

// Over a central topic laid out vertically without main topics the bar is centred on the axis
// through it, at the drop point, 4 higher on the upper side.
TEST_F(CktMapViewDndManagerTest, TheBarOfAnEmptyVerticalCentralTopicIsCentredOnItsAxis)
{
    GrowVertically(m_central, kSubTopicsVerticalGrowthDirectionUpAndDown);
    m_controller->Layout();
    ASSERT_TRUE(m_central->IsTopicVertical());
    BeginTextDrag(CktFloatPoint{0.0f, 0.0f}, m_central);
    for (const CktFloatPoint pointer : {CktFloatPoint{30.0f, 40.0f}, CktFloatPoint{-30.0f, -40.0f}}) {
        SCOPED_TRACE(pointer.y);
        const CktFloatRect bar = MarkerOver(m_central, pointer);
        const CktFloatPoint drop = Dnd()->GetDropPoint(pointer, m_central, false, false);
        EXPECT_FLOAT_EQ(-12.5f, bar.x);
        EXPECT_FLOAT_EQ(pointer.y < 0.0f ? drop.y - 4.0f : drop.y, bar.y);
        EXPECT_FLOAT_EQ(25.0f, bar.width);
        EXPECT_FLOAT_EQ(4.0f, bar.height);
    }
    Dnd()->CancelDrag();
}

// A topic laid out vertically without sub-topics takes an insertion in a band 10 high right
// below (or above) where a drop lands on it, centred on it; the structure manager finds the
// insertion there and not beyond.
TEST_F(CktMapViewDndManagerTest, AnEmptyVerticalTopicTakesInsertionsInABandBesideIt)
{
    CktTopic* down = Add(m_central, u"Down");
    CktTopic* up = Add(m_central, u"Up");
    up->GetOffsetProperty()->SetOffset(-60.0f, 0.0f);
    GrowVertically(down, kSubTopicsVerticalGrowthDirectionDown);
    GrowVertically(up, kSubTopicsVerticalGrowthDirectionUp);
    m_controller->Layout();
    BeginTextDrag(CktFloatPoint{0.0f, 0.0f});
    for (CktTopic* topic : {down, up}) {
        const bool upward = topic == up;
        SCOPED_TRACE(upward ? "up" : "down");
        ASSERT_TRUE(topic->IsTopicVertical());
        const CktFloatRect r = TopicRect(topic);
        const CktFloatRect target = Dnd()->GetTopicDropTargetRect(topic);
        const CktFloatRect band = Dnd()->GetSubTopicInsertionRect(topic, CktFloatPoint{r.GetMidX(), r.GetMidY()}, nullptr, nullptr);
        EXPECT_FLOAT_EQ(10.0f, band.height);
        EXPECT_FLOAT_EQ(upward ? target.GetMinY() - 10.0f : target.GetMaxY(), band.y);
        EXPECT_NEAR(r.GetMidX(), band.GetMidX(), 1e-4f);
        EXPECT_GT(band.width, r.width);

        using Z = CktHitTestDropZoneResult;
        const float inside = upward ? band.y + 2.0f : band.GetMaxY() - 2.0f;
        const float beyond = upward ? band.y - 2.0f : band.GetMaxY() + 2.0f;
        CktHitTestDropZoneResult hit;
        ASSERT_TRUE(m_controller->GetStructureManager()->HitTestDropTarget(topic, {r.GetMidX(), inside}, Z::ZoneInsertionGap, hit));
        EXPECT_EQ(static_cast<CktDataModelObject*>(topic), hit.m_pTarget);
        EXPECT_EQ(nullptr, hit.m_pSibling);
        CktHitTestDropZoneResult miss;
        EXPECT_FALSE(m_controller->GetStructureManager()->HitTestDropTarget(topic, {r.GetMidX(), beyond}, Z::ZoneInsertionGap, miss));
    }
    Dnd()->CancelDrag();
}

// A picture dragged from the user's library carries its file: the library folder of the first
// file that lies in one tells what the drag is. A background goes only onto the map's
// background; a map part only becomes topics; files elsewhere, or in folders of other kinds, are
// plain pictures.
TEST_F(CktMapViewDndManagerTest, AFileFromTheLibraryIsToldByItsFolder)
{
    const std::vector<uint8_t> png = TestSupport::MakePng(4, 4, std::vector<uint32_t>(16, 0x336699FF), 72.0);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    ASSERT_NE(nullptr, picture);
    std::vector<std::string> files;
    const auto fileIn = [&](const std::string& folder) {
        const std::string path = folder + std::to_string(getpid()) + "-" + std::to_string(files.size()) + ".png";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        files.push_back(path);
        return path;
    };
    const auto library = [&](EktLibraryFolderKind kind) {
        return fileIn(CktTemplatePackageList().GetAt(0)->GetResourceFolder(kind, true).GetUTF8());
    };
    const std::string images = library(1);
    const std::string backgrounds = library(2);
    const std::string icons = library(3);
    const std::string mapParts = library(5);
    const std::string templates = library(6);
    const std::string elsewhere = fileIn(MakeTestFolder("dnd-library") + "/");
    CktPasteboard::InstallGeneral(&m_pasteboard);
    const struct {
        std::vector<std::string> paths;
        uint32_t kind;
        bool into;
        bool asTopics;
        uint32_t itemCode;
    } cases[] = {
        {{images}, 1, true, true, 0},
        {{mapParts}, 2, false, true, 0},
        {{backgrounds}, 3, false, false, 1},
        {{icons}, 4, true, true, 3},
        {{templates, icons}, 4, true, true, 3},
        {{elsewhere + ".missing", backgrounds}, 3, false, false, 1},
        {{templates}, 0, true, true, 0},
        {{elsewhere}, 0, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paths.back() + " kind " + std::to_string(c.kind));
        std::vector<CString> paths;
        for (const std::string& path : c.paths)
            paths.emplace_back(path.c_str());
        CktDataSource* general = nullptr;
        CktClipboard copy(general);
        ASSERT_TRUE(copy.CopyClip(kImageTypePngImage, picture.get(), paths));
        Dnd()->BeginDrag(&m_info, CktFloatPoint{40.0f, 0.0f}, m_central, nullptr);
        EXPECT_EQ(c.kind, Dnd()->GetLibraryKind());
        EXPECT_EQ(c.into, Dnd()->CanDropInto());
        EXPECT_EQ(c.into, Dnd()->CanDropOnto(m_central));
        EXPECT_EQ(c.asTopics, Dnd()->CanDropAsTopics());
        EXPECT_EQ(c.kind == 3, Dnd()->CanDropBackgroundImage());
        EXPECT_EQ(c.itemCode, Dnd()->GetLibraryItemCode());
        Dnd()->CancelDrag();
    }
    // Dropped on the map, a library background becomes the map's background.
    CktDataSource* general = nullptr;
    CktClipboard copy(general);
    ASSERT_TRUE(copy.CopyClip(kImageTypePngImage, picture.get(), {CString(backgrounds.c_str())}));
    Dnd()->BeginDrag(&m_info, CktFloatPoint{40.0f, 0.0f}, nullptr, nullptr);
    ASSERT_TRUE(Dnd()->CanDropBackgroundImage());
    EXPECT_TRUE(Dnd()->DropBackgroundImage(0));
    EXPECT_FALSE(m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundImageDataProperty()->IsDataNull());
    // A map part's document takes no background.
    m_document->GetStorage()->SetDocumentType(kDocumentTypeMapPartArchive);
    Dnd()->BeginDrag(&m_info, CktFloatPoint{40.0f, 0.0f}, nullptr, nullptr);
    EXPECT_EQ(3u, Dnd()->GetLibraryKind());
    EXPECT_FALSE(Dnd()->CanDropBackgroundImage());
    Dnd()->CancelDrag();
    m_document->GetStorage()->SetDocumentType(kDocumentTypeMapArchive);
    CktPasteboard::InstallGeneral(nullptr);
    for (const std::string& path : files)
        std::remove(path.c_str());
}

}  // namespace DndManagerTests
}  // namespace ThoughtLoomTest
