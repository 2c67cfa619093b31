// What the visual-hints manager asks of the view: a wake-up after an interval, and redraws when
// hints show or expire and when the hover highlight changes.
#pragma once

#include <cstdint>
#include <vector>

class CktHitTestResult;
class CktVisualHint;

class CktMapViewVisualHintsHost {
public:
    virtual ~CktMapViewVisualHintsHost() = default;

    virtual void RequestWakeUp(uint32_t intervalMilliseconds) = 0;
    virtual void OnHintsShown(const std::vector<CktVisualHint*>& hints) = 0;
    virtual void OnHintsExpired(const std::vector<CktVisualHint*>& hints) = 0;
    // The element under the pointer, or null when the pointer left it.
    virtual void OnHoverChanged(const CktHitTestResult* hover) = 0;
};
