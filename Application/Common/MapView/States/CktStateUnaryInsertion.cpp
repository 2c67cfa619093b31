/*
 * Lets the user place one new object with the pointer, using the shared unary object inserter.
 * OnEnter starts the inserter with the kind from the insert hint, moves keep its position and the
 * cursor up to date, and a press at an acceptable point finishes it with a commit. The other ways
 * out just change the state and leave it to OnExit to cancel the open insertion.
 */
#include "CktStateUnaryInsertion.h"

#include "CktHitTestResult.h"
#include "CktHostView.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewScroller.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktMapViewUnaryObjectInserter.h"

IMPLEMENT_RUNTIME_CLASS(CktStateUnaryInsertion, CktMapViewScrollingState)

CktStateUnaryInsertion::CktStateUnaryInsertion(CktStateCluster* parent) : CktMapViewScrollingState(CktMapViewStates::kUnaryInsertion, parent)
{
    // Leaves without touching the inserter; OnExit finds it still inserting and finishes it with
    // false, so nothing is placed.
    const auto leave = [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDetermineSelection; };
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateUnaryInsertion::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonDownOnBackground, &CktStateUnaryInsertion::OnLButtonDownOnBackground);
    AddEventHandler(CktMapViewEvents::kLButtonDownOnObject, leave);
    AddEventHandler(CktMapViewEvents::kEscape, leave);
}

CktStateUnaryInsertion::~CktStateUnaryInsertion() = default;

void CktStateUnaryInsertion::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    const int32_t kind = GetActivationHintsManager()->GetInsertKindHint()->kind;
    // The inserter has to start before UpdateCursor runs, because the cursor is chosen by the kind
    // the inserter reports.
    controller->GetInteractionManagers()->GetUnaryObjectInserter()->Start(controller->GetLastMousePoint(), kind);
    m_cursor.Clear();
    UpdateCursor();
    GetScroller()->Reset();
}

void CktStateUnaryInsertion::OnExit()
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewUnaryObjectInserter* inserter = controller->GetInteractionManagers()->GetUnaryObjectInserter();
    // False after a committed press, which has already finished the insertion; otherwise this is
    // the cancel.
    if (inserter->IsInserting())
        inserter->Finish(controller->GetLastMousePoint(), false);
    m_cursor.Restore(controller);
    StopScrollTimer();
}

bool CktStateUnaryInsertion::IsPointAcceptable()
{
    CktMapViewStateHost* controller = GetController();
    CktHostView* host = controller->GetHostView();
    // The visible area is checked first, so no hit test is made for a point outside it. Without a
    // host view no point is acceptable.
    if (host == nullptr || !host->GetVisibleRect().ContainsPoint(controller->GetLastMousePoint()))
        return false;
    CktHitTestResult hit;
    return !controller->HitTest(nullptr, hit) || hit.m_pObject == nullptr;
}

void CktStateUnaryInsertion::UpdateCursor()
{
    const bool topic = GetController()->GetInteractionManagers()->GetUnaryObjectInserter()->GetInsertKind() ==
                       CktMapViewUnaryObjectInserter::kFloatingTopic;
    const bool acceptable = IsPointAcceptable();
    // Floating topics use cursor 22 where a press would place them and 23 where not; the other
    // kind uses 24 and 25.
    m_cursor.Show(GetController(), topic ? (acceptable ? 22 : 23) : (acceptable ? 24 : 25));
}

int32_t CktStateUnaryInsertion::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    controller->GetInteractionManagers()->GetUnaryObjectInserter()->Move(controller->GetLastMousePoint());
    UpdateCursor();
    return CktState::kNoOpinion;
}

int32_t CktStateUnaryInsertion::OnLButtonDownOnBackground(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // A press at an unacceptable point places nothing but still ends the mode, and OnExit then
    // cancels the insertion.
    if (IsPointAcceptable()) {
        m_cursor.Restore(controller);
        controller->GetInteractionManagers()->GetUnaryObjectInserter()->Finish(controller->GetLastMousePoint(), true);
    }
    return CktMapViewStates::kDetermineSelection;
}
