#include "MapViewTestFixture.h"

#include "CktBackgroundFillProperty.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktDocument.h"
#include "CktGraphicsContext.h"
#include "CktHostView.h"
#include "CktMap.h"
#include "CktMapViewCache.h"
#include "CktMacMapViewController.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewImageEditorRenderer.h"
#include "CktMapViewRelationshipEditorRenderer.h"
#include "CktMapViewRubberBandRenderer.h"
#include "CktMapViewTopicSizeEditorRenderer.h"
#include "CktStyleGroupProperty.h"
#include "CktTopicCollection.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewRubberBandManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktQuartzTopicRenderer.h"
#include "CktQuartzTopicSizeEditorRenderer.h"
#include "CktZoomFactorProperty.h"
#include "CktRGBAColor.h"
#include "CktRelationship.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktVisibilityStyleProperty.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace ThoughtLoomTest {
namespace MapViewOverlayTests {

// One screen point in map units at zoom 1.
constexpr float kPoint = 25.4f / 72.0f;
constexpr float kScale = 4.0f;
constexpr float kMargin = 12.0f;

struct Rgba {
    int r, g, b, a;
};

// Within a few levels of the colour, premultiplied by the alpha.
bool Near(const Rgba& have, float r, float g, float b, float a = 1.0f)
{
    const int want[4] = {int(std::lround(r * a * 255)), int(std::lround(g * a * 255)), int(std::lround(b * a * 255)),
                         int(std::lround(a * 255))};
    const int got[4] = {have.r, have.g, have.b, have.a};
    for (int i = 0; i < 4; ++i)
        if (std::abs(want[i] - got[i]) > 4)
            return false;
    return true;
}

// Mostly the orange of the feedback glow.
bool Orange(const Rgba& c)
{
    return c.a > 60 && c.r > c.g && c.g > c.b && c.b * 4 < c.r;
}

std::string Describe(const Rgba& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

class CktOverlayTestHostView : public CktInertHostView {
public:
    bool IsFocusView() override { return m_focus; }

    bool m_focus = true;
};

// Central topic C with the main topics A (sub-topic A1) and B, laid out with the fixed-advance
// measurer, in a view whose host view may have the focus.
class CktMapViewOverlaysTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), &m_hostView, 0, false);
        m_controller->Initialize();
        m_measurer = new CktFixedAdvanceTextMeasurer();
        m_controller->SetTextMeasurer(m_measurer);
        m_a = m_main;
        m_b = m_central->AddSubTopic(nullptr);
        m_a1 = m_a->AddSubTopic(nullptr);
        SetText(m_central, u"Central topic");
        SetText(m_a, u"Main topic A");
        SetText(m_b, u"Main topic B");
        SetText(m_a1, u"Sub-topic");
        m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundFillProperty()->m_fillColor.SetNull();
        LayOut();
    }

    void LayOut()
    {
        m_controller->Layout();
        m_controller->GetMapBounds(m_area);
        m_area.Inflate(kMargin, kMargin);
    }

    CktMapViewInteractionManagers* Managers() { return m_controller->GetInteractionManagers(); }
    CktSelectionProperty* Selection() { return m_controller->GetMapViewGroupProperty()->GetSelectionProperty(); }
    void Select(std::initializer_list<CktDataModelObject*> objects)
    {
        Selection()->RemoveAllDataModelObjects();
        for (CktDataModelObject* object : objects)
            Selection()->AddDataModelObject(object);
    }
    CktFloatRect ShapeBounds(CktTopic* topic) { return m_controller->GetTopicManager()->GetTopicShapeBounds(topic); }

    // The map with margins at kScale pixels a unit, through the view's own renderer.
    void Render(int32_t kind = CktGraphicsContext::kDisplay, const CktFloatRect* update = nullptr)
    {
        const int pw = static_cast<int>(std::ceil(m_area.width * kScale)), ph = static_cast<int>(std::ceil(m_area.height * kScale));
        m_canvas.reset(static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, m_area, kind)));
        m_canvas->BeginDrawing();
        if (update != nullptr) {
            m_canvas->GetGraphicsContext()->ClearUpdateRects();
            m_canvas->GetGraphicsContext()->AddUpdateRect(*update);
        }
        m_controller->GetMapViewRenderer()->Draw(m_canvas->GetGraphicsContext(), true);
        m_canvas->EndDrawing();
    }
    Rgba At(float x, float y) const
    {
        const int px = static_cast<int>((x - m_area.x) * kScale), py = static_cast<int>((y - m_area.y) * kScale);
        const uint8_t* p = m_canvas->GetPixels() + static_cast<size_t>(py) * m_canvas->GetBytesPerRow() + static_cast<size_t>(px) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    // The middle of the selection strip's bar above the topic, clear of its grip and arrows.
    Rgba StripBar(CktTopic* topic)
    {
        const CktFloatRect b = ShapeBounds(topic);
        return At(b.GetMidX(), b.y - 1.0f / kScale - 4.0f * kPoint);
    }

    CktOverlayTestHostView m_hostView;
    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_a1 = nullptr;
    CktFloatRect m_area;
    std::unique_ptr<CktQuartzBitmapCanvas> m_canvas;
};

// A selected topic gets its strip on screen, and nothing in printouts and exports.
TEST_F(CktMapViewOverlaysTest, SelectionStripShowsOnScreenOnly)
{
    Select({m_a});
    const struct {
        int32_t kind;
        bool strip;
    } cases[] = {{CktGraphicsContext::kDisplay, true}, {CktGraphicsContext::kPrinting, false}, {CktGraphicsContext::kExport, false}};
    for (const auto& c : cases) {
        Render(c.kind);
        const Rgba bar = StripBar(m_a);
        if (c.strip)
            EXPECT_TRUE(Near(bar, 0.24f, 0.62f, 1.0f)) << c.kind << " " << Describe(bar);
        else
            EXPECT_EQ(bar.a, 0) << c.kind;
        // Only the selected topic.
        EXPECT_EQ(StripBar(m_b).a, 0) << c.kind;
    }
}

// Primary and other selected topics look alike; without the focus every strip turns grey.
TEST_F(CktMapViewOverlaysTest, SelectionColoursFollowTheFocus)
{
    Select({m_a, m_b});
    ASSERT_EQ(Selection()->GetPrimaryDataModelObject(), m_b);
    for (bool focus : {true, false}) {
        m_hostView.m_focus = focus;
        Render();
        for (CktTopic* topic : {m_a, m_b}) {
            const Rgba bar = StripBar(topic);
            if (focus)
                EXPECT_TRUE(Near(bar, 0.24f, 0.62f, 1.0f)) << Describe(bar);
            else
                EXPECT_TRUE(Near(bar, 0.72f, 0.72f, 0.72f)) << Describe(bar);
        }
    }
}

// A redraw of a band beside a selected topic's shape alone (the strip's bar above it, the frame
// around it), as a window redraws, shows there what a full draw shows, zoomed in or out.
TEST_F(CktMapViewOverlaysTest, SelectionStripDrawnBesideTheShapeAloneAsInAFullDraw)
{
    Select({m_a});
    for (float zoom : {1.0f, 0.5f}) {
        m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(zoom);
        LayOut();
        const CktFloatRect b = ShapeBounds(m_a);
        // Bands a few pixels wide across the frame's line, clear of the shape.
        const float u = kPoint / zoom, out = 1.5f * u, band = 3.0f * u + 2.0f / kScale;
        const struct {
            const char* side;
            CktFloatRect rect;
        } bands[] = {
            {"above", CktFloatRect(b.x, b.y - 7.0f * u, b.width, 6.0f * u)},
            {"left", CktFloatRect(b.x - out - band, b.y, band, b.height)},
            {"right", CktFloatRect(b.GetMaxX() + out, b.y, band, b.height)},
            {"below", CktFloatRect(b.x, b.GetMaxY() + out, b.width, band)},
        };
        Render();
        const std::unique_ptr<CktQuartzBitmapCanvas> full = std::move(m_canvas);
        const auto pixel = [&](CktQuartzBitmapCanvas& canvas, int px, int py) {
            const uint8_t* p = canvas.GetPixels() + static_cast<size_t>(py) * canvas.GetBytesPerRow() + static_cast<size_t>(px) * 4;
            return Rgba{p[0], p[1], p[2], p[3]};
        };
        for (const auto& c : bands) {
            Render(CktGraphicsContext::kDisplay, &c.rect);
            int strip = 0;
            // The band's pixels inside it by one.
            for (int py = static_cast<int>((c.rect.GetMinY() - m_area.y) * kScale) + 1; py < static_cast<int>((c.rect.GetMaxY() - m_area.y) * kScale) - 1; ++py)
                for (int px = static_cast<int>((c.rect.GetMinX() - m_area.x) * kScale) + 1;
                     px < static_cast<int>((c.rect.GetMaxX() - m_area.x) * kScale) - 1; ++px) {
                    const Rgba want = pixel(*full, px, py), got = pixel(*m_canvas, px, py);
                    ASSERT_EQ(Describe(want), Describe(got)) << zoom << " " << c.side << " at " << px << "," << py;
                    strip += want.a > 0 && want.b > want.r ? 1 : 0;
                }
            EXPECT_GT(strip, 0) << zoom << " " << c.side << ": the band shows nothing of the strip";
        }
    }
}

// The strip's frame, which reaches over the pin and the collapse sign beside the shape, leaves
// both as they were.
TEST_F(CktMapViewOverlaysTest, SelectionLeavesThePinAndCollapseSignUncovered)
{
    const CktFloatRect sign = m_controller->GetStructureManager()->GetCollapseSignRect(m_a);
    const CktFloatRect pin = m_controller->GetStructureManager()->GetConnectionPointRect(m_a);
    // Where the frame's band crosses them.
    const CktFloatPoint probes[] = {{sign.GetMinX() + 0.3f, sign.GetMidY()}, {pin.GetMaxX() - 0.3f, pin.GetMidY()}};
    Render();
    Rgba before[2];
    for (int i = 0; i < 2; ++i)
        before[i] = At(probes[i].x, probes[i].y);
    Select({m_a});
    Render();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Describe(before[i]), Describe(At(probes[i].x, probes[i].y))) << i;
    EXPECT_TRUE(Near(StripBar(m_a), 0.24f, 0.62f, 1.0f));
}

// Whether the clip lost anything: a main topic its pin, a topic with sub-topics its collapse
// sign; a central topic and a plain leaf topic lose nothing.
TEST_F(CktMapViewOverlaysTest, ClippingTellsWhetherDecorationsWereTakenOut)
{
    const struct {
        CktTopic* topic;
        bool removed;
    } cases[] = {{m_central, false}, {m_a, true}, {m_b, true}, {m_a1, false}};
    for (const auto& c : cases) {
        std::unique_ptr<CktOffscreenCanvas> canvas(
            CktOffscreenBitmapCanvas::Create(10, 10, 0, 0, 10, 10, m_area, CktGraphicsContext::kDisplay));
        canvas->BeginDrawing();
        EXPECT_EQ(m_controller->GetTopicRenderer()->ClipOutTopicDecorations(canvas->GetGraphicsContext(), c.topic), c.removed)
            << (&c - cases);
        canvas->EndDrawing();
    }
}

// A selected topic's task-information box is outlined in the selection colour on both sides of
// its edge, though the strip clips the box out.
TEST_F(CktMapViewOverlaysTest, SelectionOutlinesTheLowerColumn)
{
    m_b->GetTaskProperty()->m_resources.SetValue(CString(u"Ann"));
    m_measurer->m_taskInformationSize = CktFloatSize{12.0f, 4.0f};
    LayOut();
    ASSERT_TRUE(m_controller->GetTopicManager()->HasVisibleTaskInfo(m_b));
    const CktFloatPoint origin = m_controller->GetTopicManager()->GetTextOrigin(m_b);
    const CktFloatRect& stored = Record(m_b)->GetTaskInfoBoxRect();
    const CktFloatRect box(origin.x + stored.x, origin.y + stored.y, stored.width, stored.height);
    auto blue = [](const Rgba& c) { return c.a > 100 && c.b > c.r + 60; };
    for (bool selected : {false, true}) {
        Select(selected ? std::initializer_list<CktDataModelObject*>{m_b} : std::initializer_list<CktDataModelObject*>{});
        Render();
        EXPECT_EQ(blue(At(box.x - 0.2f, box.GetMidY())), selected) << Describe(At(box.x - 0.2f, box.GetMidY()));
        EXPECT_EQ(blue(At(box.x + 0.2f, box.GetMidY())), selected) << Describe(At(box.x + 0.2f, box.GetMidY()));
        EXPECT_FALSE(blue(At(box.x + 1.0f, box.GetMidY())));
    }
}

// An empty floating topic selected alone shows the insertion arrow at its bottom-left corner
// instead of a strip; selected with another object it shows the strip.
TEST_F(CktMapViewOverlaysTest, EmptyFloatingTopicAloneShowsTheInsertionMarker)
{
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    LayOut();
    ASSERT_EQ(floating->GetTextProperty()->GetPlainText().GetLength(), 0);
    const CktFloatRect rect = Record(floating)->m_topicRect;
    const CktFloatRect arrow = CktQuartzMapViewRenderer::GetInsertionArrowRect({rect.GetMinX(), rect.GetMaxY()}, 1.0f);
    // Inside the triangle, near its left side.
    const float ax = arrow.x + arrow.width * 0.25f, ay = arrow.GetMidY();
    for (bool alone : {true, false}) {
        if (alone)
            Select({floating});
        else
            Select({floating, m_b});
        Render();
        if (alone) {
            EXPECT_TRUE(Near(At(ax, ay), 0.24f, 0.62f, 1.0f)) << Describe(At(ax, ay));
            EXPECT_FALSE(Near(StripBar(floating), 0.24f, 0.62f, 1.0f));
        } else {
            EXPECT_FALSE(Near(At(ax, ay), 0.24f, 0.62f, 1.0f)) << Describe(At(ax, ay));
            EXPECT_TRUE(Near(StripBar(floating), 0.24f, 0.62f, 1.0f)) << Describe(StripBar(floating));
        }
    }
}

// A selected topic that an editor or a drag is working on gets that feedback instead of a strip;
// the image editor and a width drag take every selection strip away.
TEST_F(CktMapViewOverlaysTest, TopicsInAnActiveEditorShowNoStrip)
{
    Select({m_a, m_b});
    const struct {
        const char* name;
        void (*start)(CktMapViewInteractionManagers*, CktTopic*);
        bool otherStrip;
    } cases[] = {
        {"size handles shown", [](CktMapViewInteractionManagers* m, CktTopic* t) { m->GetTopicSizeEditor()->ShowHandles(t, 23); }, true},
        {"drop target",
         [](CktMapViewInteractionManagers* m, CktTopic* t) {
             m->GetDndManager()->BeginDrag(CktFloatRect(0, 0, 10, 5));
             m->GetDndManager()->SetDropTarget(t);
         },
         true},
        {"relationship end",
         [](CktMapViewInteractionManagers* m, CktTopic* t) {
             m->GetRelationshipEditor()->BeginCreating();
             m->GetRelationshipEditor()->SetFirstObject(t);
         },
         true},
        {"image editor", [](CktMapViewInteractionManagers* m, CktTopic* t) { m->GetImageEditor()->SetTopic(t); }, false},
    };
    for (const auto& c : cases) {
        c.start(Managers(), m_a);
        Render();
        EXPECT_EQ(StripBar(m_a).a, 0) << c.name << " " << Describe(StripBar(m_a));
        EXPECT_EQ(Near(StripBar(m_b), 0.24f, 0.62f, 1.0f), c.otherStrip) << c.name;
        Managers()->GetTopicSizeEditor()->End();
        Managers()->GetDndManager()->EndDrag();
        Managers()->GetRelationshipEditor()->End();
        Managers()->GetImageEditor()->SetTopic(nullptr);
    }
    // Once the drag is over the drop target shows its strip again.
    Render();
    EXPECT_TRUE(Near(StripBar(m_a), 0.24f, 0.62f, 1.0f));
}

// A selected boundary gets a frame four screen points outside its bounds; the view answers
// the frame width of selected objects only.
TEST_F(CktMapViewOverlaysTest, BoundarySelectionFramesTheBounds)
{
    CktBoundary* boundary = m_a->GetBoundaryProperty()->AddBoundary(nullptr);
    LayOut();
    const CktFloatRect bounds = m_controller->GetBoundaryViewCache(boundary)->m_bounds;
    ASSERT_FALSE(bounds.IsEmpty());
    const float w = 4.0f * kPoint;
    CktMapViewRenderer* renderer = m_controller->GetMapViewRenderer();
    EXPECT_EQ(renderer->GetSelectionFrameWidth(boundary), 0.0f);
    Select({boundary});
    EXPECT_EQ(renderer->GetSelectionFrameWidth(boundary), 4.0f);
    EXPECT_EQ(renderer->GetSelectionFrameWidth(m_a), 0.0f);
    for (int32_t kind : {CktGraphicsContext::kDisplay, CktGraphicsContext::kExport}) {
        Render(kind);
        const Rgba left = At(bounds.GetMinX() - w, bounds.GetMidY());
        const Rgba below = At(bounds.GetMidX(), bounds.GetMaxY() + w);
        if (kind == CktGraphicsContext::kDisplay) {
            EXPECT_TRUE(Near(left, 0.24f, 0.62f, 1.0f)) << Describe(left);
            EXPECT_TRUE(Near(below, 0.24f, 0.62f, 1.0f)) << Describe(below);
        } else {
            EXPECT_EQ(left.a, 0);
            EXPECT_EQ(below.a, 0);
        }
        // Two widths out lies beyond the frame.
        EXPECT_EQ(At(bounds.GetMinX() - 2.2f * w, bounds.GetMidY()).a, 0);
    }
}

// A selected relationship shows its handles, red on its ends and yellow on its control points,
// unless the view hides relationships.
TEST_F(CktMapViewOverlaysTest, RelationshipSelectionShowsItsHandles)
{
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_a1, m_b, nullptr);
    LayOut();
    const CktFloatPoint* p = m_controller->GetRelationshipViewCache(relationship)->m_curvePoints;
    Select({relationship});
    for (bool hidden : {false, true}) {
        m_controller->GetVisibilityStyle()->m_hideRelationships.SetValue(hidden);
        Render();
        const Rgba start = At(p[CktRelationshipMapViewCache::CurveStart].x, p[CktRelationshipMapViewCache::CurveStart].y);
        const Rgba end = At(p[CktRelationshipMapViewCache::CurveEnd].x, p[CktRelationshipMapViewCache::CurveEnd].y);
        const Rgba control = At(p[CktRelationshipMapViewCache::CurveFirstControl].x, p[CktRelationshipMapViewCache::CurveFirstControl].y);
        EXPECT_EQ(Near(start, 1, 0, 0), !hidden) << Describe(start);
        EXPECT_EQ(Near(end, 1, 0, 0), !hidden) << Describe(end);
        EXPECT_EQ(Near(control, 1, 1, 0), !hidden) << Describe(control);
    }
}

// The click point on the empty map shows the insertion arrow there, on screen only.
TEST_F(CktMapViewOverlaysTest, ClickPointShowsTheInsertionMarker)
{
    const CktFloatPoint click{m_area.x + 20.0f, m_area.GetMaxY() - 3.0f};
    m_controller->GetMapViewCache()->SetClickPoint(click.x, click.y);
    const CktFloatRect arrow = CktQuartzMapViewRenderer::GetInsertionArrowRect(click, 1.0f);
    for (int32_t kind : {CktGraphicsContext::kDisplay, CktGraphicsContext::kExport}) {
        Render(kind);
        const Rgba inside = At(arrow.x + arrow.width * 0.25f, arrow.GetMidY());
        // The placeholder box reaches right of the arrow and half an arrow below it.
        const Rgba placeholder = At(arrow.GetMaxX() + 3.0f, arrow.GetMaxY());
        if (kind == CktGraphicsContext::kDisplay) {
            EXPECT_TRUE(Near(inside, 0.24f, 0.62f, 1.0f)) << Describe(inside);
            EXPECT_TRUE(Near(placeholder, 0, 0, 0, 0.125f)) << Describe(placeholder);
        } else {
            EXPECT_EQ(inside.a, 0);
            EXPECT_EQ(placeholder.a, 0);
        }
    }
    m_controller->GetMapViewCache()->ClearClickPoint();
    Render();
    EXPECT_EQ(At(arrow.x + arrow.width * 0.25f, arrow.GetMidY()).a, 0);
}

// The image editor frames the topic's picture and puts its handles on the corners and edge
// midpoints, a fixed size on screen.
TEST_F(CktMapViewOverlaysTest, ImageEditorDrawsItsHandlesAroundThePicture)
{
    AddImage(m_b, 20.0f, 12.0f);
    LayOut();
    const CktTopicMapViewCache* record = Record(m_b);
    const CktFloatPoint origin = m_controller->GetTopicManager()->GetTextOrigin(m_b);
    const CktFloatRect image(origin.x + record->m_imagePosition.x, origin.y + record->m_imagePosition.y - record->GetImageSize().height,
                             record->GetImageSize().width, record->GetImageSize().height);
    ASSERT_GT(image.width, 5.0f);
    Managers()->GetImageEditor()->SetTopic(m_b);
    for (int32_t kind : {CktGraphicsContext::kDisplay, CktGraphicsContext::kExport}) {
        Render(kind);
        const CktFloatPoint handles[] = {{image.GetMinX(), image.GetMinY()}, {image.GetMaxX(), image.GetMaxY()},
                                         {image.GetMidX(), image.GetMinY()}, {image.GetMaxX(), image.GetMidY()}};
        for (const CktFloatPoint& h : handles) {
            // Inside the handle, off its outline.
            const Rgba fill = At(h.x + 0.5f, h.y + 0.5f);
            if (kind == CktGraphicsContext::kDisplay)
                EXPECT_TRUE(Near(fill, 0.54f, 0.77f, 1.0f)) << h.x << "," << h.y << " " << Describe(fill);
            else
                EXPECT_FALSE(Near(fill, 0.54f, 0.77f, 1.0f));
        }
        // Handles are 2.4 across: 1.5 away from a corner is outside.
        EXPECT_FALSE(Near(At(image.GetMinX() + 1.5f, image.GetMinY() + 1.5f), 0.54f, 0.77f, 1.0f));
    }
}

// The rubber band is filled translucent grey and outlined in white, on screen only.
TEST_F(CktMapViewOverlaysTest, RubberBandFillsItsRectangle)
{
    CktMapViewRubberBandManager* band = Managers()->GetRubberBandManager();
    // Dragged up and to the left.
    const CktFloatPoint from{m_area.x + 30.0f, m_area.y + 10.0f}, to{m_area.x + 2.0f, m_area.y + 2.0f};
    band->Start(from.x, from.y);
    band->Track(to.x, to.y, false);
    const CktFloatRect rect = band->GetBandRect();
    EXPECT_FLOAT_EQ(rect.x, to.x);
    EXPECT_FLOAT_EQ(rect.width, 28.0f);
    for (int32_t kind : {CktGraphicsContext::kDisplay, CktGraphicsContext::kExport}) {
        Render(kind);
        const Rgba inside = At(rect.x + 5.0f, rect.y + 5.0f);
        const Rgba edge = At(rect.x + 5.0f, rect.y + 0.1f);
        const Rgba outside = At(rect.x + 5.0f, rect.GetMaxY() + 1.0f);
        if (kind == CktGraphicsContext::kDisplay) {
            EXPECT_TRUE(Near(inside, 0.5f, 0.5f, 0.5f, 0.4f)) << Describe(inside);
            // White, nearly covering the pixel row along the band's edge.
            EXPECT_TRUE(edge.r == edge.a && edge.g == edge.a && edge.b == edge.a && edge.a > 200) << Describe(edge);
        } else {
            EXPECT_EQ(inside.a, 0);
        }
        EXPECT_EQ(outside.a, 0);
    }
    band->Cancel();
    Render();
    EXPECT_EQ(At(rect.x + 5.0f, rect.y + 5.0f).a, 0);
}

// Feedback glows round a topic's shape (an ellipse for an oval) and outlines a boundary without
// filling it; other objects get none.
TEST_F(CktMapViewOverlaysTest, ObjectFeedbackGlowsTopicsAndOutlinesBoundaries)
{
    CktBoundary* boundary = m_a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_a1, m_b, nullptr);
    CktMapViewTopicManager::SetSubTopicShape(m_b, kSubTopicShapeOval);
    LayOut();
    const CktRGBAColor outer(1.0f, 0.5f, 0.0f, 0.5f), inner(1.0f, 0.5f, 0.0f, 0.25f);
    auto draw = [&](CktDataModelObject* object) {
        const int pw = static_cast<int>(std::ceil(m_area.width * kScale)), ph = static_cast<int>(std::ceil(m_area.height * kScale));
        m_canvas.reset(static_cast<CktQuartzBitmapCanvas*>(
            CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, m_area, CktGraphicsContext::kExport)));
        m_canvas->BeginDrawing();
        m_controller->GetMapViewRenderer()->DrawObjectFeedback(m_canvas->GetGraphicsContext(), object, outer, inner, 2.0f);
        m_canvas->EndDrawing();
    };
    // A rectangle's glow turns its corners; an oval's rounds them off.
    for (CktTopic* topic : {m_a1, m_b}) {
        draw(topic);
        const CktFloatRect b = ShapeBounds(topic);
        EXPECT_TRUE(Orange(At(b.GetMidX(), b.y - kPoint))) << Describe(At(b.GetMidX(), b.y - kPoint));
        EXPECT_EQ(Orange(At(b.x - kPoint + 0.1f, b.y - kPoint + 0.1f)), topic == m_a1);
        EXPECT_EQ(At(b.GetMidX(), b.GetMidY()).a, 0);
    }
    draw(boundary);
    const CktFloatRect bounds = m_controller->GetBoundaryViewCache(boundary)->m_bounds;
    bool outlined = false;
    for (float x = bounds.GetMinX() - 1.0f; x < bounds.GetMinX() + 3.0f && !outlined; x += 1.0f / kScale)
        outlined = Orange(At(x, bounds.GetMidY()));
    EXPECT_TRUE(outlined);
    EXPECT_EQ(At(bounds.GetMidX(), bounds.GetMidY()).a, 0);
    draw(relationship);
    int32_t w = 0, h = 0;
    m_canvas->GetPixelSize(w, h);
    int painted = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            painted += m_canvas->GetPixels()[static_cast<size_t>(y) * m_canvas->GetBytesPerRow() + static_cast<size_t>(x) * 4 + 3] != 0;
    EXPECT_EQ(painted, 0);
}

// The relationship editor draws the line as it would become at half alpha and highlights the
// objects under its ends while an end moves; moving a control point shows the faded handles
// instead of highlights.
TEST_F(CktMapViewOverlaysTest, RelationshipEditorShowsTheRelationshipAsItWouldBecome)
{
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_a1, m_b, nullptr);
    relationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(kLineShapeStraight);
    LayOut();
    CktMapViewRelationshipEditor* editor = Managers()->GetRelationshipEditor();
    // A straight line through the empty margin below the map; the first control point off it.
    const float y = m_area.GetMaxY() - 4.0f, x0 = m_area.x + 5.0f;
    const CktFloatPoint lineProbe{x0 + 25.0f, y};
    const CktFloatPoint control{x0 + 10.0f, y - 5.0f};
    // The ends first: setting them computes the curve, which the points then replace.
    auto place = [&] {
        editor->SetFirstObject(m_a1);
        editor->SetSecondObject(m_b);
        for (int i = 0; i < CktMapViewRelationshipEditor::kCurvePointCount; ++i)
            editor->m_curvePoints[i] = CktFloatPoint{x0 + 5.0f * i, y};
        editor->m_curvePoints[1] = control;
        editor->m_firstControlOffset = CktFloatPoint{5.0f, 0.0f};
        editor->m_secondControlOffset = CktFloatPoint{-5.0f, 0.0f};
    };
    auto glow = [&](CktTopic* topic) {
        const CktFloatRect b = ShapeBounds(topic);
        return Orange(At(b.GetMidX(), b.y - kPoint));
    };
    const struct {
        const char* name;
        bool creating;
        uint32_t part;
        bool highlights;
        bool handles;
    } cases[] = {
        {"creating", true, 0, true, false},
        {"moving an end", false, CktMapViewRelationshipEditor::kPartEnd, true, false},
        {"moving a control point", false, CktMapViewRelationshipEditor::kPartFirstControl, false, true},
    };
    for (const auto& c : cases) {
        if (c.creating)
            editor->BeginCreating();
        else
            editor->BeginEditing(relationship, c.part);
        place();
        Render();
        const Rgba line = At(lineProbe.x, lineProbe.y);
        EXPECT_TRUE(line.a > 90 && line.a < 165) << c.name << " " << Describe(line);
        EXPECT_EQ(glow(m_a1), c.highlights) << c.name;
        EXPECT_EQ(glow(m_b), c.highlights) << c.name;
        const Rgba handle = At(control.x, control.y);
        if (c.handles)
            EXPECT_TRUE(Near(handle, 1, 1, 0, 0.2f)) << c.name << " " << Describe(handle);
        else
            EXPECT_EQ(handle.a, 0) << c.name;
        editor->End();
    }
}

// Drawing a relationship from one object: a line from the mouse to the object's outline, none
// while the mouse lies inside the object.
TEST_F(CktMapViewOverlaysTest, RelationshipBeingDrawnFromOneObjectFollowsTheMouse)
{
    CktMapViewRelationshipEditor* editor = Managers()->GetRelationshipEditor();
    const CktFloatRect b = ShapeBounds(m_b);
    // The pixels between a point inside the topic, left of its middle, and its left edge, clear
    // of the highlight.
    const CktFloatPoint inside{b.x + 3.0f, b.GetMidY()};
    auto strip = [&] {
        std::string pixels;
        for (float x = b.x + 1.0f; x <= inside.x; x += 1.0f / kScale)
            for (float y = inside.y - 1.0f; y <= inside.y + 1.0f; y += 1.0f / kScale)
                pixels += Describe(At(x, y)) + ";";
        return pixels;
    };
    Render();
    const std::string plain = strip();
    editor->BeginCreating();
    editor->SetFirstObject(m_b);
    editor->m_currentPoint = inside;
    Render();
    EXPECT_EQ(strip(), plain);
    EXPECT_TRUE(Orange(At(b.GetMidX(), b.y - kPoint)));
    // Below the map: the line runs up to the topic.
    editor->m_currentPoint = CktFloatPoint{b.GetMidX(), m_area.GetMaxY() - 2.0f};
    Render();
    EXPECT_GT(At(b.GetMidX(), m_area.GetMaxY() - 4.0f).a, 0);
}

// While a topic's width is dragged its strip follows the new width on the dragged side, over a
// light panel; selection strips are not drawn meanwhile.
TEST_F(CktMapViewOverlaysTest, SizeEditorDrawsTheStripAtTheNewWidth)
{
    CktMapViewTopicSizeEditor* editor = Managers()->GetTopicSizeEditor();
    const CktFloatRect b = ShapeBounds(m_b);
    const float width = Record(m_b)->m_textSize.width;
    const float barY = b.y - 4.0f * kPoint;
    Select({m_a});
    const struct {
        uint32_t handle;
        bool dragging;
        float beyondX;
    } cases[] = {
        {CktMapViewTopicSizeEditor::kHandleRight, true, b.GetMaxX() + 5.0f},
        {CktMapViewTopicSizeEditor::kHandleLeft, true, b.GetMinX() - 2.0f},
        {CktMapViewTopicSizeEditor::kHandleRight, false, b.GetMaxX() + 5.0f},
    };
    for (const auto& c : cases) {
        editor->ShowHandles(m_b, c.handle);
        editor->m_textWidth = width + 10.0f;
        editor->m_previewTextRect = CktFloatRect(b.GetMidX(), b.y + 1.0f, 4.0f, 2.0f);
        if (c.dragging)
            editor->BeginDrag();
        Render();
        EXPECT_EQ(Near(At(c.beyondX, barY), 0.24f, 0.62f, 1.0f), c.dragging) << c.handle << " " << Describe(At(c.beyondX, barY));
        // The panel lightens the topic under the new strip.
        const Rgba panel = At(b.GetMidX(), b.GetMaxY() - 1.0f);
        EXPECT_EQ(panel.r >= 205 && panel.g >= 205 && panel.b >= 205, c.dragging) << c.handle << " " << Describe(panel);
        EXPECT_EQ(Near(StripBar(m_a), 0.24f, 0.62f, 1.0f), !c.dragging) << c.handle;
        editor->End();
    }
}

// The strip's rectangle at the new width: the dragged edge moves by the width change, a left
// edge as far as the preview reaches, all one screen point out (0.176 at zoom 2).
TEST_F(CktMapViewOverlaysTest, SizeEditorStripRectangleFollowsTheDraggedEdge)
{
    m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(2.0f);
    const float p = kPoint / 2.0f;
    CktMapViewTopicSizeEditor* editor = Managers()->GetTopicSizeEditor();
    CktQuartzTopicSizeEditorRenderer renderer(m_controller.get());
    const CktFloatRect b = ShapeBounds(m_b);
    const float width = Record(m_b)->m_textSize.width;
    const struct {
        const char* name;
        uint32_t handle;
        float dw;
        CktFloatRect preview;
        bool union_;
        CktFloatRect expected;
    } cases[] = {
        {"no handle", 0, 10, {}, false, {b.x - p, b.y - p, b.width + 2 * p, b.height + 2 * p}},
        {"right", 23, 10, {}, false, {b.x - p, b.y - p, b.width + 10 + 2 * p, b.height + 2 * p}},
        {"left", 22, 10, {b.x, b.y, 5, 2}, false, {b.x - 10 - p, b.y - p, b.width + 10 + 2 * p, b.height + 2 * p}},
        {"left past the preview", 22, 10, {b.x - 15, b.y, 5, 2}, false, {b.x - 15 - p, b.y - p, b.width + 10 + 2 * p, b.height + 2 * p}},
        {"narrower right", 23, -4, {}, false, {b.x - p, b.y - p, b.width - 4 + 2 * p, b.height + 2 * p}},
        {"with the preview", 23, 0, {b.x, b.y, 5, b.height + 6}, true, {b.x - p, b.y - p, b.width + 2 * p, b.height + 6 + 2 * p}},
    };
    for (const auto& c : cases) {
        editor->ShowHandles(m_b, c.handle);
        editor->m_textWidth = width + c.dw;
        editor->m_previewTextRect = c.preview;
        const CktFloatRect n = renderer.GetStripRect(m_b, c.union_);
        EXPECT_NEAR(n.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(n.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(n.width, c.expected.width, 1e-4f) << c.name;
        EXPECT_NEAR(n.height, c.expected.height, 1e-4f) << c.name;
    }
}

// The editors keep objects by id: one that leaves the document is no longer reported, and a
// size edit whose topic went is over.
TEST_F(CktMapViewOverlaysTest, EditorsForgetObjectsThatLeaveTheDocument)
{
    CktMapViewInteractionManagers* m = Managers();
    m->GetTopicSizeEditor()->ShowHandles(m_b, CktMapViewTopicSizeEditor::kHandleRight);
    m->GetDndManager()->BeginDrag(CktFloatRect(0, 0, 5, 5));
    m->GetDndManager()->SetDropTarget(m_b);
    m->GetRelationshipEditor()->BeginCreating();
    m->GetRelationshipEditor()->SetFirstObject(m_b);
    m->GetRelationshipEditor()->SetSecondObject(m_a);
    m->SetInlineEditingObject(m_b);
    EXPECT_TRUE(m_controller->IsInlineEditing());
    EXPECT_TRUE(m_controller->IsObjectBeingEdited(m_b));
    EXPECT_FALSE(m_controller->IsObjectBeingEdited(m_a));

    m_central->GetSubTopics()->RemoveAt(m_central->GetSubTopics()->Find(m_b));
    EXPECT_FALSE(m->GetTopicSizeEditor()->IsActive());
    EXPECT_EQ(m->GetDndManager()->GetDropTarget(), nullptr);
    EXPECT_EQ(m->GetRelationshipEditor()->GetFirstObject(), nullptr);
    EXPECT_EQ(m->GetRelationshipEditor()->GetSecondObject(), m_a);
    EXPECT_EQ(m->GetInlineEditingObject(), nullptr);
    EXPECT_FALSE(m_controller->IsObjectBeingEdited(m_b));

    m_central->GetSubTopics()->AddTail(m_b);
    EXPECT_FALSE(m->GetTopicSizeEditor()->IsActive());
    EXPECT_EQ(m->GetTopicSizeEditor()->GetTopic(), nullptr);
    EXPECT_EQ(m->GetDndManager()->GetDropTarget(), m_b);
    m->GetDndManager()->EndDrag();
    EXPECT_EQ(m->GetDndManager()->GetDropTarget(), nullptr);
}

// The map-view renderer makes each overlay renderer once, on first request, and keeps it.
TEST_F(CktMapViewOverlaysTest, OverlayRenderersAreMadeOnceAndKept)
{
    CktMapViewRenderer* renderer = m_controller->GetMapViewRenderer();
    CktMapViewRelationshipEditorRenderer* relationship = renderer->GetRelationshipEditorRenderer();
    CktMapViewTopicSizeEditorRenderer* size = renderer->GetSizeEditorRenderer();
    CktMapViewImageEditorRenderer* image = renderer->GetImageEditorRenderer();
    CktMapViewRubberBandRenderer* band = renderer->GetRubberBandRenderer();
    ASSERT_NE(relationship, nullptr);
    ASSERT_NE(size, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(renderer->GetRelationshipEditorRenderer(), relationship);
    EXPECT_EQ(renderer->GetSizeEditorRenderer(), size);
    EXPECT_EQ(renderer->GetImageEditorRenderer(), image);
    EXPECT_EQ(renderer->GetRubberBandRenderer(), band);
    EXPECT_EQ(relationship->GetController(), m_controller.get());
}

// The strip grows its rectangle by a screen point and its bar above it; the grip shows up to four
// dots by its length.
TEST(CktQuartzResizeStripTest, StripRectangleAndGripDots)
{
    const float u = kPoint;
    for (float zoom : {1.0f, 2.0f}) {
        std::unique_ptr<CktOffscreenCanvas> canvas(
            CktOffscreenBitmapCanvas::Create(100, 100, 0, 0, 100, 100, CktFloatRect(0, 0, 50, 50), CktGraphicsContext::kExport));
        canvas->BeginDrawing();
        CktQuartzTopicRenderer renderer(nullptr);
        CktFloatRect rect(10, 20, 20, 10);
        renderer.DrawResizeStrip(canvas->GetGraphicsContext(), rect, CktRGBAColor(0, 0, 1, 1), CktRGBAColor(0, 0, 1, 1),
                                 CktRGBAColor(0, 0, 0, 1), CktRGBAColor(1, 1, 1, 1), zoom, true, true, true);
        canvas->EndDrawing();
        const float p = u / zoom;
        EXPECT_FLOAT_EQ(rect.x, 10 - p);
        EXPECT_FLOAT_EQ(rect.y, 20 - 7 * p);
        EXPECT_FLOAT_EQ(rect.width, 20 + 2 * p);
        EXPECT_FLOAT_EQ(rect.height, 10 + 8 * p);
    }
    const struct {
        float length;
        int dots;
    } grips[] = {{40, 4}, {20, 4}, {16, 3}, {10, 1}, {8, 1}, {7, 0}, {0, 0}};
    for (const auto& g : grips)
        EXPECT_EQ(CktQuartzTopicRenderer::GetGripDotCount({0, 0}, {g.length * u, 0}, u), g.dots) << g.length;
}

}  // namespace MapViewOverlayTests
}  // namespace ThoughtLoomTest
