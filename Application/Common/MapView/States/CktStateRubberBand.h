// Dragging from the background: the rubber band follows the pointer and the selection follows
// the band; with Ctrl and Shift held the band zooms to its rectangle on release instead.
#pragma once

#include "CktMapViewScrollerHost.h"
#include "CktMapViewState.h"

#include <memory>

class CktMapViewScroller;

class CktStateRubberBand : public CktMapViewState, public CktMapViewScrollerHost {
    DECLARE_RUNTIME_CLASS(CktStateRubberBand)
public:
    explicit CktStateRubberBand(CktStateCluster* parent);
    ~CktStateRubberBand() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;
    bool IsZoomBand() const { return m_zoomBand; }

    CktMapViewStateHost* GetScrollController() override { return GetController(); }
    void StartScrollTimer(uint32_t intervalMilliseconds) override;
    void StopScrollTimer() override;
    uint32_t GetScrollInterval() override { return 100; }

private:
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    CktMapViewScroller* GetScroller();

    std::unique_ptr<CktMapViewScroller> m_pScroller;
    bool m_zoomBand = false;
};
