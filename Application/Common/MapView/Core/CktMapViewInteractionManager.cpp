/*
 * Drives the start, change and end of a feedback interaction. Each step recalculates the
 * rectangles through the subclass's CalculateRect before it calls the host, so the host's callback
 * reads rectangles that are already current.
 */
#include "CktMapViewInteractionManager.h"

#include "CktMapViewInteractionManagerHost.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewInteractionManager, CObject)

CktMapViewInteractionManager::CktMapViewInteractionManager(CktMapViewController* controller, CktMapViewInteractionManagerHost* host)
    : m_pHost(host), m_pController(controller)
{
}

CktMapViewInteractionManager::~CktMapViewInteractionManager() = default;

void CktMapViewInteractionManager::UpdateRects()
{
    const CktFloatRect rect = CalculateRect();
    if (rect.x == m_currentRect.x && rect.y == m_currentRect.y && rect.width == m_currentRect.width &&
        rect.height == m_currentRect.height)
        return;
    m_previousRect = m_currentRect;
    m_currentRect = rect;
}

void CktMapViewInteractionManager::Begin()
{
    // Set before UpdateRects and the host call, so both already see the interaction as active.
    m_active = 1;
    UpdateRects();
    if (m_pHost != nullptr)
        m_pHost->OnInteractionStarted(this);
}

void CktMapViewInteractionManager::Update()
{
    UpdateRects();
    if (m_pHost != nullptr)
        m_pHost->OnInteractionChanged(this);
}

void CktMapViewInteractionManager::End()
{
    UpdateRects();
    if (m_pHost != nullptr)
        m_pHost->OnInteractionEnded(this);
    // Cleared last: IsInteractionActive still returns true while the host handles
    // OnInteractionEnded.
    m_active = 0;
}
