/*
 * Lets the user pick the two ends of a relationship, with the controller's relationship editor
 * doing the hit tracking and the insertion. OnEnter begins the insertion, mouse moves record the
 * object found for the end being picked, and a press or release on the second object completes it
 * with EndInsertion(true). The handlers leave through the determine-selection state, and OnExit
 * ends an insertion that is still active with false.
 */
#include "CktStateBinaryInsertion.h"

#include "CktDataModelObject.h"
#include "CktHostView.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewScroller.h"
#include "CktMapViewStateIds.h"

IMPLEMENT_RUNTIME_CLASS(CktStateBinaryInsertion, CktMapViewScrollingState)

CktStateBinaryInsertion::CktStateBinaryInsertion(CktStateCluster* parent)
    : CktMapViewScrollingState(CktMapViewStates::kBinaryInsertion, parent)
{
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateBinaryInsertion::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonDownOnObject, &CktStateBinaryInsertion::OnLButtonDownOnObject);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateBinaryInsertion::OnLButtonUp);
    AddEventHandler(CktMapViewEvents::kLButtonDownOnBackground, &CktStateBinaryInsertion::OnLButtonDownOnBackground);
    // Escape only names the next state; ending the unfinished insertion is left to OnExit.
    AddEventHandler(CktMapViewEvents::kEscape,
                    [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDetermineSelection; });
}

CktStateBinaryInsertion::~CktStateBinaryInsertion() = default;

void CktStateBinaryInsertion::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    m_cursor.Clear();
    // Flags left from an earlier entry would let a press count without a fresh hit. The ids need
    // no reset, since m_firstId is compared only while m_hasFirst is set.
    m_pickingFirstEnd = true;
    m_hasFirst = m_hasSecond = false;
    GetController()->GetInteractionManagers()->GetRelationshipEditor()->BeginInsertion();
    UpdateCursor();
    GetScroller()->Reset();
}

void CktStateBinaryInsertion::OnExit()
{
    CktMapViewRelationshipEditor* editor = GetController()->GetInteractionManagers()->GetRelationshipEditor();
    // Asked first because a press or release handler may already have ended the insertion with
    // true.
    if (editor->IsActive())
        editor->EndInsertion(false);
    m_cursor.Restore(GetController());
    StopScrollTimer();
}

bool CktStateBinaryInsertion::IsPointVisible()
{
    CktMapViewStateHost* controller = GetController();
    CktHostView* host = controller->GetHostView();
    // Without a host view no point counts as visible, so a press on an object then leaves the
    // mode.
    return host != nullptr && host->GetVisibleRect().ContainsPoint(controller->GetLastMousePoint());
}

void CktStateBinaryInsertion::UpdateCursor()
{
    const bool inside = IsPointVisible();
    int32_t cursor = 0;
    // The lower number of each pair needs both a visible pointer and a recorded object: with the
    // first end fixed and nothing found for the second, the cursor is 21.
    if (m_pickingFirstEnd)
        cursor = inside && m_hasFirst ? 18 : 19;
    else
        cursor = inside && m_hasSecond ? 20 : 21;
    m_cursor.Show(GetController(), cursor);
}

int32_t CktStateBinaryInsertion::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    if (!m_pickingFirstEnd)
        GetScroller()->TrackMouse();
    const CktFloatPoint point = controller->GetLastMousePoint();
    CktDataModelObject* object =
        controller->GetInteractionManagers()->GetRelationshipEditor()->TrackInsertion(point.x, point.y, m_pickingFirstEnd);
    // The hit belongs to the end being picked, so m_firstId no longer changes once
    // m_pickingFirstEnd is false.
    if (m_pickingFirstEnd) {
        m_hasFirst = object != nullptr;
        m_firstId = object != nullptr ? object->GetObjectId() : CktId();
    } else {
        m_hasSecond = object != nullptr;
        m_secondId = object != nullptr ? object->GetObjectId() : CktId();
    }
    UpdateCursor();
    return CktState::kNoOpinion;
}

int32_t CktStateBinaryInsertion::OnLButtonDownOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    if (!IsPointVisible()) {
        UpdateCursor();
        return CktMapViewStates::kDetermineSelection;
    }
    // Relies on the hit recorded by the last mouse move and does no tracking of its own. Fixing
    // the first end leaves m_hasSecond false, so another press without a move in between inserts
    // nothing.
    if (m_pickingFirstEnd) {
        if (m_hasFirst)
            m_pickingFirstEnd = false;
        UpdateCursor();
        return CktState::kNoOpinion;
    }
    if (m_hasSecond) {
        GetController()->GetInteractionManagers()->GetRelationshipEditor()->EndInsertion(true);
        UpdateCursor();
        return CktMapViewStates::kDetermineSelection;
    }
    UpdateCursor();
    return CktState::kNoOpinion;
}

int32_t CktStateBinaryInsertion::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewRelationshipEditor* editor = controller->GetInteractionManagers()->GetRelationshipEditor();
    const CktFloatPoint point = controller->GetLastMousePoint();
    CktDataModelObject* object = editor->TrackInsertion(point.x, point.y, m_pickingFirstEnd);
    // Serves the drag from one object to the other. After a press on A, releasing on A matches
    // m_firstId and the mode goes on waiting for a second click; releasing on B inserts the
    // relationship.
    if (object != nullptr && !m_pickingFirstEnd && !(m_hasFirst && object->GetObjectId() == m_firstId)) {
        m_hasSecond = true;
        m_secondId = object->GetObjectId();
        editor->EndInsertion(true);
        return CktMapViewStates::kDetermineSelection;
    }
    return CktState::kNoOpinion;
}

int32_t CktStateBinaryInsertion::OnLButtonDownOnBackground(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Must come before the transition, because the determine-selection state chooses by whether
    // the selection is empty.
    GetController()->ClearSelection();
    return CktMapViewStates::kDetermineSelection;
}
