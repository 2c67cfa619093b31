/*
 * Builds a path for the line of a relationship and answers questions about that line from it.
 * AddLinePath is the one place where a shape becomes geometry: the point test strokes its path,
 * while the rectangle test and the point list flatten it through GetLinePolyline. HitTest,
 * IntersectsRect and GetRelationshipBounds take the curve points from the relationship's view
 * cache record, so those must have been computed beforehand. The drawing methods have empty bodies
 * here and are virtual, so a derived class can supply them.
 */
#include "CktMapViewRelationshipRenderer.h"

#include "CktFloatVector2D.h"
#include "CktGeometryUnits.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewZoom.h"
#include "CktMathUtilities.h"
#include "CktQuartzPathUtilities.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewRelationshipRenderer, CObject)

void CktMapViewRelationshipRenderer::DrawRelationship(CktGraphicsContext*, CktRelationship*, bool, bool) {}
void CktMapViewRelationshipRenderer::DrawRelationshipGeometry(CktGraphicsContext*, const CktFloatPoint*, const CktRGBAColor&, float,
                                                              EktLineDashStyle, CktFloatPoint, CktFloatPoint, EktConnectionShape,
                                                              EktConnectionShape, EktLineShape)
{
}
void CktMapViewRelationshipRenderer::DrawSelectionHandles(CktGraphicsContext*, CktRelationship*) {}
void CktMapViewRelationshipRenderer::DrawHandles(CktGraphicsContext*, const CktFloatPoint&, const CktFloatPoint&, const CktFloatPoint&,
                                                 const CktFloatPoint&, const CktFloatPoint&, EktLineShape, bool)
{
}

namespace CktRelationshipRendererDetail {

// Hit tolerance beyond the line width, in view units.
constexpr float c_hitTolerance = 3.0f;
// Tension of the smooth curve of a Curved line.
constexpr float c_curveTension = 0.5f;

// Positions of the ends and control points among the seven curve points. Positions 2 to 4, the
// middle point and its handles, matter only to the Bezier shape, which receives the whole array.
enum : int { Start = 0, FirstControl = 1, SecondControl = 5, End = 6 };

} // namespace CktRelationshipRendererDetail

CktMapViewRelationshipRenderer::CktMapViewRelationshipRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewRelationshipRenderer::~CktMapViewRelationshipRenderer()
{
    m_pController = nullptr;
}

void CktMapViewRelationshipRenderer::AddLinePath(const CktFloatPoint* points, EktLineShape shape, CGMutablePathRef path)
{
    using namespace CktRelationshipRendererDetail;
    if (points == nullptr || path == nullptr)
        return;
    const CktFloatPoint& s = points[Start];
    const CktFloatPoint& c1 = points[FirstControl];
    const CktFloatPoint& c2 = points[SecondControl];
    const CktFloatPoint& e = points[End];
    // An unknown shape leaves the path as it was. The callers here start with a new path and test
    // it with CGPathIsEmpty, so such a shape, like null points, yields no hit and no polyline.
    switch (shape) {
    case kLineShapeStraight:
        AddLineToPath(path, s.x, s.y, e.x, e.y);
        break;
    case kLineShapeBezier:
        AddBezierCurvesToPath(path, points, CurvePointCount);
        break;
    case kLineShapeAngled:
        CGPathMoveToPoint(path, nullptr, s.x, s.y);
        CGPathAddLineToPoint(path, nullptr, c1.x, c1.y);
        CGPathAddLineToPoint(path, nullptr, c2.x, c2.y);
        CGPathAddLineToPoint(path, nullptr, e.x, e.y);
        break;
    case kLineShapeCurved: {
        const CktFloatPoint through[] = {s, c1, c2, e};
        AddSmoothCurveToPath(path, through, 4, c_curveTension);
        break;
    }
    default:
        break;
    }
}

bool CktMapViewRelationshipRenderer::LineContainsPoint(const CktFloatPoint* points, EktLineShape shape, const CktFloatPoint& point,
                                                       float width)
{
    // The path is owned here and has to be released, so the answer is kept in a local until that
    // is done.
    CGMutablePathRef path = CGPathCreateMutable();
    AddLinePath(points, shape, path);
    const bool hit = !CGPathIsEmpty(path) && PathStrokeContainsPoint(path, point, width, kCGLineJoinBevel);
    CGPathRelease(path);
    return hit;
}

void CktMapViewRelationshipRenderer::GetLinePolyline(const CktFloatPoint* points, EktLineShape shape,
                                                     std::vector<CktFloatPoint>& polyline)
{
    CGMutablePathRef path = CGPathCreateMutable();
    AddLinePath(points, shape, path);
    std::vector<CktFloatVector2D> flat;
    if (!CGPathIsEmpty(path))
        CollectPathPoints(path, flat);
    CGPathRelease(path);
    // The reservation counts the points already present, because the new ones are added behind
    // them.
    polyline.reserve(polyline.size() + flat.size());
    for (const CktFloatVector2D& p : flat)
        polyline.push_back(p);
}

bool CktMapViewRelationshipRenderer::LineIntersectsRect(const CktFloatPoint* points, EktLineShape shape, float width,
                                                        const CktFloatRect& rect)
{
    std::vector<CktFloatPoint> polyline;
    GetLinePolyline(points, shape, polyline);
    if (polyline.empty())
        return false;
    CktFloatRect grown = rect;
    // Growing the rectangle by half the width lets the bare centre line stand for the stroke. With
    // width 4, a rectangle from 0 to 10 becomes -2 to 12, so a vertical line at x 11.5 that passes
    // through its height counts as meeting it.
    grown.Inflate(width / 2.0f, width / 2.0f);
    if (grown.IsNull())
        return false;
    return CktMathUtilities::IsPolylineCrossingRect(polyline.data(), static_cast<int>(polyline.size()), grown);
}

bool CktMapViewRelationshipRenderer::HitTest(CktRelationship* relationship, const CktFloatPoint& point)
{
    if (relationship == nullptr || m_pController == nullptr)
        return false;
    // The line width is converted from points, and the tolerance is divided by the zoom factor to
    // stay the same on screen. The sum is a full stroke width, so half of it falls on each side:
    // at zoom 2 the tolerance adds 1.5 to the width, 0.75 per side.
    const float width = relationship->GetLineStyleProperty()->m_lineWidth.Get() * c_millimetersPerPoint +
                        CktRelationshipRendererDetail::c_hitTolerance / CktMapViewZoom::GetZoomFactor(m_pController);
    return LineContainsPoint(m_pController->GetRelationshipViewCache(relationship)->m_curvePoints,
                             relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get(), point, width);
}

bool CktMapViewRelationshipRenderer::IntersectsRect(CktRelationship* relationship, const CktFloatRect& rect)
{
    if (relationship == nullptr || m_pController == nullptr)
        return false;
    // Only the line's own width counts here, without the tolerance that HitTest adds.
    return LineIntersectsRect(m_pController->GetRelationshipViewCache(relationship)->m_curvePoints,
                              relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get(),
                              relationship->GetLineStyleProperty()->m_lineWidth.Get() * c_millimetersPerPoint, rect);
}

void CktMapViewRelationshipRenderer::GetRelationshipBounds(CktRelationship* relationship, std::vector<CktFloatPoint>& polyline)
{
    if (relationship == nullptr || m_pController == nullptr)
        return;
    // Delivers the flattened points and not a rectangle. They are appended, so a caller who wants
    // this line alone has to pass an empty vector.
    GetLinePolyline(m_pController->GetRelationshipViewCache(relationship)->m_curvePoints,
                    relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get(), polyline);
}
