/*
 * Checks that drawing only the pieces of a long path near the visible area leaves exactly the
 * pixels of the whole path. Most tests fill two equal canvases, one by DrawPath and one by the
 * renderer's cut, and count the differing pixels. The cutting functions are also called directly:
 * null means that the path is to be drawn whole, an empty path that nothing of it is near the
 * area. Canvas places the area at the origin and FarCanvas at large window offsets. Paths from the
 * Create functions and from TaperedOutline belong to the caller, which releases them.
 */
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzPathUtilities.h"
#include "CktQuartzRelationshipRenderer.h"
#include "EktConnectionShape.h"
#include "EktLineDashStyle.h"

#include <Quartz/CGContext.h>
#include <Quartz/CGPath.h>
#include <Quartz/QuartzCairo.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace RelationshipLineCutTests {

// The drawn area: map units (0, 0)-(160, 100) on 480 × 300 pixels, on white.
constexpr int kWidth = 480;
// 480 / 160 and 300 / 100 both give 3 pixels a map unit. FarCanvas repeats that 3 in its clip and
// its scale, so these numbers have to change together.
constexpr int kHeight = 300;

class Canvas {
public:
    // The clip is in map units, and null leaves the whole area open. It is read only during
    // construction.
    explicit Canvas(const CGRect* clip)
        : m_canvas(static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(
              kWidth, kHeight, 0, 0, kWidth, kHeight, CktFloatRect(0, 0, 160, 100), CktGraphicsContext::kDisplay)))
    {
        // The background has to be painted before the clip is set. That way the pixels outside the
        // clip are white in both canvases of a pair and compare equal.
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
    // Flattening turns a long curve into many points and a straight line into its ends, so the
    // size of the list stands for the rasteriser's work. It is only used to compare a path with
    // its cut version.
    std::vector<CktFloatVector2D> points;
    CollectPathPoints(path, points);
    return points.size();
}

struct Difference {
    int largest = 0;     // the largest difference of one channel
    int differing = 0;   // pixels that differ at all
    int painted = 0;     // pixels not white in the first canvas
};

// Walks the four bytes of each pixel and keeps the largest difference among them, so a pixel
// counts once however many channels are off: 0x40 against 0x42 in one channel gives largest 2 and
// differing 1. The painted count comes from the first canvas alone, which is why callers pass the
// whole drawing first.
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
    // Points 0 and 6 are the ends, 1 and 5 their control points. An entry written as {} is (0, 0):
    // the straight row fills in only the ends, the arced and angled rows also the control points.
    CktFloatPoint points[7];
    float width;   // map units
    EktLineDashStyle dash;
    EktConnectionShape firstEnd;
    EktConnectionShape secondEnd;
    bool farLarger;  // whether its path is cut to the whole area (dashed lines are drawn whole all the same)
    // The edge of the stroke decides this. At y = 100.6 a stroke 0.53 wide begins at 100.335,
    // beyond the area's last row, while at 99.9 it begins at 99.635 and paints.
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
    // The angles are fixed and not taken from the line. Both canvases of a pair get the same end
    // shapes, so only their being equal matters.
    const CktFloatPoint& s = c.points[0];
    const CktFloatPoint& e = c.points[6];
    renderer.DrawConnectionShape(context, s.x, s.y, 135.0f, kEndColor, c.firstEnd, c.width);
    renderer.DrawConnectionShape(context, e.x, e.y, -45.0f, kEndColor, c.secondEnd, c.width);
}

TEST(CktRelationshipLineCutTest, LongLinesCutToTheAreaLeaveTheSamePixelsWithFarFewerSegments)
{
    // Covers (30, 20) to (100, 65), which is pixels 90 to 300 across and 60 to 195 down. Cutting
    // to this smaller area must not show at its borders either.
    const CGRect clip = CGRectMake(30, 20, 70, 45);
    CktQuartzRelationshipRenderer renderer(nullptr);
    for (const Case& c : kCases) {
        // The cast gives both list elements the type const CGRect*; a bare nullptr beside &clip
        // would leave the list's type impossible to deduce.
        for (const CGRect* area : {static_cast<const CGRect*>(nullptr), &clip}) {
            const std::string label = std::string(c.name) + (area != nullptr ? ", clipped" : "");
            const CktRGBAColor color(0.1f, 0.2f, 0.7f, 1.0f);
            // Whole: the path stroked as it is.
            Canvas whole(area);
            CGMutablePathRef path = CGPathCreateMutable();
            CktMapViewRelationshipRenderer::AddLinePath(c.points, c.shape, path);
            // The last two flags ask for the stroke and for no fill, as a relationship line is an
            // open path.
            whole.Quartz()->DrawPath(path, color, color, c.width, c.dash, true, false);
            DrawEnds(renderer, whole.Context(), c);
            // Cut: drawn by the renderer.
            Canvas cut(area);
            // DrawLine decides by itself whether to cut, so this covers the decision as well as
            // the cut. A dashed line goes through it whole, since its dashes depend on the length
            // that comes before them.
            renderer.DrawLine(cut.Context(), c.points, color, c.width, c.dash, c.shape);
            DrawEnds(renderer, cut.Context(), c);

            const Difference d = Compare(whole, cut);
            // The kept pieces are pieces the rasteriser flattens the whole line into: same pixels.
            EXPECT_EQ(0, d.differing) << label << ": up to " << d.largest << " levels off";
            if (area == nullptr) {
                EXPECT_EQ(c.visible, d.painted > 0) << label;
            }

            // The reach tells how far outside the area a piece may lie and still be kept. A width
            // of 0.53 with pixels of 1/3 map unit gives 5 * 0.53 + 2 / 3 = 3.32. Using at least
            // one pixel as the width keeps the reach from shrinking to nothing for very thin
            // lines.
            const float pixel = cut.Quartz()->GetDevicePixelLength();
            CGMutablePathRef kept = CktQuartzRelationshipRenderer::CreatePathCutToArea(
                path, CGContextGetClipBoundingBox(cut.CG()), 5.0f * std::max(c.width, pixel) + 2.0f * pixel);
            // farLarger describes the whole area only. The clip is smaller, so a path that is left
            // alone for the whole area may well be cut for the clip, and no result is demanded
            // there.
            if (area == nullptr) {
                EXPECT_EQ(c.farLarger, kept != nullptr) << label;
            }
            // Straight and angled lines consist of a few line segments, so there is nothing to
            // save by flattening less. For the curves a far larger path must shrink more than
            // tenfold, for example from 400 points to fewer than 40; other cut paths only have to
            // shrink.
            if (kept != nullptr && c.shape != kLineShapeStraight && c.shape != kLineShapeAngled) {
                const size_t before = CountSegments(path);
                const size_t after = CountSegments(kept);
                EXPECT_LT(c.farLarger ? after * 10 : after, before) << label << ": " << after << " of " << before << " segments";
            }
            // There is only something to release if the path was cut; the original is released in
            // either case.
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
    // The curve's control points surround the area although the curve stays clear of it: halfway
    // it is at x = (6000 + 9000 - 6000 - 5000) / 8 = 500 and y = (9000 - 12000 + 600 + 5000) / 8 =
    // 325. Testing the bounds of the undivided curve would keep it, so it has to be divided before
    // its pieces can be dropped.
    CGPathAddCurveToPoint(away, nullptr, 3000, -4000, -2000, 200, -5000, 5000);
    CGMutablePathRef kept = CktQuartzRelationshipRenderer::CreatePathCutToArea(away, area, 2.0f);
    // Null and empty mean opposite things to a caller: null asks for the whole path to be drawn,
    // an empty path says that there is nothing to draw. The assertion also protects the calls
    // below, which need a path.
    ASSERT_NE(nullptr, kept);
    EXPECT_TRUE(CGPathIsEmpty(kept));
    CGPathRelease(kept);
    // Reach counts: the same curve kept when the area is grown past it.
    kept = CktQuartzRelationshipRenderer::CreatePathCutToArea(away, area, 5000.0f);
    ASSERT_NE(nullptr, kept);
    // The area grown by 5000 runs from -5000 to 5100 both ways and so contains the curve's halfway
    // point (500, 325).
    EXPECT_FALSE(CGPathIsEmpty(kept));
    CGPathRelease(kept);
    CGPathRelease(away);
    // Closed subpaths and quadratic curves are drawn whole; so is anything in an empty area.
    CGMutablePathRef closed = CGPathCreateMutable();
    CGPathMoveToPoint(closed, nullptr, -5000, 50);
    CGPathAddLineToPoint(closed, nullptr, 5000, 50);
    CGPathAddLineToPoint(closed, nullptr, 5000, 60);
    CGPathCloseSubpath(closed);
    // The long sides at y = 50 and y = 60 run right through the area, so null is a refusal to cut
    // here and not a sign that nothing is near.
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

// A tapered connection outline as the structure lines draw it: out along a curve, a short end
// edge, back along a second curve; widths in map units.
CGMutablePathRef TaperedOutline(const CktFloatPoint& s, const CktFloatPoint& e, const CktFloatPoint& bend, float w1, float w2)
{
    // At the start the outline is centred on s.y; at the end it runs from e.y to e.y + w2. With s
    // = (80, 50) and w1 = 4 it begins at (80, 48) and comes back to (80, 52). The path has five
    // lines, two curves and one close, and OutlineCutKeepsEveryLineAndTheRowsOfTheArea counts on
    // these numbers. The caller owns the path.
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, s.x, s.y - w1 / 2);
    CGPathAddLineToPoint(path, nullptr, s.x + 2, s.y - w1 / 2);
    CGPathAddCurveToPoint(path, nullptr, bend.x, s.y - w1 / 2, bend.x, bend.y, e.x - 1, e.y);
    CGPathAddLineToPoint(path, nullptr, e.x, e.y);
    CGPathAddLineToPoint(path, nullptr, e.x, e.y + w2);
    CGPathAddLineToPoint(path, nullptr, e.x - 1, e.y + w2);
    // The control points of the first curve are taken in reverse order and moved to the other
    // side, so that the two curves run beside each other and the band narrows from w1 to w2.
    CGPathAddCurveToPoint(path, nullptr, bend.x, bend.y + w2, bend.x, s.y + w1 / 2, s.x + 2, s.y + w1 / 2);
    CGPathAddLineToPoint(path, nullptr, s.x, s.y + w1 / 2);
    CGPathCloseSubpath(path);
    return path;
}

TEST(CktRelationshipLineCutTest, LongOutlinesFilledAndStrokedOnlyNearTheAreaLeaveTheSamePixels)
{
    struct Outline {
        const char* name;
        CktFloatPoint start, end, bend;
        // Full widths at the start and at the end. The 400 of the covering row puts the start edge
        // at y = 50 - 200 to 50 + 200, beyond the area's rows on both sides, so the fill covers
        // the area while the curves run outside it.
        float w1, w2;
        // Expected both of DrawCut, when the whole area is drawn, and of CreateOutlineCutToArea,
        // which must then return a path and not null.
        bool farLarger;
        bool fewer;  // whether far fewer segments are left to flatten
    };
    const Outline outlines[] = {
        {"from the area far up", {80, 50}, {130, -9000}, {110, -3000}, 4.0f, 1.0f, true, true},
        {"from the area far down, bending left in its rows", {70, 40}, {-400, 12000}, {-6000, 70}, 3.0f, 0.5f, true, false},
        {"through the area, top to bottom", {-200, -9000}, {300, 9000}, {80, 50}, 6.0f, 1.0f, true, true},
        {"covering the area, its curves beside it", {200, 50}, {-4000, -9000}, {-4000, 50}, 400.0f, 1.0f, true, false},
        {"leaving through the side", {80, 50}, {9000, 60}, {3000, 55}, 4.0f, 1.0f, true, false},
        {"not far larger than the area", {80, 50}, {150, -120}, {120, -40}, 4.0f, 1.0f, false, false},
    };
    const CGRect clip = CGRectMake(30, 20, 70, 45);
    const CktRGBAColor fillColor(0.1f, 0.5f, 0.2f, 1.0f);
    const CktRGBAColor strokeColor(0.6f, 0.1f, 0.1f, 1.0f);
    for (const Outline& o : outlines) {
        // One path serves the four pairs of canvases, with and without stroke and with and without
        // clip, and is released after the last use. Drawing must therefore leave it unchanged.
        CGMutablePathRef path = TaperedOutline(o.start, o.end, o.bend, o.w1, o.w2);
        for (const bool stroke : {true, false}) {
            for (const CGRect* area : {static_cast<const CGRect*>(nullptr), &clip}) {
                const std::string label =
                    std::string(o.name) + (stroke ? ", stroked" : ", fill only") + (area != nullptr ? ", clipped" : "");
                Canvas whole(area);
                whole.Quartz()->DrawPath(path, fillColor, strokeColor, 0.4f, kLineDashStyleSolid, stroke, true);
                Canvas cut(area);
                const bool drawn =
                    CktQuartzRelationshipRenderer::DrawCut(cut.Quartz(), path, fillColor, strokeColor, 0.4f, stroke, true);
                // False means that the path was not cut, and the caller then has to draw it
                // itself. Drawing it after a true result as well would blend the soft edges twice
                // and make the pixels differ.
                if (!drawn)
                    cut.Quartz()->DrawPath(path, fillColor, strokeColor, 0.4f, kLineDashStyleSolid, stroke, true);
                const Difference d = Compare(whole, cut);
                EXPECT_EQ(0, d.differing) << label << ": up to " << d.largest << " levels off";
                if (area == nullptr) {
                    EXPECT_EQ(o.farLarger, drawn) << label;
                    // An empty pair of canvases would compare equal too, so at least one pixel
                    // must be painted. With the clip this is not demanded.
                    EXPECT_GT(d.painted, 0) << label;
                }
            }
        }
        // Far fewer segments to flatten.
        CGMutablePathRef kept = CktQuartzRelationshipRenderer::CreateOutlineCutToArea(path, CGRectMake(0, 0, 160, 100), 3.0f);
        EXPECT_EQ(o.farLarger, kept != nullptr) << o.name;
        if (kept != nullptr) {
            const size_t before = CountSegments(path);
            const size_t after = CountSegments(kept);
            // Cutting may not add points. The stricter factor of four is left to the rows marked
            // "fewer": where a curve runs beside the area but within its rows, it still counts for
            // the fill and has to be kept.
            EXPECT_LE(after, before) << o.name;
            if (o.fewer) {
                EXPECT_LT(after * 4, before) << o.name << ": " << after << " of " << before << " segments";
            }
            CGPathRelease(kept);
        }
        CGPathRelease(path);
    }
}

// The same area as a window draws it when its map is scrolled far: map units (0, 0)-(160, 100)
// at 3 pixels each land at (left, top) of the window's pixels, which an image of the area's
// size holds from there (its device offset), as the map canvas draws.
class FarCanvas {
public:
    // left and top are window pixels, while the clip is in map units and is converted with the 3
    // pixels a unit.
    FarCanvas(double left, double top, const CGRect& clip)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), &cairo_surface_destroy),
          m_cairo(nullptr, &cairo_destroy)
    {
        // The negative offset makes window pixel (left, top) the first pixel of the image. The
        // drawing itself runs with the large coordinates, so their rounding is part of the test
        // although the image is small.
        cairo_surface_set_device_offset(m_surface.get(), -left, -top);
        m_cairo.reset(cairo_create(m_surface.get()));
        cairo_t* cr = m_cairo.get();
        // As in Canvas, white is painted before the clip is set, so that the pixels outside it are
        // defined.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_rectangle(cr, left + 3 * clip.origin.x, top + 3 * clip.origin.y, 3 * clip.size.width, 3 * clip.size.height);
        cairo_clip(cr);
        // The clip above is in window pixels, so it has to come before this shift. After it the
        // area starts at (0, 0), and the scale below turns pixels into map units.
        cairo_translate(cr, left, top);
        CGContextRef cg = CGContextCreateWithCairo(cr, 1);
        CGContextScaleCTM(cg, 3, 3);
        m_context = std::make_unique<CktQuartzGraphicsContext>(cg, CktGraphicsContext::kDisplay);
        // Gives back the reference that CGContextCreateWithCairo returned. Drawing goes on through
        // m_context afterwards.
        CGContextRelease(cg);
    }
    CktQuartzGraphicsContext* Quartz() { return m_context.get(); }
    const uint8_t* Row(int y)
    {
        // Cairo asks for a flush before the image data is read directly, so that pending drawing
        // has reached the memory.
        cairo_surface_flush(m_surface.get());
        return cairo_image_surface_get_data(m_surface.get()) + static_cast<size_t>(y) * cairo_image_surface_get_stride(m_surface.get());
    }

private:
    // Destruction runs in reverse order: first the graphics context, then the cairo context it
    // draws with, then the surface. m_cairo starts as null in the constructor because the surface
    // needs its offset before the context is created.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_cairo;
    std::unique_ptr<CktQuartzGraphicsContext> m_context;
};

int CountDiffering(FarCanvas& a, FarCanvas& b, int* painted)
{
    int differing = 0;
    *painted = 0;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* p = a.Row(y);
        const uint8_t* q = b.Row(y);
        for (int x = 0; x < kWidth * 4; x += 4) {
            // Only three bytes are compared. CAIRO_FORMAT_RGB24 uses 32 bits a pixel and leaves
            // the upper 8 unused, which on a little-endian machine is the fourth byte, so its
            // value says nothing about the drawing.
            differing += std::equal(p + x, p + x + 3, q + x) ? 0 : 1;
            *painted += p[x] == 0xFF && p[x + 1] == 0xFF && p[x + 2] == 0xFF ? 0 : 1;
        }
    }
    return differing;
}

TEST(CktRelationshipLineCutTest, LinesOfAMapScrolledFarAreCutAndLeaveTheSamePixels)
{
    // Window pixels near the corner, and far beyond the 65,536 at which CGFloat keeps the
    // rasteriser's 1/256 steps; whole pixels, as the cut needs. The whole area is drawn.
    const CGRect clip = CGRectMake(0, 0, 160, 100);
    const CktRGBAColor color(0.1f, 0.2f, 0.7f, 1.0f);
    const CktRGBAColor strokeColor(0.6f, 0.1f, 0.1f, 1.0f);
    // Zero is the plain case to compare with. A 32-bit float moves in steps of 1/128 at 71,517 and
    // of 1/4 at 3,000,000, so coordinates rounded at the window position would visibly shift the
    // line there.
    for (const double top : {0.0, 71517.0, 354850.0, 3000000.0}) {
        // Rounded down to a whole pixel: 71,517 / 7 = 10,216.7 becomes 10,216. The horizontal
        // offset differs from the vertical one, so mixing up the two would show.
        const double left = std::floor(top / 7.0);
        for (const Case& c : kCases) {
            // DrawCut takes no dash style, so the dashed row has no counterpart here.
            if (c.dash != kLineDashStyleSolid)
                continue;
            const std::string label = std::string(c.name) + " at " + std::to_string(static_cast<long>(top));
            CGMutablePathRef path = CGPathCreateMutable();
            CktMapViewRelationshipRenderer::AddLinePath(c.points, c.shape, path);
            FarCanvas whole(left, top, clip);
            whole.Quartz()->DrawPath(path, color, color, c.width, kLineDashStyleSolid, true, false);
            FarCanvas cut(left, top, clip);
            const bool drawn = CktQuartzRelationshipRenderer::DrawCut(cut.Quartz(), path, color, color, c.width, true, false);
            // The same fallback as a caller needs: a path that DrawCut declines is drawn whole,
            // and the "not far larger" row takes this way.
            if (!drawn)
                cut.Quartz()->DrawPath(path, color, color, c.width, kLineDashStyleSolid, true, false);
            int painted = 0;
            EXPECT_EQ(0, CountDiffering(whole, cut, &painted)) << label;
            EXPECT_EQ(c.farLarger, drawn) << label;
            EXPECT_EQ(c.visible, painted > 0) << label;
            CGPathRelease(path);
        }
        // A tapered outline through the area, filled and stroked.
        CGMutablePathRef outline = TaperedOutline({-200, -9000}, {300, 9000}, {80, 50}, 6.0f, 1.0f);
        // Stroke and fill have different colours here, so that an error in either one changes
        // pixels even where the two overlap.
        FarCanvas whole(left, top, clip);
        whole.Quartz()->DrawPath(outline, color, strokeColor, 0.4f, kLineDashStyleSolid, true, true);
        FarCanvas cut(left, top, clip);
        const bool drawn = CktQuartzRelationshipRenderer::DrawCut(cut.Quartz(), outline, color, strokeColor, 0.4f, true, true);
        if (!drawn)
            cut.Quartz()->DrawPath(outline, color, strokeColor, 0.4f, kLineDashStyleSolid, true, true);
        int painted = 0;
        EXPECT_EQ(0, CountDiffering(whole, cut, &painted)) << "outline at " << top;
        EXPECT_GT(painted, 0) << "outline at " << top;
        EXPECT_TRUE(drawn) << "outline at " << top;
        CGPathRelease(outline);
    }
}

TEST(CktRelationshipLineCutTest, OutlineCutKeepsEveryLineAndTheRowsOfTheArea)
{
    const CGRect area = CGRectMake(0, 0, 100, 100);
    // Wholly above the area: each curve becomes a line, the lines stay, the outline stays closed.
    CGMutablePathRef above = TaperedOutline({-5000, -3000}, {5000, -9000}, {0, -6000}, 4.0f, 1.0f);
    // The outline lies between y = -9000 and about -2998, above the area even when that is grown
    // by 2. A curve there crosses none of the area's rows and adds nothing to its fill, so its
    // chord can stand in for it and the shape remains closed.
    CGMutablePathRef kept = CktQuartzRelationshipRenderer::CreateOutlineCutToArea(above, area, 2.0f);
    ASSERT_NE(nullptr, kept);
    struct Count {
        int lines = 0, curves = 0, closes = 0;
    } count;
    // CGPathApply takes a plain function pointer, so the lambda cannot capture anything and gets
    // the counters through the info pointer.
    CGPathApply(kept, &count, [](void* info, const CGPathElement* e) {
        auto* c = static_cast<Count*>(info);
        c->lines += e->type == kCGPathElementAddLineToPoint ? 1 : 0;
        c->curves += e->type == kCGPathElementAddCurveToPoint ? 1 : 0;
        c->closes += e->type == kCGPathElementCloseSubpath ? 1 : 0;
    });
    EXPECT_EQ(5 + 2, count.lines);  // its own five and one for each curve
    EXPECT_EQ(0, count.curves);
    EXPECT_EQ(1, count.closes);
    CGPathRelease(kept);
    CGPathRelease(above);
    // Beside the area but in its rows: the curves count for the fill there and are kept whole.
    CGMutablePathRef beside = TaperedOutline({-9000, 20}, {-8000, 80}, {-8500, 50}, 4.0f, 1.0f);
    // Adds a second closed subpath, 10 wide and from y = -9000 to 9000, which passes the area's
    // rows far to its left. It consists of lines only and must survive the cut.
    CGPathAddRect(beside, nullptr, CGRectMake(-9000, -9000, 10, 18000));
    kept = CktQuartzRelationshipRenderer::CreateOutlineCutToArea(beside, area, 2.0f);
    ASSERT_NE(nullptr, kept);
    // The top and bottom of the box come from the rectangle and its right side from the outline's
    // end at x = -8000. Equal boxes thus show that the lines of both subpaths are still there, and
    // the curves are counted separately.
    const CGRect before = CGPathGetBoundingBox(beside);
    const CGRect after = CGPathGetBoundingBox(kept);
    EXPECT_TRUE(before.origin.x == after.origin.x && before.origin.y == after.origin.y &&
                before.size.width == after.size.width && before.size.height == after.size.height);
    // The callback adds to the counters, so those of the first path have to be cleared.
    count = Count{};
    CGPathApply(kept, &count, [](void* info, const CGPathElement* e) {
        static_cast<Count*>(info)->curves += e->type == kCGPathElementAddCurveToPoint ? 1 : 0;
    });
    EXPECT_EQ(2, count.curves);
    CGPathRelease(kept);
    CGPathRelease(beside);
    // Quadratic curves are not cut.
    CGMutablePathRef quad = CGPathCreateMutable();
    CGPathMoveToPoint(quad, nullptr, 50, -5000);
    // The curve spans the area's rows from -5000 to 5000, so null means here that the outline is
    // refused because of the curve's type.
    CGPathAddQuadCurveToPoint(quad, nullptr, 0, 0, 50, 5000);
    CGPathCloseSubpath(quad);
    EXPECT_EQ(nullptr, CktQuartzRelationshipRenderer::CreateOutlineCutToArea(quad, area, 1.0f));
    CGPathRelease(quad);
}

}  // namespace RelationshipLineCutTests
}  // namespace ThoughtLoomTest
