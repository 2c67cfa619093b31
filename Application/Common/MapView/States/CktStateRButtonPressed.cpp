/*
 * Does all its work on entry, so it registers no event handlers and names the next state itself.
 * The hit test result first settles the selection and is then passed to the context menu, which
 * therefore opens on the updated selection.
 */
#include "CktStateRButtonPressed.h"

#include "CktHitTestResult.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"

IMPLEMENT_RUNTIME_CLASS(CktStateRButtonPressed, CktMapViewState)

CktStateRButtonPressed::CktStateRButtonPressed(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kRButtonPressed, parent)
{
}

CktStateRButtonPressed::~CktStateRButtonPressed() = default;

void CktStateRButtonPressed::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    m_pressPoint = controller->GetLastMousePoint();
    CktHitTestResult hit;
    // The return value is not needed: a null object stands for the background.
    controller->HitTest(nullptr, hit);
    m_pObject = hit.m_pObject;
    m_pProperty = hit.m_pElement;
    m_index = hit.m_index;
    if (m_pObject != nullptr) {
        // An object already selected becomes primary instead of being selected afresh.
        if (controller->IsObjectSelected(m_pObject))
            controller->MakePrimarySelection(m_pObject);
        else if (controller->IsCommandKeyDown())
            controller->AddToSelection(m_pObject);
        else
            controller->SelectObject(m_pObject);
    } else {
        controller->ClearSelection();
    }
    controller->ShowContextMenu(m_pObject, m_pProperty, m_index, m_pressPoint, static_cast<int32_t>(hit.m_partCode));
    nextStateId = CktMapViewStates::kDetermineSelection;
}
