// The drag-and-drop manager over the drag's data: the drag clipboard, what the data allows,
// the drop point and the drops.
#include "CktMapViewDndManager.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktDragClipboard.h"
#include "CktBoundary.h"
#include "CktMapViewController.h"
#include "CktMapViewDndHost.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktImage.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktMap.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewShapeManager.h"
#include "CktStyleGroupProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "EktStyleDefaults.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktTopicMapViewCache.h"
#include "EktTopicSide.h"
#include "EktTopicTextAndImagePosition.h"

#include <cmath>
#include <memory>

// Here, where the drag's clipboard is a whole type.
CktMapViewDndManager::CktMapViewDndManager(CktMapViewController* controller) : m_pController(controller)
{
}

CktMapViewDndManager::~CktMapViewDndManager() = default;

// Clears what describes the drag's target and contents. The clipboard, the data source, the
// progress flag and the dragged rectangle are left to EndDropOperation, so BeginDrag can call this
// before it sets them up.
void CktMapViewDndManager::ResetDragState()
{
    // What was shown stays in the previous fields for the last redraw.
    m_previousTargetId = m_dropTargetId;
    m_previousInsertBeforeId = m_insertBeforeId;
    m_previousPlacementMode = m_placementMode;
    m_previousDropZone = m_dropZone;
    m_previousPointer = m_pointer;
    m_previousInsertionMarker = m_insertionMarker;
    m_previousPreviewRect = m_previewRect;
    m_previousCalloutOwnerId = m_calloutOwnerId;
    // The clearing has to follow the copies above, since SetDropTarget(nullptr), for one, wipes
    // the target id that was just saved.
    m_dropZone = kDropZoneNone;
    m_canDropInto = false;
    m_canDropAsTopics = false;
    SetDropTarget(nullptr);
    m_insertBeforeId = CktId();
    m_placementMode = 0;
    m_dropMode = 0;
    // Starts as true and is disproved by the first dragged topic that isn't floating. A drag
    // without topics therefore keeps it true.
    m_onlyFloatingTopics = true;
    m_carriesCallout = false;
    m_carriesMapObjects = false;
    m_carriesForeignLink = false;
    m_libraryKind = 0;
    m_pictureDrop = false;
    m_draggedIds.clear();
    m_draggedTopicId = CktId();
    m_pointer = CktFloatPoint();
    m_grabOffset = CktFloatPoint();
    m_insertionMarker = CktFloatRect();
    m_dragPreview.reset();
    m_calloutOwnerId = CktId();
    SetDragDataFlags(false, false);
    m_showDropZones = false;
}

// SetCalloutOwner only stores the id. This also keeps the former owner for the redraw and tells
// the host that the feedback changed.
void CktMapViewDndManager::SetCalloutParent(CktDataModelObject* parent)
{
    m_previousCalloutOwnerId = m_calloutOwnerId;
    SetCalloutOwner(parent);
    // The controller is told only if it also implements the host interface. The cast gives null
    // for one that doesn't, as well as for no controller.
    if (auto* host = dynamic_cast<CktMapViewDndHost*>(m_pController))
        host->OnDropFeedbackChanged();
}

// Opens the clipboard, finds the dragged objects in this document, notes what the clip contains,
// and then runs the first DragOver so that target, drop point and feedback are ready at once.
void CktMapViewDndManager::BeginDrag(CktDataSource* dragInfo, const CktFloatPoint& pointer, CktDataModelObject* target,
                                     CktTopic* insertBefore)
{
    // Ends a drag that is still open, telling the host. With none open it does nothing, so the
    // reset below is still needed for a clean start.
    CancelDrag();
    ResetDragState();
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (document == nullptr || dragInfo == nullptr)
        return;
    m_pDragInfo = dragInfo;
    // Open while the drag lasts: the clip is read once.
    m_dragClipboard = CktCommandFactory::Get()->CreateDragClipboard(document, dragInfo);
    m_dragInProgress = true;
    // Objects of this document are known only from a clip this process wrote.
    for (const CktId& id : m_dragClipboard->GetTrustedSourceIds()) {
        CktDataModelObject* object = document->FindDataModelObjectById(id);
        if (object == nullptr)
            continue;
        // Only ids that resolve in this document are kept, and m_draggedIds may stay empty for a
        // clip from elsewhere.
        m_draggedIds.push_back(id);
        if (auto* topic = dynamic_cast<CktTopic*>(object)) {
            // Kinds from 0x1000 up count as callouts. With several dragged, the owner of the last
            // one remains, since each overwrites the one before.
            if (topic->GetTopicKind() >= 0x1000) {
                m_carriesCallout = true;
                SetCalloutOwner(topic->GetParentDataModelObject());
            }
            // Tests a single bit: kind 0x100 leaves the flag set, while kind 0x1000 lacks the bit
            // and clears it.
            if ((topic->GetTopicKind() & 0x100) == 0)
                m_onlyFloatingTopics = false;
        }
    }
    m_carriesMarkers = m_dragClipboard->HasMarkers();
    // The clip must hold map objects and at least one must have been found here. GetDropPoint
    // relies on this to tell existing objects, which need no shape margins, from topics still to
    // be created.
    m_carriesMapObjects = m_dragClipboard->HasMapObjects() && !m_draggedIds.empty();
    m_carriesForeignLink = m_dragClipboard->HasForeignLink();
    m_libraryKind = m_dragClipboard->GetLibraryKind();
    // Pictures from outside the library (kind 0) and library kind 1 count, while higher library
    // kinds don't.
    m_pictureDrop = m_dragClipboard->HasPicturesOnly() && m_libraryKind < 2;
    // The zone is still kDropZoneNone from the reset, as no position has been worked out yet.
    DragOver(dragInfo, pointer, target, insertBefore, m_dropZone, 0, false, false);
}

// Records one movement of the pointer and derives from it what is allowed, the drop point and the
// feedback. The drop methods later use the pointer, the Shift state and the free-placement flag
// stored here, so the last call before a drop decides where it goes.
void CktMapViewDndManager::DragOver(CktDataSource* dragInfo, const CktFloatPoint& pointer, CktDataModelObject* target,
                                    CktTopic* insertBefore, int32_t dropPosition, int32_t placementMode, bool extend,
                                    bool freePlacement)
{
    // No open clipboard means no drag begun with data, or one already ended, and a late movement
    // is ignored.
    if (m_dragClipboard == nullptr)
        return;
    m_pDragInfo = dragInfo;
    // The old values are saved before being overwritten, which lets a redraw cover what the last
    // movement showed.
    m_previousTargetId = m_dropTargetId;
    m_previousInsertBeforeId = m_insertBeforeId;
    m_previousPlacementMode = m_placementMode;
    m_previousDropZone = m_dropZone;
    m_previousExtend = m_shiftKeyDown;
    m_previousPointer = m_pointer;
    m_previousCalloutOwnerId = m_calloutOwnerId;
    m_pointer = pointer;
    SetDropTarget(target);
    m_insertBeforeId = insertBefore != nullptr ? insertBefore->GetObjectId() : CktId();
    m_dropZone = dropPosition;
    m_placementMode = placementMode;
    m_dropMode = placementMode;
    m_shiftKeyDown = extend;
    m_freePlacement = freePlacement;
    m_canDropInto = m_dragClipboard->CanPasteOntoObject();
    m_canDropAsTopics = m_dragClipboard->CanPaste();
    // Either way of pasting is enough, so accepted and pasteable get the same value here.
    SetDragDataFlags(m_canDropInto || m_canDropAsTopics, m_canDropInto || m_canDropAsTopics);
    m_showDropZones = CanDropAtZones();
    // The single dragged topic, when it is a main topic.
    m_draggedTopicId = CktId();
    int topics = 0;
    // The id is set for each topic met and is valid only if exactly one was counted. Two dragged
    // main topics leave the second one's id behind, which the count test then clears. Other
    // objects don't count, so a main topic dragged with an image still qualifies.
    for (CktDataModelObject* object : GetDraggedObjects()) {
        if (auto* topic = dynamic_cast<CktTopic*>(object)) {
            ++topics;
            m_draggedTopicId = topic->IsMainTopic() ? topic->GetObjectId() : CktId();
        }
    }
    if (topics != 1)
        m_draggedTopicId = CktId();
    // Over empty map the point is that of a floating topic; over an object it is the point for
    // dropping on or beside it. The pointer and contents flags must be up to date before this.
    m_dropPoint = GetDropPoint(pointer, target, target == nullptr, false);
    UpdateInsertionMarker();
    UpdatePreviewRect();
    if (auto* host = dynamic_cast<CktMapViewDndHost*>(m_pController))
        host->OnDropFeedbackChanged();
}

void CktMapViewDndManager::CancelDrag()
{
    // Does nothing without an open clipboard, so a drag begun with only a rectangle is not ended
    // here but by EndDrag.
    if (m_dragClipboard == nullptr)
        return;
    EndDropOperation();
}

// The common end of a drag that carries data, whether it dropped, failed or was cancelled. It may
// be called with no clipboard open, as the failure paths of the drops do.
void CktMapViewDndManager::EndDropOperation()
{
    ResetDragState();
    m_dragClipboard.reset();
    m_pDragInfo = nullptr;
    m_dragInProgress = false;
    m_draggedObjectsRect = CktFloatRect();
    // Comes last, so the host finds the drag over and the target gone, while the previous fields
    // still tell it what to erase.
    if (auto* host = dynamic_cast<CktMapViewDndHost*>(m_pController))
        host->OnDropFeedbackChanged();
}

CktTopic* CktMapViewDndManager::GetDraggedTopic() const
{
    // An empty id or a topic deleted during the drag makes FindObject return null, and the cast
    // passes null through.
    return dynamic_cast<CktTopic*>(FindObject(m_draggedTopicId));
}

// Looks the ids up afresh at each call and skips objects that are gone, so the result can be
// shorter than m_draggedIds. The pointers are for immediate use, not for keeping across document
// changes.
std::vector<CktDataModelObject*> CktMapViewDndManager::GetDraggedObjects() const
{
    std::vector<CktDataModelObject*> objects;
    for (const CktId& id : m_draggedIds) {
        if (CktDataModelObject* object = FindObject(id))
            objects.push_back(object);
    }
    return objects;
}

bool CktMapViewDndManager::IsLibraryKindIn(bool asTopics) const
{
    // Library images, icons and shapes go anywhere; map parts only as topics; backgrounds
    // neither way.
    return m_libraryKind == 0 || m_libraryKind == 1 || m_libraryKind == 4 || m_libraryKind == 5 || (asTopics && m_libraryKind == 2);
}

// Translates the library kind into the code that SetDropImageTarget takes. The numbers don't
// match: kind 4 becomes 3, 5 becomes 2, 3 becomes 1, and the rest 0.
uint32_t CktMapViewDndManager::GetLibraryItemCode() const
{
    switch (m_libraryKind) {
    case 4:
        return 3;
    case 5:
        return 2;
    case 3:
        return 1;
    default:
        return 0;
    }
}

bool CktMapViewDndManager::CanDropBackgroundImage() const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    return document != nullptr && !document->IsMapPartDocument() && m_libraryKind == 3;
}

bool CktMapViewDndManager::CanDropAsFloatingTopics() const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    // The document test stands before the uses of the document and controller, because a document
    // was only obtained if there is a controller.
    return CanDropAsTopics() && document != nullptr && !document->IsMapPartDocument() && !m_pController->AreLabelTopicsHidden();
}

bool CktMapViewDndManager::CanDropAtPointer() const
{
    return CanDropAsTopics() && m_pController != nullptr && !m_pController->AreCalloutTopicsHidden();
}

// Without a target the question is whether a floating topic may be made. With one it is whether
// the data can become a callout of that topic or relationship, which is tried by building the drop
// command and asking it, without running it.
bool CktMapViewDndManager::CanDropLibraryItem(CktDataModelObject* target)
{
    if (target == nullptr)
        return CanDropAsFloatingTopics();
    CktDocument* document = m_pController->GetDocument();
    if (m_dragClipboard == nullptr || document == nullptr || !CanDropAsTopics() || m_pController->AreCalloutTopicsHidden())
        return false;
    auto* topic = dynamic_cast<CktTopic*>(target);
    auto* relationship = dynamic_cast<CktRelationship*>(target);
    // Only topics and relationships can own callouts, so any other target, a boundary for
    // instance, is refused.
    if (topic == nullptr && relationship == nullptr)
        return false;
    // The central topic takes callouts only while its floating topics are hidden.
    if (topic != nullptr && topic == document->GetCentralTopic() &&
        (document->IsMapPartDocument() || !m_pController->AreLabelTopicsHidden()))
        return false;
    const CktFloatPoint point = GetDropPoint(m_pointer, target, true, false);
    // Uses the same mode and floating parameter as DropAtPointer. Keep the two in step, or the
    // feedback will promise a drop that then fails.
    std::unique_ptr<CktCommand> command = MakeTargetDrop(target, CktCommandFactory::kDropAsFloatingTopics, false, point, 2, nullptr);
    return command != nullptr && command->CanExecute();
}

bool CktMapViewDndManager::IsDraggedImageOf(CktTopic* topic) const
{
    if (!m_pictureDrop || topic == nullptr)
        return false;
    int images = 0;
    bool ofTopic = false;
    for (CktDataModelObject* object : GetDraggedObjects()) {
        if (dynamic_cast<CktImage*>(object) == nullptr)
            continue;
        ++images;
        CktDataModelObject* owner = object->GetParentDataModelObject();
        // An image may lie several levels below its topic, so the owners are climbed until the
        // first topic or the top of the tree.
        while (owner != nullptr && dynamic_cast<CktTopic*>(owner) == nullptr)
            owner = owner->GetParentDataModelObject();
        ofTopic = owner == topic;
    }
    // The flag reflects only the last image seen, which is enough because a second image makes the
    // answer false anyway.
    return images == 1 && ofTopic;
}

bool CktMapViewDndManager::CanMoveDraggedTopic() const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    return document != nullptr && !document->IsMapPartDocument() && GetDraggedTopic() != nullptr && IsLibraryKindIn(true);
}

// Tells whether the drop would leave the dragged topic where it is. With sub-topics A, B, C and B
// dragged, inserting before B or before C changes nothing, so both give true, while inserting
// before A gives false.
bool CktMapViewDndManager::IsDraggedTopicAt(CktDataModelObject* target, CktTopic* insertBefore) const
{
    CktTopic* dragged = CanMoveDraggedTopic() ? GetDraggedTopic() : nullptr;
    if (dragged == nullptr)
        return false;
    if (dragged == target || dragged == insertBefore)
        return true;
    // Without a topic to insert before, there is no place among siblings to compare, and only a
    // drop on the topic itself, tested above, counts as staying.
    if (insertBefore == nullptr)
        return false;
    CktTopic* parent = insertBefore->GetParentTopic();
    if (parent == nullptr)
        return false;
    // The topic just before the insert-before topic.
    CktTopicCollection* siblings = parent->GetSubTopics();
    CktTopic* previous = nullptr;
    for (POSITION position = siblings != nullptr ? siblings->GetHeadPosition() : nullptr; position != nullptr;) {
        // GetNext returns the current element and advances the position, so the loop header needs
        // no step of its own.
        CktTopic* sibling = siblings->GetNext(position);
        // The first sibling has no predecessor: previous is still null and can't equal the dragged
        // topic, so the answer is false.
        if (sibling == insertBefore)
            return previous == dragged;
        previous = sibling;
    }
    return false;
}

// Builds the command for a drop on or beside an object, or returns null when the clipboard,
// document or target is missing. The Can methods ask the command and discard it, and the Drop
// methods run it. The clipboard stays with this manager and the command is given a plain pointer
// to it.
std::unique_ptr<CktCommand> CktMapViewDndManager::MakeTargetDrop(CktDataModelObject* target, uint32_t mode, bool allowSelf,
                                                                 const CktFloatPoint& point, uint32_t floatingParameter,
                                                                 CktTopic* insertBefore)
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (m_dragClipboard == nullptr || document == nullptr || target == nullptr)
        return nullptr;
    return CktCommandFactory::Get()->CreateDropCommand(document, m_dragClipboard.get(), mode, allowSelf, false, point,
                                                       floatingParameter, target, insertBefore);
}

// Builds the command that DropOnto would run and asks whether it can execute, so the feedback
// follows the command's own rules. Nothing in the document is changed through it.
bool CktMapViewDndManager::CanDropOnto(CktDataModelObject* target)
{
    if (!IsLibraryKindIn(false))
        return false;
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    std::unique_ptr<CktCommand> command = MakeTargetDrop(target, CktCommandFactory::kDropOnto, false, point, 0, nullptr);
    // Set before CanExecute is asked, so that the command answers for the configured drop.
    // DropOnto likewise sets it for topics only.
    if (command != nullptr && dynamic_cast<CktTopic*>(target) != nullptr)
        CktCommandFactory::Get()->SetDropImageTarget(command.get(), GetLibraryItemCode());
    return command != nullptr && command->CanExecute();
}

// Side 1 inserts among the sub-topics, side 2 makes a floating drop, and any other value uses the
// place recorded in the clip.
uint32_t CktMapViewDndManager::BesideMode(int32_t side)
{
    return side == 1   ? CktCommandFactory::kDropAsSubTopics
           : side == 2 ? CktCommandFactory::kDropAsFloatingTopics
                       : CktCommandFactory::kDropAtClipPlace;
}

bool CktMapViewDndManager::CanDropBeside(CktDataModelObject* target, CktTopic* insertBefore, int32_t side, bool extend)
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (!IsLibraryKindIn(true))
        return false;
    // In a map-part document nothing may be placed beside the central topic.
    if (document != nullptr && document->IsMapPartDocument() && target != nullptr && target == document->GetCentralTopic())
        return false;
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    // The side has a meaning only for topics. For another target the clip's own place is used,
    // whatever the side, just as in DropBeside.
    const uint32_t mode = dynamic_cast<CktTopic*>(target) != nullptr ? BesideMode(side) : CktCommandFactory::kDropAtClipPlace;
    std::unique_ptr<CktCommand> command = MakeTargetDrop(target, mode, extend, point, 2, insertBefore);
    return command != nullptr && command->CanExecute();
}

CktFloatPoint CktMapViewDndManager::SnapToGrid(const CktFloatPoint& point)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options == nullptr || !options->GetSnapToGridDuringDragAndDrop())
        return point;
    const float step = static_cast<float>(options->GetNumber(kOptionNumberSnapToGridStep));
    // A zero step would divide by zero below and a negative one makes no grid, so the point is
    // left alone. The negated form also catches a value that isn't a number.
    if (!(step > 0.0f))
        return point;
    // Rounds down to the grid line, not to the nearest one. With step 10, 27 becomes 20 and -3
    // becomes -10, so a negative coordinate never becomes zero or positive.
    return CktFloatPoint{std::floor(point.x / step) * step, std::floor(point.y / step) * step};
}

// Reads the margins that the map's style gives to label floating topics by default, for the
// horizontal or vertical text direction. If any link from controller to shape property is missing,
// default margins are returned.
CktFloatMargin CktMapViewDndManager::GetFloatingTopicShapeMargins(bool horizontal, const CktFloatSize& size) const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    auto* group = dynamic_cast<CktTopicDefaultsGroupProperty*>(
        style != nullptr ? style->GetDefaultsGroupProperty(kStyleDefaultsLabelTopic, NoStyleDefaultsLevel) : nullptr);
    CktLabelFloatingTopicShapeProperty* shape = group != nullptr ? group->GetDefaultLabelFloatingTopicShapeProperty() : nullptr;
    if (shape == nullptr)
        return CktFloatMargin();
    CktFloatMargin margins = horizontal ? CktFloatMargin(shape->m_leftMargin.Get(), shape->m_topMargin.Get(), shape->m_rightMargin.Get(),
                                                         shape->m_bottomMargin.Get())
                                        : CktFloatMargin(shape->m_verticalLeftMargin.Get(), shape->m_verticalTopMargin.Get(),
                                                         shape->m_verticalRightMargin.Get(), shape->m_verticalBottomMargin.Get());
    const int32_t type = static_cast<int32_t>(horizontal ? shape->m_labelFloatingTopicShape.Get() : shape->m_verticalLabelFloatingTopicShape.Get());
    // Some shapes need more than the stored margins, so these are adjusted in place for the shape
    // type and the size. The shape must be taken from the same text direction as the margins.
    CktMapViewShapeManager::AdjustRectForLabelShape(type, size, margins);
    return margins;
}

// Turns the pointer into the point given to the commands, in one of three ways: unchanged with
// keepPoint, shifted by the grab offset for a floating drop, or shifted along x but kept on its
// side of the centre for other drops. Each result is then snapped to the grid if that option is
// on.
CktFloatPoint CktMapViewDndManager::GetDropPoint(const CktFloatPoint& pointer, CktDataModelObject* target, bool asFloating,
                                                 bool keepPoint) const
{
    const CktFloatPoint& g = m_grabOffset;
    CktFloatPoint point = pointer;
    if (keepPoint) {
        point = pointer;
    } else if (asFloating) {
        // The grab offset is subtracted in x but added in y. Pointer (100, 50) with offset (20,
        // 10) gives (80, 60), and for a new topic with left margin 5 and top margin 3 it becomes
        // (75, 57) before snapping.
        point = CktFloatPoint{pointer.x - g.x, pointer.y + g.y};
        if (!m_carriesMapObjects) {
            // A new floating topic: its text, not its outline, lands under the preview.
            auto* topic = dynamic_cast<CktTopic*>(target);
            const bool horizontal = topic == nullptr || !topic->IsTopicVertical();
            // Twice the grab offset is passed as the topic's size, which fits an offset that is
            // half of it.
            const CktFloatMargin margins = GetFloatingTopicShapeMargins(horizontal, CktFloatSize{2.0f * g.x, 2.0f * g.y});
            point.x -= margins.left;
            point.y -= margins.top;
        }
    } else {
        // A positive offset pulls a pointer on the right to the left and a pointer on the left to
        // the right, thus towards the centre in both cases. With offset 30, pointer x 100 gives 70
        // and -100 gives -70.
        float gx = pointer.x > 0.0f ? -g.x : g.x;
        if (m_dragSource)
            gx = 0.0f;
        // With offset 30, pointer x 10 would reach -20 and is held at 0, while -10 would reach 20
        // and is held at -0.01. The small negative value matters: MoveDraggedTopic counts 0 as the
        // right side. Snapping rounds down and so keeps the sign.
        float x = pointer.x + gx;
        // The offset never carries the point across the axis through the central topic.
        if (pointer.x * x <= 0.0f)
            x = pointer.x <= 0.0f ? -0.01f : 0.0f;
        point = CktFloatPoint{x, m_dragSource ? pointer.y - g.y : pointer.y};
    }
    return SnapToGrid(point);
}

// Drops the data on the object itself. The position inside a topic comes from the drop zone, and a
// true return means that the command was run.
bool CktMapViewDndManager::DropOnto(CktDataModelObject* target, int32_t dropPosition, uint32_t effect)
{
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    std::unique_ptr<CktCommand> command = MakeTargetDrop(target, CktCommandFactory::kDropOnto, false, point, 0, nullptr);
    if (command == nullptr) {
        // Nothing to drop on: the drag ends all the same.
        EndDropOperation();
        return false;
    }
    // Indexed by drop zone, whose order differs from that of the image positions: left gives 1,
    // upper 3, right 2 and lower 4, while none and the whole topic give 0. New drop zones need an
    // entry here and a wider range test below.
    const uint32_t positions[] = {0, 0, 1, 3, 2, 4};
    if (dynamic_cast<CktTopic*>(target) != nullptr)
        CktCommandFactory::Get()->SetDropImageTarget(command.get(), GetLibraryItemCode());
    CktCommandFactory::Get()->SetDropImagePosition(command.get(), dropPosition >= 0 && dropPosition <= 5 ? positions[dropPosition] : 0);
    return RunDrop(*command, effect);
}

// Runs a drop command and ends the drag, whether or not the command can execute. The callers must
// make sure that the clipboard and the document exist, as both are used here untested.
bool CktMapViewDndManager::RunDrop(CktCommand& command, uint32_t effect)
{
    CktDocument* document = m_pController->GetDocument();
    m_dragClipboard->SetDropEffect(effect);
    document->SetActiveView(m_pController);
    // Whether the sources are moved has to be settled before CanExecute, so that the answer and
    // the run concern the same drop.
    CktCommandFactory::Get()->SetDropMovesSources(&command, effect == CktDragClipboard::kDropEffectMove);
    const bool dropped = command.CanExecute();
    if (dropped)
        document->GetCommandProcessor()->ProcessCommand(&command);
    // Must follow ProcessCommand, since it destroys the clipboard from which the command was
    // built.
    EndDropOperation();
    return dropped;
}

bool CktMapViewDndManager::DropBeside(CktDataModelObject* target, CktTopic* insertBefore, int32_t side, uint32_t effect)
{
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    const uint32_t mode = dynamic_cast<CktTopic*>(target) != nullptr ? BesideMode(side) : CktCommandFactory::kDropAtClipPlace;
    // The Shift state recorded by the last DragOver takes the place of the extend argument that
    // CanDropBeside is given.
    std::unique_ptr<CktCommand> command = MakeTargetDrop(target, mode, m_shiftKeyDown, point, 2, insertBefore);
    if (command == nullptr) {
        EndDropOperation();
        return false;
    }
    return RunDrop(*command, effect);
}

bool CktMapViewDndManager::DropAsFloatingTopic(uint32_t effect)
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (m_dragClipboard == nullptr || central == nullptr) {
        EndDropOperation();
        return false;
    }
    // With no target the shape margins are those for horizontal text.
    const CktFloatPoint point = GetDropPoint(m_pointer, nullptr, true, false);
    // Free placement wins with 2. Otherwise 1 means that some dragged topic isn't floating yet,
    // and 0 that there is none such, which includes a drag without topics.
    const uint32_t parameter = m_freePlacement ? 2 : (!m_onlyFloatingTopics ? 1 : 0);
    // The central topic serves as the target, which is why a document without one ends the drag
    // above.
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateDropCommand(
        document, m_dragClipboard.get(), CktCommandFactory::kDropAsFloatingTopics, true, true, point, parameter, central, nullptr);
    return RunDrop(*command, effect);
}

// Makes the dropped data callouts of the target, or of the central topic if there is no target. An
// owner that is neither topic nor relationship yields no command, so the drag ends with false.
bool CktMapViewDndManager::DropAtPointer(CktDataModelObject* target, uint32_t effect)
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (m_dragClipboard == nullptr || document == nullptr) {
        EndDropOperation();
        return false;
    }
    // Over a target the pointer itself is the place and only the grid applies. Without one, the
    // grab offset and shape margins count as for a floating topic.
    const CktFloatPoint point = target != nullptr ? SnapToGrid(m_pointer) : GetDropPoint(m_pointer, nullptr, true, false);
    CktDataModelObject* owner = target != nullptr ? target : document->GetCentralTopic();
    // Callouts sit at offsets from their topic's centre or their relationship's middle.
    const bool ownsCallouts = dynamic_cast<CktTopic*>(owner) != nullptr || dynamic_cast<CktRelationship*>(owner) != nullptr;
    // The centre turns the map point into an offset: point (300, 120) with the owner's centre at
    // (250, 100) is passed on as (50, 20).
    const CktFloatPoint centre = ownsCallouts ? m_pController->GetObjectCenter(owner) : CktFloatPoint();
    std::unique_ptr<CktCommand> command =
        ownsCallouts ? MakeTargetDrop(owner, CktCommandFactory::kDropAsFloatingTopics, false,
                                      CktFloatPoint{point.x - centre.x, point.y - centre.y}, 2, nullptr)
                     : nullptr;
    if (command == nullptr) {
        EndDropOperation();
        return false;
    }
    return RunDrop(*command, effect);
}

// Moves a single dragged main topic in one of two ways. With free placement and a target place not
// next to the topic, it is dropped again among the main topics; otherwise it stays in its order
// and only its offset changes. Every path ends the drag.
void CktMapViewDndManager::MoveDraggedTopic()
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    CktTopic* dragged = GetDraggedTopic();
    if (m_dragClipboard == nullptr || document == nullptr || dragged == nullptr) {
        EndDropOperation();
        return;
    }
    const CktFloatPoint p = GetDropPoint(m_pointer, dragged, false, false);
    // The grab offset is a length of the view.
    const float dy = m_pController->ConvertSizeFromView(CktFloatSize{0.0f, m_grabOffset.y}).height;
    CktTopic* parent = dragged->GetParentTopic();
    const bool horizontal = parent == nullptr || parent->IsTopicHorizontal();
    // GetDropPoint shifted only x here or, with m_dragSource, y as well; this adds the vertical
    // part. With dy 10, a horizontal parent turns 40 into 50, while a vertical one moves towards
    // the axis, 40 to 30 and -40 to -30.
    const float y = horizontal || p.y <= 0.0f ? p.y + dy : p.y - dy;
    CktTopic* before = nullptr;
    CktTopic* after = nullptr;
    m_pController->GetLayoutManager()->FindMainTopicInsertPosition(p, before, after);
    // The found place lies directly before or after the topic itself, so inserting there would not
    // change the order.
    const bool neighbour = dragged == before || dragged == after;
    document->SetActiveView(m_pController);
    if (m_freePlacement && !neighbour) {
        // Somewhere else among the main topics: dropped there, at the pointer.
        std::unique_ptr<CktCommand> command =
            CktCommandFactory::Get()->CreateDropCommand(document, m_dragClipboard.get(), CktCommandFactory::kDropAsSubTopics, false,
                                                        false, CktFloatPoint{p.x, y}, 1, document->GetCentralTopic(), after);
        if (command != nullptr) {
            CktCommandFactory::Get()->SetDropImageTarget(command.get(), GetLibraryItemCode());
            // RunDrop ends the drag itself, so EndDropOperation is called here only when there was
            // no command.
            RunDrop(*command, CktDragClipboard::kDropEffectMove);
        } else {
            EndDropOperation();
        }
        return;
    }
    float x = p.x, yy = y;
    CktOffsetProperty* offset = dragged->GetOffsetPropertyToRead();
    // Without free placement the topic keeps its stored offset across the direction of movement:
    // under a horizontal parent y stays and x follows the pointer. If no offset is stored, both
    // coordinates come from the pointer.
    if (!m_freePlacement && offset != nullptr && !offset->m_cx.IsNull()) {
        if (horizontal)
            yy = offset->GetCY();
        else
            x = offset->GetCX();
    }
    // The value sent to the offset command is 1 for free placement, 2 when the topic changes sides
    // and 0 otherwise.
    uint32_t side = m_freePlacement ? 1u : 0u;
    if (!m_freePlacement && neighbour) {
        const bool onRight = dragged->GetTopicSide() == TopicSideRight || dragged->GetTopicSide() == TopicSideBottom;
        const float along = horizontal ? p.x : p.y;
        // Right and bottom are the non-negative sides. A topic on the right dropped at x -50 gives
        // false against true and thus side 2, while one dropped at x 0 stays on the right.
        if ((along >= 0.0f) != onRight)
            side = 2;
    }
    // Works on the existing topic and not on the clipboard's content, so it doesn't go through
    // RunDrop, and the drag is ended separately.
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateOffsetCommand(document, dragged, side, CktFloatPoint{x, yy});
    if (command->CanExecute())
        document->GetCommandProcessor()->ProcessCommand(command.get());
    EndDropOperation();
}

// Changes how the topic arranges its text and image according to the zone hit. Nothing is pasted:
// the clipboard is only tested to see that a drag is open.
bool CktMapViewDndManager::DropImageAtZone(CktTopic* topic, int32_t dropPosition)
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (m_dragClipboard == nullptr || document == nullptr || topic == nullptr) {
        EndDropOperation();
        return false;
    }
    EktTopicTextAndImagePosition position = kTopicTextAndImagePositionTextRightImageLeft;
    bool placed = true;
    switch (dropPosition) {
    case kDropZoneLeft:
        position = kTopicTextAndImagePositionTextRightImageLeft;
        break;
    case kDropZoneUpper:
        position = kTopicTextAndImagePositionTextBottomImageTop;
        break;
    case kDropZoneRight:
        position = kTopicTextAndImagePositionTextLeftImageRight;
        break;
    case kDropZoneLower:
        position = kTopicTextAndImagePositionTextTopImageBottom;
        break;
    default:
        // No side was hit, so a null position is passed instead of the initial value above. The
        // command's last argument then tells a drop on the whole topic from one outside the zones.
        placed = false;
        break;
    }
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateTextImagePositionCommand(
        document, topic, placed ? &position : nullptr, dropPosition == kDropZoneTopic);
    document->GetCommandProcessor()->ProcessCommand(command.get());
    EndDropOperation();
    return true;
}

bool CktMapViewDndManager::DropBackgroundImage(uint32_t effect)
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (m_dragClipboard == nullptr || document == nullptr) {
        EndDropOperation();
        return false;
    }
    // Neither a target nor a floating topic is involved, so the point gets the grab offset but no
    // shape margins.
    const CktFloatPoint point = GetDropPoint(m_pointer, nullptr, false, false);
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateBackgroundDropCommand(document, m_dragClipboard.get(), point);
    m_dragClipboard->SetDropEffect(effect);
    document->SetActiveView(m_pController);
    document->GetCommandProcessor()->ProcessCommand(command.get());
    // Only after the command has run, because this releases the clipboard that it was built on.
    EndDropOperation();
    return true;
}
