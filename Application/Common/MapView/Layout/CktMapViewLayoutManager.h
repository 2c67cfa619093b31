// The layout engine of one map view: it lays the map out into the topics' layout records,
// keeps the map bounds and the rectangles to redraw, and answers the bounds of objects.
#pragma once

#include "CObject.h"
#include "CktBoundsReach.h"
#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktId.h"
#include "CktPendingRelationshipTable.h"
#include "CktRelationshipMapViewCache.h"
#include "CktTopicMapViewCache.h"
#include "Position.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CktBoundary;
class CktBoundaryMapViewCache;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDocument;
class CktHitTestDropZoneResult;
class CktHitTestResult;
class CktMapViewController;
class CktRelationship;
class CktRelationshipCollection;
class CktTopic;
class CktTopicCollection;
class CktTopicMapViewCache;
class CktTooltipManager;

class CktMapViewLayoutManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewLayoutManager)
public:
    explicit CktMapViewLayoutManager(CktMapViewController* controller);
    ~CktMapViewLayoutManager() override;
    CktMapViewLayoutManager(const CktMapViewLayoutManager&) = delete;
    CktMapViewLayoutManager& operator=(const CktMapViewLayoutManager&) = delete;

    // Marks the subtree flags, measures from the central topic and arranges the map; a view
    // without a central topic is left alone.
    void Layout();
    // The measure pass of the topic and everything below it. Where a record is given it is the
    // topic's own record in this view (passed down so that it is not looked up again).
    void Measure(CktTopic* topic, CktTopicMapViewCache* record = nullptr);
    // The arrange pass from the central topic: removes the tooltips, empties the pending
    // relationships, completes and keeps the map bounds, registers the central topic's tooltips.
    void Arrange();

    const CktFloatRect& GetMapBounds() const { return m_mapBounds; }
    void AddInvalidRect(const CktFloatRect& rect) { m_invalidRects.push_back(rect); }
    const std::vector<CktFloatRect>& GetInvalidRects() const { return m_invalidRects; }
    void ClearInvalidRects()
    {
        m_invalidRects.clear();
        m_selectionRectsTaken = false;
    }
    // Whether the rectangles of every selected object are in the invalid list, taken since the
    // list was last cleared and since topics last moved: a later selection change then needs
    // only the rectangles of the objects it reports.
    bool AreSelectionRectsTaken() const { return m_selectionRectsTaken; }
    void SetSelectionRectsTaken() { m_selectionRectsTaken = true; }
    // Whether every topic's record was marked for measuring (with its text, for the second)
    // since a topic was last measured: marking them all again would change nothing.
    bool AreAllSizesMarked(bool textToo) const { return textToo ? m_allTextSizesMarked : m_allSizesMarked; }
    void SetAllSizesMarked(bool textToo)
    {
        m_allSizesMarked = true;
        m_allTextSizesMarked = m_allTextSizesMarked || textToo;
    }
    // The object's redraw rectangle, appended to the invalid list.
    CktFloatRect InvalidateObject(CktDataModelObject* object);
    void InvalidateObjects(CktDataModelObjectCollection* objects);
    // A topic's rectangle widened by its selection margins, a relationship's or boundary's
    // cached bounds; the empty rectangle for anything else.
    CktFloatRect GetObjectBounds(CktDataModelObject* object);
    // Moves the topic's anchor and its topic, connection and outer rectangles.
    void MoveTopicBy(CktTopic* topic, float dx, float dy);
    // Unites the central topic's rectangle with its selection margins into the bounds (not for
    // a map part or a hidden central topic) and gives the central topic the bounds as its
    // outer rectangle.
    void CompleteMapBounds(CktTopic* centralTopic, CktFloatRect& bounds);

    // Leaves in each topic view cache whether the topic or a sub-topic below it carries
    // external-topic data; answers whether anything reachable from the topic does.
    bool MarkTopicSubtree(CktTopic* topic);
    void MarkSubtreeFlags();

    CktRelationshipCollection* GetPendingRelationships() const { return m_pPendingRelationships; }

    // ---- what a layout keeps: the measure of a topic nothing below changed in since the last
    // layout, and the arrangement of such a subtree when it starts from the same place again.
    // The next layout measures and arranges everything afresh.
    void InvalidateLayout();
    // What the last layout did anew, for tests that count the work of a change: the topics
    // measured and arranged (not kept), the relationships met and those whose curves were
    // measured again, and whether it started afresh.
    struct SktLayoutWork {
        size_t measured = 0;
        size_t arranged = 0;
        size_t relationshipsMet = 0;
        size_t relationships = 0;
        bool afresh = false;
    };
    const SktLayoutWork& GetLastLayoutWork() const { return m_work; }
    // The topic (for a boundary its containing topic) is measured again at the next layout, with
    // the topics above it and, with the subtree flag, everything below it; any other object lays
    // everything out afresh. The central topic alone keeps the measure below it only while
    // every branch is arranged in a frame of its own and the central topic's relationships are
    // plain; otherwise the layout starts afresh.
    void InvalidateLayoutOf(CktDataModelObject* object, bool subtree = true);
    // A relationship coming or going (with a branch deleted or brought back, say) changes no
    // topic's size: the topics it joins are arranged again, with those above them. One that
    // joins anything but topics of the central topic's tree lays everything out afresh.
    void InvalidateRelationshipEnds(CktRelationship* relationship);
    // The topic collapsed or expanded in this view: as for a change of the topic and its subtree,
    // but the collapse keeps the measure of the topics it hides, and an expand with nothing
    // changed below since gives it back, so that only the topic and those above it are measured.
    void InvalidateCollapseOf(CktTopic* topic);

    // A branch of sub-topics alone that only moved with its main topic keeps its records where
    // they were until something reads them: the controller's record look-up places the frame
    // holding the topic first. The same sums as a placement at once, so the same bits.
    bool HasUnplacedFrames() const { return !m_unplacedFrames.empty(); }
    // The frame holding the topic's record; with below, the one holding the records below it.
    void PlaceFrameOf(CktTopic* topic, bool below);
    void PlaceAllFrames();
    // In such a branch, a sub-topic of the main topic whose shown subtree holds more topics than
    // this is arranged in a frame of its own within the branch's frame.
    static size_t GetSubFrameThreshold();
    static void SetSubFrameThreshold(size_t threshold);
    // A branch holding more topics than this, and relationships, is not arranged with its
    // relationships in its frame: one holding nothing else but sub-topics has them routed once it
    // is placed; any other takes the plain arrangement.
    static size_t GetMostFramedTopics();
    static void SetMostFramedTopics(size_t count);

    // ---- measure pass: sizes and stacks bottom-up, in each topic's measure frame
    // The topic's own size, measured again only when its record or view cache is dirty.
    CktFloatSize GetTopicSize(CktTopic* topic, CktTopicMapViewCache* record = nullptr);
    void MeasureHorizontal(CktTopic* topic);
    void MeasureVertical(CktTopic* topic);
    // Measures the shown topics of the list and, with the stack flag, stacks them.
    CktFloatRect MeasureSubTopics(CktTopic* parent, CktTopicCollection& topics, bool stack, float verticalMinimum,
                                  float horizontalMinimum);
    void MeasureBoundary(CktBoundary* boundary, CktFloatRect& subtree);
    void GetBoundaryPaddingHorizontal(CktBoundary* boundary, CktFloatRect& subtree);
    void GetBoundaryPaddingVertical(CktBoundary* boundary, CktFloatRect& subtree);
    CktFloatRect GetExternalTopicArea(CktTopic* topic);
    // How far sub-topics and floating topics reach beyond the topic: (below, above), (left, right).
    void GetVerticalSubTopicReach(CktTopic* topic, float& below, float& above);
    void GetHorizontalSubTopicReach(CktTopic* topic, float& left, float& right);
    void GetVerticalFloatingReach(CktTopic* topic, float& below, float& above);
    void GetHorizontalFloatingReach(CktTopic* topic, float& left, float& right);
    void GetVerticalReach(CktTopic* topic, float& below, float& above);
    void GetHorizontalReach(CktTopic* topic, float& left, float& right);

    // ---- sibling stacking
    // The records are the topics' own, in the same order.
    CktFloatRect StackTopics(CktTopic* parent, CktTopicCollection& topics, const std::vector<CktTopicMapViewCache*>& records,
                             float verticalMinimum, float horizontalMinimum);
    CktFloatRect StackHorizontal(CktTopic* parent, CktTopicCollection& topics, const std::vector<CktTopicMapViewCache*>& records);
    CktFloatRect StackVertical(CktTopic* parent, CktTopicCollection& topics, const std::vector<CktTopicMapViewCache*>& records);
    // The distance of a slot from the parent along the growth for a stack shape; y is the slot's
    // centre across the growth.
    static float GetStackCurveOffsetHorizontal(int32_t shape, float extent, int32_t alignment, float dist, float widthFactor, float y);
    static float GetStackCurveOffsetVertical(int32_t shape, float extent, int32_t alignment, float dist, float widthFactor, float y);
    float GetFirstSlotAlignmentCorrection(CktTopic* topic, int32_t anchorStyle, int32_t alignment, int32_t effectiveAlignment,
                                          const CktTopicMapViewCache* record = nullptr);
    // 3 for a topic drawn as a line, else 2.
    static int32_t GetTopicAnchorStyle(CktTopic* topic);

    // ---- arrange pass: positions top-down in map coordinates
    void ArrangeMap(CktFloatRect& bounds);
    void ArrangeMapHorizontal(CktTopic* central, CktFloatRect& bounds);
    void ArrangeMapVertical(CktTopic* central, CktFloatRect& bounds);
    void ArrangeTopics(CktTopicCollection& topics, const CktFloatPoint& parentPoint, CktFloatRect& accumulator, CktFloatRect& bounds,
                       bool recurse, bool relationships, bool immediate, float verticalMinimum, float horizontalMinimum);
    void ArrangeSubtrees(CktTopicCollection& topics, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships,
                         bool immediate);
    void ArrangeTopic(CktTopic* topic, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships, bool immediate,
                      CktTopicMapViewCache* record = nullptr);
    void ArrangeTopicSubtree(CktTopic* topic, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships, bool immediate,
                             CktTopicMapViewCache* record);
    // Unites a part of the arrangement into the map's bounds.
    void UniteBounds(CktFloatRect& bounds, const CktFloatRect& rect);
    // In a first layout's arrangement with relationships: whether the subtree may keep its
    // arrangement without relationships, as far as the map's bounds go.
    // placed: the arrangement kept in the record stands where the topic is now.
    bool MayKeepFirstArrangement(const CktTopicMapViewCache* record, const CktFloatRect& bounds, bool placed);
    void ArrangeBoundary(CktBoundary* boundary, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships, bool immediate);
    void ArrangeRelationships(CktRelationshipCollection* relationships, CktFloatRect& bounds, bool immediate);
    // The view's record of the relationship as arranged; null for one not shown.
    CktRelationshipMapViewCache* ArrangeRelationship(CktRelationship* relationship, CktFloatRect& bounds);
    CktFloatPoint GetTopicAnchor(CktTopic* topic, CktTopicCollection& topics, const CktFloatPoint& parentPoint, float verticalMinimum,
                                 float horizontalMinimum, CktTopicMapViewCache* record = nullptr);
    CktFloatPoint GetTopicAnchorHorizontal(CktTopic* topic, CktTopicCollection& topics, const CktFloatPoint& parentPoint,
                                           float verticalMinimum, float horizontalMinimum, CktTopicMapViewCache* record = nullptr);
    CktFloatPoint GetTopicAnchorVertical(CktTopic* topic, CktTopicCollection& topics, const CktFloatPoint& parentPoint,
                                         float verticalMinimum, CktTopicMapViewCache* record = nullptr);
    void SetTopicRect(CktTopic* topic, CktTopicMapViewCache* record = nullptr);
    void PlaceMainTopicsWithOffsets(CktTopic* central);
    // Stable, ascending by priority as unsigned numbers: topics without one come last.
    static void SortByOffsetPriority(CktTopicCollection& source, CktTopicCollection& target);
    float MoveMainTopicVertically(CktTopic* topic, uint32_t priority, float distance, bool settle);
    float MoveMainTopicHorizontally(CktTopic* topic, uint32_t priority, float distance, bool settle);
    void ResolveCentralOverlaps();
    void ResolveCentralOverlapHorizontal(CktTopic* topic, const CktFloatRect& c, float cx);
    void ResolveCentralOverlapVertical(CktTopic* topic, const CktFloatRect& c, float cy);
    void AlignMainTopicStacks();

    // What lies under a map point: the hint topic's controls, the handles of selected
    // relationships, the controls of selected topics, boundaries with their summary topics, the
    // topic tree, then relationships with their callouts; the first hit wins.
    bool HitTest(const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestHintTopic(const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestSelectedRelationships(const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestSelectedTopics(const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestBoundaries(const CktFloatPoint& point, CktHitTestResult& result);
    // The topic, its floating topics, then its sub-topics; a subtree whose outer rectangle (with
    // the tolerances) misses the point is skipped whole.
    bool HitTestTopicTree(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestTopicList(CktTopicCollection* topics, const CktFloatPoint& point, CktHitTestResult& result);
    // Selected relationships before the others.
    bool HitTestRelationships(const CktFloatPoint& point, CktHitTestResult& result);
    bool HitTestRelationshipWithCallouts(CktRelationship* relationship, const CktFloatPoint& point, CktHitTestResult& result,
                                         bool withCallouts);
    // Adds the shown topics that meet the rectangle; true when any was added.
    bool CollectObjectsInRect(const CktFloatRect& rect, CktDataModelObjectCollection* objects);

    enum : uint32_t {
        DropTestRelationships = 0x1,
        DropTestBoundaries = 0x2,
        DropTestInsertion = 0x4,
        DropTestExcludedSelf = 0x100,  // an excluded topic still takes its own drop test
    };
    // The drop target at the point; the excluded objects (may be null) are skipped with their
    // subtrees unless the flags say otherwise.
    bool FindDropTarget(const CktFloatPoint& point, uint32_t flags, CktDataModelObjectCollection* excluded,
                        CktHitTestDropZoneResult& result);
    // The shown main topics between which the point falls; both are left alone where none is.
    void FindMainTopicInsertPosition(const CktFloatPoint& point, CktTopic*& before, CktTopic*& after);

    // Callouts and summary topics: measured, then their stored offsets corrected so that they
    // clear the parent and its sub-topics; the union of their subtree rectangles in the parent's
    // measure frame.
    CktFloatRect MeasureCalloutsHorizontal(CktTopicCollection& topics);
    CktFloatRect MeasureCalloutsVertical(CktTopicCollection& topics);
    // The summary topic beside its boundary's outline; R grows by its subtree unless it has no reach.
    void PlaceSummaryTopic(CktBoundary* boundary, CktFloatRect& rect, CktFloatPoint& offset);
    // Moves the free-floating topic to the nearest place where no placed topic lies.
    void PlaceFloatingTopic(CktTopic* topic, CktTopicCollection& pending, CktFloatRect& bounds);
    // Whether the topic is in the collection or below one of its topics (sub-topics and floating).
    static bool ContainsTopic(CktTopicCollection* topics, CktTopic* topic);
    void PushFreeFloatingTopicsOffCentral(CktFloatRect& bounds);
    void PushFreeFloatingTopicOffCentral(CktTopic* topic, CktFloatRect& bounds);

    // The topic next to the object in each direction (y grows downwards), from the last layout;
    // null for anything but a topic. With structure-only set only the map's structure is
    // followed and no geometric search runs.
    CktTopic* GetRightNeighbour(CktDataModelObject* object, bool structureOnly);
    CktTopic* GetLeftNeighbour(CktDataModelObject* object, bool structureOnly);
    CktTopic* GetNeighbourTowardsMinY(CktDataModelObject* object, bool structureOnly);
    CktTopic* GetNeighbourTowardsMaxY(CktDataModelObject* object, bool structureOnly);

    // The nearest shown topic beyond the topic's edge within a band 1.3 wider than the topic.
    CktTopic* FindNearestTopicRight(CktTopic* topic);
    CktTopic* FindNearestTopicLeft(CktTopic* topic);
    CktTopic* FindNearestTopicTowardsMinY(CktTopic* topic);
    CktTopic* FindNearestTopicTowardsMaxY(CktTopic* topic);
    // As above, only where the candidate or the topic lies outside the central tree, with the
    // topic's own bounds as the band.
    CktTopic* FindNearestDetachedTopicRight(CktTopic* topic);
    CktTopic* FindNearestDetachedTopicLeft(CktTopic* topic);
    CktTopic* FindNearestDetachedTopicTowardsMinY(CktTopic* topic);
    CktTopic* FindNearestDetachedTopicTowardsMaxY(CktTopic* topic);
    // Finds the shown topics outside the central tree now, when the view is idle, so that the
    // first move of the selection does not walk the map for them.
    void KeepShownDetachedTopics() { GetShownDetachedTopics(); }

    CktTopic* GetStructuralRightNeighbour(CktTopic* topic, bool structureOnly);
    CktTopic* GetStructuralLeftNeighbour(CktTopic* topic, bool structureOnly);
    CktTopic* GetStructuralNeighbourTowardsMinY(CktTopic* topic, bool structureOnly);
    CktTopic* GetStructuralNeighbourTowardsMaxY(CktTopic* topic, bool structureOnly);
    // Into the first sub-topic on that side, else along the row or column, else to the parent.
    CktTopic* StepRight(CktTopic* topic);
    CktTopic* StepLeft(CktTopic* topic);
    CktTopic* StepTowardsMinY(CktTopic* topic);
    CktTopic* StepTowardsMaxY(CktTopic* topic);
    // Siblings in the row of a vertically growing parent, in the column of a horizontal one.
    CktTopic* GetNextTopicInRow(CktTopic* topic);
    CktTopic* GetPreviousTopicInRow(CktTopic* topic);
    CktTopic* GetTopicAboveInColumn(CktTopic* topic);
    CktTopic* GetTopicBelowInColumn(CktTopic* topic);
    // The topic that follows the topic's branch downwards in a tree layout.
    CktTopic* GetTopicBelowSubtree(CktTopic* topic);
    // The shown topics below the topic, registered in the order an arrangement registers them.
    void RegisterSubtreeTooltips(CktTooltipManager* tooltips, CktTopic* topic);

protected:
    // Seams to the structure, boundary, relationship, floating-topic and neighbour geometry that
    // other managers own; the structure, boundary and relationship ones ask the controller's managers.
    // Room the structure adds around the content (and with decorations the outline's margins).
    virtual void GetStructureMargins(CktTopic* topic, CktFloatMargin& margins);
    // Top and bottom room the collapse sign adds to the topic's height.
    virtual void GetCollapseSignMargins(CktTopic* topic, float& top, float& bottom);
    virtual void GetTreeLineOffsets(CktTopic* topic, float& fromLeft, float& fromRight);
    virtual CktFloatRect GetConnectionRect(CktTopic* topic);
    CktFloatRect GetConnectionRect(CktTopic* topic, const CktTopicMapViewCache* record);
    virtual CktFloatPoint GetTopicCenter(CktTopic* topic);
    virtual CktFloatPoint GetCollapseSignCenter(CktTopic* topic);
    CktFloatPoint GetCollapseSignCenter(CktTopic* topic, const CktTopicMapViewCache* record);
    virtual void GetOutgoingConnectionPoints(CktTopic* topic, CktFloatPoint& first, CktFloatPoint& second);
    // Measures callouts, summary and floating topics, fixes their offsets and answers the union
    // of their rectangles in the parent's measure frame.
    virtual CktFloatRect MeasureFloatingTopics(CktTopicCollection& topics, bool horizontal);
    // After the floating topics are arranged: their automatic placement and push-off.
    virtual void PlaceFloatingTopics(CktTopic* central, CktFloatRect& bounds);
    // The boundary's outline into its view cache; answers the outline's rectangle.
    virtual CktFloatRect BuildBoundaryOutline(CktBoundary* boundary, const CktFloatRect& subtree);
    virtual CktFloatPoint GetSummaryAttachPoint(CktBoundary* boundary);
    virtual bool IsSummaryBoundary(CktBoundary* boundary);
    // The relationship's curve into its view cache; answers its rectangle and grows the bounds.
    virtual CktFloatRect MeasureRelationship(CktRelationship* relationship, CktFloatRect& bounds);
    // What the relationship's curve is measured from, when its ends are topics whose measure
    // this layout keeps; false otherwise.
    // With untouched, also whether neither end was measured again in this layout; with record, the
    // relationship's record in this view when it has one.
    bool ReadRelationshipEnds(CktRelationship* relationship, CktRelationshipMapViewCache::SktMeasuredFrom& from,
                              bool* untouched = nullptr, CktRelationshipMapViewCache** record = nullptr);
    // The relationship's end topics with their records, and the topic its automatic route goes
    // round; false when an end is no topic. Kept with the relationship's record while it holds.
    bool ResolveRelationshipEnds(CktRelationship* relationship, CktRelationshipMapViewCache::SktResolvedEnds& ends,
                                 CktRelationshipMapViewCache** record = nullptr);
    // The main topic a moving main topic pushes: towards larger (positive) or smaller y or x.
    virtual CktTopic* GetPushedNeighbour(CktTopic* topic, bool alongY, bool positive);

private:
    enum class Direction { Right, Left, TowardsMinY, TowardsMaxY };
    CktFloatRect MeasureCallouts(CktTopicCollection& topics, bool horizontal);
    // The parent's and the callout's measured sizes, the callout's reaches and subtree.
    struct SktCalloutSizes {
        float pw, ph, cw, ch;
        float below, above, left, right;
        CktFloatRect subtree;
    };
    SktCalloutSizes GetCalloutSizes(CktTopic* callout, CktTopic* parent);
    void PlaceCalloutHorizontal(CktTopic* callout, CktTopic* parent, CktFloatPoint& offset, CktFloatRect& result);
    void PlaceCalloutVertical(CktTopic* callout, CktTopic* parent, CktFloatPoint& offset, CktFloatRect& result);
    // The subtree rectangle of a measured summary topic hanging from the given attach point.
    CktFloatRect GetSummarySubtreeAt(CktTopic* summary, const CktFloatPoint& attach);
    // The parent is not collapsed and shows a sub-topic.
    bool HasShownSubTopics(CktTopic* topic);
    // Moves the topic and arranges everything below it again.
    void MoveFloatingTopic(CktTopic* topic, float dx, float dy, CktFloatRect& bounds);
    // The topics a free-place search can run into, in the order a rectangle query meets them.
    struct SktPlaceObstacles;
    void CollectPlaceObstacles(CktTopic* topic, SktPlaceObstacles& obstacles);
    void CollectPlaceObstacleList(CktTopicCollection* topics, SktPlaceObstacles& obstacles);
    CktTopic* FindNearestTopic(CktTopic* topic, Direction direction, bool detached);
    // The shown topics outside the central tree, in the order of the walk of all shown topics;
    // kept until a topic is added or removed or what the view shows changes.
    const std::vector<CktTopic*>& GetShownDetachedTopics();
    struct SktShownDetachedTopics {
        bool valid = false;
        uint64_t visibilitySerial = 0;
        uint32_t viewHiding = 0;
        std::vector<CktTopic*> topics;
    } m_shownDetached;
    CktTopic* GetTopicInRow(CktTopic* topic, bool next);
    CktTopic* GetTopicInColumn(CktTopic* topic, bool below);
    CktTopic* Step(CktTopic* topic, Direction direction);
    // The detached candidate when it lies nearer than the result by the edge of the direction.
    CktTopic* PreferDetached(CktTopic* topic, CktTopic* result, Direction direction);
    CktTopic* GetCentralNeighbour(CktTopic* central, Direction direction);
    CktTopic* GetStructuralAcrossNeighbour(CktTopic* topic, bool structureOnly, Direction direction);
    CktTopic* GetAcrossNeighbour(CktDataModelObject* object, bool structureOnly, Direction direction);
    CktTopic* GetAlongNeighbour(CktDataModelObject* object, bool structureOnly, Direction direction);
    // The next (previous) topic of the list after the topic that the view shows; null when the
    // topic is not in the list.
    CktTopic* GetShownSibling(CktTopicCollection* topics, CktTopic* topic, bool next);
    void CollectTopicTreeInRect(CktTopic* topic, const CktFloatRect& rect, CktDataModelObjectCollection* objects, bool& any);
    void CollectTopicListInRect(CktTopicCollection* topics, const CktFloatRect& rect, CktDataModelObjectCollection* objects,
                                bool& any);
    bool FindTopicDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t flags, CktDataModelObjectCollection* excluded,
                             CktHitTestDropZoneResult& result);
    // Whether the view shows the floating topics of the topic: label topics of the central
    // topic, callouts of any other.
    bool AreFloatingTopicsShown(CktTopic* topic);
    bool IsTopicSelected(CktTopic* topic);
    CktTopicMapViewCache* GetRecord(CktTopic* topic);
    // The given record, or the topic's looked up.
    CktTopicMapViewCache* GetRecord(CktTopic* topic, CktTopicMapViewCache* known) { return known != nullptr ? known : GetRecord(topic); }
    void MeasureOriented(CktTopic* topic, bool horizontal, CktTopicMapViewCache* record);
    void ArrangeMapOriented(CktTopic* central, CktFloatRect& bounds, bool horizontal);
    // (below, above) along y or (left, right) along x, of the sub-topics or the floating topics.
    void GetReach(CktTopic* topic, bool floating, bool alongY, float& first, float& second, CktTopicMapViewCache* record = nullptr);
    void ComputeReach(CktTopic* topic, bool floating, bool alongY, float& first, float& second, const CktTopicMapViewCache* record);
    // The larger of the sub-topic and the floating reach on each side.
    void GetCombinedReach(CktTopic* topic, bool alongY, float& first, float& second, CktTopicMapViewCache* record = nullptr);
    bool IsMapPart();
    float GetSiblingSpacing();
    float GetParentChildSpacing();
    // Collects the shown sub-topics of the central topic on one side (right, left, upper, lower).
    void CollectSide(CktTopic* topic, uint32_t side, CktTopicCollection& topics);
    // The central topic's shown sub-topics by side as this layout's measure listed them: the
    // arrangement takes them from there without asking every main topic again.
    void KeepMainSides(CktTopic* central, bool horizontal, const CktTopicCollection& first, const CktTopicCollection& second);
    void CollectMainSides(CktTopic* central, bool horizontal, CktTopicCollection& first, CktTopicCollection& second);
    void MoveMainTopic(CktTopic* topic, bool alongY, float distance);
    float MoveMainTopicAlong(CktTopic* topic, bool alongY, uint32_t priority, float distance, bool settle);

    bool MarkRelationshipSubtree(CktDataModelObject* object, std::vector<CktDataModelObject*>& seen);

    // The view and style values every topic's layout reads; a layout that finds them changed
    // starts afresh.
    struct SktLayoutInputs {
        CktTopic* central = nullptr;
        bool mapPart = false;
        bool balance = false;
        uint8_t hidden[16] = {};
        float siblingSpacing = 0.0f;
        float parentChildSpacing = 0.0f;
        float minimumMainTopicsHeight = 0.0f;
        int32_t useAutoLayout = -1;
        bool operator==(const SktLayoutInputs&) const = default;
    };
    SktLayoutInputs ReadLayoutInputs();
    // Kept from the last layout and nothing below changed since.
    bool IsMeasureKept(const CktTopicMapViewCache* record) const;
    // Invalidations told between layouts, by topic id (a topic told of may go or be made anew
    // before the layout): done when the next layout starts, each topic's subtree and each path
    // up once, so that a subtree that comes or goes topic by topic costs its size, not its size
    // times its depth.
    struct SktPendingInvalidation {
        CktId topic;
        bool subtree = false;
        // The topic's collapsed flag in this view changed.
        bool collapse = false;
    };
    std::vector<SktPendingInvalidation> m_pendingInvalidations;
    static constexpr size_t kPendingInvalidationsMax = 1u << 16;
    void ApplyPendingInvalidations();
    void TellInvalidation(CktTopic* topic, bool subtree, bool collapse);
    // The topic's record, its subtree's when asked, and those above it up to the central topic
    // are invalidated; the topics in done below and above are passed over (their subtrees, their
    // paths up are done). False when the whole layout was invalidated instead. With collapse, the
    // topic's collapsed flag changed: collapsed (with the subtree) it keeps the measure of what
    // it hides; expanded (alone) it keeps what it kept.
    bool InvalidateTopic(CktTopic* topic, bool subtree, std::unordered_set<const CktTopic*>& subtreesDone,
                         std::unordered_set<const CktTopic*>& pathsDone, bool collapse = false);
    // With measured given, the records below the topic that held this layout's measure.
    void InvalidateSubtreeOnce(CktTopic* topic, std::unordered_set<const CktTopic*>& done,
                               std::vector<CktTopicMapViewCache*>* measured = nullptr);
    // The records below a collapsed topic that held the measure when it collapsed, with nothing
    // below it changed since (anything that does forgets them), by topic; with the topic's id,
    // since another topic may take the place of one gone.
    struct SktCollapsedMeasure {
        CktId topic;
        uint32_t stamp = 0;
        std::vector<CktTopicMapViewCache*> records;
    };
    std::unordered_map<const CktTopic*, SktCollapsedMeasure> m_collapsedMeasures;
    void ForgetCollapsedMeasure(const CktTopic* topic)
    {
        if (!m_collapsedMeasures.empty())
            m_collapsedMeasures.erase(topic);
    }
    bool HasCollapsedMeasure(const CktTopic* topic) const;
    // The kept records take this layout's measure again.
    void RestoreCollapsedMeasure(const CktTopic* topic);
    // The last arrangement of the topic's subtree still holds: its outer rectangle into the
    // accumulators and true.
    bool KeepArrangedSubtree(CktTopic* topic, CktTopicMapViewCache* record, CktFloatRect& accumulator, CktFloatRect& bounds,
                             bool relationships, bool immediate);
    // The topic's record with its placement values read again unless they are kept.
    CktTopicMapViewCache* GetPlacedRecord(CktTopic* topic, CktTopicMapViewCache* record = nullptr);
    // Whether the view shows the topic (collapsing ignored); a kept topic of the central tree
    // still does.
    bool IsShownInArrangement(CktTopic* topic);
    // The topic's record when the arrangement shows it, else null (no record made for it then
    // unless the question needed one).
    CktTopicMapViewCache* GetShownRecord(CktTopic* topic);

    // The document's boundaries in the registry's order, as a walk of the registry answers them;
    // walked again only once objects were registered or unregistered since.
    const std::vector<CktBoundary*>& GetDocumentBoundaries();

    uint32_t m_stamp = 0;
    bool m_inLayout = false;
    std::vector<CktBoundary*> m_documentBoundaries;
    const CktDocument* m_documentBoundariesOf = nullptr;
    uint64_t m_documentBoundariesChanges = 0;
    // Counts the relationship lists an arrangement meets; a subtree that met one is arranged again.
    uint32_t m_relationshipLists = 0;
    // The same for the lists an arrangement without relationships passes by.
    uint32_t m_heldRelationshipLists = 0;
    void CountHeldRelationships(CktRelationshipCollection* relationships);
    // Keeps (or forgets) the lists met since the given count at this depth for the record.
    void KeepMetLists(const CktTopicMapViewCache* record, bool keep, size_t from);
    // A relationship list an arrangement met, or a kept subtree whose lists it met again (kept),
    // and how deep in relationships' own arrangements.
    struct SktMetList {
        CktRelationshipCollection* list = nullptr;
        const CktTopicMapViewCache* kept = nullptr;
        uint32_t depth = 0;
        bool immediate = false;
    };
    // The lists the arrangement with relationships met so far, in order.
    std::vector<SktMetList> m_metLists;
    uint32_t m_relationshipDepth = 0;
    // For each kept arrangement with relationships that met lists, the lists its own level met
    // and the kept subtrees below it: keeping the subtree meets them again in that order.
    // Dropped whenever the stamp changes.
    struct SktKeptLists {
        std::vector<SktMetList> lists;
        // Every relationship in them, and in the kept subtrees below, is plain: no callouts, no
        // relationships of its own, not arranged at once.
        bool plain = false;
    };
    std::unordered_map<const CktTopicMapViewCache*, SktKeptLists> m_keptLists;
    // Meets the lists kept for a subtree that keeps its arrangement.
    void MeetKeptLists(const CktTopicMapViewCache* record, CktFloatRect& bounds);
    void MeetKeptListsAgain(const SktKeptLists& kept, CktFloatRect& bounds, bool inKeptSubtree);
    // Meets each relationship of the list: the second meeting arranges it.
    void MeetRelationships(CktRelationshipCollection* relationships, CktFloatRect& bounds, bool immediate, bool inKeptSubtree);
    void ArrangeMetRelationship(CktRelationship* relationship, CktFloatRect& bounds, int keptMeetings);
    CktPendingRelationshipTable m_pendingTable;
    void ForgetPendingRelationships();

    // Relationships that lie in plain kept subtrees (below the main topics) at both ends come
    // out as they did while the same subtrees are kept, one after the other, as in the last
    // arrangement: that arrangement's subtrees, the union of those relationships' bounds, the
    // ones with one end elsewhere or arranged each time, and the topics automatic routes among
    // them go round that the arrangement placed anew.
    struct SktSettledRelationships {
        bool valid = false;
        uint32_t stamp = 0;
        // Relationships connected and disconnected anywhere, and the view's hidings, as then.
        uint64_t connections = 0;
        uint32_t hiding = 0;
        std::vector<const CktTopicMapViewCache*> subtrees;
        CktFloatRect bounds;
        // Met once in those subtrees; met twice there, but arranged each time.
        std::vector<CktRelationship*> once;
        std::vector<CktRelationship*> again;
        struct SktRouteAncestor {
            CktTopic* topic = nullptr;
            const CktTopicMapViewCache* record = nullptr;
            CktFloatRect rect;
            bool horizontal = false;
            uint32_t layout = 0;
        };
        std::vector<SktRouteAncestor> ancestors;
    };
    SktSettledRelationships m_settled;
    SktSettledRelationships m_settling;
    // Between the start and the end of the main topics' arrangement with relationships.
    bool m_settlingZone = false;
    // Every plain kept subtree so far is the last arrangement's next one: their relationships wait.
    bool m_passingSettled = false;
    size_t m_settledSubtree = 0;
    // The topics arranged anew in this arrangement (not kept).
    std::vector<const CktTopicMapViewCache*> m_arrangedAnew;
    // The topic an automatic route of the relationship last arranged goes round.
    SktSettledRelationships::SktRouteAncestor m_routeAncestor;
    uint32_t GetViewHiding() const;
    void StartSettling();
    // The kept subtrees passed by so far met as the last arrangement met them.
    void MeetPassedSubtrees(CktFloatRect& bounds);
    void FinishSettling(CktFloatRect& bounds);
    bool AreRouteAncestorsUnchanged();
    // The outline rectangles summary topics were hung by while measuring. The outline comes from
    // the arrangement before; when this one gives another, the map is laid out once more.
    std::vector<std::pair<CktBoundary*, CktFloatRect>> m_summaryOutlines;
    bool SummaryOutlinesChanged();
    uint32_t m_laidOutStamp = 0;
    // Counts layouts, so that a record tells whether this one measured it.
    uint32_t m_layoutSerial = 0;
    // The lists KeepMainSides keeps (right then left, or lower then upper), for the layout and
    // central topic that measured them.
    std::vector<CktTopic*> m_mainSides[2];
    uint32_t m_mainSidesLayout = 0;
    const CktTopic* m_mainSidesCentral = nullptr;
    bool m_mainSidesHorizontal = false;
    bool m_afresh = true;
    // A first layout arranges the main topics' subtrees twice, without relationships and with.
    // The second keeps the first's arrangement of a subtree only where uniting its parts into
    // the map's bounds again would change no bit of them. For that the first remembers, for
    // each topic it arranges (in order), the extreme edges of the parts its subtree united.
    struct SktFirstArrangement {
        const CktTopicMapViewCache* record = nullptr;
        CktBoundsReach reach;
        // The topics arranged for this one's subtree, itself included.
        size_t count = 1;
    };
    std::vector<SktFirstArrangement> m_firstArrangements;
    bool m_arrangingFirst = false;
    // The next first arrangement the one with relationships meets.
    size_t m_firstArrangementsMet = 0;
    CktBoundsReach* m_pReach = nullptr;
    // The main topic being arranged in its own frame: its connection is found once it is back in place.
    const CktTopicMapViewCache* m_frameRoot = nullptr;
    // Arranging a placed frame of sub-topics alone: its records are looked up directly.
    bool m_framePlaced = false;

    // The mark walk's bits of the topic (those its record keeps in m_markedAny): 1 external data
    // anywhere below, 2 its own flag, 4 anything but sub-topics here or below (a boundary, a
    // floating topic, a relationship).
    uint8_t MarkTopicSubtreeBits(CktTopic* topic);
    // A main topic whose subtree holds only sub-topics is arranged in a frame of its own, its
    // anchor at the origin; every value below it is then its frame value plus the anchor, one
    // addition each. A main topic that only moves moves its subtree that way, with the same bits a
    // new arrangement gives, without arranging it again. So is a branch whose callouts, boundaries,
    // summary topics and relationships lie wholly in it: its boundaries and relationships move too.
    struct SktSubFrame;
    struct SktFramedRecord {
        CktTopicMapViewCache* record = nullptr;
        // The parent's index in the list; -1 for the main topic; for a summary topic -2 less the
        // index of its boundary.
        int32_t parent = -1;
        // The root of a sub-frame: what lies below it is in that frame's list.
        const SktSubFrame* sub = nullptr;
    };
    // A sub-topic's subtree in a frame of its own within its main topic's frame, its anchor at the
    // origin: the records below it stand at (frame value + its anchor) + the main topic's origin.
    struct SktSubFrame {
        // The layout stamp the list was made under; 0 outside a layout.
        uint32_t stamp = 0;
        // The main frame's arrangement that last reached it.
        uint32_t used = 0;
        // The layout that found its subtree big enough (its root not measured again since).
        uint32_t decided = 0;
        // The root's place in the main topic's frame.
        CktTopicMapViewCache::SktArrangedPlace root;
        // The root, then the shown topics below it in the arrangement's order.
        std::vector<SktFramedRecord> records;
    };
    struct SktFramedBoundary {
        CktBoundaryMapViewCache* cache = nullptr;
        CktFloatRect bounds;
        std::vector<CktFloatPoint> outline;
    };
    struct SktFramedRelationship {
        CktRelationshipMapViewCache* cache = nullptr;
        CktFloatRect bounds;
        CktFloatPoint points[CktRelationshipMapViewCache::CurvePointCount];
    };
    struct SktMainFrame {
        // The layout stamp the list was made under; 0 outside a layout.
        uint32_t stamp = 0;
        uint32_t used = 0;
        // The arrangement (by the frame serial) whose first pass arranged the frame anew.
        uint32_t firstArranged = 0;
        // The records below stand at this origin, as last placed.
        bool placed = false;
        CktFloatPoint placedAt;
        // Placed in name only: the records below still stand where an earlier origin put them.
        bool unplaced = false;
        const CktTopic* main = nullptr;
        // The main topic's rectangle at that origin.
        CktFloatRect placedRect;
        // The shown topics of the subtree in the arrangement's order, parents before children.
        std::vector<SktFramedRecord> records;
        // Whether the branch keeps its relationships to itself, as found under the stamp in the
        // layout given (after which the main topic was not measured again).
        bool contained = false;
        // Some of its relationships lead out of the branch: they are met once the branch is placed.
        bool open = false;
        uint32_t containedStamp = 0;
        uint32_t containedLayout = 0;
        // The shown boundaries and relationships of such a branch, with their frame values.
        std::vector<SktFramedBoundary> boundaries;
        std::vector<SktFramedRelationship> relationships;
        // In an open branch, the shown topics' relationship lists, in the arrangement's order.
        std::vector<CktRelationshipCollection*> lists;
        // A branch of sub-topics and relationships alone: only the sub-frames holding the ends of
        // its relationships are placed with it, the rest when first read.
        bool routed = false;
        // By root record; only in a branch of sub-topics alone.
        std::unordered_map<const CktTopicMapViewCache*, SktSubFrame> subFrames;
    };
    std::unordered_map<const CktTopicMapViewCache*, SktMainFrame> m_mainFrames;
    // While a branch of sub-topics alone is arranged anew: its frame, and the serial its
    // sub-frames reached by this arrangement take.
    SktMainFrame* m_pSubFramesOf = nullptr;
    uint32_t m_subFrameSerial = 0;
    // Arranges the sub-topic of the main topic in a sub-frame where its subtree is big enough.
    bool ArrangeInSubFrame(CktTopic* topic, CktTopicMapViewCache* record, CktFloatRect& accumulator, CktFloatRect& bounds,
                           bool relationships, bool immediate);
    // Whether more than limit topics are shown in the topic's subtree, as the arrangement goes.
    bool HasMoreShownTopics(CktTopic* topic, CktTopicMapViewCache* record, size_t limit);
    // The shown topics of the subtree, counted up to one more than the limit.
    size_t CountShownTopics(CktTopic* topic, CktTopicMapViewCache* record, size_t limit);
    // The same for a main topic, each sub-frame unchanged below counted as its list.
    bool HasMoreBranchTopics(CktTopic* main, CktTopicMapViewCache* record, size_t limit);
    // With none used, every sub-frame of the frame.
    void ForgetUnusedSubFrames(SktMainFrame& frame, bool used);
    static void PlaceSubFrame(const SktSubFrame& sub, const CktFloatPoint& origin, const CktFloatRect& parentRect);
    std::vector<SktFramedRecord> m_framedScratch;
    uint32_t m_frameSerial = 0;
    // The central topic was told of alone since the last layout.
    bool m_centralAlone = false;
    // Between the start and the end of the main topics' two arrangements.
    bool m_mainLevel = false;
    // This layout's mark walk reached the main topics (it starts at the central topic when shown).
    bool m_mainsMarked = false;
    // decorated: the branch holds more than sub-topics.
    bool IsArrangedInOwnFrame(CktTopic* topic, CktTopicMapViewCache* record, bool& decorated);
    bool HoldsOnlySubTopics(CktTopic* topic);
    // Every relationship met below the main topic (sub-topics, callouts, summary topics) joins
    // two topics below it, or one below it and one elsewhere in the central topic's tree, and
    // carries no callouts or relationships of its own; no boundary there has relationships. Kept
    // for the main topic until it is measured again. leaving: some relationship leaves the branch.
    bool KeepsRelationshipsInBranch(CktTopic* main, CktTopicMapViewCache* record);
    // A branch of sub-topics and relationships alone (as this layout's mark walk found it) past
    // the most framed topics: arranged as a branch of sub-topics alone, its relationships routed
    // once it is placed.
    bool IsRoutedBranch(CktTopic* main, CktTopicMapViewCache* record);
    // While such a branch is arranged anew: the relationship lists of its shown topics, in order.
    std::vector<CktRelationshipCollection*>* m_pRoutedLists = nullptr;
    // Adds those of a kept subtree.
    void CollectRoutedLists(CktTopic* topic, CktTopicMapViewCache* record);
    static bool HoldsOnlyOwnRelationships(CktTopic* main, bool& leaving);
    // A topic of the central topic's tree or below a free-floating topic; not below a relationship.
    static bool IsInTopicTree(CktDataModelObject* object);
    // Everything below the main topic is arranged afresh in its frame: what the last placement
    // moved out of the frame is not kept.
    void ForgetBranchArrangements(CktTopic* topic);
    void ArrangeInOwnFrame(CktTopic* topic, CktTopicMapViewCache* record, CktFloatRect& accumulator, CktFloatRect& bounds,
                           bool relationships, bool immediate, bool decorated);
    // With the frame given, the branch's callouts, summary topics, boundaries and relationships too.
    void CollectFramedRecords(CktTopic* topic, CktTopicMapViewCache* record, int32_t parent, std::vector<SktFramedRecord>& records,
                              SktMainFrame* decorations = nullptr);
    void CollectFramedDecorations(CktTopic* topic, std::vector<SktFramedRecord>& records, SktMainFrame& frame);
    // Appends the kept subtree of the record as the frame's last list holds it; false where there
    // is none or it does not hold it after the subtrees copied before.
    bool CopyKeptRecords(const CktTopicMapViewCache* record, int32_t parent, std::vector<SktFramedRecord>& records);
    // The list made again from the walk alone is the one given (checked in debug builds).
    bool IsWalkedList(CktTopic* topic, CktTopicMapViewCache* record, const std::vector<SktFramedRecord>& records);
    // Arranging a branch of sub-topics alone anew: the list being made, the index of the topic
    // whose sub-topics are being arranged, the last list and how far it was read.
    std::vector<SktFramedRecord>* m_pFrameList = nullptr;
    int32_t m_frameListParent = -1;
    const std::vector<SktFramedRecord>* m_pLastFrameList = nullptr;
    size_t m_lastListRead = 0;
    // The shown topics of the lists ArrangeTopics is arranging, outermost first.
    struct SktShownTopic {
        CktTopic* topic;
        CktTopicMapViewCache* record;
    };
    std::vector<SktShownTopic> m_shownInList;
    // The topics HasMoreShownTopics has yet to count.
    std::vector<SktShownTopic> m_countScratch;
    // While ArrangeTopics arranges a list (open): the last parent topic a connection met, and its
    // record. Records stay where they are while a list is arranged.
    struct SktListParent {
        const CktTopic* topic = nullptr;
        const CktTopicMapViewCache* record = nullptr;
        bool open = false;
    };
    SktListParent m_listParent;
    // Moves every record below the main topic, and its boundaries and relationships, from its
    // frame to the origin given.
    static void PlaceFramedRecords(const SktMainFrame& frame, const CktFloatPoint& origin, const CktFloatRect& mainRect);
    // Places the branch arranged in its frame at the origin given: at once where it holds more
    // than sub-topics, otherwise when first read.
    void PlaceArrangedFrame(SktMainFrame& frame, const CktTopic* main, const CktFloatPoint& origin, const CktFloatRect& mainRect,
                            bool decorated);
    // Meets the relationship lists of an open branch once it is placed.
    void MeetFramedLists(SktMainFrame& frame, const CktTopic* main, CktFloatRect& bounds);
    // Places the sub-frames holding an end of the routed branch's relationships; false where an
    // end lies below the main topic outside any sub-frame.
    bool PlaceRoutedEnds(const SktMainFrame& frame, const CktTopic* main, const CktFloatPoint& origin, const CktFloatRect& mainRect);
    // Unites the branch's relationships into the bounds, as arranging them would.
    static void UniteFramedRelationships(const SktMainFrame& frame, CktFloatRect& bounds);
    // Every shown main topic is arranged in its own frame, and the central topic's relationships
    // carry no callouts or relationships of their own.
    bool AreAllBranchesFramed(CktTopic* central);
    void ForgetUnusedFrames();
    void PlaceUnplacedFrame(SktMainFrame& frame);
    void PlaceUnplacedFrame(const CktTopicMapViewCache* record);
    void MarkUnplaced(SktMainFrame& frame, const CktTopic* main, bool unplaced);
    // By main topic.
    std::unordered_map<const CktTopic*, SktMainFrame*> m_unplacedFrames;
    SktLayoutInputs m_inputs;
    SktLayoutWork m_work;

    CktMapViewController* m_pController;
    CktFloatRect m_mapBounds;
    std::vector<CktFloatRect> m_invalidRects;
    bool m_selectionRectsTaken = false;
    bool m_allSizesMarked = false;
    bool m_allTextSizesMarked = false;
    CktRelationshipCollection* m_pPendingRelationships;
};
