/*
 * Supplies the base hit test for controls on topics: it reports a miss for each topic and point
 * and leaves the result untouched.
 */
#include "CktMapViewInteractiveObjectsManager.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewInteractiveObjectsManager, CObject)

CktMapViewInteractiveObjectsManager::CktMapViewInteractiveObjectsManager(CktMapViewController* controller)
    : m_pController(controller)
{
}

CktMapViewInteractiveObjectsManager::~CktMapViewInteractiveObjectsManager() = default;

bool CktMapViewInteractiveObjectsManager::HitTest(CktTopic*, const CktFloatPoint&, CktHitTestResult&)
{
    return false;
}
