// The rubber band of a map view: started at the press point, it follows the mouse, makes the
// selection follow the band when asked to, and tells the view of every change so that the band
// is drawn over the map. It keeps the selection from before the band started.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktMapViewInteractionManager.h"

#include <memory>

class CktDataModelObjectCollection;

class CktMapViewRubberBandManager : public CktMapViewInteractionManager {
    DECLARE_RUNTIME_CLASS(CktMapViewRubberBandManager)
public:
    CktMapViewRubberBandManager(CktMapViewController* controller, CktMapViewInteractionManagerHost* host);
    ~CktMapViewRubberBandManager() override;

    bool IsActive() const { return m_bandActive; }
    void Start(float x, float y);
    // With select, the selection becomes the one from before the band plus what the band holds.
    void Track(float x, float y, bool select);
    void Cancel();
    // Spans the anchor and the current point, whichever way the drag went.
    CktFloatRect GetBandRect() const;
    CktFloatRect CalculateRect() override { return GetBandRect(); }
    const CktDataModelObjectCollection* GetInitialSelection() const { return m_pInitialSelection.get(); }

private:
    CktFloatPoint m_anchor;
    CktFloatPoint m_current;
    bool m_bandActive = false;
    std::unique_ptr<CktDataModelObjectCollection> m_pInitialSelection;
};
