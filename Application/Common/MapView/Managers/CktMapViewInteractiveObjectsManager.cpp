/*
 * Decides whether a point lies on the handles around a selected or hinted topic. The collapse sign
 * and connection point are ruled out first, then the edge handles are tried, and last the strip
 * above the shape. The hint variant takes its topic from the visual hints manager and runs the
 * same test.
 */
#include "CktMapViewInteractiveObjectsManager.h"

#include "CktHitTestResult.h"
#include "CktMapViewController.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMapViewZoom.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktViewConstants.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewInteractiveObjectsManager, CObject)

CktMapViewInteractiveObjectsManager::CktMapViewInteractiveObjectsManager(CktMapViewController* controller)
    : m_pController(controller)
{
}

CktMapViewInteractiveObjectsManager::~CktMapViewInteractiveObjectsManager() = default;

bool CktMapViewInteractiveObjectsManager::HitTest(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    if (topic == nullptr || m_pController == nullptr || m_pController->IsPreviewView())
        return false;
    // Without interaction managers there is no hint, so only selection can give the topic handles.
    // The hint checked is any visible one, not necessarily this topic's.
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    const bool hinted = managers != nullptr && managers->GetVisualHintsManager()->IsHintVisible();
    if (!m_pController->IsObjectSelected(topic) && !hinted)
        return false;
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    // Clicks on the collapse sign and the connection point belong to them.
    if (topic != m_pController->GetCentralTopic() && (structure->IsCollapsed(topic) || !structure->IsCollapseSignHidden()) &&
        structure->GetCollapseSignHitRect(topic).ContainsPoint(point))
        return false;
    if (structure->HasConnectionPoint(topic) && structure->GetConnectionPointHitRect(topic).ContainsPoint(point))
        return false;

    // One point in map millimetres, divided by the zoom so that handles keep their size on screen:
    // at zoom 2, k is half as large.
    const float k = CktViewConstants::PointsToMillimeters / CktMapViewZoom::GetZoomFactor(m_pController);
    const CktFloatRect bounds = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    const bool hasText = !topic->GetTextProperty()->GetPlainText().IsEmpty();
    // Edge handles exist only for topics with text and win over the strip where the two overlap.
    if (hasText && structure->HitTestEdgeHandles(topic, point, bounds, result)) {
        result.m_pObject = topic;
        return true;
    }
    const float left = bounds.GetMinX() - 2.0f * k;
    const float right = bounds.GetMaxX() + 2.0f * k;
    const CktFloatRect strip(left, bounds.GetMinY() - 11.0f * k, right - left, 11.0f * k);
    if (!strip.ContainsPoint(point))
        return false;
    result.m_pObject = topic;
    // With k = 0.5 and a shape from x 10 to 50, the strip runs from 9 to 51 and code 20 starts at
    // 43.15. Without text the whole strip gives 21.
    result.m_partCode = hasText && point.x >= right - 15.7f * k ? 20 : 21;
    return true;
}

bool CktMapViewInteractiveObjectsManager::HitTestHintObject(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewInteractionManagers* managers = m_pController != nullptr ? m_pController->GetInteractionManagers() : nullptr;
    // The cast yields null both for no hint object and for one that is not a topic.
    auto* topic = managers != nullptr ? dynamic_cast<CktTopic*>(managers->GetVisualHintsManager()->GetHintObject()) : nullptr;
    return topic != nullptr && HitTest(topic, point, result);
}
