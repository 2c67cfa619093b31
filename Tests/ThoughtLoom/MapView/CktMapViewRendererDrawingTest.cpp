#include "MapViewTestFixture.h"

#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktColorProperty.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktMap.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMacMapViewController.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktOffsetProperty.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktQuartzStructureRenderer.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlByteArray.h"
#include "EktImageType.h"
#include "TestImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewRendererDrawingTests {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// One pixel of a canvas, 0xRRGGBBAA premultiplied.
struct SktPixel {
    uint32_t value = 0;
    int Red() const { return int(value >> 24); }
    int Green() const { return int((value >> 16) & 0xFF); }
    int Blue() const { return int((value >> 8) & 0xFF); }
    int Alpha() const { return int(value & 0xFF); }
    // Mostly the packed 0xAARRGGBB colour's hue at full alpha.
    bool Is(uint32_t packed) const
    {
        const int want[] = {int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF)};
        const int have[] = {Red(), Green(), Blue()};
        for (int i = 0; i < 3; ++i)
            if (std::abs(want[i] - have[i]) > 0x40)
                return false;
        return Alpha() > 0xC0;
    }
};

// Central topic with one main topic that has a sub-topic, laid out without background fill, so
// that whatever no object covers stays clear.
class CktMapViewRendererDrawingTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        m_sub = m_main->AddSubTopic(nullptr);
        SetText(m_central, u"Central");
        SetText(m_main, u"Main");
        SetText(m_sub, u"Sub");
        m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundFillProperty()->m_fillColor.SetNull();
        // No stamp text across the lines.
        m_controller->GetVisibilityStyle()->m_hideMapVersionNumber.SetValue(true);
    }

    void Colour(CktTopic* topic, uint32_t fill, uint32_t line)
    {
        topic->GetColorProperty()->m_fillColor.SetValue(fill);
        topic->GetColorProperty()->m_lineColor.SetValue(line);
    }

    // Lays out and exports the whole map, or what `draw` draws, at kScale pixels a unit.
    void Render(std::function<void(CktMapViewRenderer*, CktGraphicsContext*)> draw = nullptr)
    {
        m_controller->Layout();
        m_controller->GetMapBounds(m_bounds);
        const int pw = static_cast<int>(std::ceil(m_bounds.width * kScale)), ph = static_cast<int>(std::ceil(m_bounds.height * kScale));
        m_canvas.reset(static_cast<CktQuartzBitmapCanvas*>(
            CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, m_bounds, CktGraphicsContext::kExport)));
        m_canvas->BeginDrawing();
        if (draw)
            draw(m_controller->GetMapViewRenderer(), m_canvas->GetGraphicsContext());
        else
            m_controller->GetMapViewRenderer()->Draw(m_canvas->GetGraphicsContext(), true);
        m_canvas->EndDrawing();
    }

    // How many pixels anything covers.
    int Painted() const
    {
        int32_t w = 0, h = 0;
        m_canvas->GetPixelSize(w, h);
        int count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                count += m_canvas->GetPixels()[static_cast<size_t>(y) * m_canvas->GetBytesPerRow() + static_cast<size_t>(x) * 4 + 3] != 0;
        return count;
    }

    SktPixel At(const CktFloatPoint& p) const
    {
        int32_t w = 0, h = 0;
        m_canvas->GetPixelSize(w, h);
        const int x = static_cast<int>((p.x - m_bounds.x) * kScale), y = static_cast<int>((p.y - m_bounds.y) * kScale);
        if (x < 0 || y < 0 || x >= w || y >= h)
            return {};
        const uint8_t* q = m_canvas->GetPixels() + static_cast<size_t>(y) * m_canvas->GetBytesPerRow() + static_cast<size_t>(x) * 4;
        return {uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | q[3]};
    }

    // Whether a pixel within one pixel of the point shows red, thin lines covering it at least
    // by `red` / 255.
    bool RedNear(const CktFloatPoint& p, int red = 0x60) const
    {
        for (float dy : {-1.0f, 0.0f, 1.0f})
            for (float dx : {-1.0f, 0.0f, 1.0f})
                if (Reddish(At({p.x + dx / kScale, p.y + dy / kScale}), red))
                    return true;
        return false;
    }
    static bool Reddish(const SktPixel& pixel, int red = 0x60)
    {
        return pixel.Red() > red && pixel.Green() < 0x30 && pixel.Blue() < 0x30;
    }

    // The pixels of the column halfway between two topics' shapes, side by side, over the
    // height both span.
    std::vector<SktPixel> Gap(CktTopic* a, CktTopic* b) const
    {
        CktFloatRect left = m_controller->GetTopicManager()->GetTopicShapeBounds(a);
        CktFloatRect right = m_controller->GetTopicManager()->GetTopicShapeBounds(b);
        if (right.GetMaxX() < left.GetMinX())
            std::swap(left, right);
        EXPECT_LT(left.GetMaxX() + 1.0f, right.GetMinX());
        const float x = (left.GetMaxX() + right.GetMinX()) / 2;
        std::vector<SktPixel> column;
        for (float y = std::min(left.GetMinY(), right.GetMinY()); y <= std::max(left.GetMaxY(), right.GetMaxY()); y += 1.0f / kScale)
            column.push_back(At({x, y}));
        return column;
    }
    bool RedBetween(CktTopic* a, CktTopic* b) const
    {
        const std::vector<SktPixel> column = Gap(a, b);
        return std::any_of(column.begin(), column.end(), [](const SktPixel& pixel) { return Reddish(pixel); });
    }

    bool Inside(CktTopic* topic, const CktFloatPoint& p, float grow) const
    {
        CktFloatRect r = m_controller->GetTopicManager()->GetTopicShapeBounds(topic);
        r.Inflate(grow, grow);
        return r.ContainsPoint(p);
    }

    // Points from `from` to `to`, every half unit, that lie outside both topics' shapes.
    std::vector<CktFloatPoint> Between(const CktFloatPoint& from, const CktFloatPoint& to, CktTopic* a, CktTopic* b) const
    {
        std::vector<CktFloatPoint> points;
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        for (float d = 0.0f; d < length; d += 0.5f) {
            const CktFloatPoint p{from.x + (to.x - from.x) * d / length, from.y + (to.y - from.y) * d / length};
            if (!Inside(a, p, 0.6f) && !Inside(b, p, 0.6f))
                points.push_back(p);
        }
        return points;
    }

    CktFloatPoint Centre(CktTopic* topic)
    {
        CktFloatPoint p;
        m_controller->GetStructureManager()->GetTopicCenter(topic, p);
        return p;
    }

    static constexpr float kScale = 4.0f;
    CktTopic* m_sub = nullptr;
    CktFloatRect m_bounds;
    std::unique_ptr<CktQuartzBitmapCanvas> m_canvas;
};

// Each shape is drawn on the topic's inner rectangle and fills the bounds the layout gave it,
// no more.
TEST_F(CktMapViewRendererDrawingTest, ShapesFillTheBoundsTheLayoutGaveThem)
{
    Colour(m_main, kGreen, kGreen);
    for (EktSubTopicShape type : {kSubTopicShapeRectangle, kSubTopicShapeRoundedRectangle, kSubTopicShapeHexagon}) {
        CktMapViewTopicManager::SetSubTopicShape(m_main, type);
        Render();
        const CktFloatRect b = m_controller->GetTopicManager()->GetTopicShapeBounds(m_main);
        const struct {
            CktFloatPoint edge, outward;
        } sides[] = {
            {{b.GetMinX(), b.GetMidY()}, {-1, 0}},
            {{b.GetMaxX(), b.GetMidY()}, {1, 0}},
            {{b.GetMidX(), b.GetMinY()}, {0, -1}},
            {{b.GetMidX(), b.GetMaxY()}, {0, 1}},
        };
        for (const auto& side : sides) {
            const CktFloatPoint in{side.edge.x - 0.3f * side.outward.x, side.edge.y - 0.3f * side.outward.y};
            const CktFloatPoint out{side.edge.x + 0.4f * side.outward.x, side.edge.y + 0.4f * side.outward.y};
            EXPECT_TRUE(At(in).Is(kGreen)) << type << " " << side.outward.x << ", " << side.outward.y;
            EXPECT_FALSE(At(out).Is(kGreen)) << type << " " << side.outward.x << ", " << side.outward.y;
        }
    }
}

// A topic of the Line shape is underlined along its edge points in its line colour; a label
// topic of the central topic gets its shape and no line.
TEST_F(CktMapViewRendererDrawingTest, LineShapesAreUnderlinedAndLabelsGetNoLine)
{
    CktMapViewTopicManager::SetSubTopicShape(m_sub, kSubTopicShapeLine);
    Colour(m_sub, 0x00000000u, kRed);
    CktTopic* label = m_central->AddFloatingTopic(nullptr);
    SetText(label, u"Label");
    label->GetOffsetProperty()->SetOffset(-40.0f, 0.0f);
    Colour(label, kGreen, kRed);
    Colour(m_central, kBlue, kBlue);
    Render();
    CktFloatPoint first, second;
    m_controller->GetStructureManager()->GetHorizontalEdgePoints(m_sub, first, second);
    const CktFloatRect inner = m_controller->GetTopicManager()->GetTopicShapeBounds(m_sub);
    EXPECT_TRUE(RedNear({inner.GetMidX(), (first.y + second.y) / 2}));
    // Nothing red above the underline, inside the topic.
    EXPECT_FALSE(RedNear({inner.GetMidX(), inner.GetMinY() + 0.5f}));
    EXPECT_TRUE(At({m_controller->GetTopicManager()->GetTopicShapeBounds(label).GetMidX(),
                    m_controller->GetTopicManager()->GetTopicShapeBounds(label).GetMidY()})
                    .Is(kGreen));
    EXPECT_FALSE(RedBetween(label, m_central));
}

// Drawing one topic draws the relationships inside its subtree exactly when asked, with or
// without the subtree's topics.
TEST_F(CktMapViewRendererDrawingTest, DrawContentDrawsRelationshipsOnlyWhenAsked)
{
    CktTopic* other = m_main->AddSubTopic(nullptr);
    SetText(other, u"Other");
    m_document->GetMap()->AddRelationship(m_sub, other, nullptr);
    for (bool subtree : {false, true}) {
        int painted[2] = {};
        for (bool relationships : {false, true}) {
            Render([&](CktMapViewRenderer* renderer, CktGraphicsContext* context) {
                renderer->DrawContent(context, m_main, subtree, relationships, false);
            });
            painted[relationships] = Painted();
        }
        EXPECT_GT(painted[1], painted[0]) << subtree;
    }
    // Not from a topic outside both ends.
    Render([&](CktMapViewRenderer* renderer, CktGraphicsContext* context) { renderer->DrawContent(context, m_sub, true, false, false); });
    const int without = Painted();
    Render([&](CktMapViewRenderer* renderer, CktGraphicsContext* context) { renderer->DrawContent(context, m_sub, true, true, false); });
    EXPECT_EQ(without, Painted());
}

// A callout points from a quarter across its shape to the outline of its parent: balloons with
// their fill, callout lines with their line colour; no connection band runs to it.
TEST_F(CktMapViewRendererDrawingTest, CalloutPointsAtItsParentByItsShape)
{
    CktTopic* callout = m_main->AddFloatingTopic(nullptr);
    SetText(callout, u"Callout");
    // Below and right of its parent, with room for a wide pointer.
    callout->GetOffsetProperty()->SetOffset(35.0f, 20.0f);
    Colour(callout, kGreen, kRed);
    Colour(m_main, kBlue, kBlue);
    const struct {
        EktCalloutFloatingTopicShape shape;
        bool filled;   // the pointer shows the fill
        bool stroked;  // only a line in the line colour runs to the parent
    } cases[] = {
        {kCalloutFloatingTopicShapeRectangleBalloon, true, false},
        {kCalloutFloatingTopicShapeRoundedRectangleBalloon, true, false},
        {kCalloutFloatingTopicShapeOvalBalloon, true, false},
        {kCalloutFloatingTopicShapeCalloutLine, false, true},
        {kCalloutFloatingTopicShapeRectangle, false, true},
        {kCalloutFloatingTopicShapeNone, false, false},
    };
    CktQuartzStructureRenderer structure(m_controller.get());
    for (const auto& c : cases) {
        CktMapViewTopicManager::SetCalloutFloatingTopicShape(callout, c.shape);
        Render();
        const CktFloatPoint base = structure.GetCalloutAnchorPoint(callout);
        const CktFloatPoint centre = Centre(m_main);
        const CktFloatPoint tip =
            m_controller->GetStructureManager()->GetAnchorPoint(m_main, {base.x - centre.x, base.y - centre.y}, nullptr, 0.0f);
        // The tip is on the parent's outline, facing the callout.
        EXPECT_TRUE(Inside(m_main, tip, 0.05f) && !Inside(m_main, tip, -0.05f)) << c.shape;
        const std::vector<CktFloatPoint> gap = Between(base, tip, callout, m_main);
        ASSERT_GE(gap.size(), 2u) << "no room between the callout and its parent";
        for (const CktFloatPoint& p : gap) {
            // The wedge narrows to its tip; its middle shows the fill a little way off.
            if (c.filled) {
                // Along the wider half of the wedge.
                if (std::hypot(p.x - tip.x, p.y - tip.y) > std::hypot(base.x - tip.x, base.y - tip.y) / 2) {
                    EXPECT_TRUE(At(p).Is(kGreen)) << c.shape << " at " << p.x << ", " << p.y;
                }
            } else if (c.stroked) {
                EXPECT_TRUE(RedNear(p)) << c.shape << " at " << p.x << ", " << p.y;
            } else {
                EXPECT_EQ(At(p).Alpha(), 0) << c.shape;
            }
        }
        // The callout's own shape is filled unless it has none.
        const CktFloatRect bounds = m_controller->GetTopicManager()->GetTopicShapeBounds(callout);
        EXPECT_EQ(c.shape != kCalloutFloatingTopicShapeNone, At({bounds.GetMaxX() - bounds.width / 4, bounds.GetMidY()}).Is(kGreen))
            << c.shape;
    }
}

// A summary topic draws its callout shape, pointing at where it attaches to its boundary.
TEST_F(CktMapViewRendererDrawingTest, SummaryTopicPointsAtItsBoundary)
{
    CktBoundary* boundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = boundary->AddSummaryTopic(nullptr);
    SetText(summary, u"Summary");
    Colour(summary, kGreen, kRed);
    CktMapViewTopicManager::SetCalloutFloatingTopicShape(summary, kCalloutFloatingTopicShapeRectangleBalloon);
    Render();
    const CktFloatPoint base = CktQuartzStructureRenderer(m_controller.get()).GetCalloutAnchorPoint(summary);
    const CktFloatPoint tip = m_controller->GetBoundaryManager()->GetSummaryAttachPoint(boundary);
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(summary);
    EXPECT_TRUE(At({shape.GetMaxX() - 1.0f, shape.GetMidY()}).Is(kGreen));
    // The wedge runs out of the shape towards the attach point; it is over half a unit wide
    // until 1.5 short of its tip.
    std::vector<CktFloatPoint> gap;
    for (const CktFloatPoint& p : Between(base, tip, summary, summary))
        if (std::hypot(p.x - tip.x, p.y - tip.y) > 1.5f)
            gap.push_back(p);
    ASSERT_FALSE(gap.empty());
    for (const CktFloatPoint& p : gap)
        EXPECT_TRUE(At(p).Is(kGreen)) << p.x << ", " << p.y;
    const CktFloatPoint beyond{tip.x + (tip.x - base.x) * 0.2f, tip.y + (tip.y - base.y) * 0.2f};
    EXPECT_FALSE(At(beyond).Is(kGreen));
}

// With the central topic hidden nothing of it is drawn and its main topics stand alone, without
// an incoming line, while their own lines stay.
TEST_F(CktMapViewRendererDrawingTest, HiddenCentralTopicLeavesItsMainTopicsWithoutLines)
{
    Colour(m_central, kBlue, kRed);
    Colour(m_main, kGreen, kRed);
    Colour(m_sub, kGreen, kRed);
    for (bool hidden : {false, true}) {
        m_central->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(hidden);
        Render();
        const CktFloatRect central = m_controller->GetTopicManager()->GetTopicShapeBounds(m_central);
        EXPECT_EQ(!hidden, At({central.x + 1.0f, central.GetMidY()}).Is(kBlue)) << hidden;
        EXPECT_EQ(!hidden, RedBetween(m_central, m_main)) << hidden;
        EXPECT_TRUE(RedBetween(m_main, m_sub)) << hidden;
    }
}

// A faded topic keeps a fifth of its alpha in its shape and about that in the line into it:
// faded once, not twice.
TEST_F(CktMapViewRendererDrawingTest, FadedTopicDrawsShapeAndLineAtAFifthOfTheirAlpha)
{
    Colour(m_main, kGreen, kRed);
    // The strongest alpha across the line into the main topic.
    auto lineAlpha = [&] {
        int alpha = 0;
        for (const SktPixel& pixel : Gap(m_central, m_main))
            alpha = std::max(alpha, pixel.Alpha());
        return alpha;
    };
    Render();
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_main);
    const CktFloatPoint inside{shape.GetMaxX() - 1.0f, shape.GetMidY()};
    EXPECT_TRUE(At(inside).Is(kGreen));
    const int solid = lineAlpha();
    EXPECT_GT(solid, 0x80);
    m_main->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_faded.SetValue(true);
    Render();
    EXPECT_NEAR(At(inside).Alpha(), 51, 3);
    EXPECT_NEAR(At(inside).Green(), 51, 3);
    // Fill and outline of the band overlap at its edges, which a translucent colour shows.
    const int faded = lineAlpha();
    EXPECT_GT(faded, solid / 6);
    EXPECT_LT(faded, solid / 3);
}

// On a map growing down, a main topic's trunk shows above and below its shape but not across
// it, and every main topic gets its stub at the incoming point, even without a line into it.
TEST_F(CktMapViewRendererDrawingTest, VerticalTopicsShowTheirTrunkOutsideTheShapeAndAStub)
{
    CktSubTopicsShapeProperty* shape = m_central->GetSubTopicsShapeProperty();
    shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    shape->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionDown);
    shape->m_verticalSubTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleNone);
    shape->m_subTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleNone);
    // No line into the sub-topic either: only the trunk runs below the main topic.
    m_main->GetSubTopicsShapeProperty()->m_verticalSubTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleNone);
    m_main->GetSubTopicsShapeProperty()->m_subTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleNone);
    // A clear shape without outline: whatever shows there is trunk or stub.
    CktMapViewTopicManager::SetSubTopicShape(m_main, kSubTopicShapeNone);
    Colour(m_main, 0x00000000u, kRed);
    Render();
    ASSERT_TRUE(m_main->IsTopicVertical());
    CktMapViewStructureManager* structure = m_controller->GetStructureManager();
    CktFloatPoint top, bottom;
    structure->GetVerticalEdgePoints(m_main, top, bottom);
    if (top.y > bottom.y)
        std::swap(top, bottom);
    const CktFloatRect bounds = m_controller->GetTopicManager()->GetTopicShapeBounds(m_main);
    ASSERT_GT(bottom.y, bounds.GetMaxY() + 0.5f);
    EXPECT_TRUE(RedNear({top.x, (bottom.y + bounds.GetMaxY()) / 2}));
    EXPECT_EQ(At({top.x, bounds.GetMidY()}).Alpha(), 0);
    // The stub: twice the width of the lines below, along the pin's width.
    CktFloatPoint in;
    structure->GetIncomingConnectionPoint(m_main, in);
    float start = 0.0f, end = 0.0f, next = 0.0f;
    structure->GetLineWidths(m_main, start, end, next);
    const CktFloatRect pin = structure->GetConnectionPointRect(m_main);
    EXPECT_TRUE(RedNear({in.x + (pin.width - next) / 2, in.y + next / 2}, 0x30));
}

// Lines from a clear topic's centre to its sub-topics are kept out of its shape, as large as it
// is at each drawing: a longer text grows the shape, and no line shows in what it grew by.
TEST_F(CktMapViewRendererDrawingTest, LinesIntoSubTopicsStayOutOfTheParentsShapeAsItIsNow)
{
    CktTopic* second = m_main->AddSubTopic(nullptr);
    SetText(second, u"Second");
    m_main->GetSubTopicsShapeProperty()->m_subTopicsConnectionPoint.SetValue(kSubTopicsConnectionPointCenter);
    m_main->GetSubTopicsShapeProperty()->m_subTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointCenter);
    // The line into the main topic clips nothing out: the main topic's shape is the last one
    // clipped out of a line.
    m_central->GetSubTopicsShapeProperty()->m_subTopicsConnectionPoint.SetValue(kSubTopicsConnectionPointOutside);
    m_central->GetSubTopicsShapeProperty()->m_subTopicsTreeConnectionPoint.SetValue(kSubTopicsConnectionPointOutside);
    Colour(m_main, 0x00000000u, kGreen);
    Colour(m_sub, kBlue, kRed);
    Colour(second, kBlue, kRed);
    for (const char16_t* text : {u"Main", u"A main topic with a far longer text"}) {
        SetText(m_main, text);
        Render();
        const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_main);
        CktFloatRect inner = shape;
        inner.Inflate(-1.0f, -1.0f);
        for (CktTopic* sub : {m_sub, second}) {
            EXPECT_TRUE(RedBetween(m_main, sub));
            CktFloatPoint end;
            m_controller->GetStructureManager()->GetIncomingConnectionPoint(sub, end);
            const CktFloatPoint from = Centre(m_main);
            int inside = 0;
            for (float d = 0.0f; d <= 1.0f; d += 0.01f) {
                const CktFloatPoint p{from.x + (end.x - from.x) * d, from.y + (end.y - from.y) * d};
                if (!inner.ContainsPoint(p))
                    continue;
                ++inside;
                EXPECT_FALSE(Reddish(At(p), 0x30)) << shape.width << " at " << p.x << ", " << p.y;
            }
            EXPECT_GT(inside, 0);
        }
    }
}

// A host that decodes pictures into graphics images.
class CktImageHostDocument : public CktTestHostDocument {
public:
    CObject* CreateImageObject(const unsigned char* bytes, uint32_t length) override
    {
        return CktGraphicsImage::CreateFromBytes(bytes, length);
    }
};

// Counts the loads of the background.
class CktCountingMapViewRenderer : public CktQuartzMapViewRenderer {
public:
    using CktQuartzMapViewRenderer::CktQuartzMapViewRenderer;
    void LoadBackgroundImage() override
    {
        ++m_loads;
        CktQuartzMapViewRenderer::LoadBackgroundImage();
    }
    int m_loads = 0;
};

// Background changes inside a command load the background once, when the command has been
// processed; a style change loads it at once; a detached renderer hears nothing.
TEST(CktMapViewRendererBackgroundTest, BackgroundLoadsOncePerCommand)
{
    CktImageHostDocument host;
    std::unique_ptr<CktDocument> document(MakeMapDocument(&host));
    auto controller = std::make_unique<CktMacMapViewController>(document.get(), nullptr, 0, false);
    controller->Initialize();
    EXPECT_TRUE(controller->GetMapViewRenderer()->IsAttached());
    CktCountingMapViewRenderer renderer(controller.get());
    renderer.Attach();
    EXPECT_EQ(renderer.m_loads, 1);
    EXPECT_EQ(renderer.GetBackground().image, nullptr);

    CktStyleGroupProperty* style = document->GetMap()->GetStyleGroupProperty();
    CktBackgroundImageDataProperty* picture = style->GetBackgroundImageDataProperty();
    auto run = [&](std::function<void()> action) {
        CktTestCommand command(document.get(), u"Change", [&](CktTestCommand&) { action(); });
        CktCommand::ProcessInDocument(&command);
    };
    run([&] {
        style->GetBackgroundFillProperty()->m_fillColor.SetValue(0xFF000000u);
        style->GetBackgroundFillProperty()->m_fillColor.SetValue(0xFF102030u);
        CktXmlByteArray bytes;
        for (uint8_t byte : TestSupport::MakePng(3, 2, {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0x0000FFFFu, 0x0000FFFFu, 0x0000FFFFu}))
            bytes.Add(byte);
        picture->SetData(bytes);
        picture->m_imageType.SetValue(kImageTypePngImage);
        picture->m_transparency.SetValue(25);
    });
    EXPECT_EQ(renderer.m_loads, 2);
    ASSERT_NE(renderer.GetBackground().image, nullptr);
    EXPECT_EQ(renderer.GetBackground().image->GetPixelSize().width, 3.0f);
    EXPECT_EQ(renderer.GetBackground().fillColor, 0xFF102030u);
    EXPECT_EQ(renderer.GetBackground().transparency, 25u);

    // A command that leaves the background alone loads nothing.
    run([&] { SetText(CentralTopic(document.get()), u"Plan"); });
    EXPECT_EQ(renderer.m_loads, 2);
    // A picture changed outside any command is not drawn until it is loaded again.
    picture->SetDataNull();
    EXPECT_EQ(renderer.GetBackground().image, nullptr);
    EXPECT_EQ(renderer.m_loads, 2);

    CktEvent styleModified(kEventStyleModified, document.get());
    document->PublishEvent(&styleModified);
    EXPECT_EQ(renderer.m_loads, 3);

    renderer.Detach();
    EXPECT_FALSE(renderer.IsAttached());
    document->PublishEvent(&styleModified);
    run([&] { style->GetBackgroundFillProperty()->m_fillColor.SetValue(0xFFFFFFFFu); });
    EXPECT_EQ(renderer.m_loads, 3);
    controller->Detach();
    EXPECT_FALSE(controller->GetMapViewRenderer()->IsAttached());
}

}  // namespace MapViewRendererDrawingTests
}  // namespace ThoughtLoomTest
