// The geometry of relationships in a map view: the seven curve points from the two ends and
// their control offsets, the automatic control offsets of an auto-routed relationship, the
// rectangles that bound a relationship, and the convex hull shared with the boundary geometry.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "EktLineShape.h"

#include <vector>

class CktDataModelObject;
class CktHitTestResult;
class CktMapViewController;
class CktRelationship;
class CktRelationshipMapViewCache;

class CktMapViewRelationshipManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRelationshipManager)
public:
    explicit CktMapViewRelationshipManager(CktMapViewController* controller);
    ~CktMapViewRelationshipManager() override;

    // The ends met along the control offsets from the objects' centres, then the curve points.
    void ComputeCurvePoints(CktDataModelObject* first, CktDataModelObject* second, const CktFloatPoint& firstOffset,
                            const CktFloatPoint& secondOffset, CktRelationshipMapViewCache& record, EktLineShape shape);
    void ComputeCurvePoints(CktDataModelObject* first, CktDataModelObject* second, const CktFloatPoint& firstOffset,
                            const CktFloatPoint& secondOffset, EktLineShape shape, CktFloatPoint* points);
    // The record's control offsets: the ends' stored control points, or for an auto-routed
    // relationship the automatic ones (with the curve points) around the ends' common ancestor.
    void PrepareRelationshipEnds(CktRelationship* relationship);
    // The automatic control offsets between two objects: around their common ancestor topic's
    // centre and orientation, or the origin and a horizontal orientation without one.
    void CalculateControlPoints(CktDataModelObject* first, CktDataModelObject* second, CktFloatPoint& firstOffset,
                                CktFloatPoint& secondOffset, EktLineShape shape);
    // The curve points, the rectangle of the drawn line grown by 3 and the rectangle that also
    // holds the control points; the map bounds grow by both and by the two control points.
    void MeasureRelationship(CktRelationship* relationship, CktFloatRect& mapBounds, CktFloatRect& curveRect, CktFloatRect& lineRect);
    // The map bounds grown as that measure grows them, by a measured record and its line rectangle.
    static void UniteMeasuredRelationship(const CktRelationshipMapViewCache& measured, const CktFloatRect& lineRect, CktFloatRect& mapBounds);

    // Only for relationships the view shows: the drawn line meets the rectangle.
    bool IntersectsRect(CktRelationship* relationship, const CktFloatRect& rect);
    // The line within its bounds (grown by the hit tolerance when selected), not on a collapse
    // sign of either end: the relationship, part 0.
    bool HitTestRelationship(CktRelationship* relationship, const CktFloatPoint& point, CktHitTestResult& result);
    // The line within its bounds: the relationship, part 1.
    bool HitTestRelationshipLine(CktRelationship* relationship, const CktFloatPoint& point, CktHitTestResult& result);
    // The handles of a selected relationship: C1 part 3, C2 part 4, S part 1, E part 2.
    bool HitTestRelationshipHandles(CktRelationship* relationship, const CktFloatPoint& point, CktHitTestResult& result);

    // S, C1, H1, M, H2, C2, E from the two ends and their control offsets.
    static void ComputeCurvePoints(const CktFloatPoint& start, const CktFloatPoint& end, const CktFloatPoint& firstOffset,
                                   const CktFloatPoint& secondOffset, EktLineShape shape, CktFloatPoint* points);
    // Bits 0 and 1: the first centre lies right of, below the ancestor's centre; bits 2 and 3: the
    // second centre.
    static int GetQuadrantCode(const CktFloatPoint& first, const CktFloatPoint& second, const CktFloatPoint& ancestor);
    // The control offsets of an auto-routed relationship between two centres under a common
    // ancestor centre and orientation.
    static void CalculateControlPoints(const CktFloatPoint& first, const CktFloatPoint& second, const CktFloatPoint& ancestor,
                                       bool horizontalAncestor, EktLineShape shape, CktFloatPoint& firstOffset,
                                       CktFloatPoint& secondOffset);

    static void SortPoints(std::vector<CktFloatPoint>& points);
    static void ConvexHull(std::vector<CktFloatPoint>& points, std::vector<CktFloatPoint>& hull);

private:
    bool IsSelected(CktRelationship* relationship);
    // The record's bounds, grown by the hit tolerance when the relationship is selected.
    CktFloatRect GetHitBounds(CktRelationship* relationship);

    CktMapViewController* m_pController;
};
