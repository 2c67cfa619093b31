// The geometry of boundaries in a map view: the outline around a topic's subtree (or the bracket
// of a summary), its drawn bounds, where a summary topic attaches, anchor points on the outline
// and the hit test of a boundary.
#pragma once

#include "CObject.h"
#include "CktConvexHull.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "EktBoundaryShape.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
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
    using ExactPoints = std::vector<CktExactPoint>;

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
    // Every point the hull takes, exact in double: the topic rectangles' corners grown by their
    // margins and the outline points of the boundaries inside.
    void CollectBoundaryPoints(CktBoundary* boundary, CktTopic* topic, ExactPoints& points);
    // Topics from the topic up to the containing one (excluded) that have a boundary of their own;
    // reaches, when given, tells whether the topic's parents reach the containing one.
    static int CountNestedBoundaries(CktTopic* containing, CktTopic* topic, bool* reaches = nullptr);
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

    // While an arrangement places topics from the top down and builds each outline after those
    // inside it, what an outline's walk met is kept for the boundary around it, which then does
    // not walk that subtree again. Whatever moves a placed topic out of that order forgets it.
    class KeptWalks {
    public:
        explicit KeptWalks(CktMapViewBoundaryManager* manager);
        ~KeptWalks();
        KeptWalks(const KeptWalks&) = delete;
        KeptWalks& operator=(const KeptWalks&) = delete;

    private:
        CktMapViewBoundaryManager* m_pManager;
        bool m_wasKeeping;
    };
    void ForgetKeptWalks() { m_kept.clear(); }

private:
    // A topic rectangle met by a walk: its corners in the mask (bit 0 top left, 1 top right,
    // 2 bottom left, 3 bottom right), grown by the nesting count. A relative count goes up by
    // the count of the walk's topic when a walk from further up takes it.
    struct SktCorners {
        CktFloatRect rect;
        int32_t nested;
        uint8_t mask;
        bool relative;
    };
    // What a walk met. open: outline points met outside callouts before an enclosing outline;
    // a walk from further up that reaches the subtree enclosed drops them.
    struct SktWalk {
        std::vector<SktCorners> corners;
        ExactPoints open;
        ExactPoints callouts;
    };
    // A walk below the boundary's topic. enclosed: a nested boundary above already added its
    // outline, which holds the outline points of every boundary inside it; theirs add nothing
    // to the hull. shown: the topic is known to be shown, so that its children need not find
    // it again.
    void WalkSubtree(CktBoundary* boundary, CktTopic* topic, int nested, bool shown, bool enclosed, bool relative, bool inCallout,
                     SktWalk& walk);
    // Only the corners and outline points that can reach the hull of a walk from further up.
    static void KeepHullCorners(SktWalk& walk);

    CktMapViewController* m_pController;
    std::unique_ptr<CktMapViewBoundaryRenderer> m_pRenderer;
    bool m_keeping = false;
    std::unordered_map<const CktBoundary*, SktWalk> m_kept;
};
