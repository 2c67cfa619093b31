// The map-view controller's input entry points, timers, mode starters, modifier queries, element
// events and the callbacks of the interaction managers' hosts.
#include "CktMapViewController.h"

#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHitTestResult.h"
#include "CktHostView.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMapViewZoom.h"
#include "CktDataModelProperty.h"
#include "CktViewConstants.h"
#include "CktStateMachineCharEvent.h"
#include "CktStateMachineDragEnterEvent.h"
#include "CktStateMachineDragOverEvent.h"
#include "CktStateMachineDropEvent.h"
#include "CktStateMachineMouseEvent.h"
#include "CktStateMachineTimerEvent.h"
#include "CktDragEventResult.h"
#include "CktDropEventResult.h"
#include "CktHyperlinkProperty.h"
#include "CktTopic.h"
#include "CktUiEvent.h"
#include "CktVisualHint.h"

// Translates the host view's mouse, key, drag and timer calls into state machine events, and
// carries feedback from the interaction managers back to the screen. Input goes through Post,
// which drops the event if there is no state machine; the pointer position or key is stored in
// members beforehand, since most events do not carry it. In the other direction the callbacks mark
// rectangles invalid, set m_redrawPending and call Refresh, in that order. Hover and press are
// also published to the document's listeners, and the hovered object is remembered by id for its
// highlight.
void CktMapViewController::Post(const CktStateMachineEvent& event, CktStateMachineEventResult* result)
{
    if (m_pStateMachine != nullptr)
        m_pStateMachine->PostEvent(event, result);
}

int32_t CktMapViewController::GetCurrentStateId() const
{
    // Without a state machine the answer is -1, so callers must not take the result for a valid
    // state unchecked.
    return m_pStateMachine != nullptr ? m_pStateMachine->GetCurrentStateId() : -1;
}

// Stores the point before posting, because the event is built from an id and flags alone. The hit
// test merely chooses between the object and background events; its details are discarded, so a
// handler that needs them has to test again at m_lastMousePoint. Without a layout manager the
// press counts as background.
void CktMapViewController::OnLButtonDown(uint32_t flags, float x, float y)
{
    m_lastMousePoint = CktFloatPoint{x, y};
    CktHitTestResult hit;
    const bool onObject = m_pLayoutManager != nullptr && m_pLayoutManager->HitTest(m_lastMousePoint, hit);
    Post(CktStateMachineMouseEvent(onObject ? CktMapViewEvents::kLButtonDownOnObject : CktMapViewEvents::kLButtonDownOnBackground, flags));
}

void CktMapViewController::OnLButtonDblClk(uint32_t flags, float x, float y)
{
    m_lastMousePoint = CktFloatPoint{x, y};
    CktHitTestResult hit;
    const bool onObject = m_pLayoutManager != nullptr && m_pLayoutManager->HitTest(m_lastMousePoint, hit);
    Post(CktStateMachineMouseEvent(onObject ? CktMapViewEvents::kDoubleClickOnObject : CktMapViewEvents::kDoubleClickOnBackground, flags));
}

void CktMapViewController::OnRButtonDown(uint32_t flags, float x, float y)
{
    m_lastMousePoint = CktFloatPoint{x, y};
    CktHitTestResult hit;
    const bool onObject = m_pLayoutManager != nullptr && m_pLayoutManager->HitTest(m_lastMousePoint, hit);
    Post(CktStateMachineMouseEvent(onObject ? CktMapViewEvents::kRButtonDownOnObject : CktMapViewEvents::kRButtonDownOnBackground, flags));
}

// The release position is ignored: m_lastMousePoint keeps the point of the latest press, move or
// drag call.
void CktMapViewController::OnLButtonUp(uint32_t flags, float, float)
{
    Post(CktStateMachineMouseEvent(CktMapViewEvents::kLButtonUp, flags));
}

void CktMapViewController::OnRButtonUp(uint32_t flags, float, float)
{
    Post(CktStateMachineMouseEvent(CktMapViewEvents::kRButtonUp, flags));
}

// No hit test is made here, so a move is posted as the same event over objects and background.
void CktMapViewController::OnMouseMove(uint32_t flags, float x, float y)
{
    m_lastMousePoint = CktFloatPoint{x, y};
    Post(CktStateMachineMouseEvent(CktMapViewEvents::kMouseMove, flags));
}

void CktMapViewController::OnChar(char16_t character, uint32_t flags)
{
    Post(CktStateMachineCharEvent(character, flags));
}

// Groups keys into a few events. The navigation keys share one event, so m_lastKey is the place to
// learn which of them was pressed, and it must be set before Post.
void CktMapViewController::OnKeyDown(uint32_t key, uint32_t, uint32_t)
{
    m_lastKey = key;
    // Keys not listed below are still posted, under this id, so states can react to them.
    int32_t eventId = CktMapViewEvents::kOtherKey;
    switch (key) {
    case CktMapViewKeys::kTab:
    case CktMapViewKeys::kUpArrow:
    case CktMapViewKeys::kDownArrow:
    case CktMapViewKeys::kLeftArrow:
    case CktMapViewKeys::kRightArrow:
    case CktMapViewKeys::kHome:
    case CktMapViewKeys::kEnd:
    case CktMapViewKeys::kPageUp:
    case CktMapViewKeys::kPageDown:
        eventId = CktMapViewEvents::kNavigationKey;
        break;
    case CktMapViewKeys::kReturn:
        eventId = CktMapViewEvents::kReturn;
        break;
    case CktMapViewKeys::kEscape:
        // OnEscape posts the event itself; returning here keeps it from being posted a second
        // time.
        OnEscape();
        return;
    case CktMapViewKeys::kSpace:
        eventId = CktMapViewEvents::kSpace;
        break;
    case CktMapViewKeys::kDelete:
    case CktMapViewKeys::kForwardDelete:
        eventId = CktMapViewEvents::kDelete;
        break;
    case CktMapViewKeys::kInsert:
        eventId = CktMapViewEvents::kInsertKey;
        break;
    default:
        break;
    }
    Post(CktStateMachineEvent(eventId));
}

// The result object is passed along with the event and read as soon as Post returns, so a state
// has to write its answer while handling the event. If none does, or there is no state machine,
// the host gets the value the result was constructed with.
int32_t CktMapViewController::OnDragEnter(CktDataSource* dataSource, uint32_t, float x, float y)
{
    m_lastMousePoint = CktFloatPoint{x, y};
    CktDragEventResult result;
    Post(CktStateMachineDragEnterEvent(dataSource), &result);
    return result.m_dragAnswer;
}

int32_t CktMapViewController::OnDragOver(CktDataSource* dataSource, uint32_t allowed, float x, float y)
{
    m_lastMousePoint = CktFloatPoint{x, y};
    CktDragEventResult result;
    // Unlike the enter and drop events, this one carries the coordinates itself, besides the copy
    // in m_lastMousePoint.
    Post(CktStateMachineDragOverEvent(dataSource, allowed, x, y), &result);
    return result.m_dragAnswer;
}

bool CktMapViewController::OnDrop(CktDataSource* dataSource, uint32_t allowed, float x, float y)
{
    m_lastMousePoint = CktFloatPoint{x, y};
    CktDropEventResult result;
    Post(CktStateMachineDropEvent(allowed, dataSource), &result);
    return result.m_accepted;
}

void CktMapViewController::OnDragLeave()
{
    Post(CktStateMachineEvent(CktMapViewEvents::kDragLeave));
}

void CktMapViewController::SetTimer(uint32_t id, uint32_t intervalMilliseconds)
{
    if (m_pHostView != nullptr)
        m_pHostView->SetTimer(id, intervalMilliseconds);
}

void CktMapViewController::KillTimer(uint32_t id)
{
    if (m_pHostView != nullptr)
        m_pHostView->KillTimer(id);
}

// The visual hints timer is served here and never reaches the state machine; other timers are
// posted to it as events.
void CktMapViewController::OnTimer(uint32_t id)
{
    if (id == CktMapViewTimers::kVisualHints) {
        // Makes the timer fire once per request. It is stopped before OnWakeUp, so that a new
        // timer requested through RequestWakeUp during the wake-up, which uses the same id, would
        // not be stopped again.
        if (m_pHostView != nullptr)
            m_pHostView->KillTimer(id);
        if (m_pInteractionManagers != nullptr)
            m_pInteractionManagers->GetVisualHintsManager()->OnWakeUp();
        return;
    }
    Post(CktStateMachineTimerEvent(id));
}

void CktMapViewController::StartEditMode()
{
    Post(CktStateMachineEvent(CktMapViewEvents::kStartEditMode));
}

void CktMapViewController::StopEditMode()
{
    Post(CktStateMachineEvent(CktMapViewEvents::kStopEditMode));
}

void CktMapViewController::StartRelationshipMode()
{
    Post(CktStateMachineEvent(CktMapViewEvents::kStartRelationshipMode));
}

void CktMapViewController::StartInsertFloatingTopicMode()
{
    // Floating topics and pictures start the same insert mode, and the event does not say which is
    // meant. The hint does, with 1 for a topic and 2 for a picture, so it has to be written before
    // the event is posted.
    if (m_pStateMachine != nullptr)
        m_pStateMachine->GetActivationHintsManager()->GetInsertKindHint()->kind = 1;
    Post(CktStateMachineEvent(CktMapViewEvents::kStartInsertMode));
}

void CktMapViewController::StartInsertPictureMode()
{
    if (m_pStateMachine != nullptr)
        m_pStateMachine->GetActivationHintsManager()->GetInsertKindHint()->kind = 2;
    Post(CktStateMachineEvent(CktMapViewEvents::kStartInsertMode));
}

void CktMapViewController::StartFormatPainter()
{
    Post(CktStateMachineEvent(CktMapViewEvents::kStartFormatPainter));
}

// Posts the same event as the Delete key and so leaves the decision to the current state, whereas
// DeleteSelectedObjects runs the delete command directly.
void CktMapViewController::DeleteSelection()
{
    Post(CktStateMachineEvent(CktMapViewEvents::kDelete));
}

void CktMapViewController::OnEscape()
{
    Post(CktStateMachineEvent(CktMapViewEvents::kEscape));
}

// Like the other modifier queries, this asks the host view for the state at the time of the call
// and answers false without a host view.
bool CktMapViewController::IsOptionKeyDown()
{
    return m_pHostView != nullptr && (m_pHostView->GetModifierFlags() & CktMapViewKeys::kOptionFlag) != 0;
}

bool CktMapViewController::IsShiftKeyDown()
{
    return m_pHostView != nullptr && (m_pHostView->GetModifierFlags() & CktMapViewKeys::kShiftFlag) != 0;
}

bool CktMapViewController::IsCommandKeyDown()
{
    return m_pHostView != nullptr && (m_pHostView->GetModifierFlags() & CktMapViewKeys::kCommandFlag) != 0;
}

bool CktMapViewController::IsCommandShiftDown()
{
    return IsCommandKeyDown() && IsShiftKeyDown();
}

bool CktMapViewController::IsLeftButtonDown()
{
    return m_pHostView != nullptr && m_pHostView->IsLeftButtonDown();
}

// Either key is enough here, while IsCommandShiftDown needs both.
bool CktMapViewController::IsToggleSelection()
{
    return IsCommandKeyDown() || IsShiftKeyDown();
}

CktMapViewVisualHintsManager* CktMapViewController::GetVisualHintsManager() const
{
    return m_pInteractionManagers != nullptr ? m_pInteractionManagers->GetVisualHintsManager() : nullptr;
}

// Updates the hints before looking for a publisher, so hover feedback does not depend on the
// document having listeners.
void CktMapViewController::PublishHover(const CktHitTestResult& info)
{
    if (CktMapViewVisualHintsManager* hints = GetVisualHintsManager())
        hints->SetHover(&info);
    if (m_pDocument == nullptr || m_pDocument->GetEventPublisher() == nullptr)
        return;
    CktUiEvent event(kEventUiFirst, info.m_pObject, info.m_pElement, info.m_index, static_cast<int32_t>(info.m_partCode), 0);
    m_pDocument->GetEventPublisher()->Publish(&event);
}

// Counterpart of PublishHover: a null hover clears the hints, and listeners get the next event id
// with no object or element and -1 as the last argument instead of 0.
void CktMapViewController::PublishHoverEnd()
{
    if (CktMapViewVisualHintsManager* hints = GetVisualHintsManager())
        hints->SetHover(nullptr);
    if (m_pDocument == nullptr || m_pDocument->GetEventPublisher() == nullptr)
        return;
    CktUiEvent event(kEventUiFirst + 1, nullptr, nullptr, 0, 0, -1);
    m_pDocument->GetEventPublisher()->Publish(&event);
}

void CktMapViewController::UpdateHoverHint(const CktHitTestResult& info)
{
    CktMapViewVisualHintsManager* hints = GetVisualHintsManager();
    // The hover is replaced only while the hints are hidden, so hints already on show are not
    // disturbed. Nothing is published here.
    if (hints != nullptr && hints->IsHidden())
        hints->SetHover(&info);
}

void CktMapViewController::PublishPress(const CktHitTestResult& info)
{
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr) {
        CktUiEvent event(kEventUiFirst + 2, info.m_pObject, info.m_pElement, info.m_index, static_cast<int32_t>(info.m_partCode), 0);
        m_pDocument->GetEventPublisher()->Publish(&event);
    }
    // Set on each press, with or without a publisher, so a press elsewhere clears an earlier link.
    // Both casts yield null for a null pointer, which makes the flag false.
    // OpenHyperlinkUnderPointer reads and resets it.
    m_hyperlinkUnderPointer = dynamic_cast<CktTopic*>(info.m_pObject) != nullptr && dynamic_cast<CktHyperlinkProperty*>(info.m_pElement) != nullptr;
}

void CktMapViewController::PublishRubberBandStarted()
{
    if (m_pDocument == nullptr || m_pDocument->GetEventPublisher() == nullptr)
        return;
    CktEvent event(kEventRubberBandStarted, m_pDocument);
    m_pDocument->GetEventPublisher()->Publish(&event);
}

void CktMapViewController::PublishRubberBandEnded()
{
    if (m_pDocument == nullptr || m_pDocument->GetEventPublisher() == nullptr)
        return;
    CktEvent event(kEventRubberBandEnded, m_pDocument);
    m_pDocument->GetEventPublisher()->Publish(&event);
}

void CktMapViewController::AddInvalidRect(const CktFloatRect& rect)
{
    if (m_pLayoutManager != nullptr)
        m_pLayoutManager->AddInvalidRect(rect);
}

void CktMapViewController::InvalidateVisibleRect()
{
    if (m_pHostView != nullptr)
        AddInvalidRect(m_pHostView->GetVisibleRect());
    else
        AddInvalidRect(GetInvalidRect());
}

void CktMapViewController::OnInteractionStarted(CktMapViewInteractionManager*)
{
    InvalidateVisibleRect();
    m_redrawPending = true;
    Refresh(true, false);
}

// Both rectangles are needed: the current one to draw the feedback in its new place, the previous
// one to erase it from the old. If a band shrinks from 100 to 60 wide, the outer 40 would
// otherwise keep the old drawing.
void CktMapViewController::OnInteractionChanged(CktMapViewInteractionManager* manager)
{
    AddInvalidRect(manager->GetCurrentRect());
    AddInvalidRect(manager->GetPreviousRect());
    m_redrawPending = true;
    Refresh(true, false);
}

void CktMapViewController::OnInteractionEnded(CktMapViewInteractionManager*)
{
    InvalidateVisibleRect();
    m_redrawPending = true;
    Refresh(true, false);
}

// The relationship and topic size editors keep no bounds of their own yet: their feedback lies
// in the visible rectangle.
void CktMapViewController::OnRelationshipEditStarted()
{
    InvalidateVisibleRect();
    m_redrawPending = true;
    Refresh(false, false);
}

// The change and end callbacks repeat the start's full redraw of the visible rectangle, so
// feedback left by the previous step is wiped as well.
void CktMapViewController::OnRelationshipEditChanged()
{
    OnRelationshipEditStarted();
}

void CktMapViewController::OnRelationshipEditEnded()
{
    OnRelationshipEditChanged();
}

void CktMapViewController::OnTopicSizeEditStarted()
{
    InvalidateVisibleRect();
    m_redrawPending = true;
    Refresh(false, false);
}

void CktMapViewController::OnTopicSizeEditChanged()
{
    OnTopicSizeEditStarted();
}

void CktMapViewController::OnTopicSizeEditEnded()
{
    OnTopicSizeEditStarted();
}

// Asks for one wake-up; OnTimer stops the timer when it fires and passes the call to the visual
// hints manager.
void CktMapViewController::RequestWakeUp(uint32_t intervalMilliseconds)
{
    if (m_pHostView != nullptr)
        m_pHostView->SetTimer(CktMapViewTimers::kVisualHints, intervalMilliseconds);
}

void CktMapViewController::OnHintsShown(const std::vector<CktVisualHint*>& hints)
{
    for (CktVisualHint* hint : hints)
        AddInvalidRect(hint->m_bounds);
    m_redrawPending = true;
    Refresh(false, false);
}

// Expired hints need the same areas redrawn as shown ones, this time to remove them. The hints
// must still exist during the call, since their bounds are read.
void CktMapViewController::OnHintsExpired(const std::vector<CktVisualHint*>& hints)
{
    OnHintsShown(hints);
}

void CktMapViewController::OnHoverChanged(const CktHitTestResult* hover)
{
    SetHighlightedObject(hover);
}

CktDataModelObject* CktMapViewController::GetHighlightedObject()
{
    // A default-constructed id stands for no highlight. Keeping an id instead of a pointer means
    // the object is looked up afresh each time, so no pointer is held between hover changes.
    if (m_pDocument == nullptr || m_highlightedId == CktId())
        return nullptr;
    return m_pDocument->FindDataModelObjectById(m_highlightedId);
}

void CktMapViewController::InvalidateHighlight(CktDataModelObject* object)
{
    if (object == nullptr || m_pLayoutManager == nullptr)
        return;
    CktFloatRect rect = GetObjectBounds(object);
    if (rect.IsEmpty())
        return;
    // The highlight's frame, and the handle strip that stands above a topic.
    const float k = CktViewConstants::PointsToMillimeters / CktMapViewZoom::GetZoomFactor(this);
    // Grows the rectangle by 4 on the left, right and bottom and by 15 at the top, where 19 is 15
    // plus 4. With k at 0.5, a rectangle at (100, 100) of 50 by 20 becomes one at (98, 92.5) of 54
    // by 29.5, whose bottom moves from 120 to 122.
    rect = CktFloatRect(rect.x - 4.0f * k, rect.y - 15.0f * k, rect.width + 8.0f * k, rect.height + 19.0f * k);
    AddInvalidRect(rect);
}

void CktMapViewController::SetHighlightedObject(const CktHitTestResult* hover)
{
    // The old highlight must be invalidated before m_highlightedId changes, because
    // GetHighlightedObject finds the object through that id. Afterwards its frame could no longer
    // be located and would stay on screen.
    InvalidateHighlight(GetHighlightedObject());
    CktDataModelObject* object = nullptr;
    if (hover != nullptr) {
        // The object containing the hit element takes precedence; the hit object is used when
        // there is no element or the element has no container. A null hover leaves object null,
        // which resets the id.
        object = hover->m_pElement != nullptr ? hover->m_pElement->GetContainingObject() : nullptr;
        if (object == nullptr)
            object = hover->m_pObject;
    }
    InvalidateHighlight(object);
    m_highlightedId = object != nullptr ? object->GetObjectId() : CktId();
    m_redrawPending = true;
    Refresh(false, false);
}

void CktMapViewController::OnDropFeedbackChanged()
{
    if (m_pInteractionManagers == nullptr)
        return;
    CktMapViewDndManager* dnd = m_pInteractionManagers->GetDndManager();
    // With an empty feedback rectangle there is nothing to draw, so no refresh is requested
    // either.
    if (dnd->GetFeedbackRect().IsEmpty())
        return;
    AddInvalidRect(dnd->GetFeedbackRect());
    m_redrawPending = true;
    Refresh(false, false);
}
