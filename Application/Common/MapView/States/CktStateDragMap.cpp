/*
 * Scrolls the map while a button is held. Entry anchors the drag at the last mouse point, mouse
 * moves drag the map to the current point, and a button release ends the drag and moves on to
 * kDetermineSelection. The handlers ignore their event argument and read the pointer from the
 * controller.
 */
#include "CktStateDragMap.h"

#include "CktDataModelObjectCollection.h"
#include "CktHostView.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"

#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktStateDragMap, CktMapViewState)

CktStateDragMap::CktStateDragMap(CktStateCluster* parent)
    : CktMapViewState(CktMapViewStates::kDragMap, parent), m_pObjects(std::make_unique<CktDataModelObjectCollection>())
{
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateDragMap::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateDragMap::OnButtonUp);
    // Shares the handler of the left button, so a release of either one ends the drag.
    AddEventHandler(CktMapViewEvents::kRButtonUp, &CktStateDragMap::OnButtonUp);
}

CktStateDragMap::~CktStateDragMap() = default;

void CktStateDragMap::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    GetController()->BeginMapDrag(GetController()->GetLastMousePoint());
}

int32_t CktStateDragMap::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    const CktFloatPoint point = controller->GetLastMousePoint();
    controller->DragMapTo(point);
    if (controller->GetHostView() != nullptr) {
        // The square is centred on the pointer: for a point at (100, 50) it starts at (95, 45) and
        // is 10 wide and high.
        const std::vector<CktFloatRect> square{CktFloatRect(point.x - 5.0f, point.y - 5.0f, 10.0f, 10.0f)};
        controller->GetHostView()->Invalidate(&square, true);
    }
    return CktState::kNoOpinion;
}

int32_t CktStateDragMap::OnButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    GetController()->EndMapDrag(GetController()->GetLastMousePoint());
    return CktMapViewStates::kDetermineSelection;
}
