#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzPathUtilities.h"
#include "CktQuartzRelationshipRenderer.h"
#include "EktConnectionShape.h"
#include "EktLineDashStyle.h"

#include <Quartz/CGContext.h>
#include <Quartz/CGPath.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace RelationshipLineCutTests {

// The drawn area: map units (0, 0)-(160, 100) on 480 × 300 pixels, on white.
constexpr int kWidth = 480;
constexpr int kHeight = 300;

class Canvas {
public:
    explicit Canvas(const CGRect* clip)
        : m_canvas(static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(
              kWidth, kHeight, 0, 0, kWidth, kHeight, CktFloatRect(0, 0, 160, 100), CktGraphicsContext::kDisplay)))
    {
        m_canvas->FillBackground(CktRGBAColor(1, 1, 1, 1));
        if (clip != nullptr)
            CGContextClipToRect(CG(), *clip);
    }
    CktGraphicsContext* Context() { return m_canvas->GetGraphicsContext(); }
    CktQuartzGraphicsContext* Quartz() { return CktQuartzGraphicsContext::FromGraphicsContext(Context()); }
    CGContextRef CG() { return Quartz()->GetCGContext(); }
    const uint8_t* Row(int y) { return m_canvas->GetPixels() + static_cast<size_t>(y) * m_canvas->GetBytesPerRow(); }
private:
    std::unique_ptr<CktQuartzBitmapCanvas> m_canvas;
};

// Points of the path flattened.
size_t CountSegments(CGPathRef path)
{
    std::vector<CktFloatVector2D> points;
    CollectPathPoints(path, points);
    return points.size();
}

struct Difference {
    int largest = 0;     // the largest difference of one channel
    int differing = 0;   // pixels that differ at all
    int painted = 0;     // pixels not white in the first canvas
};

Difference Compare(Canvas& a, Canvas& b)
{
    Difference d;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* p = a.Row(y);
        const uint8_t* q = b.Row(y);
        for (int x = 0; x < kWidth * 4; x += 4) {
            int pixel = 0;
            bool white = true;
            for (int k = 0; k < 4; ++k) {
                pixel = std::max(pixel, std::abs(int(p[x + k]) - int(q[x + k])));
                white = white && p[x + k] == 0xFF;
            }
            d.largest = std::max(d.largest, pixel);
            d.differing += pixel != 0 ? 1 : 0;
            d.painted += white ? 0 : 1;
        }
    }
    return d;
}

struct Case {
    const char* name;
    EktLineShape shape;
    CktFloatPoint points[7];
    float width;   // map units
    EktLineDashStyle dash;
    EktConnectionShape firstEnd;
    EktConnectionShape secondEnd;
    bool farLarger;  // whether its path is cut to the whole area (dashed lines are drawn whole all the same)
    bool visible;    // whether it leaves pixels in the whole area
};

// Long lines over the small area, most of them thousands of units long.
const Case kCases[] = {
    {"straight", kLineShapeStraight, {{80, -5000}, {}, {}, {}, {}, {}, {95, 5000}}, 0.53f, kLineDashStyleSolid,
     kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"S-shaped", kLineShapeBezier,
     {{-3000, -4000}, {4000, -1500}, {2000, -300}, {80, 50}, {-1840, 400}, {-4000, 1500}, {3000, 4000}}, 0.53f,
     kLineDashStyleSolid, kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"arced", kLineShapeCurved, {{-5000, 60}, {70, 40}, {}, {}, {}, {400, 2500}, {6000, 7000}}, 0.53f, kLineDashStyleSolid,
     kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"wide", kLineShapeBezier,
     {{-2000, -6000}, {-500, -3000}, {0, -1000}, {60, 50}, {120, 1100}, {900, 3000}, {5000, 5000}}, 5.0f,
     kLineDashStyleSolid, kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"end shapes, one end in the area", kLineShapeBezier,
     {{40, 50}, {300, 0}, {1000, -500}, {2000, -2000}, {3000, -3500}, {5000, -6000}, {6000, -8000}}, 1.0f,
     kLineDashStyleSolid, kConnectionShapeArrow, kConnectionShapeOvalArrow, true, true},
    {"crossing a corner", kLineShapeBezier,
     {{-3000, 3253}, {-1500, 1745}, {-500, 755}, {150, 102}, {800, -560}, {1500, -1245}, {3253, -3000}}, 0.53f,
     kLineDashStyleSolid, kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"passing just outside", kLineShapeBezier,
     {{-5000, 3000}, {-3000, 100.6f}, {-1000, 100.6f}, {80, 100.6f}, {1160, 100.6f}, {3000, 100.6f}, {5000, 3000}}, 0.53f,
     kLineDashStyleSolid, kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, false},
    {"grazing the edge", kLineShapeBezier,
     {{-5000, 3000}, {-3000, 99.9f}, {-1000, 99.9f}, {80, 99.9f}, {1160, 99.9f}, {3000, 99.9f}, {5000, 3000}}, 0.53f,
     kLineDashStyleSolid, kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"angled, corner in the area", kLineShapeAngled, {{-5000, 20}, {90, 30}, {}, {}, {}, {100, 6000}, {-7000, 9000}}, 2.0f,
     kLineDashStyleSolid, kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"dashed", kLineShapeBezier,
     {{-3000, -4000}, {4000, -1500}, {2000, -300}, {80, 50}, {-1840, 400}, {-4000, 1500}, {3000, 4000}}, 0.53f,
     kLineDashStyleDash, kConnectionShapeNoArrow, kConnectionShapeNoArrow, true, true},
    {"not far larger than the area", kLineShapeBezier,
     {{-100, -60}, {0, -20}, {40, 0}, {80, 50}, {120, 100}, {200, 120}, {260, 160}}, 0.53f, kLineDashStyleSolid,
     kConnectionShapeNoArrow, kConnectionShapeNoArrow, false, true},
};

const CktRGBAColor kEndColor(0, 0, 0, 1);

// The end shapes, on the real ends of the line.
void DrawEnds(CktQuartzRelationshipRenderer& renderer, CktGraphicsContext* context, const Case& c)
{
    const CktFloatPoint& s = c.points[0];
    const CktFloatPoint& e = c.points[6];
    renderer.DrawConnectionShape(context, s.x, s.y, 135.0f, kEndColor, c.firstEnd, c.width);
    renderer.DrawConnectionShape(context, e.x, e.y, -45.0f, kEndColor, c.secondEnd, c.width);
}

TEST(CktRelationshipLineCutTest, LongLinesCutToTheAreaLeaveTheSamePixelsWithFarFewerSegments)
{
    const CGRect clip = CGRectMake(30, 20, 70, 45);
    CktQuartzRelationshipRenderer renderer(nullptr);
    for (const Case& c : kCases) {
        for (const CGRect* area : {static_cast<const CGRect*>(nullptr), &clip}) {
            const std::string label = std::string(c.name) + (area != nullptr ? ", clipped" : "");
            const CktRGBAColor color(0.1f, 0.2f, 0.7f, 1.0f);
            // Whole: the path stroked as it is.
            Canvas whole(area);
            CGMutablePathRef path = CGPathCreateMutable();
            CktMapViewRelationshipRenderer::AddLinePath(c.points, c.shape, path);
            whole.Quartz()->DrawPath(path, color, color, c.width, c.dash, true, false);
            DrawEnds(renderer, whole.Context(), c);
            // Cut: drawn by the renderer.
            Canvas cut(area);
            renderer.DrawLine(cut.Context(), c.points, color, c.width, c.dash, c.shape);
            DrawEnds(renderer, cut.Context(), c);

            const Difference d = Compare(whole, cut);
            // The kept pieces are pieces the rasteriser flattens the whole line into: same pixels.
            EXPECT_EQ(0, d.differing) << label << ": up to " << d.largest << " levels off";
            if (area == nullptr) {
                EXPECT_EQ(c.visible, d.painted > 0) << label;
            }

            const float pixel = cut.Quartz()->GetDevicePixelLength();
            CGMutablePathRef kept = CktQuartzRelationshipRenderer::CreatePathCutToArea(
                path, CGContextGetClipBoundingBox(cut.CG()), 5.0f * std::max(c.width, pixel) + 2.0f * pixel);
            if (area == nullptr) {
                EXPECT_EQ(c.farLarger, kept != nullptr) << label;
            }
            if (kept != nullptr && c.shape != kLineShapeStraight && c.shape != kLineShapeAngled) {
                const size_t before = CountSegments(path);
                const size_t after = CountSegments(kept);
                EXPECT_LT(c.farLarger ? after * 10 : after, before) << label << ": " << after << " of " << before << " segments";
            }
            if (kept != nullptr)
                CGPathRelease(kept);
            CGPathRelease(path);
        }
    }
}

TEST(CktRelationshipLineCutTest, CutKeepsOnlyPiecesNearTheAreaAndRefusesWhatItCannotCut)
{
    const CGRect area = CGRectMake(0, 0, 100, 100);
    // A line far away and a long curve that passes by: nothing kept, an empty path.
    CGMutablePathRef away = CGPathCreateMutable();
    CGPathMoveToPoint(away, nullptr, 5000, 5000);
    CGPathAddLineToPoint(away, nullptr, 6000, 9000);
    CGPathAddCurveToPoint(away, nullptr, 3000, -4000, -2000, 200, -5000, 5000);
    CGMutablePathRef kept = CktQuartzRelationshipRenderer::CreatePathCutToArea(away, area, 2.0f);
    ASSERT_NE(nullptr, kept);
    EXPECT_TRUE(CGPathIsEmpty(kept));
    CGPathRelease(kept);
    // Reach counts: the same curve kept when the area is grown past it.
    kept = CktQuartzRelationshipRenderer::CreatePathCutToArea(away, area, 5000.0f);
    ASSERT_NE(nullptr, kept);
    EXPECT_FALSE(CGPathIsEmpty(kept));
    CGPathRelease(kept);
    CGPathRelease(away);
    // Closed subpaths and quadratic curves are drawn whole; so is anything in an empty area.
    CGMutablePathRef closed = CGPathCreateMutable();
    CGPathMoveToPoint(closed, nullptr, -5000, 50);
    CGPathAddLineToPoint(closed, nullptr, 5000, 50);
    CGPathAddLineToPoint(closed, nullptr, 5000, 60);
    CGPathCloseSubpath(closed);
    EXPECT_EQ(nullptr, CktQuartzRelationshipRenderer::CreatePathCutToArea(closed, area, 1.0f));
    CGMutablePathRef quad = CGPathCreateMutable();
    CGPathMoveToPoint(quad, nullptr, -5000, 50);
    CGPathAddQuadCurveToPoint(quad, nullptr, 0, 0, 5000, 50);
    EXPECT_EQ(nullptr, CktQuartzRelationshipRenderer::CreatePathCutToArea(quad, area, 1.0f));
    EXPECT_EQ(nullptr, CktQuartzRelationshipRenderer::CreatePathCutToArea(quad, CGRectNull, 1.0f));
    EXPECT_EQ(nullptr, CktQuartzRelationshipRenderer::CreatePathCutToArea(quad, CGRectMake(0, 0, 0, 10), 1.0f));
    CGPathRelease(quad);
    CGPathRelease(closed);
}

}  // namespace RelationshipLineCutTests
}  // namespace ThoughtLoomTest
