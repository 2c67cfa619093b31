// The layout engine of one map view: it lays the map out into the topics' layout records,
// keeps the map bounds and the rectangles to redraw, and answers the bounds of objects.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <vector>

class CktDataModelObject;
class CktDataModelObjectCollection;
class CktHitTestDropZoneResult;
class CktHitTestResult;
class CktRelationship;
class CktTopicCollection;
class CktMapViewController;
class CktRelationshipCollection;
class CktTopic;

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
    // The measure pass of the topic and everything below it.
    void Measure(CktTopic* topic);
    // The arrange pass from the central topic: removes the tooltips, empties the pending
    // relationships, completes and keeps the map bounds, registers the central topic's tooltips.
    void Arrange();

    const CktFloatRect& GetMapBounds() const { return m_mapBounds; }
    void AddInvalidRect(const CktFloatRect& rect) { m_invalidRects.push_back(rect); }
    const std::vector<CktFloatRect>& GetInvalidRects() const { return m_invalidRects; }
    void ClearInvalidRects() { m_invalidRects.clear(); }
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

private:
    enum class Direction { Right, Left, TowardsMinY, TowardsMaxY };
    CktTopic* FindNearestTopic(CktTopic* topic, Direction direction, bool detached);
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
    bool MarkRelationshipSubtree(CktDataModelObject* object, std::vector<CktDataModelObject*>& seen);

    CktMapViewController* m_pController;
    CktFloatRect m_mapBounds;
    std::vector<CktFloatRect> m_invalidRects;
    CktRelationshipCollection* m_pPendingRelationships;
};
