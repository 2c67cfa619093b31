/*
 * Applies the formatting of one source object to others through painter commands. Entry stores the
 * id of the first selected object and starts the painting manager; after that a press on an object
 * paints that object at once, while a press on the background starts a band whose objects are
 * painted on release. m_dragging tells the two kinds of press apart when the button goes up.
 * OnExit clears the source and stops whatever managers are still active, so the handlers only need
 * to return the next state.
 */
#include "CktStateFormatPainter.h"

#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktHitTestResult.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewPaintingManager.h"
#include "CktMapViewRubberBandManager.h"
#include "CktMapViewScroller.h"
#include "CktMapViewStateIds.h"

#include <cmath>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktStateFormatPainter, CktMapViewScrollingState)

CktStateFormatPainter::CktStateFormatPainter(CktStateCluster* parent) : CktMapViewScrollingState(CktMapViewStates::kFormatPainter, parent)
{
    AddEventHandler(CktMapViewEvents::kLButtonDownOnBackground, &CktStateFormatPainter::OnLButtonDownOnBackground);
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateFormatPainter::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonDownOnObject, &CktStateFormatPainter::OnLButtonDownOnObject);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateFormatPainter::OnLButtonUp);
    // Escape needs no cleanup of its own, as the transition calls OnExit, which cancels an open
    // band and stops the painting manager.
    AddEventHandler(CktMapViewEvents::kEscape,
                    [](CktStateMachineEvent*, CktStateMachineEventResult*) -> int32_t { return CktMapViewStates::kDetermineSelection; });
}

CktStateFormatPainter::~CktStateFormatPainter() = default;

CktDataModelObject* CktStateFormatPainter::GetSource() const
{
    CktMapViewStateHost* controller = GetController();
    CktDocument* document = controller != nullptr ? controller->GetDocument() : nullptr;
    // Looks the object up by id on each call instead of caching a pointer, so callers must test
    // for null each time, even within one mode.
    return m_hasSource && document != nullptr ? document->FindDataModelObjectById(m_sourceId) : nullptr;
}

void CktStateFormatPainter::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    std::unique_ptr<CktDataModelObjectCollection> selected(controller->CreateSelectedObjectCollection());
    CktDataModelObject* source = selected->GetCount() > 0 ? selected->GetHead() : nullptr;
    // An empty selection still enters the mode, but with no source: presses then paint nothing and
    // the first release ends it.
    m_hasSource = source != nullptr;
    m_sourceId = source != nullptr ? source->GetObjectId() : CktId();
    m_dragging = false;
    const CktFloatPoint point = controller->GetLastMousePoint();
    controller->GetInteractionManagers()->GetPaintingManager()->Start(point.x, point.y, 2);
    GetScroller()->Reset();
}

void CktStateFormatPainter::OnExit()
{
    m_hasSource = false;
    m_sourceId = CktId();
    m_dragging = false;
    CktMapViewInteractionManagers* managers = GetController()->GetInteractionManagers();
    // The band may never have been started, or OnLButtonUp may have cancelled it already, so it is
    // cancelled only while active.
    if (managers->GetRubberBandManager()->IsActive())
        managers->GetRubberBandManager()->Cancel();
    if (managers->GetPaintingManager()->IsActive())
        managers->GetPaintingManager()->Stop();
    StopScrollTimer();
}

int32_t CktStateFormatPainter::OnLButtonDownOnBackground(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Kept apart from the rubber band manager because OnLButtonUp computes the selection rectangle
    // from this point itself.
    m_anchor = GetController()->GetLastMousePoint();
    GetController()->GetInteractionManagers()->GetRubberBandManager()->Start(m_anchor.x, m_anchor.y);
    m_dragging = true;
    return CktState::kNoOpinion;
}

int32_t CktStateFormatPainter::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    const CktFloatPoint point = controller->GetLastMousePoint();
    if (m_dragging) {
        GetScroller()->TrackMouse();
        controller->GetInteractionManagers()->GetRubberBandManager()->Track(point.x, point.y, false);
    }
    // Outside the drag test, so the painting manager follows the pointer with or without a band.
    controller->GetInteractionManagers()->GetPaintingManager()->Move(point.x, point.y);
    return CktState::kNoOpinion;
}

int32_t CktStateFormatPainter::OnLButtonDownOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // A press on an object is no band: with the flag cleared, the release that follows skips the
    // band code and only decides whether the mode ends.
    m_dragging = false;
    CktMapViewStateHost* controller = GetController();
    CktHitTestResult hit;
    CktDataModelObject* source = GetSource();
    // The hit test is repeated here because the handler makes no use of its event to find the
    // object. A miss or a vanished source leaves the document unchanged.
    if (controller->HitTest(nullptr, hit) && hit.m_pObject != nullptr && source != nullptr) {
        std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreatePainterCommand(
            controller->GetDocument(), source, hit.m_pObject, !controller->IsCommandKeyDown());
        // The processor gets a plain pointer; the unique_ptr still owns the command and deletes it
        // at the end of the block.
        controller->GetDocument()->GetCommandProcessor()->ProcessCommand(command.get());
    }
    return CktState::kNoOpinion;
}

int32_t CktStateFormatPainter::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    if (m_dragging) {
        const CktFloatPoint point = controller->GetLastMousePoint();
        // The band can be drawn in any direction, so the smaller coordinates give the corner and
        // the absolute differences the size. An anchor at (50, 80) and a release at (20, 100) give
        // corner (20, 80), width 30 and height 20.
        const CktFloatRect band(std::fmin(m_anchor.x, point.x), std::fmin(m_anchor.y, point.y), std::fabs(point.x - m_anchor.x),
                                std::fabs(point.y - m_anchor.y));
        CktDataModelObjectCollection objects;
        CktDataModelObject* source = GetSource();
        if (controller->GetObjectsInRect(band, &objects) && objects.GetCount() > 0 && source != nullptr) {
            std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreatePainterCommand(
                controller->GetDocument(), source, &objects, !controller->IsCommandKeyDown());
            controller->GetDocument()->GetCommandProcessor()->ProcessCommand(command.get());
        }
        // Cancelled even when nothing was painted, because with Command held the state may stay
        // current and OnExit would not run.
        controller->GetInteractionManagers()->GetRubberBandManager()->Cancel();
    }
    m_dragging = false;
    // Asked after the painting, so the mode goes on only if the source can still be found then.
    if (controller->IsCommandKeyDown() && GetSource() != nullptr)
        return CktState::kNoOpinion;
    return CktMapViewStates::kDetermineSelection;
}
