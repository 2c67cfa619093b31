/*
 * Turns a drag into a rectangle: Start puts both corners on the anchor, Track moves one of them,
 * and End clears only the flag, so the last band can still be read.
 */
#include "CktMapViewRubberBandManager.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewRubberBandManager, CObject)

CktMapViewRubberBandManager::CktMapViewRubberBandManager() = default;

CktMapViewRubberBandManager::~CktMapViewRubberBandManager() = default;

void CktMapViewRubberBandManager::Start(const CktFloatPoint& anchor)
{
    m_tracking = true;
    m_anchor = m_current = anchor;
}

void CktMapViewRubberBandManager::Track(const CktFloatPoint& current)
{
    m_current = current;
}

void CktMapViewRubberBandManager::End()
{
    m_tracking = false;
}

CktFloatRect CktMapViewRubberBandManager::GetBandRect() const
{
    // Anchor (10, 5) and mouse (4, 9) give x 4, y 5, width 6, height 4.
    return CktFloatRect(std::min(m_anchor.x, m_current.x), std::min(m_anchor.y, m_current.y), std::fabs(m_anchor.x - m_current.x),
                        std::fabs(m_anchor.y - m_current.y));
}
