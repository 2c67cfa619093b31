// Scrolls the view while a gesture drags the pointer towards or past its edge: armed once the
// pointer has been inside the visible rectangle, a step at most once per interval. The
// controller's scroll steps never scroll, so the scroll timer is never started.
#pragma once

#include "CObject.h"

#include <cstdint>

class CktMapViewScrollerHost;

class CktMapViewScroller : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewScroller)
public:
    explicit CktMapViewScroller(CktMapViewScrollerHost* host);
    ~CktMapViewScroller() override;

    void Reset();
    void TrackMouse();
    void OnScrollTimer();
    bool IsArmed() const { return m_armed; }

private:
    // One step towards the last mouse point, or by the scroll state with an interval; true when
    // it scrolled.
    bool Step(uint32_t interval, bool towardsPoint);
    static uint32_t Now();

    CktMapViewScrollerHost* m_pHost;
    uint32_t m_lastScrollTime = 0;
    bool m_armed = false;
    int32_t m_scrollState = 0;
};
