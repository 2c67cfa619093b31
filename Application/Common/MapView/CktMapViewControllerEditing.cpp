// The map-view controller's editing helpers: the states and the command binder run their
// commands on the document through these.
#include "CktMapViewController.h"

#include "CktCollapseCommand.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktUiEvent.h"
#include "CktInsertTopicCommand.h"
#include "CktInteractiveInsertFloatingImageFromFileCommand.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewTopicManager.h"
#include "CktNavigateMapCommand.h"
#include "CktRelationship.h"
#include "CktRemoveTopicCommand.h"
#include "CktRubberBandSelectionCommand.h"
#include "CktSelectionCommand.h"
#include "CktStartDragCommand.h"
#include "CktStartDragDelayedOperation.h"
#include "CktMapViewStateMachine.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktZoomCommand.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

void CktMapViewController::Process(CktCommand* command)
{
    if (m_pDocument != nullptr && m_pDocument->GetCommandProcessor() != nullptr)
        m_pDocument->GetCommandProcessor()->ProcessCommand(command);
}

void CktMapViewController::SelectObject(CktDataModelObject* object)
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    // The selection command selects as it is told; run, it also scrolls the object into view,
    // which a relationship is not.
    command.SelectTopic(object);
    if (dynamic_cast<CktRelationship*>(object) == nullptr)
        Process(&command);
    else
        Refresh(false, false);
}

void CktMapViewController::AddToSelection(CktDataModelObject* object)
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command.AddToSelection(object);
    Process(&command);
}

void CktMapViewController::RemoveFromSelection(CktDataModelObject* object)
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command.RemoveFromSelection(object);
    Process(&command);
}

void CktMapViewController::ClearSelection()
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command.ClearSelection();
    Process(&command);
}

void CktMapViewController::MakePrimarySelection(CktDataModelObject* object)
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    while (command.IsSelected(object))
        command.RemoveFromSelection(object);
    command.AddToSelection(object);
    Process(&command);
}

bool CktMapViewController::IsObjectSelected(CktDataModelObject* object)
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    return object != nullptr && command.IsSelected(object);
}

bool CktMapViewController::IsSelectionEmpty()
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    return command.IsSelectionEmpty();
}

bool CktMapViewController::HasMultipleSelection()
{
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    return command.HasMultipleSelection();
}

void CktMapViewController::DeleteSelectedObjects()
{
    CktDeleteCommand command(m_pDocument, true);
    if (command.CanExecute())
        Process(&command);
}

void CktMapViewController::RemoveSelectedTopic()
{
    CktRemoveTopicCommand command(m_pDocument, true);
    if (command.CanExecute())
        Process(&command);
}

void CktMapViewController::ZoomInAtPoint(const CktFloatPoint& point)
{
    CktZoomCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command.SetZoomInPoint(point);
    Process(&command);
}

void CktMapViewController::ZoomOutAtPoint(const CktFloatPoint& point)
{
    CktZoomCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command.SetZoomOutPoint(point);
    Process(&command);
}

void CktMapViewController::ZoomToRect(const CktFloatRect& rect)
{
    CktZoomCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command.SetZoomRect(rect);
    Process(&command);
}

void CktMapViewController::NavigateSelection(int32_t direction, bool selectOnly, bool addSiblings)
{
    CktNavigateMapCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command.m_direction = static_cast<uint32_t>(direction);
    command.m_selectOnly = selectOnly;
    command.m_addSiblings = addSiblings;
    Process(&command);
}

void CktMapViewController::StartDrag(CktDataModelObject* object, bool dragSource)
{
    // The drag loop runs only once the event that began it has been handled.
    if (m_pStateMachine != nullptr && m_pStateMachine->IsDispatching()) {
        auto* operation = new CktStartDragDelayedOperation(this);
        operation->SetObject(object, false);
        operation->SetDragSourceFlag(dragSource);
        m_pStateMachine->AddDelayedOperation(operation);
        return;
    }
    CktStartDragCommand command(m_pDocument, object);
    command.SetDragSource(dragSource);
    Process(&command);
}

void CktMapViewController::InsertFloatingPictureFromFileAtPoint(const CktFloatPoint& point)
{
    // The command asks for the file.
    CktInteractiveInsertFloatingImageFromFileCommand command(m_pDocument);
    command.SetPosition(point.x, point.y);
    Process(&command);
}

void CktMapViewController::OpenHyperlinkUnderPointer()
{
    bool handled = false;
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr) {
        CktUiEvent event(kEventUiLast, nullptr, nullptr, 0, 0, 0);
        m_pDocument->GetEventPublisher()->Publish(&event);
        handled = event.GetFlag();
    }
    // Hook: without a handler, the open-hyperlink command runs here once the hyperlink commands
    // have it.
    (void)handled;
    m_hyperlinkUnderPointer = false;
}

void CktMapViewController::ToggleCollapse(CktTopic* topic)
{
    if (topic == nullptr)
        return;
    CktCollapseCommand command(m_pDocument, topic, static_cast<int32_t>(m_viewIndex));
    if (!command.CanExecute())
        return;
    const bool wasExpanded = !command.IsCollapsed();
    command.SetCollapsed(wasExpanded);
    Process(&command);
    if (!wasExpanded)
        return;
    // What the branch now hides leaves this view's selection.
    std::unique_ptr<CktDataModelObjectCollection> selected(CreateSelectedObjectCollection());
    std::vector<CktDataModelObject*> below;
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = selected->GetNext(position);
        if (object != topic && object->IsDescendantOf(topic, false))
            below.push_back(object);
    }
    if (below.empty())
        return;
    CktSelectionCommand selection(m_pDocument, static_cast<int32_t>(m_viewIndex));
    for (CktDataModelObject* object : below)
        selection.RemoveFromSelection(object);
    Process(&selection);
}

void CktMapViewController::InsertSubTopic()
{
    CktSelectionCommand selection(m_pDocument, static_cast<int32_t>(m_viewIndex));
    std::unique_ptr<CktInsertTopicCommand> command;
    if (selection.IsSelectionEmpty()) {
        command = std::make_unique<CktInsertTopicCommand>(m_pDocument, GetCentralTopic());
        command->m_mode = CktInsertTopicCommand::kSubTopic;
    } else {
        command = std::make_unique<CktInsertTopicCommand>(m_pDocument);
        command->m_mode = selection.GetPrimaryTopic() != nullptr ? CktInsertTopicCommand::kSubTopic : CktInsertTopicCommand::kCallout;
    }
    if (!command->CanExecute())
        return;
    Process(command.get());
    if (command->GetNewTopic() != nullptr)
        SelectObject(command->GetNewTopic());
}

void CktMapViewController::InsertSiblingTopic()
{
    CktInsertTopicCommand command(m_pDocument);
    command.m_mode = IsShiftKeyDown() ? CktInsertTopicCommand::kSiblingBefore : CktInsertTopicCommand::kSiblingAfter;
    if (!command.CanExecute())
        return;
    Process(&command);
    if (command.GetNewTopic() != nullptr)
        SelectObject(command.GetNewTopic());
}

CktTopic* CktMapViewController::InsertMainTopicAtPoint(const CktFloatPoint& point, const CString* text)
{
    CktTopic* before = nullptr;
    CktTopic* after = nullptr;
    if (m_pLayoutManager != nullptr)
        m_pLayoutManager->FindMainTopicInsertPosition(point, before, after);
    if (after != nullptr)
        return InsertTopicAtPoint(after, CktInsertTopicCommand::kSiblingBefore, point, text);
    return InsertTopicAtPoint(GetCentralTopic(), CktInsertTopicCommand::kSubTopic, point, text);
}

CktTopic* CktMapViewController::InsertFloatingTopicAtPoint(const CktFloatPoint& point, const CString* text)
{
    return InsertTopicAtPoint(GetCentralTopic(), CktInsertTopicCommand::kCallout, point, text);
}

CktTopic* CktMapViewController::InsertTopicAtPoint(CktTopic* reference, uint32_t mode, const CktFloatPoint& point, const CString* text)
{
    CktInsertTopicCommand command(m_pDocument, reference);
    command.m_mode = mode;
    command.SetPosition(point.x, point.y);
    if (text != nullptr)
        command.SetText(*text);
    if (!command.CanExecute())
        return nullptr;
    Process(&command);
    return command.GetNewTopic();
}

void CktMapViewController::SelectFirstSibling(bool extend)
{
    SelectSibling(true, extend);
}

void CktMapViewController::SelectLastSibling(bool extend)
{
    SelectSibling(false, extend);
}

void CktMapViewController::SelectSibling(bool first, bool extend)
{
    CktTopic* topic = GetPrimarySelectedTopic();
    if (topic == nullptr || topic == GetCentralTopic())
        return;
    CktTopicCollection siblings;
    if (topic->IsMainTopic()) {
        CktTopic* central = GetCentralTopic();
        switch (topic->GetTopicSide()) {
        case 1:
            CktMapViewTopicManager::CollectRightSubTopics(central, this, siblings);
            break;
        case 0:
            CktMapViewTopicManager::CollectLeftSubTopics(central, this, siblings);
            break;
        case 2:
            CktMapViewTopicManager::CollectUpperSubTopics(central, this, siblings);
            break;
        default:
            CktMapViewTopicManager::CollectLowerSubTopics(central, this, siblings);
            break;
        }
    } else if (CktTopic* parent = topic->GetParentTopic()) {
        CktTopicCollection* subTopics = parent->GetSubTopics();
        for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
            CktTopic* sub = subTopics->GetNext(position);
            if (IsTopicVisible(sub, false))
                siblings.AddTail(sub);
        }
    }
    std::vector<CktTopic*> ordered;
    for (POSITION position = siblings.GetHeadPosition(); position != nullptr;)
        ordered.push_back(siblings.GetNext(position));
    if (!first)
        std::reverse(ordered.begin(), ordered.end());
    if (ordered.empty() || ordered.front() == topic)
        return;
    CktSelectionCommand command(m_pDocument, static_cast<int32_t>(m_viewIndex));
    if (extend) {
        // The topic and every sibling from it back to the end, the end last.
        command.ClearSelection();
        auto at = std::find(ordered.begin(), ordered.end(), topic);
        if (at == ordered.end())
            at = ordered.begin();
        for (auto it = std::make_reverse_iterator(at + 1); it != ordered.rend(); ++it)
            command.AddToSelection(*it);
    } else {
        command.SelectTopic(ordered.front());
    }
    Process(&command);
}

void CktMapViewController::SelectObjectsInBand(const CktDataModelObjectCollection* initial, const CktFloatRect& band, bool add)
{
    CktRubberBandSelectionCommand command(m_pDocument, initial, band, add);
    Process(&command);
}
