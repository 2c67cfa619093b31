// The state that owns an auto-scroller: its controller and the scroll timer.
#pragma once

#include <cstdint>

class CktMapViewStateHost;

class CktMapViewScrollerHost {
public:
    virtual ~CktMapViewScrollerHost() = default;

    virtual CktMapViewStateHost* GetScrollController() = 0;
    virtual void StartScrollTimer(uint32_t intervalMilliseconds) = 0;
    virtual void StopScrollTimer() = 0;
    virtual uint32_t GetScrollInterval() = 0;
};
