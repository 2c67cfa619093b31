// Accompanies the format painter's drag: the view is redrawn when it starts and when it stops.
// It draws no feedback of its own.
#pragma once

#include "CktFloatPoint.h"
#include "CktMapViewInteractionManager.h"

#include <cstdint>

class CktMapViewPaintingManager : public CktMapViewInteractionManager {
    DECLARE_RUNTIME_CLASS(CktMapViewPaintingManager)
public:
    CktMapViewPaintingManager(CktMapViewController* controller, CktMapViewInteractionManagerHost* host);
    ~CktMapViewPaintingManager() override;

    bool IsActive() const { return m_active != 0; }
    int32_t GetMode() const { return m_mode; }
    const CktFloatPoint& GetPoint() const { return m_point; }
    // The format painter starts it with mode 2.
    void Start(float x, float y, int32_t mode);
    void Move(float x, float y);
    void Stop();
    CktFloatRect CalculateRect() override { return CktFloatRect(); }

private:
    CktFloatPoint m_point;
    int32_t m_mode = 0;
};
