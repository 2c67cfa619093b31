// The map-view controller's editing helpers: the states and the command binder run their
// commands on the document through these.
#include "CktMapViewController.h"

#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktUiEvent.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktMapViewStateMachine.h"
#include "CktStartDragDelayedOperation.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktViewSelection.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// Turns requests to select, insert, delete, zoom, drag and follow links into commands on the
// document. A helper typically asks the command factory for a command, checks CanExecute where the
// command may not apply, and hands it to Process, which does nothing without a document or command
// processor. Process borrows the pointer: the helpers keep the command in a local owner and can
// still read it afterwards, as the insert helpers do to find the new topic. Selection commands are
// created with m_viewIndex, so they work on this view's selection.
void CktMapViewController::Process(CktCommand* command)
{
    if (m_pDocument != nullptr && m_pDocument->GetCommandProcessor() != nullptr)
        m_pDocument->GetCommandProcessor()->ProcessCommand(command);
}

void CktMapViewController::SelectObject(CktDataModelObject* object)
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    // The selection command selects as it is told; run, it also scrolls the object into view,
    // which a relationship is not.
    command->SelectTopic(object);
    // A relationship keeps the selection made above without the command being run, so Refresh is
    // called here to show it. A null object fails the cast too and therefore goes through Process.
    if (dynamic_cast<CktRelationship*>(object) == nullptr)
        Process(command->GetCommand());
    else
        Refresh(false, false);
}

void CktMapViewController::AddToSelection(CktDataModelObject* object)
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command->AddToSelection(object);
    Process(command->GetCommand());
}

void CktMapViewController::RemoveFromSelection(CktDataModelObject* object)
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command->RemoveFromSelection(object);
    Process(command->GetCommand());
}

void CktMapViewController::ClearSelection()
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    command->ClearSelection();
    Process(command->GetCommand());
}

void CktMapViewController::MakePrimarySelection(CktDataModelObject* object)
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    // The object is taken out first, until the command no longer reports it, and then added anew.
    // An object that was already selected thus becomes the latest addition, while the others stay
    // selected.
    while (command->IsSelected(object))
        command->RemoveFromSelection(object);
    command->AddToSelection(object);
    Process(command->GetCommand());
}

// The selection command serves as a mere query here: it is created, asked and dropped without
// Process, so the selection does not change. A null object answers false before the command is
// asked about it.
bool CktMapViewController::IsObjectSelected(CktDataModelObject* object)
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    return object != nullptr && command->IsSelected(object);
}

bool CktMapViewController::IsSelectionEmpty()
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    return command->IsSelectionEmpty();
}

bool CktMapViewController::HasMultipleSelection()
{
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    return command->HasMultipleSelection();
}

// A command that reports it cannot execute is dropped here and never reaches the processor.
void CktMapViewController::DeleteSelectedObjects()
{
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateDeleteCommand(m_pDocument, true);
    if (command->CanExecute())
        Process(command.get());
}

void CktMapViewController::RemoveSelectedTopic()
{
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateRemoveTopicCommand(m_pDocument, true);
    if (command->CanExecute())
        Process(command.get());
}

void CktMapViewController::ZoomInAtPoint(const CktFloatPoint& point)
{
    Process(CktCommandFactory::Get()->CreateZoomInCommand(m_pDocument, static_cast<int32_t>(m_viewIndex), point).get());
}

void CktMapViewController::ZoomOutAtPoint(const CktFloatPoint& point)
{
    Process(CktCommandFactory::Get()->CreateZoomOutCommand(m_pDocument, static_cast<int32_t>(m_viewIndex), point).get());
}

void CktMapViewController::ZoomToRect(const CktFloatRect& rect)
{
    Process(CktCommandFactory::Get()->CreateZoomToRectCommand(m_pDocument, static_cast<int32_t>(m_viewIndex), rect).get());
}

void CktMapViewController::NavigateSelection(int32_t direction, bool selectOnly, bool addSiblings)
{
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateNavigateMapCommand(
        m_pDocument, static_cast<int32_t>(m_viewIndex), static_cast<uint32_t>(direction), selectOnly, addSiblings);
    Process(command.get());
}

void CktMapViewController::StartDrag(CktDataModelObject* object, bool dragSource)
{
    // The drag loop runs only once the event that began it has been handled.
    if (m_pStateMachine != nullptr && m_pStateMachine->IsDispatching()) {
        // Ownership of the operation moves to the state machine, and the return keeps the command
        // below from starting the same drag a second time. Outside a dispatch, or without a state
        // machine, the code falls through and starts the drag at once.
        auto operation = std::make_unique<CktStartDragDelayedOperation>(this);
        operation->SetObject(object, false);
        operation->SetDragSourceFlag(dragSource);
        m_pStateMachine->AddDelayedOperation(std::move(operation));
        return;
    }
    Process(CktCommandFactory::Get()->CreateStartDragCommand(m_pDocument, object, dragSource).get());
}

void CktMapViewController::InsertFloatingPictureFromFileAtPoint(const CktFloatPoint& point)
{
    // The command asks for the file.
    Process(CktCommandFactory::Get()->CreateInsertFloatingImageFromFileCommand(m_pDocument, point).get());
}

// Works with PublishPress, which records in m_hyperlinkUnderPointer whether the last press fell on
// a topic's link. Listeners are asked first and can claim the click by setting the event's flag.
void CktMapViewController::OpenHyperlinkUnderPointer()
{
    bool handled = false;
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr) {
        // The event lives on the stack and its flag is read straight after Publish, so a listener
        // has to set the flag before Publish returns.
        CktUiEvent event(kEventUiLast, nullptr, nullptr, 0, 0, 0);
        m_pDocument->GetEventPublisher()->Publish(&event);
        handled = event.GetFlag();
    }
    // Unless a listener took the click, the pressed topic's link is followed (the press selected it).
    const bool open = !handled && m_hyperlinkUnderPointer;
    // Cleared on every path, also when a listener took the click, so that one press opens its link
    // at most once.
    m_hyperlinkUnderPointer = false;
    if (!open || CktCommandFactory::Get() == nullptr)
        return;
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateOpenHyperlinkCommand(m_pDocument);
    if (command != nullptr && command->CanExecute())
        Process(command.get());
}

// Toggles the branch and, if that closed it, runs a second command that drops the topics now
// hidden from the selection. The toggled topic itself stays selected if it was.
void CktMapViewController::ToggleCollapse(CktTopic* topic)
{
    if (topic == nullptr)
        return;
    // Filled in by the factory call with the state before the toggle. It must be captured before
    // Process, which changes that state.
    bool wasExpanded = false;
    std::unique_ptr<CktCommand> command =
        CktCommandFactory::Get()->CreateToggleCollapseCommand(m_pDocument, topic, static_cast<int32_t>(m_viewIndex), wasExpanded);
    if (command == nullptr)
        return;
    Process(command.get());
    if (!wasExpanded)
        return;
    // What the branch now hides leaves this view's selection.
    std::unique_ptr<CktDataModelObjectCollection> selected(CreateSelectedObjectCollection());
    // The objects are gathered first and removed later, so the list being walked does not depend
    // on a selection that is changing.
    std::vector<CktDataModelObject*> below;
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = selected->GetNext(position);
        if (object != topic && object->IsDescendantOf(topic, false))
            below.push_back(object);
    }
    if (below.empty())
        return;
    // Reached only when there is something to remove; a collapse that hides no selected object
    // runs just the toggle command.
    auto selection = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    for (CktDataModelObject* object : below)
        selection->RemoveFromSelection(object);
    Process(selection->GetCommand());
}

// Picks parent and kind of the new topic from the selection. With nothing selected it becomes a
// subtopic of the central topic; with a primary topic, a subtopic made by the command from the
// selection; with only other objects selected, such as a relationship, a callout.
void CktMapViewController::InsertSubTopic()
{
    auto selection = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    CktCommandFactory* factory = CktCommandFactory::Get();
    std::unique_ptr<CktCommand> command;
    if (selection->IsSelectionEmpty()) {
        command = factory->CreateInsertTopicCommand(m_pDocument, GetCentralTopic(), CktCommandFactory::kInsertSubTopic, nullptr,
                                                    nullptr);
    } else {
        const bool topic = selection->GetPrimaryTopic() != nullptr;
        command = factory->CreateInsertTopicCommand(m_pDocument, topic ? CktCommandFactory::kInsertSubTopic : CktCommandFactory::kInsertCallout);
    }
    if (!command->CanExecute())
        return;
    Process(command.get());
    // The inserted topic can be asked for only after the command has run. If there is none, the
    // selection stays as it was.
    if (CktTopic* topic = factory->GetInsertedTopic(command.get()))
        SelectObject(topic);
}

void CktMapViewController::InsertSiblingTopic()
{
    CktCommandFactory* factory = CktCommandFactory::Get();
    // Shift is read from the host view at this moment, not from the event that led here, so the
    // key must still be down when the method runs.
    const uint32_t mode = IsShiftKeyDown() ? CktCommandFactory::kInsertSiblingBefore : CktCommandFactory::kInsertSiblingAfter;
    std::unique_ptr<CktCommand> command = factory->CreateInsertTopicCommand(m_pDocument, mode);
    if (!command->CanExecute())
        return;
    Process(command.get());
    if (CktTopic* topic = factory->GetInsertedTopic(command.get()))
        SelectObject(topic);
}

// The layout manager finds the neighbours of the point among the main topics. With a following
// neighbour the new topic goes right before it; with none, or without a layout manager, it is
// added as a subtopic of the central topic.
CktTopic* CktMapViewController::InsertMainTopicAtPoint(const CktFloatPoint& point, const CString* text)
{
    CktTopic* before = nullptr;
    CktTopic* after = nullptr;
    if (m_pLayoutManager != nullptr)
        m_pLayoutManager->FindMainTopicInsertPosition(point, before, after);
    if (after != nullptr)
        return InsertTopicAtPoint(after, CktCommandFactory::kInsertSiblingBefore, point, text);
    return InsertTopicAtPoint(GetCentralTopic(), CktCommandFactory::kInsertSubTopic, point, text);
}

CktTopic* CktMapViewController::InsertFloatingTopicAtPoint(const CktFloatPoint& point, const CString* text)
{
    return InsertTopicAtPoint(GetCentralTopic(), CktCommandFactory::kInsertCallout, point, text);
}

// Shared end of the point-based inserts. It returns the new topic, or null if the command cannot
// execute, and leaves the selection alone, so a caller that wants the topic selected must do that
// itself.
CktTopic* CktMapViewController::InsertTopicAtPoint(CktTopic* reference, uint32_t mode, const CktFloatPoint& point, const CString* text)
{
    CktCommandFactory* factory = CktCommandFactory::Get();
    std::unique_ptr<CktCommand> command = factory->CreateInsertTopicCommand(m_pDocument, reference, mode, &point, text);
    if (!command->CanExecute())
        return nullptr;
    Process(command.get());
    return factory->GetInsertedTopic(command.get());
}

void CktMapViewController::SelectFirstSibling(bool extend)
{
    SelectSibling(true, extend);
}

void CktMapViewController::SelectLastSibling(bool extend)
{
    SelectSibling(false, extend);
}

// Moves or extends the selection to the first or last sibling. The siblings are listed in order,
// and the list is reversed for the last one, so that the target is at the front in both cases and
// the rest of the method needs no second version.
void CktMapViewController::SelectSibling(bool first, bool extend)
{
    CktTopic* topic = GetPrimarySelectedTopic();
    // The central topic has no siblings to move among.
    if (topic == nullptr || topic == GetCentralTopic())
        return;
    CktTopicCollection siblings;
    // Main topics share the central topic as parent but stand on different sides of it, so just
    // those on the topic's own side count as siblings here.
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
            // Hidden subtopics are left out, so the selection cannot land on a topic the view does
            // not show.
            if (IsTopicVisible(sub, false))
                siblings.AddTail(sub);
        }
    }
    std::vector<CktTopic*> ordered;
    for (POSITION position = siblings.GetHeadPosition(); position != nullptr;)
        ordered.push_back(siblings.GetNext(position));
    if (!first)
        std::reverse(ordered.begin(), ordered.end());
    // Already at the end: nothing runs, even when extending, so an existing multiple selection is
    // kept.
    if (ordered.empty() || ordered.front() == topic)
        return;
    auto command = CktCommandFactory::Get()->CreateSelectionCommand(m_pDocument, static_cast<int32_t>(m_viewIndex));
    if (extend) {
        // The topic and every sibling from it back to the end, the end last.
        command->ClearSelection();
        auto at = std::find(ordered.begin(), ordered.end(), topic);
        // A topic missing from the list falls back to the front, and then the loop below adds the
        // end sibling alone.
        if (at == ordered.end())
            at = ordered.begin();
        // A reverse iterator points one element before its base, so at + 1 makes the walk start at
        // the topic itself. With siblings A, B, C, D and C selected, extending to the first adds
        // C, B, A; from B to the last, the reversed list D, C, B, A gives B, C, D.
        for (auto it = std::make_reverse_iterator(at + 1); it != ordered.rend(); ++it)
            command->AddToSelection(*it);
    } else {
        command->SelectTopic(ordered.front());
    }
    Process(command->GetCommand());
}

// The initial selection is passed to the command together with the band, so the command can
// combine the two according to add.
void CktMapViewController::SelectObjectsInBand(const CktDataModelObjectCollection* initial, const CktFloatRect& band, bool add)
{
    Process(CktCommandFactory::Get()->CreateRubberBandSelectionCommand(m_pDocument, initial, band, add).get());
}
