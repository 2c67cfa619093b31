// The drag-and-drop state of a map view as the geometry reads it: whether a drag is in
// progress, the rectangle of the dragged objects, and the rectangles in which a drop lands on a
// topic or inserts among sub-topics.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktId.h"

#include <cstdint>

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

    // What the drag would do, as the drag code records it at every movement and the feedback
    // drawing reads it.
    enum : int32_t {
        kDropZoneNone = 0,  // inserts among the target's sub-topics
        kDropZoneTopic = 1,
        kDropZoneLeft = 2,
        kDropZoneUpper = 3,
        kDropZoneRight = 4,
        kDropZoneLower = 5,
    };
    enum : int32_t {
        kDropModeMove = 0,
        kDropModeInPlace = 1,  // the dragged topic would stay where it is
        kDropModeCallout = 2,  // either callouts are dragged or Shift is held, not both
    };
    // The owner of dragged callouts, recorded when the drag enters; kept by id, none when gone.
    CktDataModelObject* GetCalloutOwner() const;
    void SetCalloutOwner(CktDataModelObject* owner);
    // Whether the dragged data is accepted here, and whether it can be pasted.
    bool IsDragDataAccepted() const { return m_dragDataAccepted; }
    bool CanPasteDragData() const { return m_canPasteDragData; }
    void SetDragDataFlags(bool accepted, bool canPaste);
    int32_t GetDropZone() const { return m_dropZone; }
    void SetDropZone(int32_t zone) { m_dropZone = zone; }
    bool IsShiftKeyDown() const { return m_shiftKeyDown; }
    void SetShiftKeyDown(bool down) { m_shiftKeyDown = down; }
    bool GetShowDropZones() const { return m_showDropZones; }
    void SetShowDropZones(bool show) { m_showDropZones = show; }
    int32_t GetDropMode() const { return m_dropMode; }
    void SetDropMode(int32_t mode) { m_dropMode = mode; }
    const CktFloatPoint& GetDropPoint() const { return m_dropPoint; }
    void SetDropPoint(const CktFloatPoint& point) { m_dropPoint = point; }

    // The line that marks an insertion: its size, and its offset from the insertion rectangle's
    // centre.
    static CktFloatSize GetInsertionLineSize() { return CktFloatSize{3.0f, 0.5f}; }
    static CktFloatPoint GetInsertionLineOffset() { return CktFloatPoint{-1.5f, -0.25f}; }

protected:
    CktDataModelObject* FindObject(const CktId& id) const;

    CktMapViewController* m_pController;
    bool m_dragInProgress = false;
    CktFloatRect m_draggedObjectsRect;
    bool m_hasDropTarget = false;
    CktId m_dropTargetId;
    CktId m_calloutOwnerId;
    bool m_dragDataAccepted = false;
    bool m_canPasteDragData = false;
    int32_t m_dropZone = kDropZoneNone;
    bool m_shiftKeyDown = false;
    bool m_showDropZones = false;
    int32_t m_dropMode = kDropModeMove;
    CktFloatPoint m_dropPoint;
};
