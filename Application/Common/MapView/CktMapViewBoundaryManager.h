// The geometry of boundaries in a map view: the outline around a topic's subtree (or the bracket
// of a summary), its drawn bounds, where a summary topic attaches, anchor points on the outline
// and the hit test of a boundary.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "EktBoundaryShape.h"

#include <memory>
#include <vector>

class CktBoundary;
class CktHitTestDropZoneResult;
class CktHitTestResult;
class CktMapViewBoundaryRenderer;
class CktMapViewController;
class CktTopic;

class CktMapViewBoundaryManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewBoundaryManager)
public:
    using Points = std::vector<CktFloatPoint>;

    explicit CktMapViewBoundaryManager(CktMapViewController* controller);
    ~CktMapViewBoundaryManager() override;
    CktMapViewBoundaryManager(const CktMapViewBoundaryManager&) = delete;
    CktMapViewBoundaryManager& operator=(const CktMapViewBoundaryManager&) = delete;

    // The outline of the boundary's shape; the result is the rectangle of the outline as drawn.
    CktFloatRect BuildBoundaryOutline(CktBoundary* boundary, Points& outline);
    // Where the summary topic's line meets the boundary's stored outline.
    CktFloatPoint GetSummaryAttachPoint(CktBoundary* boundary);
    // Where the ray from the origin along the direction leaves the stored outline as drawn.
    CktFloatPoint GetAnchorPoint(CktBoundary* boundary, const CktFloatPoint& direction, const CktFloatPoint& origin);
    CktFloatPoint GetAnchorPointFromCenter(CktBoundary* boundary, const CktFloatPoint& direction);
    bool HitTestBoundary(CktBoundary* boundary, const CktFloatPoint& point, CktHitTestResult& result);
    // Boundaries take no drops.
    bool HitTestDropTarget(CktTopic* topic, const CktFloatPoint& point, CktHitTestDropZoneResult& result);
    bool IsSummaryBoundary(CktBoundary* boundary);
    static bool IsSummaryShapeValue(int32_t shape);

    // The steps of the outline.
    Points BuildBoundaryHull(CktBoundary* boundary, CktTopic* topic);
    void CollectBoundaryPoints(CktBoundary* boundary, CktTopic* topic, Points& points);
    // Topics from the topic up to the containing one (excluded) that have a boundary of their own.
    static int CountNestedBoundaries(CktTopic* containing, CktTopic* topic);
    // Keeps the hull on the side the topic grows to, closed by the two corners of that side.
    static void ClipHullToGrowthSide(uint32_t growth, Points& hull);
    // The first points with the smallest y, the largest x, the smallest x and the largest y.
    static void GetExtremePoints(const Points& points, CktFloatPoint& top, CktFloatPoint& right, CktFloatPoint& left,
                                 CktFloatPoint& bottom);
    // The bracket of a summary shape on the side of the rectangle; nothing for other shapes.
    static Points BuildSummaryOutline(EktBoundaryShape shape, uint32_t side, const CktFloatRect& rect);
    // Wavy shapes get a segment per about 15 along an edge, the others keep the edge whole.
    static int GetSegmentCount(const CktFloatPoint& p, const CktFloatPoint& q, EktBoundaryShape shape);
    static void AddSegmentPoints(const CktFloatPoint& p, const CktFloatPoint& q, int count, Points& points);

    // The renderer whose drawn outline the geometry follows.
    CktMapViewBoundaryRenderer* GetBoundaryRenderer();

private:
    // CollectBoundaryPoints with the boundary's line width, the topic's nesting count and whether
    // the topic is known to be shown, so that none is found again for every topic below.
    // enclosed: a nested boundary above already added its outline, which holds the outline
    // points of every boundary inside it; theirs add nothing to the hull.
    void CollectSubtreePoints(CktBoundary* boundary, float lineWidth, CktTopic* topic, int nested, bool shown, bool enclosed,
                              Points& points);

    CktMapViewController* m_pController;
    std::unique_ptr<CktMapViewBoundaryRenderer> m_pRenderer;
};
