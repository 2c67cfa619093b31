/*
 * Records the point and mode of a drag and hands each step to the base class through Begin, Update
 * and End.
 */
#include "CktMapViewPaintingManager.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewPaintingManager, CktMapViewInteractionManager)

CktMapViewPaintingManager::CktMapViewPaintingManager(CktMapViewController* controller, CktMapViewInteractionManagerHost* host)
    : CktMapViewInteractionManager(controller, host)
{
}

CktMapViewPaintingManager::~CktMapViewPaintingManager() = default;

void CktMapViewPaintingManager::Start(float x, float y, int32_t mode)
{
    // Set before Begin, so whatever it triggers already reads the new drag's values.
    m_point = CktFloatPoint{x, y};
    m_mode = mode;
    Begin();
}

void CktMapViewPaintingManager::Move(float x, float y)
{
    m_point = CktFloatPoint{x, y};
    Update();
}

void CktMapViewPaintingManager::Stop()
{
    // The mode is cleared after End, so it can still be read while the drag closes.
    End();
    m_mode = 0;
}
