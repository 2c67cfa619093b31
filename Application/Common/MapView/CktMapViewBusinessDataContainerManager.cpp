#include "CktMapViewBusinessDataContainerManager.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewBusinessDataContainerManager, CObject)

CktMapViewBusinessDataContainerManager::CktMapViewBusinessDataContainerManager(CktMapViewController* controller)
    : m_pController(controller)
{
}

CktMapViewBusinessDataContainerManager::~CktMapViewBusinessDataContainerManager() = default;

CktFloatSize CktMapViewBusinessDataContainerManager::GetBusinessDataIconSize(CktTopic*)
{
    return {};
}

void CktMapViewBusinessDataContainerManager::GetContainerSize(CktTopic*, CktFloatSize& size)
{
    size = {};
}

CktFloatSize CktMapViewBusinessDataContainerManager::GetIndicatorStripSize(CktTopic*)
{
    return {};
}

void CktMapViewBusinessDataContainerManager::UpdateOverflow(CktTopic*, const CktFloatSize&) {}

bool CktMapViewBusinessDataContainerManager::HitTestIndicatorStrip(CktTopic*, const CktFloatPoint&, const CktFloatPoint&,
                                                                   CktHitTestResult&)
{
    return false;
}
