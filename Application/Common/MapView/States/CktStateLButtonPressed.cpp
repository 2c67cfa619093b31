/*
 * Waits after a left press until the gesture is clear. Entry records the press point and starts
 * the hold timer; then a move, the timer or the release picks the next state, and OnExit kills the
 * timer whichever came first. A plain click can also leave a click point in the map view cache,
 * which CktStateNothingSelected uses as the place for a typed topic.
 */
#include "CktStateLButtonPressed.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMapViewCache.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"
#include "CktStateMachineMouseEvent.h"
#include "CktStateMachineTimerEvent.h"

#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktStateLButtonPressed, CktMapViewState)

CktStateLButtonPressed::CktStateLButtonPressed(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kLButtonPressed, parent)
{
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateLButtonPressed::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kTimer, &CktStateLButtonPressed::OnTimer);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateLButtonPressed::OnLButtonUp);
}

CktStateLButtonPressed::~CktStateLButtonPressed() = default;

void CktStateLButtonPressed::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    m_pressPoint = controller->GetLastMousePoint();
    controller->SetTimer(CktMapViewTimers::kPressAndHold, 250);
}

void CktStateLButtonPressed::OnExit()
{
    // The hold counts only while this state is current, so the timer must not outlast it.
    GetController()->KillTimer(CktMapViewTimers::kPressAndHold);
}

int32_t CktStateLButtonPressed::OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // A move with the button already up means the release was not handled here, so the press is
    // abandoned instead of becoming a band.
    if (!event->IsKindOf(CktStateMachineMouseEvent::GetThisClass()) || !controller->IsLeftButtonDown())
        return CktMapViewStates::kDetermineSelection;
    const CktFloatPoint point = controller->GetLastMousePoint();
    // Each axis is compared on its own and the limit is exclusive: from (10, 10), a move to (11,
    // 11) keeps waiting, while (11.5, 10) starts the band.
    if (std::fabs(point.x - m_pressPoint.x) > 1.0f || std::fabs(point.y - m_pressPoint.y) > 1.0f)
        return CktMapViewStates::kRubberBand;
    return CktState::kNoOpinion;
}

int32_t CktStateLButtonPressed::OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // The cast is unchecked, so a kTimer event has to be a CktStateMachineTimerEvent. Other timer
    // ids are ignored.
    if (static_cast<CktStateMachineTimerEvent*>(event)->m_timerId == CktMapViewTimers::kPressAndHold && GetController()->IsLeftButtonDown())
        return CktMapViewStates::kDragMap;
    return CktState::kNoOpinion;
}

int32_t CktStateLButtonPressed::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    const CktFloatPoint point = controller->GetLastMousePoint();
    // Tested first, so zooming depends neither on the insert option nor on the kind of document.
    if (controller->IsCommandShiftDown()) {
        controller->ZoomInAtPoint(point);
        return CktMapViewStates::kDetermineSelection;
    }
    const CktApplicationOptions* options = CktApplication::GetOptions();
    CktDocument* document = controller->GetDocument();
    // The null tests stand before the uses of options and document, and short-circuiting makes
    // that order matter.
    if (options == nullptr || !options->GetFlag(kOptionFlagSingleClickInsertsFloatingTopic) || controller->AreLabelTopicsHidden() ||
        document == nullptr || (!document->IsMapDocument() && !document->IsMapTemplateDocument()))
        return CktMapViewStates::kDetermineSelection;
    CktDataModelObjectCollection objects;
    // Looks for objects in an 8 by 8 square centred on the click: for (100, 50) it starts at (96,
    // 46). The click point is set only when the lookup returns false.
    if (!controller->GetObjectsInRect(CktFloatRect(point.x - 4.0f, point.y - 4.0f, 8.0f, 8.0f), &objects) && controller->GetMapViewCache() != nullptr) {
        controller->GetMapViewCache()->SetClickPoint(point.x, point.y);
        controller->RequestFullRedraw();
        controller->Refresh(false, false);
    }
    return CktMapViewStates::kDetermineSelection;
}
