// The drag-and-drop state of a map view as the geometry reads it: whether a drag is in
// progress, the rectangle of the dragged objects, and the rectangles in which a drop lands on a
// topic or inserts among sub-topics.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktId.h"

class CktDataModelObject;
class CktMapViewController;
class CktTopic;

class CktMapViewDndManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewDndManager)
public:
    explicit CktMapViewDndManager(CktMapViewController* controller);
    ~CktMapViewDndManager() override;
    CktMapViewDndManager(const CktMapViewDndManager&) = delete;
    CktMapViewDndManager& operator=(const CktMapViewDndManager&) = delete;

    bool IsDragInProgress() const { return m_dragInProgress; }
    const CktFloatRect& GetDraggedObjectsRect() const { return m_draggedObjectsRect; }
    // A drag enters the view with the rectangle of what it carries; it ends when it leaves or drops.
    void BeginDrag(const CktFloatRect& draggedObjectsRect);
    void EndDrag();
    // The object a drop would land on (kept by id); null when there is none or it no longer
    // exists. Ending the drag forgets it.
    void SetDropTarget(CktDataModelObject* target);
    CktDataModelObject* GetDropTarget() const;

    // The topic's bounds inset by 5 % on each side, split into the left strip (30 % of the
    // width), the upper and lower halves of the middle 40 % and the right strip (30 %), given
    // in the order left, middle upper, right, middle lower.
    void GetTopicDropZones(CktTopic* topic, CktFloatRect zones[4]);

    // Where a drop lands on the topic itself, where it inserts between two sub-topics of the
    // parent (either neighbour may be none) and where the current drag would insert. The
    // interaction code supplies them; empty here.
    virtual CktFloatRect GetTopicDropTargetRect(CktTopic* topic);
    virtual CktFloatRect GetSubTopicInsertionRect(CktTopic* parent, const CktFloatPoint& point, CktTopic* previous, CktTopic* next);
    virtual CktFloatRect GetInsertionRect();

protected:
    CktMapViewController* m_pController;
    bool m_dragInProgress = false;
    CktFloatRect m_draggedObjectsRect;
    bool m_hasDropTarget = false;
    CktId m_dropTargetId;
};
