// A map-view state that scrolls the view while it drags the pointer towards an edge: it owns
// the auto-scroller, hosts it with the controller's timer 1131 at 100 ms and steps it when that
// timer fires.
#pragma once

#include "CktMapViewScrollerHost.h"
#include "CktMapViewState.h"

#include <memory>

class CktMapViewScroller;

class CktMapViewScrollingState : public CktMapViewState, public CktMapViewScrollerHost {
    DECLARE_RUNTIME_CLASS(CktMapViewScrollingState)
public:
    CktMapViewScrollingState(int32_t stateId, CktStateCluster* parent);
    ~CktMapViewScrollingState() override;

    CktMapViewStateHost* GetScrollController() override { return GetController(); }
    void StartScrollTimer(uint32_t intervalMilliseconds) override;
    void StopScrollTimer() override;
    uint32_t GetScrollInterval() override { return 100; }

protected:
    // Made on first use.
    CktMapViewScroller* GetScroller();

private:
    int32_t OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult* result);

    std::unique_ptr<CktMapViewScroller> m_pScroller;
};
