#include "MapViewTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDocument.h"
#include "CktGraphicsContext.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewDndRenderer.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewTopicManager.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktRelationship.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktViewConstants.h"
#include "CktVisibilityProperty.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace ThoughtLoomTest {
namespace DndRendererTests {

constexpr float kScale = 8.0f;  // pixels a map unit

// The drop rectangles a drag would compute, fixed by the test.
class CktFixedDndManager : public CktMapViewDndManager {
public:
    using CktMapViewDndManager::CktMapViewDndManager;
    CktFloatRect GetInsertionRect() override { return m_insertion; }
    CktFloatRect GetTopicDropTargetRect(CktTopic*) override { return m_targetRect; }
    CktFloatRect m_insertion;
    CktFloatRect m_targetRect;
};

enum class Glow { None, Red, Green, Target, Owner };

const char* GlowName(Glow glow)
{
    static const char* const names[] = {"none", "red", "green", "target orange", "owner orange"};
    return names[static_cast<int>(glow)];
}

class CktMapViewDndRendererTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        m_other = m_central->AddSubTopic(nullptr);
        SetText(m_central, u"Central");
        SetText(m_main, u"Main");
        SetText(m_other, u"Other");
        m_controller->Layout();
        auto manager = std::make_unique<CktFixedDndManager>(m_controller.get());
        m_manager = manager.get();
        m_controller->GetInteractionManagers()->SetDndManager(std::move(manager));
        m_controller->GetMapBounds(m_area);
        m_area = CktFloatRect(m_area.x - 30, m_area.y - 30, m_area.width + 60, m_area.height + 60);
    }

    // The feedback alone on a blank display canvas, or the whole map in a context of the kind.
    void Draw(int32_t kind = CktGraphicsContext::kDisplay, bool wholeMap = false)
    {
        const int pw = static_cast<int>(std::ceil(m_area.width * kScale)), ph = static_cast<int>(std::ceil(m_area.height * kScale));
        m_canvas.reset(static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, m_area, kind)));
        m_canvas->BeginDrawing();
        if (wholeMap)
            m_controller->GetMapViewRenderer()->Draw(m_canvas->GetGraphicsContext(), false);
        else
            m_controller->GetMapViewRenderer()->GetDndRenderer()->Draw(m_canvas->GetGraphicsContext());
        m_canvas->EndDrawing();
    }

    // 0xRRGGBBAA, premultiplied.
    uint32_t At(float x, float y) const
    {
        const size_t px = static_cast<size_t>((x - m_area.x) * kScale), py = static_cast<size_t>((y - m_area.y) * kScale);
        const uint8_t* p = m_canvas->GetPixels() + py * m_canvas->GetBytesPerRow() + px * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    static int R(uint32_t p) { return p >> 24; }
    static int G(uint32_t p) { return (p >> 16) & 0xFF; }
    static int A(uint32_t p) { return p & 0xFF; }

    int CountDrawn() const
    {
        int32_t w = 0, h = 0, n = 0;
        m_canvas->GetPixelSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += m_canvas->GetPixels()[static_cast<size_t>(y) * m_canvas->GetBytesPerRow() + static_cast<size_t>(x) * 4 + 3] != 0;
        return n;
    }

    // The glow on the topic's left side, one point outside its shape, by its hue.
    Glow GlowOf(CktTopic* topic) const
    {
        const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(topic);
        const uint32_t p = At(shape.x - CktViewConstants::PointsToMillimeters, shape.y + shape.height / 2);
        if (A(p) < 0x10)
            return Glow::None;
        if (G(p) < 0x08)
            return Glow::Red;
        if (R(p) < 0x08)
            return Glow::Green;
        const float ratio = static_cast<float>(G(p)) / static_cast<float>(R(p));
        return ratio < 0.375f ? Glow::Target : Glow::Owner;
    }

    // The translucent red of the insertion rectangle alone, at its centre or at a point.
    bool InsertionFilled(const CktFloatRect& m) const { return InsertionFillAt(m.x + m.width / 2, m.y + m.height / 2); }
    bool InsertionFillAt(float x, float y) const
    {
        const uint32_t p = At(x, y);
        return std::abs(A(p) - 0x40) <= 2 && std::abs(R(p) - 0x40) <= 2 && G(p) == 0;
    }

    // Red of the preview line somewhere in a short column left of the point.
    bool LineNear(const CktFloatPoint& q) const
    {
        for (float y = q.y - 0.6f; y <= q.y + 0.6f; y += 1.0f / kScale) {
            const uint32_t p = At(q.x - 0.5f, y);
            if (R(p) > 0x30 && G(p) == 0)
                return true;
        }
        return false;
    }

    // Red of the preview line somewhere in a short row at the height.
    bool LineAcross(float x, float y) const
    {
        for (float dx = -0.6f; dx <= 0.6f; dx += 1.0f / kScale) {
            const uint32_t p = At(x + dx, y);
            if (R(p) > 0x30 && G(p) == 0)
                return true;
        }
        return false;
    }

    // The green alpha at the centre of a rectangle.
    int GreenAlpha(const CktFloatRect& r) const
    {
        const uint32_t p = At(r.x + r.width / 2, r.y + r.height / 2);
        return R(p) == 0 && G(p) > 0 ? A(p) : 0;
    }

    void Hide(CktTopic* topic) { topic->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true); }

    CktTopic* m_other = nullptr;
    CktFixedDndManager* m_manager = nullptr;
    CktFloatRect m_area;
    std::unique_ptr<CktQuartzBitmapCanvas> m_canvas;
};

constexpr int kActiveAlpha = 147;   // 0.578
constexpr int kInactiveAlpha = 40;  // 0.156

// What each drop decision shows around a main topic to which the drag inserts on the right:
// glows in the colour of the decision, the insertion rectangle and the line to it only for an
// insertion, the drop-target rectangle or zones only for data that can be dropped and pasted.
TEST_F(CktMapViewDndRendererTest, EachDropDecisionShowsItsFeedback)
{
    ASSERT_GT(m_controller->GetObjectCenter(m_main).x, 0.0f);
    const CktFloatRect topic = Record(m_main)->m_topicRect;
    const CktFloatRect M(topic.GetMaxX() + 12, topic.y + topic.height / 2 - 1, 6, 2);
    // Where the line meets the insertion rectangle: its left side, a quarter above its middle.
    const CktFloatPoint Q{M.x, M.y + M.height / 2 - 0.25f};
    m_manager->m_insertion = M;
    m_manager->m_targetRect = CktFloatRect(topic.x + 2, topic.y + 2, topic.width - 4, topic.height - 4);
    CktFloatRect zones[4];
    m_manager->GetTopicDropZones(m_main, zones);

    using Z = CktMapViewDndManager;
    const struct {
        const char* name;
        int32_t zone, mode;
        bool shift, pastable, showZones;
        CktTopic* owner;
        Glow target, other;
        bool insertion;
        int targetRect;  // alpha of the drop-target rectangle, 0 without
        int zoneAlphas[4];
    } cases[] = {
        {"insertion", Z::kDropZoneNone, Z::kDropModeMove, false, true, false, nullptr, Glow::Red, Glow::None, true, kInactiveAlpha, {}},
        {"insertion, not pastable", Z::kDropZoneNone, Z::kDropModeMove, false, false, false, nullptr, Glow::Red, Glow::None, true, 0, {}},
        {"in place", Z::kDropZoneNone, Z::kDropModeInPlace, false, true, false, nullptr, Glow::Red, Glow::None, true, kInactiveAlpha, {}},
        {"onto the topic", Z::kDropZoneTopic, Z::kDropModeMove, false, true, false, nullptr, Glow::Green, Glow::None, false, kActiveAlpha, {}},
        {"upper zone", Z::kDropZoneUpper, Z::kDropModeMove, false, true, true, nullptr, Glow::Green, Glow::None, false, 0,
         {kInactiveAlpha, kActiveAlpha, kInactiveAlpha, kInactiveAlpha}},
        {"right zone", Z::kDropZoneRight, Z::kDropModeMove, false, true, true, nullptr, Glow::Green, Glow::None, false, 0,
         {kInactiveAlpha, kInactiveAlpha, kActiveAlpha, kInactiveAlpha}},
        {"callouts onto the topic", Z::kDropZoneTopic, Z::kDropModeCallout, false, true, false, m_other, Glow::Target, Glow::Owner, false, 0, {}},
        {"callouts among sub-topics", Z::kDropZoneNone, Z::kDropModeCallout, false, true, false, m_other, Glow::None, Glow::Owner, false, 0, {}},
        {"Shift onto the topic", Z::kDropZoneTopic, Z::kDropModeMove, true, true, false, m_other, Glow::Target, Glow::Owner, false, 0, {}},
        {"callouts onto their owner", Z::kDropZoneTopic, Z::kDropModeCallout, false, true, false, m_main, Glow::Owner, Glow::None, false, 0, {}},
    };
    for (const auto& c : cases) {
        m_manager->BeginDrag(CktFloatRect(0, 0, 10, 5));
        m_manager->SetDropTarget(m_main);
        m_manager->SetCalloutOwner(c.owner);
        m_manager->SetDropZone(c.zone);
        m_manager->SetDropMode(c.mode);
        m_manager->SetShiftKeyDown(c.shift);
        m_manager->SetDragDataFlags(true, c.pastable);
        m_manager->SetShowDropZones(c.showZones);
        m_manager->SetDropPoint(CktFloatPoint{M.x + M.width / 2, M.y + M.height / 2});
        Draw();
        EXPECT_STREQ(GlowName(GlowOf(m_main)), GlowName(c.target)) << c.name;
        EXPECT_STREQ(GlowName(GlowOf(m_other)), GlowName(c.other)) << c.name;
        EXPECT_EQ(InsertionFilled(M), c.insertion) << c.name;
        EXPECT_EQ(LineNear(Q), c.insertion) << c.name;
        // The line stops at the side facing the topic.
        EXPECT_EQ(InsertionFillAt(M.GetMaxX() - 0.5f, Q.y), c.insertion) << c.name;
        if (!c.showZones) {
            EXPECT_NEAR(GreenAlpha(m_manager->m_targetRect), c.targetRect, 3) << c.name;
        } else {
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(GreenAlpha(zones[i]), c.zoneAlphas[i], 3) << c.name << " zone " << i;
        }
        // No drag in progress: nothing, whatever the rest says.
        m_manager->EndDrag();
        m_manager->SetDropTarget(m_main);
        Draw();
        EXPECT_EQ(CountDrawn(), 0) << c.name;
    }
}

// Inserting a main topic: the central topic glows and its line comes from its side towards the
// drop; when it is hidden the rectangle is still filled, with neither glow nor line.
TEST_F(CktMapViewDndRendererTest, MainTopicInsertionAtTheCentralTopic)
{
    const CktFloatRect topic = Record(m_central)->m_topicRect;
    const CktFloatRect M(topic.GetMaxX() + 15, topic.GetMaxY() + 10, 6, 2);
    m_manager->m_insertion = M;
    for (bool hidden : {false, true}) {
        if (hidden)
            Hide(m_central);
        m_manager->BeginDrag(CktFloatRect(0, 0, 10, 5));
        m_manager->SetDropTarget(m_central);
        m_manager->SetDropPoint(CktFloatPoint{M.x + M.width / 2, M.y + M.height / 2});
        Draw();
        EXPECT_STREQ(GlowName(GlowOf(m_central)), GlowName(hidden ? Glow::None : Glow::Red)) << hidden;
        EXPECT_TRUE(InsertionFilled(M)) << hidden;
        EXPECT_EQ(LineNear(CktFloatPoint{M.x, M.y + M.height / 2 - 0.25f}), !hidden) << hidden;
    }
}

// Below a vertically growing topic the line runs from the topic to the side of the insertion
// rectangle that faces it: its top edge for a drop below, its bottom edge for a drop above.
TEST_F(CktMapViewDndRendererTest, VerticalTopicsMeetTheFacingSide)
{
    m_main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    m_main->GetSubTopicsShapeProperty()->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionDown);
    m_controller->Layout();
    ASSERT_FALSE(m_main->IsTopicHorizontal());
    const CktFloatRect topic = Record(m_main)->m_topicRect;
    const float cx = topic.x + topic.width / 2;
    for (bool below : {true, false}) {
        const CktFloatRect M(cx - 3, below ? topic.GetMaxY() + 12 : topic.y - 14, 6, 2);
        m_manager->m_insertion = M;
        m_manager->BeginDrag(CktFloatRect(0, 0, 10, 5));
        m_manager->SetDropTarget(m_main);
        m_manager->SetDropPoint(CktFloatPoint{cx, M.y + M.height / 2});
        Draw();
        EXPECT_TRUE(InsertionFilled(M)) << below;
        const float near = below ? M.y - 0.5f : M.GetMaxY() + 0.5f;
        const float far = below ? M.GetMaxY() + 0.5f : M.y - 0.5f;
        EXPECT_TRUE(LineAcross(cx, near)) << below;
        EXPECT_FALSE(LineAcross(cx, far)) << below;
        EXPECT_TRUE(InsertionFillAt(cx, below ? M.GetMaxY() - 0.3f : M.y + 0.3f)) << below;
    }
}

// A boundary as insertion target gets a wide orange outline and the filled rectangle, no line;
// a relationship as target gets nothing.
TEST_F(CktMapViewDndRendererTest, BoundaryAndRelationshipTargets)
{
    CktBoundary* boundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_main, m_other, nullptr);
    m_controller->Layout();
    const CktFloatRect topic = Record(m_main)->m_topicRect;
    const CktFloatRect M(topic.GetMaxX() + 12, topic.y + topic.height / 2 - 1, 6, 2);
    m_manager->m_insertion = M;
    const auto orange = [this] {
        int n = 0;
        for (float y = m_area.y; y < m_area.GetMaxY(); y += 1.0f / kScale)
            for (float x = m_area.x; x < m_area.GetMaxX(); x += 1.0f / kScale) {
                const uint32_t p = At(x, y);
                n += A(p) > 0x20 && G(p) * 10 > R(p) * 4 && G(p) * 10 < R(p) * 6;
            }
        return n;
    };

    m_manager->BeginDrag(CktFloatRect(0, 0, 10, 5));
    m_manager->SetDropTarget(boundary);
    m_manager->SetDropPoint(CktFloatPoint{M.x + M.width / 2, M.y + M.height / 2});
    Draw();
    EXPECT_TRUE(InsertionFilled(M));
    EXPECT_FALSE(LineNear(CktFloatPoint{M.x, M.y + M.height / 2 - 0.25f}));
    // The outline is at least four points wide all round the boundary.
    EXPECT_GT(orange(), 1000);

    m_manager->SetDropTarget(relationship);
    Draw();
    EXPECT_EQ(CountDrawn(), 0);
}

// The render pass shows the feedback on screen only, and not without a drag.
TEST_F(CktMapViewDndRendererTest, FeedbackShowsOnScreenDuringADragOnly)
{
    const CktFloatRect topic = Record(m_main)->m_topicRect;
    const CktFloatRect M(topic.GetMaxX() + 12, topic.y + topic.height / 2 - 1, 6, 2);
    m_manager->m_insertion = M;
    m_manager->SetDropTarget(m_main);
    m_manager->SetDropPoint(CktFloatPoint{M.x + M.width / 2, M.y + M.height / 2});
    const struct {
        int32_t kind;
        bool drag, shown;
    } cases[] = {
        {CktGraphicsContext::kDisplay, true, true},
        {CktGraphicsContext::kPrinting, true, false},
        {CktGraphicsContext::kExport, true, false},
        {CktGraphicsContext::kDisplay, false, false},
    };
    for (const auto& c : cases) {
        if (c.drag)
            m_manager->BeginDrag(CktFloatRect(0, 0, 10, 5));
        else
            m_manager->EndDrag();
        m_manager->SetDropTarget(m_main);
        Draw(c.kind, true);
        EXPECT_EQ(InsertionFilled(M), c.shown) << c.kind << c.drag;
    }
}

}  // namespace DndRendererTests
}  // namespace ThoughtLoomTest
