/*
 * Connects a scroller to the state machine's timer events. The state is the scroller's host: the
 * scroller asks it to start or stop the timer, and the timer's event comes back through OnTimer.
 */
#include "CktMapViewScrollingState.h"

#include "CktMapViewStateHost.h"
#include "CktMapViewScroller.h"
#include "CktMapViewStateIds.h"
#include "CktStateMachineTimerEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewScrollingState, CktMapViewState)

CktMapViewScrollingState::CktMapViewScrollingState(int32_t stateId, CktStateCluster* parent) : CktMapViewState(stateId, parent)
{
    AddEventHandler(CktMapViewEvents::kTimer, &CktMapViewScrollingState::OnTimer);
}

CktMapViewScrollingState::~CktMapViewScrollingState() = default;

CktMapViewScroller* CktMapViewScrollingState::GetScroller()
{
    // The scroller keeps a pointer to this state, which owns it and so outlives it.
    if (m_pScroller == nullptr)
        m_pScroller = std::make_unique<CktMapViewScroller>(this);
    return m_pScroller.get();
}

void CktMapViewScrollingState::StartScrollTimer(uint32_t intervalMilliseconds)
{
    // Needs a controller, so the state must already be in a map view's machine.
    GetController()->SetTimer(CktMapViewTimers::kAutoScroll, intervalMilliseconds);
}

void CktMapViewScrollingState::StopScrollTimer()
{
    GetController()->KillTimer(CktMapViewTimers::kAutoScroll);
}

int32_t CktMapViewScrollingState::OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // Other timers share this event, so the id is checked first.
    if (static_cast<CktStateMachineTimerEvent*>(event)->m_timerId == CktMapViewTimers::kAutoScroll)
        GetScroller()->OnScrollTimer();
    return CktState::kNoOpinion;
}
