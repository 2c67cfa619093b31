#include "MapViewTestFixture.h"

#include "CktBackgroundFillProperty.h"
#include "CktBoundary.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktBoundaryProperty.h"
#include "CktCollapsedProperty.h"
#include "CktColorProperty.h"
#include "CktGraphicsContext.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktQuartzStructureRenderer.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktTopicCache.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityStyleProperty.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewRendererTests {

// Logs what the pass asks for, in order, and draws the shapes for real.
class RecordingMapViewRenderer : public CktQuartzMapViewRenderer {
public:
    using CktQuartzMapViewRenderer::CktQuartzMapViewRenderer;
    std::vector<std::string> m_log;
    std::vector<CktTopic*>* m_pNames = nullptr;

    std::string Name(CktTopic* topic)
    {
        auto it = std::find(m_pNames->begin(), m_pNames->end(), topic);
        return it == m_pNames->end() ? "?" : "t" + std::to_string(it - m_pNames->begin());
    }
    void DrawBackground(CktGraphicsContext*) override { m_log.push_back("background"); }
    void DrawConnection(CktGraphicsContext* context, const CktFloatPoint& p, CktTopic* topic, bool line, bool signs,
                        bool point) override
    {
        m_log.push_back("shape " + Name(topic));
        CktQuartzMapViewRenderer::DrawConnection(context, p, topic, line, signs, point);
    }
    void DrawOverlayContent(CktGraphicsContext*) override { m_log.push_back("overlays"); }
};

// Central topic t0, main topics t1 and t2, t1 with the sub-topic t3; each filled with its own
// colour, laid out with the fixed-advance measurer.
class CktMapViewRendererTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        m_topics = {m_central, m_main, m_central->AddSubTopic(nullptr), m_main->AddSubTopic(nullptr)};
        const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
        for (size_t i = 0; i < m_topics.size(); ++i) {
            SetText(m_topics[i], u"Topic");
            m_topics[i]->GetColorProperty()->m_fillColor.SetValue(colours[i]);
        }
        // No background fill: whatever no object covers stays clear.
        m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundFillProperty()->m_fillColor.SetNull();
        m_controller->Layout();
        m_controller->GetMapBounds(m_bounds);
    }

    // A canvas over the map bounds at two pixels a unit, redrawing only `update` when given.
    std::unique_ptr<CktQuartzBitmapCanvas> Render(CktMapViewRenderer& renderer, int32_t kind, const CktFloatRect* update = nullptr)
    {
        const int pw = static_cast<int>(std::ceil(m_bounds.width * kScale)), ph = static_cast<int>(std::ceil(m_bounds.height * kScale));
        std::unique_ptr<CktQuartzBitmapCanvas> canvas(
            static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, m_bounds, kind)));
        canvas->BeginDrawing();
        CktGraphicsContext* context = canvas->GetGraphicsContext();
        if (update != nullptr) {
            context->ClearUpdateRects();
            context->AddUpdateRect(*update);
        }
        renderer.Draw(context, true);
        canvas->EndDrawing();
        return canvas;
    }

    // The pixel 0xRRGGBBAA just inside the left edge of the topic's shape, halfway down.
    uint32_t ShapePixel(CktQuartzBitmapCanvas& canvas, CktTopic* topic)
    {
        const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(topic);
        const int x = static_cast<int>((shape.x + 1.0f - m_bounds.x) * kScale);
        const int y = static_cast<int>((shape.y + shape.height / 2 - m_bounds.y) * kScale);
        const uint8_t* p = canvas.GetPixels() + static_cast<size_t>(y) * canvas.GetBytesPerRow() + static_cast<size_t>(x) * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }

    // Whether every pixel of the area is the same in both canvases; counts the area's pixels of
    // the colour 0xRRGGBBAA in the first.
    bool SameInArea(CktQuartzBitmapCanvas& full, CktQuartzBitmapCanvas& redrawn, const CktFloatRect& area, uint32_t colour, int& shown)
    {
        for (int y = static_cast<int>(std::ceil((area.y - m_bounds.y) * kScale)); y < static_cast<int>((area.GetMaxY() - m_bounds.y) * kScale);
             ++y) {
            for (int x = static_cast<int>(std::ceil((area.x - m_bounds.x) * kScale));
                 x < static_cast<int>((area.GetMaxX() - m_bounds.x) * kScale); ++x) {
                const size_t at = static_cast<size_t>(y) * full.GetBytesPerRow() + static_cast<size_t>(x) * 4;
                const uint8_t* a = full.GetPixels() + at;
                const uint8_t* b = redrawn.GetPixels() + at;
                shown += (uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3]) == colour ? 1 : 0;
                if (!(a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3])) {
                    ADD_FAILURE() << "pixel " << x << ", " << y;
                    return false;
                }
            }
        }
        return true;
    }

    std::unique_ptr<RecordingMapViewRenderer> Recorder()
    {
        auto renderer = std::make_unique<RecordingMapViewRenderer>(m_controller.get());
        renderer->m_pNames = &m_topics;
        return renderer;
    }

    static constexpr float kScale = 2.0f;
    std::vector<CktTopic*> m_topics;
    CktFloatRect m_bounds;
};

// Each topic's shape is filled with its colour where layout put it, and nothing lies between.
TEST_F(CktMapViewRendererTest, TopicShapesAreFilledWhereLayoutPutThem)
{
    auto canvas = Render(*m_controller->GetMapViewRenderer(), CktGraphicsContext::kExport);
    const uint32_t expected[] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu};
    for (size_t i = 0; i < m_topics.size(); ++i)
        EXPECT_EQ(ShapePixel(*canvas, m_topics[i]), expected[i]) << i;
    // The map's corner lies outside every shape.
    EXPECT_EQ(canvas->GetPixels()[3], 0u);
}

// Background, then every shape with the lines of a subtree before the line into its root and the
// central topic last; overlays only on screen.
TEST_F(CktMapViewRendererTest, LayersComeInTheirFixedOrderAndOverlaysOnlyOnScreen)
{
    const std::vector<std::string> map = {"background", "shape t3", "shape t1", "shape t2", "shape t0"};
    struct Case {
        int32_t kind;
        bool overlays;
    } cases[] = {{CktGraphicsContext::kDisplay, true}, {CktGraphicsContext::kPrinting, false}, {CktGraphicsContext::kExport, false}};
    for (const Case& c : cases) {
        auto renderer = Recorder();
        Render(*renderer, c.kind);
        std::vector<std::string> expected = map;
        if (c.overlays)
            expected.push_back("overlays");
        EXPECT_EQ(renderer->m_log, expected) << c.kind;
    }
}

// An update rectangle over one topic draws its subtree and the topics whose lines reach into it;
// a collapsed topic in the area hides its sub-topics.
TEST_F(CktMapViewRendererTest, DrawingIsCulledToTheUpdateRectangle)
{
    const CktFloatRect sub = Record(m_topics[3])->m_topicRect;
    ASSERT_FALSE(Record(m_topics[3])->m_outerRect.Intersects(Record(m_topics[2])->m_outerRect));
    {
        auto renderer = Recorder();
        auto canvas = Render(*renderer, CktGraphicsContext::kExport, &sub);
        EXPECT_EQ(std::count(renderer->m_log.begin(), renderer->m_log.end(), "shape t3"), 1);
        EXPECT_EQ(std::count(renderer->m_log.begin(), renderer->m_log.end(), "shape t2"), 0);
        EXPECT_EQ(ShapePixel(*canvas, m_topics[3]), 0xFFFF00FFu);
        EXPECT_EQ(ShapePixel(*canvas, m_topics[2]), 0u);
    }
    {
        m_topics[1]->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(true);
        auto renderer = Recorder();
        const CktFloatRect main = Record(m_topics[1])->m_topicRect;
        Render(*renderer, CktGraphicsContext::kExport, &main);
        EXPECT_EQ(std::count(renderer->m_log.begin(), renderer->m_log.end(), "shape t1"), 1);
        EXPECT_EQ(std::count(renderer->m_log.begin(), renderer->m_log.end(), "shape t3"), 0);
    }
}

// Hidden labels take the central topic's floating topics away, hidden callouts those of other
// topics; each leaves the other kind drawn.
TEST_F(CktMapViewRendererTest, HiddenFloatingTopicsAreNotDrawn)
{
    m_topics.push_back(m_central->AddFloatingTopic(nullptr));  // t4, a label
    m_topics.push_back(m_main->AddFloatingTopic(nullptr));     // t5, a callout
    SetText(m_topics[4], u"Label");
    SetText(m_topics[5], u"Callout");
    struct Case {
        bool hideLabels, hideCallouts;
        int labels, callouts;
    } cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}};
    for (const Case& c : cases) {
        CktVisibilityStyleProperty* style = m_controller->GetVisibilityStyle();
        style->m_hideLabelFloatingTopics.SetValue(c.hideLabels);
        style->m_hideCalloutFloatingTopics.SetValue(c.hideCallouts);
        m_controller->Layout();
        m_controller->GetMapBounds(m_bounds);
        auto renderer = Recorder();
        Render(*renderer, CktGraphicsContext::kExport);
        EXPECT_EQ(std::count(renderer->m_log.begin(), renderer->m_log.end(), "shape t4"), c.labels) << c.hideLabels << c.hideCallouts;
        EXPECT_EQ(std::count(renderer->m_log.begin(), renderer->m_log.end(), "shape t5"), c.callouts) << c.hideLabels << c.hideCallouts;
        EXPECT_EQ(std::count(renderer->m_log.begin(), renderer->m_log.end(), "shape t3"), 1);
    }
}

// A summary topic is drawn with its boundary, before the other topics' lines; the central
// topic's boundary draws nothing, not even its summary.
TEST_F(CktMapViewRendererTest, SummaryTopicsComeWithTheirBoundary)
{
    for (bool central : {false, true}) {
        CktTopic* owner = central ? m_central : m_main;
        CktTopic* summary = owner->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr);
        SetText(summary, u"Summary");
        m_topics.push_back(summary);  // t4
        m_controller->Layout();
        m_controller->GetMapBounds(m_bounds);
        auto renderer = Recorder();
        Render(*renderer, CktGraphicsContext::kExport);
        std::vector<std::string> expected = {"background", "shape t4", "shape t3", "shape t1", "shape t2", "shape t0"};
        if (central)
            expected.erase(expected.begin() + 1);
        EXPECT_EQ(renderer->m_log, expected) << central;
        owner->GetBoundaryProperty()->RemoveBoundary();
        m_topics.pop_back();
    }
}

// One topic's drawing: with the subtree flag its sub-topics come first, without it the topic alone.
TEST_F(CktMapViewRendererTest, DrawContentDrawsTheTopicAndAsAskedItsSubtree)
{
    for (bool subtree : {false, true}) {
        auto renderer = Recorder();
        std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
            CktOffscreenBitmapCanvas::Create(100, 100, 0, 0, 100, 100, m_bounds, CktGraphicsContext::kDisplay)));
        canvas->BeginDrawing();
        renderer->DrawContent(canvas->GetGraphicsContext(), m_main, subtree, subtree, false);
        canvas->EndDrawing();
        const std::vector<std::string> expected =
            subtree ? std::vector<std::string>{"shape t3", "shape t1"} : std::vector<std::string>{"shape t1"};
        EXPECT_EQ(renderer->m_log, expected) << subtree;
    }
}

// The controller makes each renderer once and keeps it.
TEST_F(CktMapViewRendererTest, ControllerMakesItsRenderersOnFirstUse)
{
    CktMapViewRenderer* renderer = m_controller->GetMapViewRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(m_controller->GetMapViewRenderer(), renderer);
    EXPECT_TRUE(renderer->IsKindOf(CktQuartzMapViewRenderer::GetThisClass()));
    EXPECT_EQ(m_controller->GetShapeRenderer(), m_controller->GetShapeRenderer());
    EXPECT_NE(m_controller->GetBoundaryRenderer(), nullptr);
    EXPECT_EQ(m_controller->GetBoundaryRenderer(), m_controller->GetBoundaryRenderer());
    EXPECT_NE(m_controller->GetRelationshipRenderer(), nullptr);
    EXPECT_EQ(m_controller->GetRelationshipRenderer(), m_controller->GetRelationshipRenderer());
}


// Lines join each parent to its sub-topics in the space between their shapes, unless the parent's
// connection style is None.
TEST_F(CktMapViewRendererTest, ConnectionLinesJoinParentsAndSubTopics)
{
    CktMapViewStructureManager* structure = m_controller->GetStructureManager();
    // Whether anything is painted across the path of the line into the child.
    auto lineThere = [&](CktQuartzBitmapCanvas& canvas, CktTopic* parent, CktTopic* child) {
        CktFloatPoint a, b, end;
        if (parent == m_central) {
            CktFloatPoint centre;
            structure->GetCentralOutgoingConnectionPoints(parent, centre, a, b, m_controller->GetTopicViewCache(child)->m_connectionFraction);
        } else {
            structure->GetOutgoingConnectionPoints(parent, a, b, m_controller->GetTopicViewCache(child)->m_connectionFraction);
        }
        structure->GetIncomingConnectionPoint(child, end);
        const CktFloatPoint start = std::hypot(a.x - end.x, a.y - end.y) < std::hypot(b.x - end.x, b.y - end.y) ? a : b;
        // A column four fifths of the way along, clear of both shapes.
        const int x = static_cast<int>((start.x + 0.8f * (end.x - start.x) - m_bounds.x) * kScale);
        for (float y = std::min(start.y, end.y) - 0.5f; y <= std::max(start.y, end.y) + 0.5f; y += 0.5f) {
            const size_t row = static_cast<size_t>((y - m_bounds.y) * kScale);
            if (canvas.GetPixels()[row * canvas.GetBytesPerRow() + static_cast<size_t>(x) * 4 + 3] != 0)
                return true;
        }
        return false;
    };
    {
        auto canvas = Render(*m_controller->GetMapViewRenderer(), CktGraphicsContext::kExport);
        EXPECT_TRUE(lineThere(*canvas, m_central, m_topics[1]));
        EXPECT_TRUE(lineThere(*canvas, m_central, m_topics[2]));
        EXPECT_TRUE(lineThere(*canvas, m_topics[1], m_topics[3]));
    }
    CktSubTopicsShapeProperty* shape = m_topics[1]->GetSubTopicsShapeProperty();
    shape->m_subTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleNone);
    shape->m_verticalSubTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleNone);
    auto canvas = Render(*m_controller->GetMapViewRenderer(), CktGraphicsContext::kExport);
    EXPECT_FALSE(lineThere(*canvas, m_topics[1], m_topics[3]));
    EXPECT_TRUE(lineThere(*canvas, m_central, m_topics[1]));
}

// External-topic data deep in a branch marks every topic above it, and nothing beside it.
TEST_F(CktMapViewRendererTest, SubtreeFlagsMarkBranchesHoldingExternalTopics)
{
    m_controller->GetDocument()->GetTopicCache(m_topics[3])->GetExternalTopicCache()->SetExternalTopicData(1);
    m_controller->Layout();
    const bool expected[] = {true, true, false, true};
    for (size_t i = 0; i < m_topics.size(); ++i)
        EXPECT_EQ(expected[i], m_controller->GetTopicViewCache(m_topics[i])->IsSubtreeExternal()) << i;
    CktQuartzStructureRenderer renderer(m_controller.get());
    EXPECT_EQ(2, renderer.GetCollapseSignStyle(m_topics[1]));
    EXPECT_EQ(0, renderer.GetCollapseSignStyle(m_topics[2]));
    // Cleared again by the next layout.
    m_controller->GetDocument()->GetTopicCache(m_topics[3])->GetExternalTopicCache()->SetExternalTopicData(0);
    m_controller->Layout();
    EXPECT_FALSE(m_controller->GetTopicViewCache(m_topics[1])->IsSubtreeExternal());
}

// A collapsed branch shows a plus wherever it is drawn; an open one a minus on screen only.
TEST_F(CktMapViewRendererTest, CollapseSignsShowTheBranchState)
{
    const struct {
        bool collapsed;
        int32_t kind;
        bool sign;
        bool bar;
    } cases[] = {
        {true, CktGraphicsContext::kExport, true, true},
        {false, CktGraphicsContext::kDisplay, true, false},
        {false, CktGraphicsContext::kExport, false, false},
    };
    for (const auto& c : cases) {
        m_topics[1]->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(c.collapsed);
        m_controller->Layout();
        auto canvas = Render(*m_controller->GetMapViewRenderer(), c.kind);
        const CktFloatRect r = m_controller->GetStructureManager()->GetCollapseSignRect(m_topics[1]);
        auto pixel = [&](float x, float y) {
            const uint8_t* p = canvas->GetPixels() + static_cast<size_t>((y - m_bounds.y) * kScale) * canvas->GetBytesPerRow() +
                               static_cast<size_t>((x - m_bounds.x) * kScale) * 4;
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        // Near-white body inside the disc; a dark vertical bar below the centre only in a plus.
        const uint32_t body = pixel(cx + 0.8f, cy + 0.8f), bar = pixel(cx, cy + 0.5f);
        EXPECT_EQ(c.sign, (body & 0xFF) == 0xFF && (body >> 24) >= 0xF0 && ((body >> 16) & 0xFF) >= 0xF0 && ((body >> 8) & 0xFF) >= 0xF0)
            << c.collapsed << c.kind;
        EXPECT_EQ(c.bar, (bar & 0xFF) == 0xFF && (bar >> 24) < 0xC0) << c.collapsed << c.kind;
    }
}

// A main topic's pin shows on screen only, white, and black once the topic is pinned.
TEST_F(CktMapViewRendererTest, MainTopicPinsShowOnScreenAndWhenPinned)
{
    const struct {
        int32_t kind;
        bool pinned;
        uint32_t centre;
    } cases[] = {
        {CktGraphicsContext::kDisplay, false, 0xFFFFFFFFu},
        {CktGraphicsContext::kDisplay, true, 0x000000FFu},
        {CktGraphicsContext::kExport, true, 0u},
    };
    // A red line, so that the line under the pin tells apart from both pin colours.
    m_topics[1]->GetColorProperty()->m_lineColor.SetValue(0xFFFF0000u);
    for (const auto& c : cases) {
        m_topics[1]->GetOffsetProperty()->SetOffsetPriority(c.pinned ? 0 : CktOffsetProperty::NoOffsetPriority);
        auto canvas = Render(*m_controller->GetMapViewRenderer(), c.kind);
        const CktFloatRect r = m_controller->GetStructureManager()->GetConnectionPointRect(m_topics[1]);
        const uint8_t* p = canvas->GetPixels() + static_cast<size_t>((r.y + r.height / 2 - m_bounds.y) * kScale) * canvas->GetBytesPerRow() +
                           static_cast<size_t>((r.x + r.width / 2 - m_bounds.x) * kScale) * 4;
        const uint32_t centre = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        // Within a little of the expected colour; the pin is three pixels across at this scale.
        auto close = [centre](uint32_t want) {
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((centre >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 0x20)
                    return false;
            return true;
        };
        if (c.centre == 0u)
            EXPECT_FALSE(close(0xFFFFFFFFu) || close(0x000000FFu)) << c.kind << c.pinned;
        else
            EXPECT_TRUE(close(c.centre)) << c.kind << c.pinned;
    }
}

// One renderer drawing again culls for the new area and reads the new state: nothing found by
// the last draw is kept.
TEST_F(CktMapViewRendererTest, ARendererDrawingAgainCullsForTheNewAreaAndState)
{
    auto renderer = Recorder();
    auto count = [&renderer](const char* entry) { return std::count(renderer->m_log.begin(), renderer->m_log.end(), entry); };
    ASSERT_FALSE(Record(m_topics[3])->m_outerRect.Intersects(Record(m_topics[2])->m_outerRect));
    for (int topic : {3, 2, 3}) {
        const CktFloatRect area = Record(m_topics[topic])->m_topicRect;
        renderer->m_log.clear();
        Render(*renderer, CktGraphicsContext::kExport, &area);
        EXPECT_EQ(count("shape t3"), topic == 3 ? 1 : 0) << topic;
        EXPECT_EQ(count("shape t2"), topic == 2 ? 1 : 0) << topic;
    }
    m_topics.push_back(m_central->AddFloatingTopic(nullptr));  // t4, a label
    SetText(m_topics[4], u"Label");
    for (bool hidden : {false, true, false}) {
        m_controller->GetVisibilityStyle()->m_hideLabelFloatingTopics.SetValue(hidden);
        m_topics[1]->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(hidden);
        m_controller->Layout();
        m_controller->GetMapBounds(m_bounds);
        renderer->m_log.clear();
        Render(*renderer, CktGraphicsContext::kExport);
        EXPECT_EQ(count("shape t4"), hidden ? 0 : 1) << hidden;
        EXPECT_EQ(count("shape t3"), hidden ? 0 : 1) << hidden;
        EXPECT_EQ(count("shape t1"), 1) << hidden;
    }
}

// A redraw passes by a relationship only where nothing of its line can show: a thick line drawn
// into areas beside its measured curve looks as it does in a full draw.
TEST_F(CktMapViewRendererTest, AThickRelationshipLineIsRedrawnWhereverItReaches)
{
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_topics[2], m_topics[3], nullptr);
    relationship->GetLineStyleProperty()->m_lineWidth.SetValue(60.0f);
    relationship->GetColorProperty()->m_lineColor.SetValue(0xFFFF00FFu);
    m_controller->Layout();
    m_controller->GetMapBounds(m_bounds);
    m_bounds.Inflate(30.0f, 30.0f);
    CktMapViewRenderer& renderer = *m_controller->GetMapViewRenderer();
    auto full = Render(renderer, CktGraphicsContext::kExport);
    // Strips round the curve's points and measured line, beyond what the redraw's own margin
    // of two pixels adds.
    const CktRelationshipMapViewCache* record = m_controller->GetRelationshipViewCache(relationship);
    ASSERT_GE(record->m_paintMargin, 0.0f) << "the full draw knows how far the line reaches";
    CktFloatRect curve = record->m_bounds;
    for (const CktFloatPoint& point : record->m_curvePoints)
        curve.Union(CktFloatRect(point.x, point.y, 0.0f, 0.0f));
    const float gap = 1.5f, depth = 2.0f;
    const CktFloatRect strips[] = {
        {curve.x - gap - depth, curve.y - gap - depth, curve.width + 2 * (gap + depth), depth},
        {curve.x - gap - depth, curve.GetMaxY() + gap, curve.width + 2 * (gap + depth), depth},
        {curve.x - gap - depth, curve.y - gap, depth, curve.height + 2 * gap},
        {curve.GetMaxX() + gap, curve.y - gap, depth, curve.height + 2 * gap},
    };
    int lineShown = 0;
    for (const CktFloatRect& strip : strips) {
        auto redrawn = Render(renderer, CktGraphicsContext::kExport, &strip);
        ASSERT_TRUE(SameInArea(*full, *redrawn, strip, 0xFF00FFFFu, lineShown));
    }
    EXPECT_GT(lineShown, 0) << "the line reaches into the strips";
}

// A line whose box meets the area but which passes it by is not drawn; every tile of its box,
// redrawn alone, looks as it does in a full draw, for each shape of line.
TEST_F(CktMapViewRendererTest, ARedrawPassesByALineWhoseBoxAloneMeetsTheArea)
{
    // A floating topic far from the others: the line is long beside its end shapes.
    CktTopic* far = m_central->AddFloatingTopic(nullptr);
    SetText(far, u"Far");
    far->GetOffsetProperty()->SetOffset(300.0f, 200.0f);
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_topics[2], far, nullptr);
    relationship->GetLineStyleProperty()->m_lineWidth.SetValue(3.0f);
    relationship->GetColorProperty()->m_lineColor.SetValue(0xFFFF00FFu);
    for (EktLineShape shape : {kLineShapeStraight, kLineShapeBezier, kLineShapeAngled, kLineShapeCurved}) {
        SCOPED_TRACE(static_cast<int>(shape));
        relationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(shape);
        m_controller->Layout();
        m_controller->GetMapBounds(m_bounds);
        m_bounds.Inflate(10.0f, 10.0f);
        CktMapViewRenderer& renderer = *m_controller->GetMapViewRenderer();
        auto full = Render(renderer, CktGraphicsContext::kExport);
        const CktRelationshipMapViewCache* record = m_controller->GetRelationshipViewCache(relationship);
        CktFloatRect box = record->m_bounds;
        for (const CktFloatPoint& point : record->m_curvePoints)
            box.Union(CktFloatRect(point.x, point.y, 0.0f, 0.0f));
        constexpr int tiles = 5;
        const float w = box.width / tiles, h = box.height / tiles;
        int lineShown = 0;
        int passedBy = 0;
        for (int row = 0; row < tiles; ++row) {
            for (int column = 0; column < tiles; ++column) {
                const CktFloatRect tile(box.x + column * w, box.y + row * h, w, h);
                auto redrawn = Render(renderer, CktGraphicsContext::kExport, &tile);
                ASSERT_TRUE(SameInArea(*full, *redrawn, tile, 0xFF00FFFFu, lineShown)) << row << ", " << column;
                redrawn->BeginDrawing();
                CktGraphicsContext* context = redrawn->GetGraphicsContext();
                context->ClearUpdateRects();
                context->AddUpdateRect(tile);
                passedBy += renderer.IsDrawnCurveOutside(context, relationship, context->ConvertLengthToUser(2.0f)) ? 1 : 0;
                redrawn->EndDrawing();
            }
        }
        EXPECT_GT(lineShown, 0);
        EXPECT_GT(passedBy, tiles) << "tiles inside the box that the line misses";
    }
}

}  // namespace MapViewRendererTests
}  // namespace ThoughtLoomTest
