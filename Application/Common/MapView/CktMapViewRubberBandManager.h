// The rubber band of a map view, as the drawing reads it: whether it is being dragged and the
// rectangle between where the drag started and the mouse.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

class CktMapViewRubberBandManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRubberBandManager)
public:
    CktMapViewRubberBandManager();
    ~CktMapViewRubberBandManager() override;

    bool IsTracking() const { return m_tracking; }
    void Start(const CktFloatPoint& anchor);
    void Track(const CktFloatPoint& current);
    void End();
    // Spans the anchor and the current point, whichever way the drag went.
    CktFloatRect GetBandRect() const;

private:
    bool m_tracking = false;
    CktFloatPoint m_anchor;
    CktFloatPoint m_current;
};
