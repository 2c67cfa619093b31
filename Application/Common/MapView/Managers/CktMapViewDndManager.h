// The drag-and-drop state of a map view as the geometry reads it: whether a drag is in
// progress, the rectangle of the dragged objects, and the rectangles in which a drop lands on a
// topic or inserts among sub-topics.
#pragma once

#include "CObject.h"
#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktId.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktBoundary;
class CktCommand;
class CktDataModelObject;
class CktDataSource;
class CktDragClipboard;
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

    // The topic's content area inset by 5 % on each side, split into the left strip (30 % of the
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

    // One drag over the view, on the drag's data: entered, moved, ended by a drop or cancelled.
    // The drag's clip is read once at the start; what it may do is asked at every move.
    void BeginDrag(CktDataSource* dragInfo, const CktFloatPoint& pointer, CktDataModelObject* target, CktTopic* insertBefore);
    void DragOver(CktDataSource* dragInfo, const CktFloatPoint& pointer, CktDataModelObject* target, CktTopic* insertBefore,
                  int32_t dropPosition, int32_t placementMode, bool extend, bool freePlacement);
    void CancelDrag();
    CktDragClipboard* GetDragClipboard() const { return m_dragClipboard.get(); }
    CktDataSource* GetDragInfo() const { return m_pDragInfo; }
    // A drag that began in this view re-places what it carries (set by the start-drag command
    // while its drag runs).
    void SetDragSourceFlag(bool dragSource) { m_dragSource = dragSource; }
    bool GetDragSourceFlag() const { return m_dragSource; }
    // The callout owner after the pointer rested on another object; the feedback follows.
    void SetCalloutParent(CktDataModelObject* parent);
    // The single main topic of this document the drag carries; null otherwise.
    CktTopic* GetDraggedTopic() const;
    // Every object of this document the drag carries.
    std::vector<CktDataModelObject*> GetDraggedObjects() const;
    bool CarriesMapObjects() const { return m_carriesMapObjects; }
    bool CarriesCallout() const { return m_carriesCallout; }
    bool CarriesMarkers() const { return m_carriesMarkers; }
    // A link to something other than a topic of a map, or file names.
    bool CarriesForeignLink() const { return m_carriesForeignLink; }
    bool IsOnlyFloatingTopics() const { return m_onlyFloatingTopics; }
    const CktFloatPoint& GetGrabOffset() const { return m_grabOffset; }
    void SetGrabOffset(const CktFloatPoint& offset) { m_grabOffset = offset; }
    // The preview of what the drag carries, drawn by the view at the preview rectangle; only its
    // size counts here. Gone at every reset of the drag.
    void SetDragPreview(const CktFloatSize& size);
    bool HasDragPreview() const { return m_dragPreview != nullptr; }
    const CktFloatRect& GetPreviewRect() const { return m_previewRect; }

    // What the drag's data allows.
    // What a drag from the user's library carries (0 none, 1 an image, 2 a map part, 3 a
    // background image, 4 an icon, 5 a shape), learnt when the drag enters.
    uint32_t GetLibraryKind() const { return m_libraryKind; }
    // The image target a drop hands its paste: an icon, a shape or a picture by what the library
    // drag carries, else by the picture's source.
    uint32_t GetLibraryItemCode() const;
    // A background image from the library goes nowhere but the map's background; a map part
    // never goes into an object.
    bool CanDropInto() const { return m_canDropInto && IsLibraryKindIn(false); }
    bool CanDropAsTopics() const { return m_canDropAsTopics && IsLibraryKindIn(true); }
    bool CanDropAsFloatingTopics() const;
    bool CanMoveDraggedTopic() const;
    bool IsDraggedTopicAt(CktDataModelObject* target, CktTopic* insertBefore) const;
    bool CanDropOnto(CktDataModelObject* target);
    bool CanDropAtZones() const { return m_pictureDrop && CanDropInto(); }
    bool CanDropOntoZones(CktDataModelObject* target) { return m_pictureDrop && CanDropOnto(target); }
    bool IsDraggedImageOf(CktTopic* topic) const;
    bool CanDropAtPointer() const;
    bool CanDropLibraryItem(CktDataModelObject* target);
    // Only library backgrounds go onto the map's background.
    bool CanDropBackgroundImage() const;
    // Data from elsewhere is always copied.
    bool MustCopy() const { return !m_carriesMapObjects; }
    // Side code 1 and 2 drop as sub-topics and as floating topics, others where the clip came from.
    bool CanDropBeside(CktDataModelObject* target, CktTopic* insertBefore, int32_t side, bool extend);

    // The map point a drop hands to its command, and a point snapped to the drag grid when the
    // option asks for it.
    CktFloatPoint GetDropPoint(const CktFloatPoint& pointer, CktDataModelObject* target, bool asFloating, bool keepPoint) const;
    static CktFloatPoint SnapToGrid(const CktFloatPoint& point);
    // The margins of the style's floating-topic shape (its horizontal or vertical set) with the
    // room its outline needs around content of the size.
    CktFloatMargin GetFloatingTopicShapeMargins(bool horizontal, const CktFloatSize& size) const;

    // Drops: each runs one command, then ends the drag; false when nothing was dropped. A move
    // (effect 1) of a drag that began in this view takes the dragged objects away once the drop
    // has inserted them.
    bool DropOnto(CktDataModelObject* target, int32_t dropPosition, uint32_t effect);
    bool DropBeside(CktDataModelObject* target, CktTopic* insertBefore, int32_t side, uint32_t effect);
    bool DropAsFloatingTopic(uint32_t effect);
    // At the pointer, as a callout of the target (the central topic when none) or of a
    // relationship.
    bool DropAtPointer(CktDataModelObject* target, uint32_t effect);
    // The single dragged main topic to the drop point, in place of a drop.
    void MoveDraggedTopic();
    bool DropImageAtZone(CktTopic* topic, int32_t dropPosition);
    bool DropBackgroundImage(uint32_t effect);

    // Feedback: the bar (or rectangle) that shows where the drop would go, the rectangle to
    // redraw after a move, and the box kept around the pointer.
    void UpdateInsertionMarker();
    // Where the drag preview goes: at the pointer less the grab offset, snapped to the grid.
    void UpdatePreviewRect();
    CktFloatRect GetFeedbackRect() const;
    CktFloatRect GetPointerBox() const { return PointerBox(m_pointer); }
    CktFloatPoint GetMarkerOffset() const;

protected:
    CktDataModelObject* FindObject(const CktId& id) const;
    static CktFloatRect PointerBox(const CktFloatPoint& pointer);
    CktFloatRect ObjectFeedbackBounds(const CktId& id) const;
    CktFloatRect MainTopicMarker(CktTopic* central, CktTopic* insertBefore);
    CktFloatRect SubTopicMarker(CktTopic* parent, CktTopic* insertBefore);
    // The bar beside the point where a boundary's summary topic attaches.
    CktFloatRect BoundaryMarker(CktBoundary* boundary);
    // Clears what one drag learnt; the drag's clipboard stays.
    void ResetDragState();
    void EndDropOperation();
    // Mode, target topic and insert-before topic of a beside drop, as its command takes them.
    static uint32_t BesideMode(int32_t side);
    // Whether the library kind allows a drop as topics (true) or into objects (false).
    bool IsLibraryKindIn(bool asTopics) const;
    // The topic a drop lands on; null (and the drag ended) when there is none to drop on.
    // A drop of the mode onto the topic, relationship or boundary; none for anything else.
    std::unique_ptr<CktCommand> MakeTargetDrop(CktDataModelObject* target, uint32_t mode, bool allowSelf,
                                               const CktFloatPoint& point, uint32_t floatingParameter, CktTopic* insertBefore);
    // Runs the drop as the effect asks, then ends the drag; answers whether it dropped.
    bool RunDrop(CktCommand& command, uint32_t effect);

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

    std::unique_ptr<CktDragClipboard> m_dragClipboard;
    CktDataSource* m_pDragInfo = nullptr;
    bool m_dragSource = false;
    bool m_pictureDrop = false;
    CktId m_previousTargetId;
    CktId m_previousInsertBeforeId;
    CktId m_insertBeforeId;
    CktId m_previousCalloutOwnerId;
    int32_t m_previousDropZone = 0;
    int32_t m_previousPlacementMode = 0;
    bool m_previousExtend = false;
    CktFloatPoint m_previousPointer;
    CktFloatRect m_insertionMarker;
    CktFloatRect m_previousInsertionMarker;
    std::unique_ptr<CktFloatSize> m_dragPreview;
    CktFloatRect m_previewRect;
    CktFloatRect m_previousPreviewRect;
    bool m_canDropInto = false;
    bool m_canDropAsTopics = false;
    bool m_onlyFloatingTopics = true;
    bool m_carriesCallout = false;
    bool m_carriesMarkers = false;
    bool m_carriesMapObjects = false;
    bool m_carriesForeignLink = false;
    uint32_t m_libraryKind = 0;
    std::vector<CktId> m_draggedIds;
    CktId m_draggedTopicId;
    CktFloatPoint m_pointer;
    CktFloatPoint m_grabOffset;
    bool m_freePlacement = false;
    int32_t m_placementMode = 0;
};
