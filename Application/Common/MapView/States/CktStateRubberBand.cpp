/*
 * Drives a rubber band from entry to release, either to select or to zoom. Mouse moves go to the
 * scroller and then to the band manager, while auto-scroll timer events return to the same
 * scroller. The kind of band is fixed on entry, and OnExit clears away the band and timer for
 * every way out.
 */
#include "CktStateRubberBand.h"

#include "CktHostView.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRubberBandManager.h"
#include "CktMapViewScroller.h"
#include "CktMapViewStateIds.h"
#include "CktMathUtilities.h"
#include "CktStateMachineTimerEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktStateRubberBand, CktMapViewState)

CktStateRubberBand::CktStateRubberBand(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kRubberBand, parent)
{
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateRubberBand::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateRubberBand::OnLButtonUp);
    AddEventHandler(CktMapViewEvents::kTimer, &CktStateRubberBand::OnTimer);
    // Only the next state is named here; OnExit cancels the band.
    AddEventHandler(CktMapViewEvents::kEscape,
                    [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDetermineSelection; });
}

CktStateRubberBand::~CktStateRubberBand() = default;

CktMapViewScroller* CktStateRubberBand::GetScroller()
{
    // Created on first use with this state as its host, then kept and reused for later drags.
    if (m_pScroller == nullptr)
        m_pScroller = std::make_unique<CktMapViewScroller>(this);
    return m_pScroller.get();
}

void CktStateRubberBand::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    const CktFloatPoint point = controller->GetLastMousePoint();
    // Read once, so pressing or letting go of the keys during the drag does not change the kind of
    // band.
    m_zoomBand = controller->IsCommandShiftDown();
    controller->GetInteractionManagers()->GetRubberBandManager()->Start(point.x, point.y);
    GetScroller()->Reset();
}

void CktStateRubberBand::OnExit()
{
    CktMapViewRubberBandManager* band = GetController()->GetInteractionManagers()->GetRubberBandManager();
    // Neither the release nor the Escape handler ends the band itself; both rely on this step.
    if (band->IsActive())
        band->Cancel();
    StopScrollTimer();
}

void CktStateRubberBand::StartScrollTimer(uint32_t intervalMilliseconds)
{
    GetController()->SetTimer(CktMapViewTimers::kAutoScroll, intervalMilliseconds);
}

void CktStateRubberBand::StopScrollTimer()
{
    GetController()->KillTimer(CktMapViewTimers::kAutoScroll);
}

int32_t CktStateRubberBand::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    GetScroller()->TrackMouse();
    CktFloatPoint point = controller->GetLastMousePoint();
    // Keeps the band within the visible area: if that ends at x = 800, a pointer at 850 is tracked
    // as 800. Without a host view the point is used as it is.
    if (controller->GetHostView() != nullptr)
        point = CktMathUtilities::ClampPoint(point, controller->GetHostView()->GetVisibleRect());
    // The last argument is true for a selecting band and false for a zooming one.
    controller->GetInteractionManagers()->GetRubberBandManager()->Track(point.x, point.y, !m_zoomBand);
    return CktState::kNoOpinion;
}

int32_t CktStateRubberBand::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // The rectangle is taken here because OnExit cancels the band once this handler has returned.
    if (m_zoomBand)
        controller->ZoomToRect(controller->GetInteractionManagers()->GetRubberBandManager()->GetBandRect());
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateRubberBand::OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // Other timers are ignored, so they cannot advance the scrolling.
    if (static_cast<CktStateMachineTimerEvent*>(event)->m_timerId == CktMapViewTimers::kAutoScroll)
        GetScroller()->OnScrollTimer();
    return CktState::kNoOpinion;
}
