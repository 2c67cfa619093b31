// The base of the interaction managers that draw feedback over the map: active between Begin
// and End, with the rectangle the feedback covers now and the one it covered before the last
// change, and a host that hears of every start, change and end.
#pragma once

#include "CObject.h"
#include "CktFloatRect.h"

#include <cstdint>

class CktMapViewController;
class CktMapViewInteractionManagerHost;

class CktMapViewInteractionManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewInteractionManager)
public:
    CktMapViewInteractionManager(CktMapViewController* controller, CktMapViewInteractionManagerHost* host);
    ~CktMapViewInteractionManager() override;
    CktMapViewInteractionManager(const CktMapViewInteractionManager&) = delete;
    CktMapViewInteractionManager& operator=(const CktMapViewInteractionManager&) = delete;

    virtual CktFloatRect GetCurrentRect() const { return m_currentRect; }
    virtual CktFloatRect GetPreviousRect() const { return m_previousRect; }
    // The rectangle the feedback covers in the present state.
    virtual CktFloatRect CalculateRect() = 0;
    virtual void Begin();
    virtual void Update();
    virtual void End();

    bool IsInteractionActive() const { return m_active != 0; }
    CktMapViewController* GetController() const { return m_pController; }

protected:
    // A changed rectangle moves the current one to the previous one; an unchanged one keeps both.
    void UpdateRects();

    CktMapViewInteractionManagerHost* m_pHost;
    int32_t m_active = 0;
    CktFloatRect m_currentRect;
    CktFloatRect m_previousRect;
    CktMapViewController* m_pController;
};
