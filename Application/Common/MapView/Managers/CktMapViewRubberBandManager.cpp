/*
 * Stores a drag as two points and builds the rectangle from them on demand, leaving the selecting
 * to the controller. Start copies the current selection, Track passes that copy with the new
 * rectangle to the controller, and Cancel publishes the end and empties the copy. Start has to
 * come first, since it sets the anchor that the later rectangles are measured from.
 */
#include "CktMapViewRubberBandManager.h"

#include "CktDataModelObjectCollection.h"
#include "CktMapViewController.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewRubberBandManager, CktMapViewInteractionManager)

CktMapViewRubberBandManager::CktMapViewRubberBandManager(CktMapViewController* controller, CktMapViewInteractionManagerHost* host)
    : CktMapViewInteractionManager(controller, host), m_pInitialSelection(std::make_unique<CktDataModelObjectCollection>())
{
}

CktMapViewRubberBandManager::~CktMapViewRubberBandManager() = default;

void CktMapViewRubberBandManager::Start(float x, float y)
{
    m_bandActive = true;
    m_anchor = m_current = CktFloatPoint{x, y};
    m_pInitialSelection->RemoveAll();
    if (m_pController != nullptr) {
        std::unique_ptr<CktDataModelObjectCollection> selected(m_pController->CreateSelectedObjectCollection());
        if (selected != nullptr) {
            for (POSITION position = selected->GetHeadPosition(); position != nullptr;)
                m_pInitialSelection->AddTail(selected->GetNext(position));
        }
    }
    Begin();
    if (m_pController != nullptr)
        m_pController->PublishRubberBandStarted();
}

void CktMapViewRubberBandManager::Track(float x, float y, bool select)
{
    m_current = CktFloatPoint{x, y};
    // The copy from Start is passed on each move, so the result does not build up from earlier
    // moves of the same drag.
    if (select && m_pController != nullptr)
        m_pController->SelectObjectsInBand(m_pInitialSelection.get(), GetBandRect(), m_pController->IsToggleSelection());
    Update();
}

void CktMapViewRubberBandManager::Cancel()
{
    // The end is published while IsActive still answers true and the initial selection is still
    // filled; both are reset after End.
    if (m_pController != nullptr)
        m_pController->PublishRubberBandEnded();
    End();
    m_bandActive = false;
    m_pInitialSelection->RemoveAll();
}

CktFloatRect CktMapViewRubberBandManager::GetBandRect() const
{
    // Works for a drag in either direction: anchor (30, 10) and current point (10, 25) give x 10,
    // y 10, width 20 and height 15.
    return CktFloatRect(std::min(m_anchor.x, m_current.x), std::min(m_anchor.y, m_current.y), std::fabs(m_anchor.x - m_current.x),
                        std::fabs(m_anchor.y - m_current.y));
}
