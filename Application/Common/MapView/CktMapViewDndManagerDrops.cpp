// The drag-and-drop manager over the drag's data: the drag clipboard, what the data allows,
// the drop point and the drops.
#include "CktMapViewDndManager.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktClipboard.h"
#include "CktCommandProcessor.h"
#include "CktDataObject.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktDragView.h"
#include "CktDropCommand.h"
#include "CktMapViewController.h"
#include "CktMapViewDndHost.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <cmath>

// Here, where the drag's clipboard is a whole type.
CktMapViewDndManager::CktMapViewDndManager(CktMapViewController* controller) : m_pController(controller)
{
}

CktMapViewDndManager::~CktMapViewDndManager()
{
    if (m_dragClipboard != nullptr)
        m_dragClipboard->EndRead();
}

void CktMapViewDndManager::ResetDragState()
{
    m_dropZone = kDropZoneNone;
    m_canDropInto = false;
    m_canDropAsTopics = false;
    SetDropTarget(nullptr);
    m_placementMode = 0;
    m_onlyFloatingTopics = true;
    m_carriesCallout = false;
    m_carriesMapObjects = false;
    m_carriesForeignLink = false;
    m_draggedIds.clear();
    m_draggedTopicId = CktId();
    m_pointer = CktFloatPoint();
    m_grabOffset = CktFloatPoint();
    m_calloutOwnerId = CktId();
}

void CktMapViewDndManager::BeginDrag(CktDataSource* dragInfo, const CktFloatPoint& pointer, CktDataModelObject* target,
                                     CktTopic* insertBefore)
{
    CancelDrag();
    ResetDragState();
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (document == nullptr || dragInfo == nullptr)
        return;
    m_pDragInfo = dragInfo;
    m_dragReader = std::make_unique<CktDataObject>();
    m_dragReader->Attach(dragInfo->GetPasteboard());
    m_dragClipboard = std::make_unique<CktClipboard>(document, m_dragReader.get());
    // Open while the drag lasts: the clip is read once.
    m_dragClipboard->BeginRead(0);
    m_dragInProgress = true;
    uint32_t kind = 0;
    const uint32_t formats = m_dragClipboard->GetAvailableFormats(&kind, nullptr, nullptr, true);
    // Objects of this document are known only from a clip this process wrote.
    for (const CktId& id : m_dragClipboard->GetTrustedSourceIds()) {
        CktDataModelObject* object = document->FindDataModelObjectById(id);
        if (object == nullptr)
            continue;
        m_draggedIds.push_back(id);
        if (auto* topic = dynamic_cast<CktTopic*>(object)) {
            if (topic->GetTopicKind() >= 0x1000) {
                m_carriesCallout = true;
                SetCalloutOwner(topic->GetParentDataModelObject());
            }
            if ((topic->GetTopicKind() & 0x100) == 0)
                m_onlyFloatingTopics = false;
        }
    }
    m_carriesMapObjects = (formats & CktClipboard::FormatInternal) != 0 && !m_draggedIds.empty();
    m_carriesForeignLink = (formats & CktClipboard::FormatLinks) != 0 && m_dragClipboard->GetLinkText().Find(CString("#xpointer")) < 0;
    DragOver(dragInfo, pointer, target, insertBefore, m_dropZone, 0, false, false);
}

void CktMapViewDndManager::DragOver(CktDataSource* dragInfo, const CktFloatPoint& pointer, CktDataModelObject* target,
                                    CktTopic* insertBefore, int32_t dropPosition, int32_t placementMode, bool extend,
                                    bool freePlacement)
{
    if (m_dragClipboard == nullptr)
        return;
    m_pDragInfo = dragInfo;
    m_pointer = pointer;
    SetDropTarget(target);
    m_dropZone = dropPosition;
    m_placementMode = placementMode;
    m_dropMode = placementMode;
    m_shiftKeyDown = extend;
    m_freePlacement = freePlacement;
    (void)insertBefore;
    m_canDropInto = m_dragClipboard->CanPasteOntoObject();
    m_canDropAsTopics = m_dragClipboard->CanPaste();
    // The single dragged topic, when it is a main topic.
    m_draggedTopicId = CktId();
    int topics = 0;
    for (CktDataModelObject* object : GetDraggedObjects()) {
        if (auto* topic = dynamic_cast<CktTopic*>(object)) {
            ++topics;
            m_draggedTopicId = topic->IsMainTopic() ? topic->GetObjectId() : CktId();
        }
    }
    if (topics != 1)
        m_draggedTopicId = CktId();
    m_dropPoint = GetDropPoint(pointer, target, target == nullptr, false);
    if (auto* host = dynamic_cast<CktMapViewDndHost*>(m_pController))
        host->OnDropFeedbackChanged();
}

void CktMapViewDndManager::CancelDrag()
{
    if (m_dragClipboard == nullptr)
        return;
    EndDropOperation();
}

void CktMapViewDndManager::EndDropOperation()
{
    ResetDragState();
    if (m_dragClipboard != nullptr)
        m_dragClipboard->EndRead();
    m_dragClipboard.reset();
    m_dragReader.reset();
    m_pDragInfo = nullptr;
    m_dragInProgress = false;
    m_draggedObjectsRect = CktFloatRect();
    if (auto* host = dynamic_cast<CktMapViewDndHost*>(m_pController))
        host->OnDropFeedbackChanged();
}

CktTopic* CktMapViewDndManager::GetDraggedTopic() const
{
    return dynamic_cast<CktTopic*>(FindObject(m_draggedTopicId));
}

std::vector<CktDataModelObject*> CktMapViewDndManager::GetDraggedObjects() const
{
    std::vector<CktDataModelObject*> objects;
    for (const CktId& id : m_draggedIds) {
        if (CktDataModelObject* object = FindObject(id))
            objects.push_back(object);
    }
    return objects;
}

bool CktMapViewDndManager::CanDropAsFloatingTopics() const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    return m_canDropAsTopics && document != nullptr && !document->IsMapPartDocument();
}

bool CktMapViewDndManager::CanMoveDraggedTopic() const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    return document != nullptr && !document->IsMapPartDocument() && GetDraggedTopic() != nullptr;
}

bool CktMapViewDndManager::IsDraggedTopicAt(CktDataModelObject* target, CktTopic* insertBefore) const
{
    CktTopic* dragged = CanMoveDraggedTopic() ? GetDraggedTopic() : nullptr;
    if (dragged == nullptr)
        return false;
    if (dragged == target || dragged == insertBefore)
        return true;
    if (insertBefore == nullptr)
        return false;
    CktTopic* parent = insertBefore->GetParentTopic();
    if (parent == nullptr)
        return false;
    // The topic just before the insert-before topic.
    CktTopicCollection* siblings = parent->GetSubTopics();
    CktTopic* previous = nullptr;
    for (POSITION position = siblings != nullptr ? siblings->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTopic* sibling = siblings->GetNext(position);
        if (sibling == insertBefore)
            return previous == dragged;
        previous = sibling;
    }
    return false;
}

bool CktMapViewDndManager::CanDropOnto(CktDataModelObject* target)
{
    auto* topic = dynamic_cast<CktTopic*>(target);
    if (m_dragClipboard == nullptr || topic == nullptr)
        return false;
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    CktDropCommand command(m_pController->GetDocument(), CktDropCommand::kDropOnto, 0, false, false, true, false,
                           m_dragClipboard.get(), point.x, point.y, 0, topic, nullptr);
    return command.CanExecute();
}

uint32_t CktMapViewDndManager::BesideMode(int32_t side)
{
    return side == 1 ? CktDropCommand::kDropAsSubTopics : side == 2 ? CktDropCommand::kDropAsFloatingTopics : CktDropCommand::kDropAtClipPlace;
}

bool CktMapViewDndManager::CanDropBeside(CktDataModelObject* target, CktTopic* insertBefore, int32_t side, bool extend)
{
    auto* topic = dynamic_cast<CktTopic*>(target);
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (m_dragClipboard == nullptr || topic == nullptr || document == nullptr)
        return false;
    if (document->IsMapPartDocument() && topic == document->GetCentralTopic())
        return false;
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    CktDropCommand command(document, BesideMode(side), 0, extend, false, true, false, m_dragClipboard.get(), point.x, point.y, 2,
                           topic, insertBefore);
    return command.CanExecute();
}

CktFloatPoint CktMapViewDndManager::SnapToGrid(const CktFloatPoint& point)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options == nullptr || !options->GetSnapToGridDuringDragAndDrop())
        return point;
    const float step = static_cast<float>(options->GetNumber(kOptionNumberSnapToGridStep));
    if (!(step > 0.0f))
        return point;
    return CktFloatPoint{std::floor(point.x / step) * step, std::floor(point.y / step) * step};
}

CktFloatPoint CktMapViewDndManager::GetDropPoint(const CktFloatPoint& pointer, CktDataModelObject*, bool asFloating,
                                                 bool keepPoint) const
{
    const CktFloatPoint& g = m_grabOffset;
    CktFloatPoint point = pointer;
    if (keepPoint) {
        point = pointer;
    } else if (asFloating) {
        point = CktFloatPoint{pointer.x - g.x, pointer.y + g.y};
    } else {
        float gx = pointer.x > 0.0f ? -g.x : g.x;
        if (m_dragSource)
            gx = 0.0f;
        float x = pointer.x + gx;
        // The offset never carries the point across the axis through the central topic.
        if (pointer.x * x <= 0.0f)
            x = pointer.x <= 0.0f ? -0.01f : 0.0f;
        point = CktFloatPoint{x, m_dragSource ? pointer.y - g.y : pointer.y};
    }
    return SnapToGrid(point);
}

CktTopic* CktMapViewDndManager::DropTargetTopic(CktDataModelObject* target)
{
    auto* topic = dynamic_cast<CktTopic*>(target);
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (m_dragClipboard == nullptr || topic == nullptr || document == nullptr) {
        // Nothing to drop on: the drag ends all the same.
        EndDropOperation();
        return nullptr;
    }
    return topic;
}

bool CktMapViewDndManager::DropOnto(CktDataModelObject* target, int32_t dropPosition, uint32_t effect)
{
    CktTopic* topic = DropTargetTopic(target);
    if (topic == nullptr)
        return false;
    CktDocument* document = m_pController->GetDocument();
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    CktDropCommand command(document, CktDropCommand::kDropOnto, 0, false, false, true, false, m_dragClipboard.get(), point.x,
                           point.y, 0, topic, nullptr);
    const uint32_t positions[] = {0, 0, 1, 3, 2, 4};
    command.SetImagePosition(dropPosition >= 0 && dropPosition <= 5 ? positions[dropPosition] : 0);
    return RunDrop(command, effect);
}

bool CktMapViewDndManager::RunDrop(CktDropCommand& command, uint32_t effect)
{
    CktDocument* document = m_pController->GetDocument();
    m_dragClipboard->SetDropEffect(effect);
    document->SetActiveView(m_pController);
    command.SetMoveSources(effect == CktDragView::kDropEffectMove && m_dragSource);
    const bool dropped = command.CanExecute();
    if (dropped)
        document->GetCommandProcessor()->ProcessCommand(&command);
    EndDropOperation();
    return dropped;
}

bool CktMapViewDndManager::DropBeside(CktDataModelObject* target, CktTopic* insertBefore, int32_t side, uint32_t effect)
{
    CktTopic* topic = DropTargetTopic(target);
    if (topic == nullptr)
        return false;
    CktDocument* document = m_pController->GetDocument();
    const CktFloatPoint point = GetDropPoint(m_pointer, target, false, false);
    CktDropCommand command(document, BesideMode(side), 0, m_shiftKeyDown, false, true, false, m_dragClipboard.get(), point.x,
                           point.y, 2, topic, insertBefore);
    return RunDrop(command, effect);
}

bool CktMapViewDndManager::DropAsFloatingTopic(uint32_t effect)
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (m_dragClipboard == nullptr || central == nullptr) {
        EndDropOperation();
        return false;
    }
    const CktFloatPoint point = GetDropPoint(m_pointer, nullptr, true, false);
    const uint32_t parameter = m_freePlacement ? 2 : (!m_onlyFloatingTopics ? 1 : 0);
    CktDropCommand command(document, CktDropCommand::kDropAsFloatingTopics, 0, true, true, true, false, m_dragClipboard.get(),
                           point.x, point.y, parameter, central, nullptr);
    return RunDrop(command, effect);
}
