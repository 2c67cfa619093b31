/*
 * Builds the CGPath of a boundary shape from its outline points and answers layout questions by
 * testing that path. AddShapePath is where the routes meet: GetShapeBounds and FindOutlinePoint
 * pass it the caller's outline, while HitTest comes through AddBoundaryPath, which takes the
 * outline from the host's view cache. Wavy and rounded shapes take two stages: a Compute method
 * lays out points in fixed groups and an Add method reads them back, so group size and order must
 * change on both sides together. Paths are created and released within one call, and the drawing
 * methods are empty here.
 */
#include "CktMapViewBoundaryRenderer.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryShapeProperty.h"
#include "CktGeometryUnits.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewZoom.h"
#include "CktMathUtilities.h"
#include "CktQuartzPathUtilities.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktMapViewBoundaryRenderer, CObject)

void CktMapViewBoundaryRenderer::DrawBoundary(CktGraphicsContext*, CktBoundary*, bool) {}
void CktMapViewBoundaryRenderer::DrawFrame(CktGraphicsContext*, const CktFloatRect&, const CktRGBAColor&, const CktRGBAColor&,
                                           const CktRGBAColor&, float)
{
}
void CktMapViewBoundaryRenderer::DrawBoundaryFeedback(CktGraphicsContext*, CktBoundary*, const CktRGBAColor&, float) {}

namespace CktBoundaryRendererDetail {

// Peak of a zigzag and bulge of a scallop beside an edge's middle; crest of a wave.
constexpr float c_zigzagPeak = 2.0f;
constexpr float c_wavePeak = 1.0f;
// Largest length over which a corner is rounded.
constexpr float c_cornerLength = 10.0f;
// Share of the neighbours' difference that gives a smooth curve's tangent.
constexpr float c_smoothTension = 0.2f;
// Extra hit tolerance beyond the line width.
constexpr float c_hitMargin = 1.5f;

// The angle of the direction in degrees, clockwise from straight up.
float DirectionDegrees(const CktFloatPoint& from, const CktFloatPoint& to)
{
    return static_cast<float>(CktMathUtilities::RadiansToDegrees(CktMathUtilities::CalculateAngle(to.x - from.x, to.y - from.y)));
}

// The point (centre.x + dx, centre.y + dy) turned about the centre.
CktFloatPoint Turned(const CktFloatPoint& centre, float dx, float dy, float degrees)
{
    // With an edge's direction as the angle, dx moves the point sideways from the edge and a
    // negative dy moves it ahead along the edge, so (0, -10) lies 10 further on in the direction
    // of travel.
    CktFloatPoint point{centre.x + dx, centre.y + dy};
    CktMathUtilities::RotatePoint(&point, degrees, centre);
    return point;
}

CktFloatPoint Middle(const CktFloatPoint& a, const CktFloatPoint& b)
{
    return CktFloatPoint{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

bool SamePoint(const CktFloatPoint& a, const CktFloatPoint& b)
{
    return CktMathUtilities::FloatsEqual(a.x, b.x) && CktMathUtilities::FloatsEqual(a.y, b.y);
}

void AddCurve(CGMutablePathRef path, const CktFloatPoint& c1, const CktFloatPoint& c2, const CktFloatPoint& end)
{
    CGPathAddCurveToPoint(path, nullptr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

// Every edge of the closed outline, from the point before each point to the point.
template <typename Visit>
void ForEachEdge(const CktMapViewBoundaryRenderer::Outline& outline, Visit visit)
{
    // The first edge visited runs from the last point to the first, which is why the Compute
    // methods begin their results with the outline's last point. Adding n before subtracting 1
    // keeps the unsigned index from wrapping at i = 0, and an empty outline never reaches the
    // modulo.
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i)
        visit(outline[(i + n - 1) % n], outline[i]);
}

// Each edge's start and a peak at the given distance to the right of its middle; the last point
// again at the end when asked.
CktMapViewBoundaryRenderer::Outline EdgePeakPoints(const CktMapViewBoundaryRenderer::Outline& outline, float peak, bool endWithLast)
{
    CktMapViewBoundaryRenderer::Outline points;
    points.reserve(outline.size() * 2 + 1);
    ForEachEdge(outline, [&](const CktFloatPoint& prev, const CktFloatPoint& cur) {
        points.push_back(prev);
        points.push_back(Turned(Middle(prev, cur), peak, 0.0f, DirectionDegrees(prev, cur)));
    });
    // Three points give six entries, or seven with the repeated last point. The repeat supplies
    // the end of the final edge's group, without which AddSmoothGroupsPath would drop that edge.
    if (endWithLast && !outline.empty())
        points.push_back(outline.back());
    return points;
}

} // namespace CktBoundaryRendererDetail

CktMapViewBoundaryRenderer::CktMapViewBoundaryRenderer(CktMapViewRendererHost* host) : m_pHost(host) {}

CktMapViewBoundaryRenderer::~CktMapViewBoundaryRenderer()
{
    // The host is borrowed, so it is let go here and not deleted.
    m_pHost = nullptr;
}

CktFloatRect CktMapViewBoundaryRenderer::GetShapeBounds(EktBoundaryShape shape, const Outline& outline)
{
    CGMutablePathRef path = CGPathCreateMutable();
    AddShapePath(shape, outline, path);
    CktFloatRect bounds;
    // The bounding box of an empty path is CGRectNull, whose origin lies at infinity, so the
    // default rectangle is kept in that case.
    if (!CGPathIsEmpty(path)) {
        const CGRect box = CGPathGetBoundingBox(path);
        bounds = CktFloatRect(box.origin.x, box.origin.y, box.size.width, box.size.height);
    }
    CGPathRelease(path);
    return bounds;
}

CktFloatPoint CktMapViewBoundaryRenderer::FindOutlinePoint(EktBoundaryShape shape, const Outline& outline,
                                                           const CktFloatPoint& direction, const CktFloatPoint& origin)
{
    CGMutablePathRef path = CGPathCreateMutable();
    AddShapePath(shape, outline, path);
    const CktFloatPoint point = FindPathExitPoint(path, direction.x, direction.y, origin.x, origin.y, 1.0f);
    CGPathRelease(path);
    return point;
}

bool CktMapViewBoundaryRenderer::HitTest(CktBoundary* boundary, const CktFloatPoint& point)
{
    if (boundary == nullptr)
        return false;
    // This is the full stroke width, half of it on either side of the outline: a converted line
    // width of 1 gives 2.5 and reaches 1.25 each way. The stroke is tested and not the area, so a
    // point well inside the boundary misses.
    const float width = boundary->GetLineStyleProperty()->m_lineWidth.Get() * c_millimetersPerPoint +
                        CktBoundaryRendererDetail::c_hitMargin;
    CGMutablePathRef path = CGPathCreateMutable();
    AddBoundaryPath(boundary, path);
    const bool hit = !CGPathIsEmpty(path) && PathStrokeContainsPoint(path, point, width, kCGLineJoinBevel);
    CGPathRelease(path);
    return hit;
}

bool CktMapViewBoundaryRenderer::HitTestFrame(const CktFloatRect& rect, const CktFloatPoint& point)
{
    // Dividing by the zoom factor keeps the band equally wide on screen. Since the rectangle is
    // grown by the frame width and then stroked at that width, a frame of 4 covers the band from 2
    // to 6 outside the original rectangle.
    const float frame = (m_pHost != nullptr ? m_pHost->GetSelectionFrameWidth() : 4.0f) * c_millimetersPerPoint /
                        CktMapViewZoom::GetZoomFactor(m_pHost);
    CktFloatRect grown = rect;
    grown.Inflate(frame, frame);
    if (grown.IsNull())
        return false;
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, nullptr, CGRectMake(grown.x, grown.y, grown.width, grown.height));
    const bool hit = PathStrokeContainsPoint(path, point, frame, kCGLineJoinBevel);
    CGPathRelease(path);
    return hit;
}

void CktMapViewBoundaryRenderer::AddBoundaryPath(CktBoundary* boundary, CGMutablePathRef path)
{
    if (boundary == nullptr || m_pHost == nullptr)
        return;
    // The outline comes from the cache and is not computed here, so a boundary that has not been
    // laid out leaves the path empty and HitTest reports a miss.
    const CktBoundaryMapViewCache* cache = m_pHost->GetBoundaryViewCache(boundary);
    if (cache == nullptr || cache->GetOutline().empty())
        return;
    AddShapePath(boundary->GetBoundaryShapeProperty()->m_boundaryShape.Get(), cache->GetOutline(), path);
}

void CktMapViewBoundaryRenderer::AddShapePath(EktBoundaryShape shape, const Outline& outline, CGMutablePathRef path)
{
    if (outline.empty() || path == nullptr)
        return;
    switch (shape) {
    case kBoundaryShapeLines:
    case kBoundaryShapeRectangle:
        AddPolylinePath(outline, true, path);
        break;
    case kBoundaryShapeSummaryElbow:
    case kBoundaryShapeSummaryShearedElbow:
        // Elbow brackets have two loose ends, so the path stays open; closing it would add a line
        // between them.
        AddPolylinePath(outline, false, path);
        break;
    case kBoundaryShapeZigzag:
        AddPolylinePath(ComputeZigzagPoints(outline), true, path);
        break;
    case kBoundaryShapeScallops:
        // Step and group must match the Compute method's layout. A scallop edge has 2 entries and
        // its group ends on the next edge's start, hence 2 and 3; a wave edge has 4, hence 4 and
        // 5. Four scallop edges give 9 points and groups starting at 0, 2, 4 and 6.
        AddSmoothGroupsPath(ComputeScallopPoints(outline), 2, 3, path);
        break;
    case kBoundaryShapeWaves:
        AddSmoothGroupsPath(ComputeWavePoints(outline), 4, 5, path);
        break;
    case kBoundaryShapeCurvedLine:
    case kBoundaryShapeCurvedRectangle:
        AddRoundedCornersPath(ComputeCurvedCornerPoints(outline), path);
        break;
    case kBoundaryShapeSummaryArc:
        AddSummaryArcPath(outline, path);
        break;
    case kBoundaryShapeSummaryCurve:
        // No more than the first four points are used, and a shorter outline passes just what it
        // has, so the read stays inside the vector.
        AddBezierCurvesToPath(path, outline.data(), static_cast<int>(std::min<size_t>(outline.size(), 4)));
        break;
    default:
        break;
    }
}

CktMapViewBoundaryRenderer::Outline CktMapViewBoundaryRenderer::ComputeZigzagPoints(const Outline& outline)
{
    return CktBoundaryRendererDetail::EdgePeakPoints(outline, CktBoundaryRendererDetail::c_zigzagPeak, false);
}

CktMapViewBoundaryRenderer::Outline CktMapViewBoundaryRenderer::ComputeScallopPoints(const Outline& outline)
{
    return CktBoundaryRendererDetail::EdgePeakPoints(outline, -CktBoundaryRendererDetail::c_zigzagPeak, true);
}

CktMapViewBoundaryRenderer::Outline CktMapViewBoundaryRenderer::ComputeWavePoints(const Outline& outline)
{
    using namespace CktBoundaryRendererDetail;
    Outline points;
    points.reserve(outline.size() * 4 + 1);
    ForEachEdge(outline, [&](const CktFloatPoint& prev, const CktFloatPoint& cur) {
        // Each edge yields its start, a crest at one quarter, its middle and an opposite crest at
        // three quarters. On an edge 8 long these lie at 0, 2, 4 and 6 with sideways offsets 0,
        // -1, 0 and 1.
        const float angle = DirectionDegrees(prev, cur);
        const CktFloatPoint middle = Middle(prev, cur);
        points.push_back(prev);
        points.push_back(Turned(Middle(prev, middle), -c_wavePeak, 0.0f, angle));
        points.push_back(middle);
        points.push_back(Turned(Middle(middle, cur), c_wavePeak, 0.0f, angle));
    });
    if (!outline.empty())
        points.push_back(outline.back());
    return points;
}

CktMapViewBoundaryRenderer::Outline CktMapViewBoundaryRenderer::ComputeCurvedCornerPoints(const Outline& outline)
{
    using namespace CktBoundaryRendererDetail;
    const size_t n = outline.size();
    Outline points;
    points.reserve(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const CktFloatPoint& prev = outline[(i + n - 1) % n];
        const CktFloatPoint& cur = outline[i];
        const CktFloatPoint& next = outline[(i + 1) % n];
        const float angle = DirectionDegrees(prev, cur);
        // Half the edge is the upper limit, so the roundings at its two ends cannot overlap. An
        // edge of 50 loses 10 at each end and keeps a straight part of 30; an edge of 12 loses 6
        // at each end and keeps none. Because h2 follows the same rule for the next edge, C of
        // this group coincides with A of the next.
        const float h1 = std::min(CktMathUtilities::Length(prev, cur) / 2.0f, c_cornerLength);
        const float h2 = std::min(CktMathUtilities::Length(cur, next) / 2.0f, c_cornerLength);
        points.push_back(Turned(prev, 0.0f, -h1, angle));
        points.push_back(Turned(cur, 0.0f, h1, angle));
        points.push_back(Turned(cur, 0.0f, -h2, DirectionDegrees(cur, next)));
        points.push_back(cur);
    }
    return points;
}

void CktMapViewBoundaryRenderer::AddPolylinePath(const Outline& points, bool closed, CGMutablePathRef path)
{
    if (points.empty())
        return;
    CGPathMoveToPoint(path, nullptr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        CGPathAddLineToPoint(path, nullptr, points[i].x, points[i].y);
    if (closed)
        CGPathCloseSubpath(path);
}

void CktMapViewBoundaryRenderer::AddSmoothGroupsPath(const Outline& points, size_t step, size_t group, CGMutablePathRef path)
{
    using namespace CktBoundaryRendererDetail;
    const size_t m = points.size();
    // A zero step would never advance the loop, and a group of 0 would make the unsigned s + group
    // - 1 wrap.
    if (m == 0 || step == 0 || group < 2)
        return;
    // The last point repeats the first in the scallop and wave layouts, so this is also the start
    // of the first group. A group's own first point is used for tangents and is not added to the
    // path.
    CGPathMoveToPoint(path, nullptr, points[m - 1].x, points[m - 1].y);
    for (size_t s = 0; s + step <= m && s + group - 1 < m; s += step) {
        CktFloatPoint r{};
        for (size_t k = 1; k + 1 < group; ++k) {
            const CktFloatPoint& p = points[s + k];
            const CktFloatPoint& after = points[s + k + 1];
            const CktFloatPoint& before = points[s + k - 1];
            const CktFloatPoint t{(after.x - before.x) * c_smoothTension, (after.y - before.y) * c_smoothTension};
            const CktFloatPoint back{p.x - t.x, p.y - t.y};
            // No tangent is known for the group's start, so the first curve uses the same point
            // for both controls.
            if (k == 1)
                r = back;
            AddCurve(path, back, r, p);
            r = CktFloatPoint{p.x + t.x, p.y + t.y};
        }
        // The group's end has no tangent either, which lets neighbouring groups meet at an angle.
        // For a scallop on an edge 10 long, the controls lie 2 before and 2 after the peak,
        // measured along the edge.
        AddCurve(path, r, r, points[s + group - 1]);
    }
    CGPathCloseSubpath(path);
}

void CktMapViewBoundaryRenderer::AddRoundedCornersPath(const Outline& points, CGMutablePathRef path)
{
    using namespace CktBoundaryRendererDetail;
    if (points.size() < 4)
        return;
    CGPathMoveToPoint(path, nullptr, points[0].x, points[0].y);
    for (size_t g = 0; g + 3 < points.size(); g += 4) {
        const CktFloatPoint& a = points[g];
        const CktFloatPoint& b = points[g + 1];
        const CktFloatPoint& c = points[g + 2];
        const CktFloatPoint& corner = points[g + 3];
        // A and B coincide when the edge is no longer than both roundings together, and the line
        // between them would have no length.
        if (!SamePoint(a, b))
            CGPathAddLineToPoint(path, nullptr, b.x, b.y);
        // Both controls sit on the corner itself, which pulls the curve towards it without
        // reaching it. The curve ends at C, where the next group's edge begins, so no line is
        // needed to join them.
        AddCurve(path, corner, corner, c);
    }
    CGPathCloseSubpath(path);
}

void CktMapViewBoundaryRenderer::AddSummaryArcPath(const Outline& p, CGMutablePathRef path)
{
    using namespace CktBoundaryRendererDetail;
    if (p.size() < 15)
        return;
    CGPathMoveToPoint(path, nullptr, p[0].x, p[0].y);
    AddCurve(path, p[1], p[2], p[3]);
    CGPathAddLineToPoint(path, nullptr, p[4].x, p[4].y);
    // The two halves of the bracket meet at p[7]. The inner control's y is moved a third of the
    // way back towards its neighbour: with p[5].y = 10 and p[6].y = 40 it becomes 30. The next
    // curve mirrors this with p[8] and p[9], so a change to one half belongs in the other too.
    AddCurve(path, p[5], CktFloatPoint{p[6].x, (2.0f * p[6].y + p[5].y) / 3.0f}, p[7]);
    AddCurve(path, CktFloatPoint{p[8].x, (2.0f * p[8].y + p[9].y) / 3.0f}, p[9], p[10]);
    CGPathAddLineToPoint(path, nullptr, p[11].x, p[11].y);
    AddCurve(path, p[12], p[13], p[14]);
}
