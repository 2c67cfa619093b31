// The map view's modes driven headless through the controller's input entry points: relationship
// mode, insert mode, the format painter, the relationship, width and picture edits. Each is
// entered, used and left, and each change it makes undoes to the same bytes.
#include "Commands/CommandTestFixture.h"
#include "RecordingHostView.h"
#include "TestImages.h"

#include "CktAttachmentGroupProperty.h"
#include "CktBoundary.h"
#include "CktBookmarkHyperlink.h"
#include "CktBookmarkProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCollapsedProperty.h"
#include "CktColorCommand.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDataModelLibUtilities.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMapViewBusinessDataResizeEditor.h"
#include "CktMapViewCursorManager.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewInteractiveObjectsManager.h"
#include "CktMapViewPaintingManager.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicBusinessDataEditor.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewUnaryObjectInserter.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktOffsetProperty.h"
#include "CktHitTestResult.h"
#include "CktHyperlinkProperty.h"
#include "CktPainterCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktShowRootTopicCommand.h"
#include "CktStateTopicImageEdit.h"
#include "CktTaskCommand.h"
#include "CktToggleTaskPercentageCommand.h"
#include "CktIconMarkersSet.h"
#include "CktIconsProperty.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicLayoutCommand.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktViewConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewEditStatesTests {

namespace States = CktMapViewStates;
namespace Keys = CktMapViewKeys;

class CktMapViewEditStatesTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        RemoveMapView();
        m_a = Add(m_central, u"Alpha");
        m_b = Add(m_central, u"Bravo");
        m_c = Add(m_central, u"Charlie");
        ShowInMapView(&m_host);
        m_controller->Refresh();
        m_host.m_visible = CktFloatRect(-400.0f, -300.0f, 800.0f, 600.0f);
        m_host.m_cursor = 0;
        m_host.ClearRecords();
    }

    int32_t State() { return m_controller->GetCurrentStateId(); }
    CktMapViewInteractionManagers* Managers() { return m_controller->GetInteractionManagers(); }
    CktFloatPoint Centre(CktDataModelObject* object)
    {
        const CktFloatRect bounds = m_controller->GetObjectBounds(object);
        return CktFloatPoint{bounds.GetMidX(), bounds.GetMidY()};
    }
    CktFloatPoint Background()
    {
        CktFloatRect bounds;
        m_controller->GetMapBounds(bounds);
        return CktFloatPoint{bounds.GetMinX() - 40.0f, bounds.GetMinY() - 30.0f};
    }
    void MoveTo(const CktFloatPoint& p) { m_controller->OnMouseMove(0, p.x, p.y); }
    void Press(const CktFloatPoint& p, uint32_t modifiers = 0)
    {
        m_host.m_modifiers = modifiers;
        m_host.m_leftButtonDown = true;
        m_controller->OnLButtonDown(modifiers, p.x, p.y);
    }
    void Release(const CktFloatPoint& p)
    {
        m_host.m_leftButtonDown = false;
        m_controller->OnLButtonUp(m_host.m_modifiers, p.x, p.y);
    }
    void Drag(const CktFloatPoint& from, const CktFloatPoint& to, uint32_t modifiers = 0)
    {
        MoveTo(from);
        Press(from, modifiers);
        MoveTo(CktFloatPoint{(from.x + to.x) / 2, (from.y + to.y) / 2});
        MoveTo(to);
        Release(to);
    }
    void Escape() { m_controller->OnKeyDown(Keys::kEscape, 0, 0); }
    size_t RelationshipCount()
    {
        std::unique_ptr<CktDataModelObjectCollection> all(
            m_document->CreateDataModelObjectCollectionOfType(CktRelationship::GetThisSchemaTypeMap()));
        return all->GetCount();
    }
    CktRelationship* FirstRelationship()
    {
        std::unique_ptr<CktDataModelObjectCollection> all(
            m_document->CreateDataModelObjectCollectionOfType(CktRelationship::GetThisSchemaTypeMap()));
        return all->GetCount() > 0 ? static_cast<CktRelationship*>(all->GetHead()) : nullptr;
    }
    // Draws a relationship in relationship mode by a drag from one topic to the other.
    CktRelationship* DrawRelationship(CktTopic* from, CktTopic* to)
    {
        m_controller->StartRelationshipMode();
        MoveTo(Centre(from));
        Press(Centre(from));
        MoveTo(Centre(to));
        Release(Centre(to));
        return FirstRelationship();
    }
    size_t TopicCount()
    {
        std::unique_ptr<CktDataModelObjectCollection> all(m_document->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
        return all->GetCount();
    }
    // Undo gives back the bytes from before, redo the ones after.
    void ExpectUndoRestores(const std::string& before)
    {
        const std::string after = Xml();
        ASSERT_NE(before, after);
        Undo();
        EXPECT_EQ("", Difference(before, Xml()));
        Redo();
        EXPECT_EQ("", Difference(after, Xml()));
    }

    // Gives the topic a 20 x 10 picture without an undo entry; answers where it shows.
    CktFloatRect AddPicture(CktTopic* topic)
    {
        CktId imageId;
        imageId.MakeUnique();
        CktImage* image = topic->GetImageProperty()->AddImage(&imageId);
        const std::vector<uint8_t> png = TestSupport::MakePng(100, 50, std::vector<uint32_t>(5000, 0xFF0000FF), 127.0);
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
        image->SetImageObject(kImageTypePngImage, picture.get());
        image->GetImageSizeProperty()->SetSize(20.0f, 10.0f);
        m_document->GetCommandProcessor()->ClearUndoRedo();
        m_controller->Layout();
        const CktTopicMapViewCache* record = m_controller->GetTopicViewCache(topic);
        const CktFloatPoint origin = m_controller->GetTopicManager()->GetTextOrigin(topic);
        return CktFloatRect(origin.x + record->m_imagePosition.x, origin.y + record->m_imagePosition.y - record->GetImageSize().height,
                            record->GetImageSize().width, record->GetImageSize().height);
    }

    CktRecordingHostView m_host;
    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_c = nullptr;
};

// Drawing a relationship by dragging from one topic to another, and by clicking one and then the
// other; the release over the first topic keeps the mode; the cursors follow what lies under the
// pointer and the one before the mode comes back.
TEST_F(CktMapViewEditStatesTest, RelationshipModeDrawsBetweenTwoTopics)
{
    const std::string before = Xml();
    m_controller->StartRelationshipMode();
    EXPECT_EQ(States::kBinaryInsertion, State());
    EXPECT_EQ(19, m_host.m_cursor);
    MoveTo(Centre(m_a));
    EXPECT_EQ(18, m_host.m_cursor);
    Press(Centre(m_a));
    EXPECT_EQ(States::kBinaryInsertion, State());
    EXPECT_EQ(21, m_host.m_cursor);
    MoveTo(Centre(m_b));
    EXPECT_EQ(20, m_host.m_cursor);
    Release(Centre(m_b));
    EXPECT_EQ(1u, RelationshipCount());
    EXPECT_NE(States::kBinaryInsertion, State());
    EXPECT_EQ(0, m_host.m_cursor);
    CktRelationship* relationship = FirstRelationship();
    EXPECT_EQ(m_a, relationship->GetConnectionObject(0));
    EXPECT_EQ(m_b, relationship->GetConnectionObject(1));
    EXPECT_FALSE(Managers()->GetRelationshipEditor()->IsActive());
    ExpectUndoRestores(before);
    Undo();

    // Click, release on the same topic (the mode waits), then click the second.
    m_controller->StartRelationshipMode();
    MoveTo(Centre(m_b));
    Press(Centre(m_b));
    Release(Centre(m_b));
    EXPECT_EQ(States::kBinaryInsertion, State());
    EXPECT_EQ(0u, RelationshipCount());
    MoveTo(Centre(m_c));
    Press(Centre(m_c));
    EXPECT_EQ(1u, RelationshipCount());
    EXPECT_EQ(m_c, FirstRelationship()->GetConnectionObject(1));
}

TEST_F(CktMapViewEditStatesTest, RelationshipModeEndsWithoutInsertingOnBackgroundEscapeOrItself)
{
    const struct {
        const char* name;
        int how;  // 0 background press, 1 Escape, 2 the same topic twice then Escape
    } cases[] = {{"background", 0}, {"escape", 1}, {"itself", 2}};
    for (const auto& c : cases) {
        m_controller->SelectObject(m_a);
        m_controller->StartRelationshipMode();
        MoveTo(Centre(m_a));
        Press(Centre(m_a));
        if (c.how == 0) {
            MoveTo(Background());
            Press(Background());
            EXPECT_TRUE(m_controller->IsSelectionEmpty()) << c.name;
        } else if (c.how == 2) {
            MoveTo(Centre(m_a));
            Release(Centre(m_a));
            Press(Centre(m_a));
            EXPECT_EQ(States::kBinaryInsertion, State()) << c.name;
            Escape();
        } else {
            Escape();
        }
        EXPECT_NE(States::kBinaryInsertion, State()) << c.name;
        EXPECT_EQ(0u, RelationshipCount()) << c.name;
        EXPECT_FALSE(Managers()->GetRelationshipEditor()->IsActive()) << c.name;
        EXPECT_EQ(0, m_host.m_cursor) << c.name;
        Release(Centre(m_a));
    }
}

// Bending a relationship by its first control point, and moving its end to another topic; a
// release outside the visible area changes nothing.
TEST_F(CktMapViewEditStatesTest, RelationshipEditBendsAndReattaches)
{
    CktRelationship* relationship = DrawRelationship(m_a, m_b);
    ASSERT_NE(nullptr, relationship);
    const CktId id = relationship->GetObjectId();
    m_controller->SelectObject(relationship);
    m_controller->Layout();

    const std::string before = Xml();
    const CktFloatPoint c1 = m_controller->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveFirstControl];
    MoveTo(c1);
    Press(c1);
    const CktFloatPoint bent{c1.x + 15.0f, c1.y - 25.0f};
    MoveTo(CktFloatPoint{c1.x + 5.0f, c1.y - 5.0f});
    EXPECT_EQ(States::kRelationshipEdit, State());
    EXPECT_EQ(16, m_host.m_cursor);
    MoveTo(bent);
    Release(bent);
    EXPECT_NE(States::kRelationshipEdit, State());
    relationship = static_cast<CktRelationship*>(m_document->FindDataModelObjectById(id));
    EXPECT_FALSE(relationship->GetAutoRoute());
    ExpectUndoRestores(before);

    // The end dragged out of sight: no change.
    const std::string bentXml = Xml();
    relationship = static_cast<CktRelationship*>(m_document->FindDataModelObjectById(id));
    m_controller->SelectObject(relationship);
    m_controller->Layout();
    const CktFloatPoint end = m_controller->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveEnd];
    MoveTo(end);
    Press(end);
    MoveTo(CktFloatPoint{end.x + 2.0f, end.y + 2.0f});
    EXPECT_EQ(States::kRelationshipEdit, State());
    const CktFloatPoint outside{m_host.m_visible.GetMaxX() + 50.0f, end.y};
    MoveTo(outside);
    EXPECT_EQ(21, m_host.m_cursor);
    Release(outside);
    EXPECT_EQ("", Difference(bentXml, Xml()));

    // The end dragged onto the third topic.
    relationship = static_cast<CktRelationship*>(m_document->FindDataModelObjectById(id));
    m_controller->SelectObject(relationship);
    m_controller->Layout();
    MoveTo(end);
    Press(end);
    MoveTo(CktFloatPoint{end.x + 2.0f, end.y + 2.0f});
    MoveTo(Centre(m_c));
    EXPECT_EQ(20, m_host.m_cursor);
    Release(Centre(m_c));
    relationship = static_cast<CktRelationship*>(m_document->FindDataModelObjectById(id));
    EXPECT_EQ(m_c, relationship->GetConnectionObject(1));
    ExpectUndoRestores(bentXml);
}

// A straight relationship's control point always lies 10 from the attach point, towards the
// pointer.
TEST_F(CktMapViewEditStatesTest, StraightControlPointsStayTenFromTheOutline)
{
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_a, m_c, nullptr);
    relationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(kLineShapeStraight);
    m_controller->Layout();
    CktMapViewRelationshipEditor* editor = Managers()->GetRelationshipEditor();
    for (const CktFloatPoint& offset : {CktFloatPoint{40, 0}, CktFloatPoint{0, -30}, CktFloatPoint{-25, 25}}) {
        editor->BeginEdit(relationship, CktMapViewRelationshipEditor::kPartFirstControl);
        const CktFloatPoint c = Centre(m_a);
        editor->TrackEdit(c.x + offset.x, c.y + offset.y);
        const float length = std::hypot(editor->m_firstControlOffset.x, editor->m_firstControlOffset.y);
        EXPECT_NEAR(10.0f, length, 1e-3f);
        EXPECT_GT(editor->m_firstControlOffset.x * offset.x + editor->m_firstControlOffset.y * offset.y, 0.0f);
        editor->EndEdit(false);
    }
}

// Dragging the right width handle of a selected topic sets its width; Escape keeps the old one.
TEST_F(CktMapViewEditStatesTest, WidthHandleDragSetsThePreferredWidth)
{
    m_controller->SelectObject(m_b);
    const std::string before = Xml();
    const float k = CktViewConstants::PointsToMillimeters;
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_b);
    const CktFloatPoint handle{shape.GetMaxX() + 2.0f * k, shape.GetMidY()};
    const float textWidth = m_controller->GetTopicViewCache(m_b)->m_textSize.width;

    MoveTo(handle);
    EXPECT_TRUE(Managers()->GetTopicSizeEditor()->IsActive());
    Press(handle);
    EXPECT_EQ(States::kTopicSizeEdit, State());
    EXPECT_EQ(4, m_host.m_cursor);
    MoveTo(CktFloatPoint{handle.x + 30.0f, handle.y});
    EXPECT_NEAR(textWidth + 30.0f, Managers()->GetTopicSizeEditor()->GetWidth(), 1e-3f);
    Escape();
    EXPECT_NE(States::kTopicSizeEdit, State());
    EXPECT_EQ("", Difference(before, Xml()));
    // The cursor from before the press comes back: the width cursor of the hovered handle.
    EXPECT_EQ(4, m_host.m_cursor);
    Release(handle);

    MoveTo(handle);
    Press(handle);
    MoveTo(CktFloatPoint{handle.x + 30.0f, handle.y});
    Release(CktFloatPoint{handle.x + 30.0f, handle.y});
    EXPECT_EQ(States::kSelected, State());
    EXPECT_NEAR(textWidth + 30.0f, CktTopicLayoutCommand(m_document.get(), m_b).GetPreferredWidth(), 1e-3f);
    ExpectUndoRestores(before);

    // A long text dragged narrower wraps: the topic grows taller.
    CktTopic* longTopic = Add(m_central, u"one two three four five six seven eight");
    m_controller->Refresh();
    m_controller->SelectObject(longTopic);
    const CktFloatRect wide = m_controller->GetTopicManager()->GetTopicShapeBounds(longTopic);
    const CktFloatPoint edge{wide.GetMaxX() + 2.0f * k, wide.GetMidY()};
    MoveTo(edge);
    Press(edge);
    MoveTo(CktFloatPoint{edge.x - wide.width / 2, edge.y});
    Release(CktFloatPoint{edge.x - wide.width / 2, edge.y});
    m_controller->Refresh();
    const CktFloatRect narrow = m_controller->GetTopicManager()->GetTopicShapeBounds(longTopic);
    EXPECT_LT(narrow.width, wide.width - 10.0f);
    EXPECT_GT(narrow.height, wide.height + 2.0f);

    // Far to the left of a right handle the width stops at 0.
    CktMapViewTopicSizeEditor* editor = Managers()->GetTopicSizeEditor();
    editor->BeginResize(m_b, CktMapViewTopicSizeEditor::kHandleRight, handle);
    editor->TrackResize(CktFloatPoint{handle.x - textWidth - 30.0f, handle.y});
    EXPECT_EQ(0.0f, editor->GetWidth());
    editor->TrackResize(CktFloatPoint{handle.x - 5.0f, handle.y});
    EXPECT_NEAR(textWidth - 5.0f, editor->GetWidth(), 1e-3f);
    editor->EndResize(false);
    editor->BeginResize(m_b, CktMapViewTopicSizeEditor::kHandleLeft, handle);
    editor->TrackResize(CktFloatPoint{handle.x - 5.0f, handle.y});
    EXPECT_NEAR(textWidth + 5.0f, editor->GetWidth(), 1e-3f);
    editor->EndResize(false);
}

// The handle strip above a selected topic: 11k high, its right end (15.7k) a width handle for a
// topic with text; an unselected topic without a hint has none.
TEST_F(CktMapViewEditStatesTest, HandleStripGeometry)
{
    CktMapViewInteractiveObjectsManager* manager = Managers()->GetInteractiveObjectsManager();
    const float k = CktViewConstants::PointsToMillimeters;
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_b);
    const float right = shape.GetMaxX() + 2.0f * k;
    CktHitTestResult hit;
    EXPECT_FALSE(manager->HitTest(m_b, CktFloatPoint{shape.GetMidX(), shape.GetMinY() - 5.0f * k}, hit));
    m_controller->SelectObject(m_b);
    const struct {
        float x, y;
        bool hits;
        uint32_t kind;
    } cases[] = {
        {shape.GetMidX(), shape.GetMinY() - 5.0f * k, true, 21},
        {right - 10.0f * k, shape.GetMinY() - 1.0f * k, true, 20},
        {right - 20.0f * k, shape.GetMinY() - 1.0f * k, true, 21},
        {shape.GetMidX(), shape.GetMinY() - 11.5f * k, false, 0},
        {right + 0.5f * k + 3.0f * k, shape.GetMinY() - 1.0f * k, false, 0},
    };
    for (const auto& c : cases) {
        hit = CktHitTestResult();
        EXPECT_EQ(c.hits, manager->HitTest(m_b, CktFloatPoint{c.x, c.y}, hit)) << c.x << "," << c.y;
        if (c.hits) {
            EXPECT_EQ(c.kind, hit.m_partCode) << c.x << "," << c.y;
            EXPECT_EQ(m_b, hit.m_pObject);
        }
    }
}

// Insert mode: a press on the background inserts one floating topic there; a press on a topic
// or Escape leaves the mode without inserting; the cursor tells whether the point is acceptable.
TEST_F(CktMapViewEditStatesTest, InsertModePlacesOneFloatingTopic)
{
    const size_t topics = TopicCount();
    const std::string before = Xml();
    m_controller->StartInsertFloatingTopicMode();
    EXPECT_EQ(States::kUnaryInsertion, State());
    MoveTo(Centre(m_a));
    EXPECT_EQ(23, m_host.m_cursor);
    MoveTo(Background());
    EXPECT_EQ(22, m_host.m_cursor);
    Press(Background());
    Release(Background());
    EXPECT_EQ(topics + 1, TopicCount());
    EXPECT_NE(States::kUnaryInsertion, State());
    EXPECT_EQ(1u, m_central->GetFloatingTopics()->GetCount());
    ExpectUndoRestores(before);
    Undo();

    for (int how = 0; how < 2; ++how) {
        m_controller->StartInsertPictureMode();
        MoveTo(Centre(m_a));
        EXPECT_EQ(25, m_host.m_cursor);
        if (how == 0)
            Press(Centre(m_a));
        else
            Escape();
        EXPECT_NE(States::kUnaryInsertion, State());
        EXPECT_EQ(topics, TopicCount());
        Release(Centre(m_a));
    }
}

// The format painter paints the source's look onto a clicked topic and ends on the release; with
// Command it paints on; the painting manager redraws the whole view at its start and end.
TEST_F(CktMapViewEditStatesTest, FormatPainterPaintsClickedTopics)
{
    CktCommandLog log(m_document->GetEventPublisher());
    m_controller->SelectObject(m_a);
    m_host.ClearRecords();
    m_controller->StartFormatPainter();
    EXPECT_EQ(States::kFormatPainter, State());
    EXPECT_TRUE(Managers()->GetPaintingManager()->IsActive());
    MoveTo(Centre(m_b));
    Press(Centre(m_b), CktRecordingHostView::kCommand);
    Release(Centre(m_b));
    EXPECT_EQ(States::kFormatPainter, State());
    MoveTo(Centre(m_c));
    Press(Centre(m_c));
    m_host.m_modifiers = 0;
    Release(Centre(m_c));
    EXPECT_NE(States::kFormatPainter, State());
    EXPECT_FALSE(Managers()->GetPaintingManager()->IsActive());
    // Painted without Command, the last topic is the selection.
    EXPECT_FALSE(m_controller->HasMultipleSelection());
    EXPECT_EQ(m_c, m_controller->GetPrimarySelectedObject());
    EXPECT_GE(log.m_started.size(), 2u);
    size_t whole = 0;
    for (const auto& invalidation : m_host.m_invalidations)
        whole += invalidation.whole ? 1 : 0;
    EXPECT_GE(whole, 2u);

    // A band over nothing paints nothing and ends the mode.
    m_controller->SelectObject(m_a);
    m_controller->StartFormatPainter();
    const CktFloatPoint p = Background();
    Drag(p, CktFloatPoint{p.x - 10.0f, p.y - 10.0f});
    EXPECT_NE(States::kFormatPainter, State());
    EXPECT_EQ(m_a, m_controller->GetPrimarySelectedObject());
}

// Picture resize geometry: corners keep the aspect ratio, edges do not unless Command is held,
// Command grows from the centre by double steps, no side below 8.
TEST_F(CktMapViewEditStatesTest, PictureResizeGeometry)
{
    const CktFloatSize start{40.0f, 20.0f};
    const struct {
        int32_t handle;
        bool command;
        float dx, dy;
        float w, h;
        bool centred;
    } cases[] = {
        {15, false, 10, 0, 50, 25, false},  {15, false, 0, 10, 60, 30, false}, {12, false, -10, -2, 50, 25, false},
        {10, false, 10, 30, 50, 20, false}, {11, false, 30, 10, 40, 30, false}, {10, true, 10, 0, 60, 20, true},
        {15, true, 10, 0, 60, 30, true},    {8, false, 50, 0, 8, 20, false},     {13, false, 60, -30, 8, 8, false},
    };
    for (const auto& c : cases) {
        bool centred = false, heldX = false, heldY = false;
        const CktFloatSize size = CktStateTopicImageEdit::ComputeResizeSize(c.handle, c.command, start, c.dx, c.dy, &centred, &heldX, &heldY);
        EXPECT_NEAR(c.w, size.width, 1e-4f) << c.handle << " " << c.dx << "," << c.dy;
        EXPECT_NEAR(c.h, size.height, 1e-4f) << c.handle << " " << c.dx << "," << c.dy;
        EXPECT_EQ(c.centred, centred) << c.handle;
    }
    // The feedback moves with the handle dragged; centred by half the change on both axes.
    const CktFloatRect image(0, 0, 40, 20);
    const CktFloatSize larger{50, 30};
    const struct {
        int32_t handle;
        bool centred;
        CktFloatRect expected;
    } moves[] = {{7, false, {-5, -5, 50, 30}}, {8, false, {-10, -5, 50, 30}},  {9, false, {-5, -10, 50, 30}},
                 {15, false, {0, 0, 50, 30}},  {12, false, {-10, -10, 50, 30}}, {15, true, {-5, -5, 50, 30}},
                 {3, false, {0, 0, 40, 20}}};
    for (const auto& m : moves) {
        const CktFloatRect r = CktMapViewImageEditor::MoveByHandle(image, larger, m.handle, m.centred);
        EXPECT_TRUE(r.IsEqual(m.expected)) << m.handle << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

// Resizing a picture by its corner handle through the image edit state; Delete then removes the
// picture, not the topic.
TEST_F(CktMapViewEditStatesTest, PictureEditResizesAndDeletes)
{
    const CktFloatRect rect = AddPicture(m_b);

    // A click on the picture of the selected topic starts the image edit.
    m_controller->SelectObject(m_b);
    CktMapViewImageEditor* editor = Managers()->GetImageEditor();
    const CktFloatPoint inside{rect.GetMidX(), rect.GetMidY()};
    MoveTo(inside);
    Press(inside);
    Release(inside);
    ASSERT_EQ(States::kTopicImageEdit, State());
    EXPECT_TRUE(editor->IsActive());

    const std::string before = Xml();
    const CktFloatPoint corner{rect.GetMaxX(), rect.GetMaxY()};
    MoveTo(corner);
    Press(corner);
    EXPECT_TRUE(editor->IsResizing());
    MoveTo(CktFloatPoint{corner.x + 10.0f, corner.y + 1.0f});
    Release(CktFloatPoint{corner.x + 10.0f, corner.y + 1.0f});
    EXPECT_EQ(States::kTopicImageEdit, State());
    float w = 0, h = 0;
    m_b->FindImageProperty()->GetImage()->GetImageSizeProperty()->GetSize(w, h);
    EXPECT_NEAR(rect.width + 10.0f, w, 1e-3f);
    EXPECT_NEAR((rect.width + 10.0f) * rect.height / rect.width, h, 1e-3f);
    // The topic is laid out again with the new size.
    m_controller->Refresh();
    EXPECT_NEAR(w, m_controller->GetTopicViewCache(m_b)->GetImageSize().width, 1e-3f);
    EXPECT_NEAR(w, editor->GetImageRect().width, 1e-3f);
    ExpectUndoRestores(before);

    // Delete while the picture is edited removes the picture, not the topic.
    const CktId topicId = m_b->GetObjectId();
    CktTopic* topic = FindTopic(topicId);
    m_controller->SelectObject(topic);
    m_controller->Layout();
    MoveTo(inside);
    Press(inside);
    Release(inside);
    ASSERT_EQ(States::kTopicImageEdit, State());
    m_controller->DeleteSelection();
    EXPECT_NE(States::kTopicImageEdit, State());
    topic = FindTopic(topicId);
    ASSERT_NE(nullptr, topic);
    EXPECT_EQ(nullptr, topic->FindImageProperty() != nullptr ? topic->FindImageProperty()->GetImage() : nullptr);
    EXPECT_EQ(3u, m_central->GetSubTopics()->GetCount());
}

// Every mode is entered, used and left by Escape, by a press elsewhere and by the command that
// ends it: leaving without the command changes nothing and ends the mode's feedback; the
// command's change undoes to the same bytes.
TEST_F(CktMapViewEditStatesTest, EveryModeIsLeftByEscapeAPressElsewhereOrItsCommand)
{
    {
        CktColorCommand fill(m_document.get(), m_a);
        fill.SetFillColor(0xFFFF0000u);
        Run(&fill);
    }
    m_document->GetMap()->AddRelationship(m_a, m_c, nullptr);
    const CktFloatRect picture = AddPicture(m_b);
    const CktFloatPoint onPicture{picture.GetMidX(), picture.GetMidY()};
    const CktId a = m_a->GetObjectId(), b = m_b->GetObjectId(), c = m_c->GetObjectId();
    const float k = CktViewConstants::PointsToMillimeters;
    const auto controlPoint = [&] {
        CktRelationship* relationship = FirstRelationship();
        m_controller->SelectObject(relationship);
        m_controller->Layout();
        return m_controller->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveFirstControl];
    };
    const auto widthHandle = [&] {
        m_controller->SelectObject(FindTopic(c));
        const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(FindTopic(c));
        return CktFloatPoint{shape.GetMaxX() + 2.0f * k, shape.GetMidY()};
    };
    const auto click = [&](const CktFloatPoint& p) {
        MoveTo(p);
        Press(p);
        Release(p);
    };
    struct Mode {
        const char* name;
        int32_t state;
        std::function<void()> enter;      // enters the mode and uses it up to its last step
        std::function<void()> elsewhere;  // a press elsewhere, or a release where nothing takes it
        std::function<void()> command;    // the step that runs the mode's command
        std::function<bool()> busy;       // the mode's feedback still shows
    };
    const Mode modes[] = {
        {"relationship", States::kBinaryInsertion,
         [&] {
             m_controller->StartRelationshipMode();
             click(Centre(FindTopic(a)));
             MoveTo(Centre(FindTopic(c)));
         },
         [&] { click(Background()); }, [&] { click(Centre(FindTopic(c))); },
         [&] { return Managers()->GetRelationshipEditor()->IsActive(); }},
        {"floating topic", States::kUnaryInsertion,
         [&] {
             m_controller->StartInsertFloatingTopicMode();
             MoveTo(Background());
         },
         [&] { click(Centre(FindTopic(c))); }, [&] { click(Background()); },
         [&] { return Managers()->GetUnaryObjectInserter()->IsInserting(); }},
        {"format painter", States::kFormatPainter,
         [&] {
             m_controller->SelectObject(FindTopic(a));
             m_controller->StartFormatPainter();
             MoveTo(Centre(FindTopic(b)));
         },
         [&] { click(Background()); }, [&] { click(Centre(FindTopic(c))); },
         [&] { return Managers()->GetPaintingManager()->IsActive(); }},
        {"relationship edit", States::kRelationshipEdit,
         [&] {
             const CktFloatPoint p = controlPoint();
             MoveTo(p);
             Press(p);
             MoveTo(CktFloatPoint{p.x + 5.0f, p.y - 5.0f});
         },
         [&] {
             const CktFloatPoint outside{m_host.m_visible.GetMaxX() + 50.0f, m_host.m_visible.GetMidY()};
             MoveTo(outside);
             Release(outside);
         },
         [&] {
             const CktFloatPoint p = m_controller->GetLastMousePoint();
             MoveTo(CktFloatPoint{p.x + 10.0f, p.y - 20.0f});
             Release(CktFloatPoint{p.x + 10.0f, p.y - 20.0f});
         },
         [&] { return Managers()->GetRelationshipEditor()->IsActive(); }},
        {"topic width", States::kTopicSizeEdit,
         [&] {
             const CktFloatPoint p = widthHandle();
             MoveTo(p);
             Press(p);
             MoveTo(CktFloatPoint{p.x + 30.0f, p.y});
         },
         nullptr,
         [&] { Release(m_controller->GetLastMousePoint()); },
         [&] { return State() == States::kTopicSizeEdit; }},
        {"picture", States::kTopicImageEdit,
         [&] {
             m_controller->SelectObject(FindTopic(b));
             m_controller->Layout();
             click(onPicture);
         },
         [&] { click(Background()); }, [&] { m_controller->DeleteSelection(); },
         [&] { return Managers()->GetImageEditor()->IsActive(); }},
    };
    const std::string base = Xml();
    for (const Mode& mode : modes) {
        for (const char* exit : {"Escape", "elsewhere", "command"}) {
            const std::string what = std::string(mode.name) + ", " + exit;
            if (exit[0] == 'e' && !mode.elsewhere)
                continue;
            m_controller->ClearSelection();
            MoveTo(Background());
            mode.enter();
            ASSERT_EQ(mode.state, State()) << what;
            if (exit[0] == 'E')
                Escape();
            else if (exit[0] == 'e')
                mode.elsewhere();
            else
                mode.command();
            if (m_host.m_leftButtonDown)
                Release(m_controller->GetLastMousePoint());
            EXPECT_TRUE(State() == States::kSelected || State() == States::kNothingSelected) << what << ": " << State();
            EXPECT_FALSE(mode.busy()) << what;
            if (exit[0] != 'c') {
                EXPECT_EQ("", Difference(base, Xml())) << what;
                continue;
            }
            ExpectUndoRestores(base);
            Undo();
            EXPECT_EQ("", Difference(base, Xml())) << what;
        }
    }
}

// An object deleted while a mode works on it (by a key such as Ctrl+Z or Delete reaching the
// document mid-drag) ends the mode cleanly: the release writes nothing, the mode's feedback
// ends, and undo brings the object back to the same bytes.
TEST_F(CktMapViewEditStatesTest, AnObjectDeletedDuringItsEditEndsTheEditCleanly)
{
    m_document->GetMap()->AddRelationship(m_a, m_c, nullptr);
    AddPicture(m_b);
    const CktId a = m_a->GetObjectId(), b = m_b->GetObjectId(), c = m_c->GetObjectId();
    const float k = CktViewConstants::PointsToMillimeters;
    const auto remove = [&](CktDataModelObject* object) {
        CktDeleteCommand command(m_document.get(), object, false);
        Run(&command);
    };
    struct Case {
        const char* name;
        std::function<void()> enter;   // enters the mode, the pointer held down
        std::function<void()> remove;  // deletes the object the mode works on
        std::function<bool()> busy;
    };
    const Case cases[] = {
        {"relationship edit",
         [&] {
             CktRelationship* relationship = FirstRelationship();
             m_controller->SelectObject(relationship);
             m_controller->Layout();
             const CktFloatPoint p = m_controller->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveFirstControl];
             MoveTo(p);
             Press(p);
             MoveTo(CktFloatPoint{p.x + 5.0f, p.y - 5.0f});
             ASSERT_EQ(States::kRelationshipEdit, State());
         },
         [&] { remove(FirstRelationship()); }, [&] { return Managers()->GetRelationshipEditor()->IsActive(); }},
        {"topic width",
         [&] {
             m_controller->SelectObject(FindTopic(c));
             const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(FindTopic(c));
             const CktFloatPoint p{shape.GetMaxX() + 2.0f * k, shape.GetMidY()};
             MoveTo(p);
             Press(p);
             MoveTo(CktFloatPoint{p.x + 20.0f, p.y});
             ASSERT_EQ(States::kTopicSizeEdit, State());
         },
         [&] { remove(FindTopic(c)); }, [&] { return State() == States::kTopicSizeEdit; }},
        {"format painter source",
         [&] {
             m_controller->SelectObject(FindTopic(a));
             m_controller->StartFormatPainter();
             MoveTo(Centre(FindTopic(b)));
             Press(Centre(FindTopic(b)), CktRecordingHostView::kCommand);
             m_host.m_modifiers = 0;
             ASSERT_EQ(States::kFormatPainter, State());
         },
         [&] { remove(FindTopic(a)); }, [&] { return Managers()->GetPaintingManager()->IsActive(); }},
    };
    for (const Case& c : cases) {
        m_controller->ClearSelection();
        MoveTo(Background());
        c.enter();
        const std::string before = Xml();
        c.remove();
        const std::string removed = Xml();
        ASSERT_NE(before, removed) << c.name;
        MoveTo(CktFloatPoint{m_controller->GetLastMousePoint().x + 10.0f, m_controller->GetLastMousePoint().y + 10.0f});
        Release(m_controller->GetLastMousePoint());
        EXPECT_TRUE(State() == States::kSelected || State() == States::kNothingSelected) << c.name << ": " << State();
        EXPECT_FALSE(c.busy()) << c.name;
        EXPECT_EQ("", Difference(removed, Xml())) << c.name << ": the release wrote nothing";
        Undo();
        EXPECT_EQ("", Difference(before, Xml())) << c.name;
    }
}

// Showing the root topic is a recorded change; the same answer changes nothing.
TEST_F(CktMapViewEditStatesTest, ShowRootTopicHidesAndShows)
{
    CktShowRootTopicCommand same(m_document.get(), m_controller.get());
    EXPECT_TRUE(same.GetShow());
    EXPECT_FALSE(Run(&same));
    const std::string before = Xml();
    CktShowRootTopicCommand hide(m_document.get(), m_controller.get());
    hide.SetShow(false);
    EXPECT_TRUE(Run(&hide));
    EXPECT_FALSE(CktShowRootTopicCommand(m_document.get(), m_controller.get()).IsRootTopicShown());
    ExpectUndoRestores(before);
}

// A view opened on a map part hides the root topic without an undo entry and without marking
// the document edited.
TEST_F(CktMapViewEditStatesTest, AViewOfAMapPartHidesTheRootTopicQuietly)
{
    m_document->GetImpl()->SetDocumentType(kDocumentTypeMapPartArchive);
    m_document->GetCommandProcessor()->ClearUndoRedo();
    CommandTestFixture::m_host.m_marks.clear();
    CktRecordingHostView host;
    CktMacMapViewController view(m_document.get(), &host, 1, false);
    m_document->AddView(&view);
    view.Initialize();
    EXPECT_FALSE(CktShowRootTopicCommand(m_document.get(), &view).IsRootTopicShown());
    EXPECT_EQ(0u, UndoCount());
    const std::vector<bool>& marks = CommandTestFixture::m_host.m_marks;
    EXPECT_TRUE(marks.empty() || !marks.back()) << "the document is not shown edited";
    view.Detach();
    m_document->RemoveView(&view);
}

// The business-data editors: ending the topic's editor closes the object that edited the data
// and shows the map unfaded; the resize editor's feedback covers the topic, and goes at its end.
TEST_F(CktMapViewEditStatesTest, BusinessDataEditorsEndCleanly)
{
    struct Closing : CObject {
        explicit Closing(bool* closed) : m_closed(closed) {}
        ~Closing() override { *m_closed = true; }
        bool* m_closed;
    };
    bool closed = false;
    m_controller->SetFaded(true);
    CktMapViewTopicBusinessDataEditor* editor = Managers()->GetTopicBusinessDataEditor();
    editor->Begin(new Closing(&closed));
    EXPECT_TRUE(editor->IsActive());
    editor->End();
    EXPECT_FALSE(editor->IsActive());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(m_controller->IsFaded());

    CktMapViewBusinessDataResizeEditor* resize = Managers()->GetBusinessDataResizeEditor();
    resize->BeginEdit(m_a, 15);
    EXPECT_TRUE(resize->IsActive());
    resize->SetNewSize(CktFloatSize{30.0f, 20.0f});
    const CktFloatRect topic = m_controller->GetObjectBounds(m_a);
    const CktFloatRect covered = resize->CalculateRect();
    EXPECT_LE(covered.GetMinX(), topic.GetMinX());
    EXPECT_LE(covered.GetMinY(), topic.GetMinY());
    EXPECT_GE(covered.GetMaxX(), topic.GetMaxX());
    EXPECT_GE(covered.GetMaxY(), topic.GetMaxY());
    resize->EndEdit();
    EXPECT_FALSE(resize->IsActive());
    EXPECT_TRUE(resize->GetFeedbackRect().IsEmpty());
}

// Stepping task values: a cycle that skips values neither the legend nor the map uses.
TEST_F(CktMapViewEditStatesTest, TaskValuesStepThroughTheValuesInUse)
{
    const std::set<int32_t> used{0, 3, 8};
    const struct {
        int32_t current;
        bool backwards;
        int32_t next;
    } cases[] = {{7, false, 8}, {8, false, 0}, {0, false, 3}, {0, true, 8}, {3, true, 0}, {5, false, 8}, {-1, false, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.next, CktToggleTaskValueCommand::Step(c.current, 0, 8, c.backwards, used)) << c.current << " " << c.backwards;
    EXPECT_EQ(4, CktToggleTaskValueCommand::Step(4, 0, 8, false, {4}));

    // A click on the completion icon at 90 % steps to 100 %, then to 0 %; Shift steps back.
    // The map uses 0 % (Bravo) and 100 % (Charlie); the legend holds no markers.
    for (CktTopic* topic : {m_a, m_b, m_c}) {
        CktTaskCommand task(m_document.get(), topic);
        task.SetPercentComplete(topic == m_a ? 90 : topic == m_b ? 0 : 100);
        Run(&task);
    }
    m_controller->Refresh();
    const auto clickIcon = [&](uint32_t modifiers) {
        const CktTopicMapViewCache* record = m_controller->GetTopicViewCache(m_a);
        const CktFloatPoint origin = m_controller->GetTopicManager()->GetTextOrigin(m_a);
        const CktFloatPoint icon{origin.x + record->GetPercentageIconPosition().x + record->GetPercentageIconSize().width / 2,
                                 origin.y + record->GetPercentageIconPosition().y - record->GetPercentageIconSize().height / 2};
        MoveTo(icon);
        Press(icon, modifiers);
        Release(icon);
        m_host.m_modifiers = 0;
        m_controller->Refresh();
    };
    const auto percent = [&] { return CktTaskCommand(m_document.get(), m_a).GetPercentComplete(); };
    const std::string before = Xml();
    clickIcon(0);
    EXPECT_EQ(100, percent());
    ExpectUndoRestores(before);
    clickIcon(0);
    EXPECT_EQ(0, percent());
    clickIcon(CktRecordingHostView::kShift);
    EXPECT_EQ(100, percent());
}

// A click on an icon steps it through its legend group, wrapping round; Shift steps back; an
// icon alone in its group stays.
TEST_F(CktMapViewEditStatesTest, IconClicksStepThroughTheirGroup)
{
    CktMarkersSetGroupProperty* legend = m_document->GetMap()->GetMarkersSetGroupProperty();
    CktIconMarkersSet* smileys = legend->AddIconMarkersSet(CString(u"Smileys"));
    for (EktIconType type : {kIconTypeSmileyHappy, kIconTypeSmileyNeutral, kIconTypeSmileySad})
        smileys->AddStockIconMarker(CString(u"smiley"), type);
    legend->AddIconMarkersSet(CString(u"Clock"))->AddStockIconMarker(CString(u"clock"), kIconTypeClock);
    m_a->GetIconsProperty()->AddStockIcon(kIconTypeSmileySad, false, 0);
    m_b->GetIconsProperty()->AddStockIcon(kIconTypeClock, false, 0);
    m_document->GetCommandProcessor()->ClearUndoRedo();
    m_controller->Refresh();
    const auto clickIcon = [&](CktTopic* topic, uint32_t modifiers) {
        const CktTopicMapViewCache* record = m_controller->GetTopicViewCache(topic);
        const CktFloatPoint origin = m_controller->GetTopicManager()->GetTextOrigin(topic);
        const CktFloatPoint icon{origin.x + record->m_iconsPosition.x + 1.0f, origin.y + record->m_iconsPosition.y - 1.0f};
        MoveTo(icon);
        Press(icon, modifiers);
        Release(icon);
        m_host.m_modifiers = 0;
        m_controller->Refresh();
    };
    const auto type = [](CktTopic* topic) {
        EktIconType found{};
        topic->FindIconsProperty()->FindStockIconAt(0, found);
        return found;
    };
    const std::string before = Xml();
    clickIcon(m_a, 0);
    EXPECT_EQ(kIconTypeSmileyHappy, type(m_a));
    ExpectUndoRestores(before);
    clickIcon(m_a, CktRecordingHostView::kShift);
    EXPECT_EQ(kIconTypeSmileySad, type(m_a));
    const size_t undo = UndoCount();
    clickIcon(m_b, 0);
    EXPECT_EQ(kIconTypeClock, type(m_b));
    EXPECT_EQ(undo, UndoCount());
}

// The hover cursor: what a press would do under the pointer, set only when it changes.
TEST_F(CktMapViewEditStatesTest, HoverCursorFollowsWhatLiesUnderThePointer)
{
    const float k = CktViewConstants::PointsToMillimeters;
    m_controller->SelectObject(m_b);
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_b);
    const CktFloatPoint handle{shape.GetMaxX() + 2.0f * k, shape.GetMidY()};
    const CktFloatPoint stripEnd{shape.GetMaxX() - 5.0f * k, shape.GetMinY() - 1.0f * k};
    m_host.m_cursor = -1;
    MoveTo(Background());
    EXPECT_EQ(0, m_host.m_cursor);
    MoveTo(handle);
    EXPECT_EQ(4, m_host.m_cursor);
    MoveTo(Centre(m_b));
    EXPECT_EQ(0, m_host.m_cursor);
    MoveTo(stripEnd);
    EXPECT_EQ(4, m_host.m_cursor);
    // Moving within the same element does not set the cursor again.
    const size_t set = m_host.m_cursors.size();
    MoveTo(CktFloatPoint{stripEnd.x - 0.5f * k, stripEnd.y});
    EXPECT_EQ(set, m_host.m_cursors.size());
    MoveTo(Background());
    EXPECT_EQ(0, m_host.m_cursor);

    // A selected relationship's control point moves.
    CktRelationship* relationship = DrawRelationship(m_a, m_c);
    ASSERT_NE(nullptr, relationship);
    m_controller->SelectObject(relationship);
    m_controller->Layout();
    MoveTo(m_controller->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveFirstControl]);
    EXPECT_EQ(17, m_host.m_cursor);
}

// The cursor rules as a table over hit results.
TEST_F(CktMapViewEditStatesTest, CursorRulesTable)
{
    CktId imageId;
    imageId.MakeUnique();
    m_b->GetImageProperty()->AddImage(&imageId);
    m_controller->SelectObject(m_b);
    CktMapViewCursorManager* cursors = m_controller->GetCursorManager();
    CktImageProperty* picture = m_b->GetImageProperty();
    CktImageProperty* unselectedPicture = m_c->GetImageProperty();
    CktRelationship* relationship = new CktRelationship();
    CktBoundary* boundary = new CktBoundary();
    const struct {
        const char* what;
        CktDataModelObject* object;
        CktDataModelProperty* element;
        uint32_t part;
        int32_t cursor;
    } cases[] = {
        {"nothing", nullptr, nullptr, 0, 0},
        {"topic body", m_b, nullptr, 0, 0},
        {"width handle", m_b, nullptr, 22, 4},
        {"other width handle", m_c, nullptr, 23, 4},
        {"strip's width end", m_b, nullptr, 20, 4},
        {"picture left edge", m_b, picture, 8, 4},
        {"picture bottom edge", m_b, picture, 11, 5},
        {"picture top-left", m_b, picture, 12, 14},
        {"picture bottom-right", m_b, picture, 15, 14},
        {"picture bottom-left", m_b, picture, 13, 15},
        {"picture top-right", m_b, picture, 14, 15},
        {"picture inside", m_b, picture, 7, 0},
        {"unselected topic's picture corner", m_c, unselectedPicture, 12, 0},
        {"relationship line", relationship, nullptr, 0, 0},
        {"relationship start", relationship, nullptr, 1, 17},
        {"relationship second control point", relationship, nullptr, 4, 17},
        {"main topic's offset", m_a, m_a->GetOffsetProperty(), 0, 17},
        {"boundary's outline", boundary, nullptr, 1, 13},
        {"boundary's inside", boundary, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        CktHitTestResult hit;
        hit.m_pObject = c.object;
        hit.m_pElement = c.element;
        hit.m_partCode = c.part;
        EXPECT_EQ(c.cursor, cursors->ChooseCursor(hit)) << c.what;
    }
    // A preview view answers the arrow to all of them.
    CktMacMapViewController preview(m_document.get(), nullptr, 1, true);
    preview.Initialize();
    CktHitTestResult hit;
    hit.m_pObject = m_b;
    hit.m_partCode = 22;
    EXPECT_EQ(0, preview.GetCursorManager()->ChooseCursor(hit));
    preview.Detach();
    delete boundary;
    delete relationship;
}

// The hover highlight follows the element under the pointer and redraws where it was and where it
// goes; a selection of other objects hides it until the pointer moves on the element again; a
// deleted hover object leaves no highlight.
TEST_F(CktMapViewEditStatesTest, HoverHighlightFollowsThePointer)
{
    CktMapViewVisualHintsManager* hints = Managers()->GetVisualHintsManager();
    const CktFloatPoint onA = Centre(m_a);
    m_host.ClearRecords();
    MoveTo(onA);
    ASSERT_EQ(m_a, hints->GetHintObject());
    EXPECT_EQ(m_a, m_controller->GetHighlightedObject());
    const CktFloatRect boundsA = m_controller->GetObjectBounds(m_a);
    const auto invalidated = [&](const CktFloatRect& rect) {
        for (const auto& invalidation : m_host.m_invalidations)
            for (const CktFloatRect& r : invalidation.rects)
                if (r.ContainsRect(rect))
                    return true;
        return false;
    };
    EXPECT_TRUE(invalidated(boundsA));

    m_host.ClearRecords();
    MoveTo(Centre(m_b));
    EXPECT_EQ(m_b, hints->GetHintObject());
    EXPECT_TRUE(invalidated(boundsA));
    EXPECT_TRUE(invalidated(m_controller->GetObjectBounds(m_b)));

    // Selecting another topic hides the hover and shows the arrow.
    m_host.m_cursor = 7;
    m_controller->SelectObject(m_c);
    EXPECT_TRUE(hints->IsHidden());
    EXPECT_FALSE(hints->IsHighlightVisible());
    EXPECT_EQ(0, m_host.m_cursor);
    const CktFloatPoint insideB = Centre(m_b);
    MoveTo(CktFloatPoint{insideB.x + 0.3f, insideB.y});
    EXPECT_FALSE(hints->IsHidden());
    EXPECT_EQ(m_b, hints->GetHintObject());

    MoveTo(Background());
    EXPECT_EQ(nullptr, hints->GetHintObject());
    EXPECT_EQ(nullptr, m_controller->GetHighlightedObject());

    MoveTo(Centre(m_a));
    const CktId idA = m_a->GetObjectId();
    m_controller->SelectObject(m_a);
    m_controller->DeleteSelectedObjects();
    ASSERT_EQ(nullptr, m_document->FindDataModelObjectById(idA));
    EXPECT_EQ(nullptr, hints->GetHintObject());
    EXPECT_EQ(nullptr, hints->GetHintProperty());
}

// A floating topic left empty goes when the selection moves away from it, as one undo step with
// its own; undoing does not delete it again.
TEST_F(CktMapViewEditStatesTest, AnEmptyFloatingTopicGoesWhenUnselected)
{
    m_controller->SelectObject(m_a);
    const std::string before = Xml();
    const size_t topics = TopicCount();
    const CString empty(u"");
    CktTopic* floating = m_controller->InsertFloatingTopicAtPoint(Background(), &empty);
    ASSERT_NE(nullptr, floating);
    m_controller->SelectObject(floating);
    ASSERT_EQ(topics + 1, TopicCount());
    m_controller->SelectObject(m_b);
    EXPECT_EQ(topics, TopicCount());
    Undo();
    EXPECT_EQ(topics + 1, TopicCount());
    Undo();
    EXPECT_EQ(topics, TopicCount());
    EXPECT_EQ("", Difference(before, Xml()));

    // A floating topic with text stays.
    const CString text(u"Note");
    CktTopic* kept = m_controller->InsertFloatingTopicAtPoint(Background(), &text);
    ASSERT_NE(nullptr, kept);
    m_controller->SelectObject(kept);
    m_controller->SelectObject(m_b);
    EXPECT_EQ(topics + 1, TopicCount());
}

// A click on a topic's business-data indicator hides its data in the view, and a second shows
// it again; other business-data parts do nothing.
TEST_F(CktMapViewEditStatesTest, BusinessDataIndicatorClickTogglesTheData)
{
    // Taking a snapshot drops an empty data group, so each click takes the group anew.
    const auto click = [&](uint32_t part) {
        CktHitTestResult press;
        press.m_pObject = m_a;
        press.m_pElement = m_a->GetBusinessDataGroupProperty();
        press.m_partCode = part;
        m_controller->PublishPress(press);
        m_controller->OpenHyperlinkUnderPointer();
    };
    const auto hidden = [&] {
        CktTopicViewGroupProperty* group = m_a->GetTopicViewGroupProperty(m_controller->GetViewIndex(), false);
        CktCollapsedProperty* visibility = group != nullptr ? group->GetDataContainerVisibilityProperty() : nullptr;
        return visibility != nullptr && !visibility->m_collapsed.IsNull() && visibility->m_collapsed.GetValue();
    };
    const std::string before = Xml();
    click(4);
    EXPECT_EQ("", Difference(before, Xml()));
    click(16);
    EXPECT_TRUE(hidden());
    ExpectUndoRestores(before);
    click(16 | 1);
    EXPECT_FALSE(hidden());
}

// Clicks on a bookmark or an attachment indicator wait for their panels: they change nothing
// and leave no undo entry.
TEST_F(CktMapViewEditStatesTest, BookmarkAndAttachmentClicksChangeNothingYet)
{
    CktDataModelProperty* bookmark = m_a->GetBookmarkProperty();
    CktDataModelProperty* attachments = m_a->GetAttachmentGroupProperty();
    m_document->GetCommandProcessor()->ClearUndoRedo();
    const std::string before = Xml();
    for (CktDataModelProperty* element : {bookmark, attachments}) {
        CktHitTestResult press;
        press.m_pObject = m_a;
        press.m_pElement = element;
        m_controller->PublishPress(press);
        m_controller->OpenHyperlinkUnderPointer();
        EXPECT_EQ("", Difference(before, Xml()));
        EXPECT_EQ(0u, UndoCount());
    }
}

// A click on a topic's hyperlink icon follows its link (here to another topic of the map, which
// becomes selected); a click on another indicator of the topic follows nothing.
TEST_F(CktMapViewEditStatesTest, AHyperlinkIconClickFollowsTheLink)
{
    CktBookmarkHyperlink link(CString(), CktBookmarkHyperlink::MakeIdentityPointer(static_cast<CString>(m_b->GetObjectId())));
    link.WriteToHyperlinkProperty(m_a->GetHyperlinkProperty());
    const auto click = [&](CktDataModelProperty* element) {
        m_controller->SelectObject(m_a);
        CktHitTestResult press;
        press.m_pObject = m_a;
        press.m_pElement = element;
        m_controller->PublishPress(press);
        m_controller->OpenHyperlinkUnderPointer();
        return m_controller->GetPrimarySelectedObject();
    };
    EXPECT_EQ(m_a, click(m_a->GetBookmarkProperty()));
    EXPECT_EQ(m_b, click(m_a->GetHyperlinkProperty()));
    EXPECT_FALSE(m_controller->IsHyperlinkUnderPointer());
}

}  // namespace MapViewEditStatesTests
}  // namespace ThoughtLoomTest
