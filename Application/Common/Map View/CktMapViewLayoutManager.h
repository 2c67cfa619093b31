// The layout engine of one map view: it lays the map out into the topics' layout records,
// keeps the map bounds and the rectangles to redraw, and answers the bounds of objects.
#pragma once

#include "CObject.h"
#include "CktFloatRect.h"

#include <vector>

class CktDataModelObject;
class CktDataModelObjectCollection;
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

private:
    bool MarkRelationshipSubtree(CktDataModelObject* object, std::vector<CktDataModelObject*>& seen);

    CktMapViewController* m_pController;
    CktFloatRect m_mapBounds;
    std::vector<CktFloatRect> m_invalidRects;
    CktRelationshipCollection* m_pPendingRelationships;
};
