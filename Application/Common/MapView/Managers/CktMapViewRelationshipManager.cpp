/*
 * Turns the two ends of a relationship and their control offsets into seven curve points, then
 * measures and hit-tests the resulting line. PrepareRelationshipEnds puts the offsets into the
 * relationship's view cache record, and MeasureRelationship reads them back to produce the points
 * and rectangles, so preparing has to come first. The hit tests work from the points and bounds
 * held in that same record. How a shape runs through the points is left to
 * CktMapViewRelationshipRenderer, which is created on the spot for each question.
 */
#include "CktMapViewRelationshipManager.h"
#include "CktAppDataModelUtilities.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"

#include "CktConvexHull.h"
#include "CktHitTestResult.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewRelationshipRenderer.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewZoom.h"
#include "CktMathUtilities.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewRelationshipManager, CObject)

namespace CktRelationshipManagerDetail {

// Length of the control offsets of a straight auto-routed line.
constexpr float c_straightReach = 10.0f;
// Share of the way from the middle point to the first control point at which the handles lie.
constexpr float c_handleShare = 0.33f;
// Room around the drawn line, and the least height and width of the curve rectangle.
constexpr float c_lineMargin = 3.0f;
constexpr float c_minimumExtent = 2.0f;

// The control offsets of the three routes; every route sets both.
void SideRoute(const CktFloatPoint& a, const CktFloatPoint& b, float sx, CktFloatPoint& o1, CktFloatPoint& o2)
{
    // The sideways reach is 25 while the centres are less than 50 apart in height, then 0.4 of
    // that distance up to 45: a distance of 100 gives 40, and 112.5 or more gives 45.
    const float dy = std::fabs(a.y - b.y);
    const float d = dy < 50.0f ? 25.0f : std::min(0.4f * dy, 45.0f);
    const float sy = b.y > a.y ? -1.0f : 1.0f;
    // The sign of p decides whether the two control points lean towards each other or apart. With
    // b 100 below a and sx 1, the offsets are (40, 6) and (40, -6), so both lean inwards. At 18 or
    // less the lean turns outwards by 3, which keeps the control points of close ends from falling
    // together.
    const float p = dy > 18.0f ? -6.0f : 3.0f;
    o1 = CktFloatPoint{sx * d, p * sy};
    o2 = CktFloatPoint{sx * d, -p * sy};
}

void OverRoute(const CktFloatPoint& a, const CktFloatPoint& b, float ax, float f, CktFloatPoint& o1, CktFloatPoint& o2)
{
    // The height of the arch is 13 up to a horizontal distance of 130 and a tenth of the distance
    // from there on, so the two rules meet at 13 without a jump. With a at x 200, b at x 0, ax 100
    // and f -1, the offsets are (-6, -20) and (6, -20): both go up, and each leans towards the
    // other end.
    const float dx = std::fabs(a.x - b.x);
    const float e = dx < 130.0f ? 13.0f : 0.1f * dx;
    const float s = a.x >= ax ? 1.0f : -1.0f;
    const float p = dx > 18.0f ? -6.0f : 3.0f;
    o1 = CktFloatPoint{p * s, f * e};
    o2 = CktFloatPoint{-p * s, f * e};
}

void CrossRoute(const CktFloatPoint& a, const CktFloatPoint& b, float ax, float t, CktFloatPoint& o1, CktFloatPoint& o2)
{
    // For ends in diagonally opposite quadrants. Here s points from a towards b's side, and t
    // tells which diagonal it is, so that both offsets head for the other end. With a at the upper
    // left, b at the lower right, 200 apart in x and t -1, they are (20, 10) and (-20, -10).
    const float dx = std::fabs(a.x - b.x);
    const float e = dx < 130.0f ? 13.0f : 0.1f * dx;
    const float s = b.x >= ax ? 1.0f : -1.0f;
    const float k = s * t;
    o1 = CktFloatPoint{e * s, -10.0f * k};
    o2 = CktFloatPoint{-e * s, 10.0f * k};
}

CktFloatPoint Turned(float degrees)
{
    // The rotation is about the origin, so the offset keeps its length of 10 and the angle sets
    // only its direction.
    CktFloatPoint point{0.0f, -c_straightReach};
    CktMathUtilities::RotatePoint(&point, degrees, CktFloatPoint{});
    return point;
}

float Degrees(const CktFloatPoint& from, const CktFloatPoint& to)
{
    return static_cast<float>(CktMathUtilities::RadiansToDegrees(CktMathUtilities::CalculateAngle(to.x - from.x, to.y - from.y)));
}

// Grows the rectangle by comparing edges, so the corners it already has count even when it is
// empty. A rectangle from (0, 0) to (10, 10) and the point (15, -5) give one from (0, -5) to (15,
// 10).
CktFloatRect& UnitePoint(CktFloatRect& rect, const CktFloatPoint& point)
{
    const float minX = std::min(rect.GetMinX(), point.x);
    const float minY = std::min(rect.GetMinY(), point.y);
    const float maxX = std::max(rect.GetMaxX(), point.x);
    const float maxY = std::max(rect.GetMaxY(), point.y);
    rect = CktFloatRect(minX, minY, maxX - minX, maxY - minY);
    return rect;
}

} // namespace CktRelationshipManagerDetail

CktMapViewRelationshipManager::CktMapViewRelationshipManager(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewRelationshipManager::~CktMapViewRelationshipManager() = default;

void CktMapViewRelationshipManager::ComputeCurvePoints(const CktFloatPoint& s, const CktFloatPoint& e, const CktFloatPoint& o1,
                                                       const CktFloatPoint& o2, EktLineShape shape, CktFloatPoint* points)
{
    using CktRelationshipManagerDetail::c_handleShare;
    const CktFloatPoint c1{s.x + o1.x, s.y + o1.y};
    const CktFloatPoint c2{e.x + o2.x, e.y + o2.y};
    // A straight line has its middle halfway between the ends, because its control points are not
    // on the line. The other shapes take the middle between the control points.
    const CktFloatPoint m = shape == kLineShapeStraight ? CktFloatPoint{(s.x + e.x) / 2.0f, (s.y + e.y) / 2.0f}
                                                        : CktFloatPoint{(c1.x + c2.x) / 2.0f, (c1.y + c2.y) / 2.0f};
    // Both handles use the same vector h with opposite signs, so H1, M and H2 lie on one line and
    // two cubic segments joined at M meet without a kink. With C1 (20, -40) and C2 (80, -40), M is
    // (50, -40), h is (-9.9, 0), and the handles are (40.1, -40) and (59.9, -40).
    const CktFloatPoint h{c_handleShare * (c1.x - m.x), c_handleShare * (c1.y - m.y)};
    points[CktRelationshipMapViewCache::CurveStart] = s;
    points[CktRelationshipMapViewCache::CurveFirstControl] = c1;
    points[CktRelationshipMapViewCache::CurveFirstHandle] = CktFloatPoint{m.x + h.x, m.y + h.y};
    points[CktRelationshipMapViewCache::CurveMiddle] = m;
    points[CktRelationshipMapViewCache::CurveSecondHandle] = CktFloatPoint{m.x - h.x, m.y - h.y};
    points[CktRelationshipMapViewCache::CurveSecondControl] = c2;
    points[CktRelationshipMapViewCache::CurveEnd] = e;
}

void CktMapViewRelationshipManager::ComputeCurvePoints(CktDataModelObject* first, CktDataModelObject* second,
                                                       const CktFloatPoint& firstOffset, const CktFloatPoint& secondOffset,
                                                       CktRelationshipMapViewCache& record, EktLineShape shape)
{
    ComputeCurvePoints(first, second, firstOffset, secondOffset, shape, record.m_curvePoints);
}

void CktMapViewRelationshipManager::ComputeCurvePoints(CktDataModelObject* first, CktDataModelObject* second,
                                                       const CktFloatPoint& firstOffset, const CktFloatPoint& secondOffset,
                                                       EktLineShape shape, CktFloatPoint* points)
{
    CktMapViewStructureManager structure(m_pController);
    const CktFloatPoint firstCentre = m_pController->GetObjectCenter(first);
    const CktFloatPoint secondCentre = m_pController->GetObjectCenter(second);
    // Each offset is used twice: here it helps to pick the point where the line meets the object,
    // and afterwards it places the control point relative to that anchor. Changing an offset can
    // therefore move the end of the line as well as its bend.
    const CktFloatPoint s = structure.GetAnchorPoint(first, firstOffset, &firstCentre, 0.0f);
    const CktFloatPoint e = structure.GetAnchorPoint(second, secondOffset, &secondCentre, 0.0f);
    ComputeCurvePoints(s, e, firstOffset, secondOffset, shape, points);
}

void CktMapViewRelationshipManager::PrepareRelationshipEnds(CktRelationship* relationship)
{
    CktRelationshipMapViewCache* record = m_pController->GetRelationshipViewCache(relationship);
    CktFloatPoint offsets[2];
    // An end without a connection group keeps the default offset.
    for (uint32_t end = 0; end < 2; ++end) {
        CktConnectionGroupProperty* group = relationship->GetConnectionGroupProperty(end);
        if (group != nullptr)
            group->GetConnectionProperty()->GetControlPoint(offsets[end].x, offsets[end].y);
    }
    CktDataModelObject* first = relationship->GetConnectionObject(0);
    CktDataModelObject* second = relationship->GetConnectionObject(1);
    // Automatic routing replaces both stored offsets. If either end is missing, the stored ones
    // are kept and go into the record unchanged.
    if (relationship->GetAutoRoute() && first != nullptr && second != nullptr) {
        const EktLineShape shape = relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get();
        CalculateControlPoints(first, second, offsets[0], offsets[1], shape);
        // The points are worked out from the local offsets, because the record receives its own
        // only below. Without auto-routing the points are left to MeasureRelationship.
        ComputeCurvePoints(first, second, offsets[0], offsets[1], *record, shape);
    }
    record->m_firstControlOffset = offsets[0];
    record->m_secondControlOffset = offsets[1];
}

void CktMapViewRelationshipManager::CalculateControlPoints(CktDataModelObject* first, CktDataModelObject* second,
                                                           CktFloatPoint& firstOffset, CktFloatPoint& secondOffset, EktLineShape shape)
{
    CktTopic* ancestor = CktAppDataModelUtilities::FindCommonAncestorTopic(first, second);
    const CktFloatPoint centre = ancestor != nullptr ? m_pController->GetObjectCenter(ancestor) : CktFloatPoint{};
    // Without an ancestor the quadrants follow the signs of the coordinates. Centres at (50, 20)
    // and (-30, 80) give code 1 + 2 + 8 = 11, which in the horizontal case leads to OverRoute
    // below the ends.
    const bool horizontal = ancestor == nullptr || ancestor->IsTopicHorizontal();
    CalculateControlPoints(m_pController->GetObjectCenter(first), m_pController->GetObjectCenter(second), centre, horizontal, shape,
                           firstOffset, secondOffset);
}

void CktMapViewRelationshipManager::MeasureRelationship(CktRelationship* relationship, CktFloatRect& mapBounds, CktFloatRect& curveRect,
                                                        CktFloatRect& lineRect)
{
    using namespace CktRelationshipManagerDetail;
    CktRelationshipMapViewCache* record = m_pController->GetRelationshipViewCache(relationship);
    const EktLineShape shape = relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get();
    record->m_paintMargin = -1.0f;
    // Computed again even if PrepareRelationshipEnds has already stored points, so the rectangles
    // below match the object centres at the time of measuring.
    ComputeCurvePoints(relationship->GetConnectionObject(0), relationship->GetConnectionObject(1), record->m_firstControlOffset,
                       record->m_secondControlOffset, *record, shape);

    std::vector<CktFloatPoint> polyline;
    CktMapViewRelationshipRenderer(m_pController).GetLinePolyline(record->m_curvePoints, shape, polyline);
    lineRect = CktMathUtilities::CalculatePointsBoundingRectangle(polyline.data(), static_cast<int>(polyline.size()));
    // Without this margin a level or upright straight line would have a rectangle with no height
    // or no width.
    lineRect.Inflate(c_lineMargin, c_lineMargin);

    // Control points can lie well away from the drawn line, so the points and the line are boxed
    // separately and then united.
    curveRect = CktMathUtilities::CalculatePointsBoundingRectangle(record->m_curvePoints, CktRelationshipMapViewCache::CurvePointCount);
    curveRect.Union(lineRect);
    if (curveRect.height < c_minimumExtent)
        curveRect.Inflate(0.0f, c_minimumExtent);
    if (curveRect.width < c_minimumExtent)
        curveRect.Inflate(c_minimumExtent, 0.0f);

    UniteMeasuredRelationship(*record, lineRect, mapBounds);
}

void CktMapViewRelationshipManager::UniteMeasuredRelationship(const CktRelationshipMapViewCache& measured, const CktFloatRect& lineRect,
                                                              CktFloatRect& mapBounds)
{
    using namespace CktRelationshipManagerDetail;
    const CktRelationshipMapViewCache* record = &measured;
    // Empty bounds are replaced, not extended. UnitePoint below counts the corners of whatever it
    // is given, so starting from an empty rectangle at the origin would stretch the map of a
    // relationship near (500, 300) all the way back to (0, 0).
    if (mapBounds.IsEmpty())
        mapBounds = lineRect;
    else
        mapBounds.Union(lineRect);
    const CktFloatPoint& s = record->m_curvePoints[CktRelationshipMapViewCache::CurveStart];
    const CktFloatPoint& e = record->m_curvePoints[CktRelationshipMapViewCache::CurveEnd];
    // For shapes other than straight, the middle point and its handles need no step of their own,
    // since they lie on the segment between these two control points.
    UnitePoint(mapBounds, CktFloatPoint{s.x + record->m_firstControlOffset.x, s.y + record->m_firstControlOffset.y});
    UnitePoint(mapBounds, CktFloatPoint{e.x + record->m_secondControlOffset.x, e.y + record->m_secondControlOffset.y});
}

bool CktMapViewRelationshipManager::IsSelected(CktRelationship* relationship)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    // A view without a group property has no selection to ask, so the relationship counts as not
    // selected.
    return group != nullptr && group->GetSelectionProperty()->HasDataModelObject(relationship);
}

CktFloatRect CktMapViewRelationshipManager::GetHitBounds(CktRelationship* relationship)
{
    // This is a copy, so growing it for a selected relationship leaves the bounds in the record as
    // they are.
    CktFloatRect bounds = m_pController->GetRelationshipViewCache(relationship)->m_bounds;
    if (IsSelected(relationship)) {
        const float tolerance = CktMapViewMetrics::GetRelationshipHitTolerance();
        bounds.Inflate(tolerance, tolerance);
    }
    return bounds;
}

bool CktMapViewRelationshipManager::IntersectsRect(CktRelationship* relationship, const CktFloatRect& rect)
{
    if (relationship == nullptr || !m_pController->IsRelationshipVisible(relationship, false))
        return false;
    return CktMapViewRelationshipRenderer(m_pController).IntersectsRect(relationship, rect);
}

bool CktMapViewRelationshipManager::HitTestRelationship(CktRelationship* relationship, const CktFloatPoint& point, CktHitTestResult& result)
{
    if (relationship == nullptr || !m_pController->IsRelationshipVisible(relationship, false))
        return false;
    // A click on the collapse sign of either end belongs to the sign.
    CktMapViewStructureManager structure(m_pController);
    for (uint32_t end = 0; end < 2; ++end) {
        CktTopic* topic = dynamic_cast<CktTopic*>(relationship->GetConnectionObject(end));
        // Ends that are not topics, and the central topic, are passed over, so they cannot block
        // the hit.
        if (topic == nullptr || topic == m_pController->GetCentralTopic())
            continue;
        const CktFloatRect sign = structure.GetCollapseSignRect(topic);
        // An empty rectangle means there is no sign to protect at this end.
        if (!sign.IsEmpty() && sign.ContainsPoint(point))
            return false;
    }
    // The cheap bounds test comes first and spares building a path for points far away. The grown
    // bounds of a selected relationship only let more points through to the renderer, whose own
    // stroke test still decides.
    if (!GetHitBounds(relationship).ContainsPoint(point) || !CktMapViewRelationshipRenderer(m_pController).HitTest(relationship, point))
        return false;
    // The result is written only on a hit, so after a miss the caller still has its earlier
    // contents.
    result.m_pObject = relationship;
    result.m_partCode = 0;
    return true;
}

bool CktMapViewRelationshipManager::HitTestRelationshipLine(CktRelationship* relationship, const CktFloatPoint& point,
                                                            CktHitTestResult& result)
{
    // Unlike HitTestRelationship, this uses the record's bounds without growth for a selection and
    // lets a collapse sign win nothing.
    if (relationship == nullptr || !m_pController->IsRelationshipVisible(relationship, false) ||
        !m_pController->GetRelationshipViewCache(relationship)->m_bounds.ContainsPoint(point) ||
        !CktMapViewRelationshipRenderer(m_pController).HitTest(relationship, point))
        return false;
    result.m_pObject = relationship;
    // HitTestRelationshipHandles reports part 1 for the start handle too, so the code has a
    // meaning only together with the test that returned it.
    result.m_partCode = 1;
    return true;
}

bool CktMapViewRelationshipManager::HitTestRelationshipHandles(CktRelationship* relationship, const CktFloatPoint& point,
                                                               CktHitTestResult& result)
{
    // The grown bounds limit the handles as well: a handle outside them cannot be hit, even if its
    // square holds the point.
    if (relationship == nullptr || !m_pController->IsRelationshipVisible(relationship, false) || !IsSelected(relationship) ||
        !GetHitBounds(relationship).ContainsPoint(point))
        return false;
    const CktFloatPoint* points = m_pController->GetRelationshipViewCache(relationship)->m_curvePoints;
    // Dividing by the zoom factor keeps the squares the same size on screen: at zoom 2 they are
    // half as wide in map units.
    const float side = CktMapViewMetrics::GetRelationshipHitTolerance() / CktMapViewZoom::GetZoomFactor(m_pController);
    const struct {
        int index;
        uint32_t part;
    } handles[] = {{CktRelationshipMapViewCache::CurveFirstControl, 3},
                   {CktRelationshipMapViewCache::CurveSecondControl, 4},
                   {CktRelationshipMapViewCache::CurveStart, 1},
                   {CktRelationshipMapViewCache::CurveEnd, 2}};
    // The first match wins, so the control points take precedence over the ends they may overlap.
    // With a side of 12 and C1 lying 5 to the right of the start, a click exactly on the start
    // returns part 3, not 1.
    for (const auto& handle : handles) {
        const CktFloatPoint& p = points[handle.index];
        if (CktFloatRect(p.x - side / 2.0f, p.y - side / 2.0f, side, side).ContainsPoint(point)) {
            result.m_pObject = relationship;
            result.m_partCode = handle.part;
            return true;
        }
    }
    return false;
}

int CktMapViewRelationshipManager::GetQuadrantCode(const CktFloatPoint& a, const CktFloatPoint& b, const CktFloatPoint& ancestor)
{
    // Only a strictly greater coordinate sets a bit, so a centre level with the ancestor's counts
    // as left or above. An end that is itself the ancestor adds no bits.
    return (a.x > ancestor.x ? 1 : 0) | (a.y > ancestor.y ? 2 : 0) | (b.x > ancestor.x ? 4 : 0) | (b.y > ancestor.y ? 8 : 0);
}

void CktMapViewRelationshipManager::CalculateControlPoints(const CktFloatPoint& a, const CktFloatPoint& b, const CktFloatPoint& ancestor,
                                                           bool horizontalAncestor, EktLineShape shape, CktFloatPoint& o1,
                                                           CktFloatPoint& o2)
{
    using namespace CktRelationshipManagerDetail;
    // Straight lines need neither quadrants nor ancestor: each offset is turned by the angle from
    // its own centre to the other one.
    if (shape == kLineShapeStraight) {
        o1 = Turned(Degrees(a, b));
        o2 = Turned(Degrees(b, a));
        return;
    }
    const int q = GetQuadrantCode(a, b, ancestor);
    const auto in = [q](std::initializer_list<int> codes) {
        for (int code : codes) {
            if (code == q)
                return true;
        }
        return false;
    };
    // Under a horizontal ancestor the shared side decides first: both ends left or both right go
    // around that side, and only ends on different sides go over or under. Otherwise a shared
    // position above or below decides first, and the side route is left for ends of differing
    // height. Code 0, both ends at the upper left, thus gives SideRoute to the left in the first
    // case and OverRoute above in the second. Only the diagonals remain: 3 and 12 on one, 6 and 9
    // on the other.
    if (horizontalAncestor ? in({0, 2, 8, 10}) : in({2, 8}))
        SideRoute(a, b, -1.0f, o1, o2);
    else if (horizontalAncestor ? in({5, 7, 13, 15}) : in({7, 13}))
        SideRoute(a, b, 1.0f, o1, o2);
    else if (horizontalAncestor ? in({1, 4}) : in({0, 1, 4, 5}))
        OverRoute(a, b, ancestor.x, -1.0f, o1, o2);
    else if (horizontalAncestor ? in({11, 14}) : in({10, 11, 14, 15}))
        OverRoute(a, b, ancestor.x, 1.0f, o1, o2);
    else if (in({3, 12}))
        CrossRoute(a, b, ancestor.x, -1.0f, o1, o2);
    else
        CrossRoute(a, b, ancestor.x, 1.0f, o1, o2);
}

void CktMapViewRelationshipManager::SortPoints(std::vector<CktFloatPoint>& points)
{
    CktConvexHull::SortPoints(points);
}

void CktMapViewRelationshipManager::ConvexHull(std::vector<CktFloatPoint>& points, std::vector<CktFloatPoint>& hull)
{
    // The points come in by non-const reference, so callers should not count on their order
    // afterwards.
    CktConvexHull::ConvexHull(points, hull);
}
