// A drawing pass that may leave slow pieces for later: the window's, where a picture still to be
// decoded draws its frame while it decodes in the background. A pass without one (printing,
// export, pictures drawn off screen) draws everything at once.
#pragma once

#include "CktFloatRect.h"

#include <functional>

class CktDeferredDrawing {
public:
    virtual ~CktDeferredDrawing() = default;
    // What asks, called later on the main thread, for the area (in the device space of the pass
    // now) to be drawn again; it does nothing once the view has gone.
    virtual std::function<void()> RedrawLater(const CktFloatRect& deviceArea) = 0;
};
