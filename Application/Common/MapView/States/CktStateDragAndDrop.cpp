/*
 * Decides what a drag would do at the pointer, shows it during the drag and carries it out on the
 * drop. Decide questions the drag-and-drop manager in a fixed order; OnDragOver turns the result
 * into feedback and OnDrop executes it. Both call Decide afresh, so the keys and pointer position
 * at the moment of the drop count. BeginDrag hands the data source to the manager and names this
 * state as the next one, and OnDrop and OnDragLeave finish with CancelDrag. A hover timer armed by
 * OnDragOver lets a resting pointer change the owner of dragged callouts.
 */
#include "CktStateDragAndDrop.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDragEventResult.h"
#include "CktDropEventResult.h"
#include "CktHitTestDropZoneResult.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktStateMachineDragEnterEvent.h"
#include "CktStateMachineTimerEvent.h"
#include "CktTopic.h"

#include <algorithm>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktStateDragAndDrop, CktMapViewState)

namespace CktStateDragAndDropDetail {

// Drop position of a hit zone: onto, then the left, right, upper and lower image zones.
int32_t PositionOfZone(uint32_t zone)
{
    // The insertion gap and band give 0, because a beside drop is placed by insertBefore and side
    // instead of a position.
    switch (zone) {
    case CktHitTestDropZoneResult::ZoneTopic:
        return 1;
    case CktHitTestDropZoneResult::ZoneLeftStrip:
        return 2;
    case CktHitTestDropZoneResult::ZoneRightStrip:
        return 4;
    case CktHitTestDropZoneResult::ZoneMiddleUpper:
        return 3;
    case CktHitTestDropZoneResult::ZoneMiddleLower:
        return 5;
    default:
        return 0;
    }
}

bool IsImageZone(uint32_t zone)
{
    return zone == CktHitTestDropZoneResult::ZoneLeftStrip || zone == CktHitTestDropZoneResult::ZoneRightStrip ||
           zone == CktHitTestDropZoneResult::ZoneMiddleUpper || zone == CktHitTestDropZoneResult::ZoneMiddleLower;
}

}  // namespace CktStateDragAndDropDetail

CktStateDragAndDrop::CktStateDragAndDrop(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kDragAndDrop, parent)
{
    AddEventHandler(CktMapViewEvents::kDragOver, &CktStateDragAndDrop::OnDragOver);
    AddEventHandler(CktMapViewEvents::kDrop, &CktStateDragAndDrop::OnDrop);
    AddEventHandler(CktMapViewEvents::kDragLeave, &CktStateDragAndDrop::OnDragLeave);
    AddEventHandler(CktMapViewEvents::kTimer, &CktStateDragAndDrop::OnTimer);
}

CktStateDragAndDrop::~CktStateDragAndDrop() = default;

int32_t CktStateDragAndDrop::BeginDrag(CktMapViewStateHost* controller, CktStateMachineEvent* event)
{
    // An event of another type still begins the drag, but with a null data source.
    auto* enter = dynamic_cast<CktStateMachineDragEnterEvent*>(event);
    controller->GetInteractionManagers()->GetDndManager()->BeginDrag(enter != nullptr ? enter->m_pDataSource : nullptr,
                                                                     controller->GetLastMousePoint(), nullptr, nullptr);
    return CktMapViewStates::kDragAndDrop;
}

void CktStateDragAndDrop::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    // A candidate left from an earlier drag must not be taken for a target of this one.
    m_hoverArmed = false;
    m_hoverCandidate = CktId();
}

void CktStateDragAndDrop::OnExit()
{
    // A pending hover timer must not outlive the drag; the hover fields themselves are reset by
    // the next OnEnter.
    if (CktMapViewStateHost* controller = GetController())
        controller->KillTimer(CktMapViewTimers::kDragHover);
    CktMapViewState::OnExit();
}

// Works in three steps: the modifier keys give the flags, the flags and the manager give the mask
// for the hit test, and the hit then runs through an ordered list of drops. The branch for a
// target without re-attachment returns on each path, so the code after it serves the background
// and re-attachment.
CktStateDragAndDrop::SktDecision CktStateDragAndDrop::Decide()
{
    using namespace CktStateDragAndDropDetail;
    CktMapViewStateHost* controller = GetController();
    CktMapViewDndManager* dnd = controller->GetInteractionManagers()->GetDndManager();
    SktDecision decision;
    if (dnd->GetDragClipboard() == nullptr)
        return decision;
    const bool shift = controller->IsShiftKeyDown();
    const bool option = controller->IsOptionKeyDown();
    // The two flags are never both true. A callout without shift gives reattach, a callout with
    // shift gives forceOnto, shift without a callout gives reattach, and neither gives none.
    decision.reattach = dnd->CarriesCallout() != shift;
    decision.forceOnto = dnd->CarriesCallout() && shift;
    decision.local = dnd->GetDragSourceFlag() || controller->IsCommandKeyDown();

    uint32_t mask = 1;
    // Re-attachment tests with mask 1 alone; otherwise the bits add up. A drag that can drop into
    // objects and as topics, but not at zones, and is not local gets 1 | 6 = 7, and 263 if there
    // is no dragged topic.
    if (!decision.reattach) {
        mask = dnd->CanDropAtZones() ? 120u : dnd->CanDropInto() ? 1u : 0u;
        if (dnd->CanDropAsTopics() && !decision.local)
            mask |= 6;
        if (dnd->CanMoveDraggedTopic())
            mask |= 4;
        if (decision.forceOnto)
            mask |= 1;
        if (decision.local)
            mask |= 4;
        if (dnd->GetDraggedTopic() == nullptr)
            mask |= 256;
    }
    const std::vector<CktDataModelObject*> draggedObjects = dnd->GetDraggedObjects();
    CktDataModelObjectCollection dragged;
    for (CktDataModelObject* object : draggedObjects)
        dragged.AddTail(object);
    CktHitTestDropZoneResult hit;
    CktDataModelObject* target = nullptr;
    uint32_t zone = 0;
    if (controller->GetObjectsHitByRect(controller->GetLastMousePoint(), mask, &dragged, hit)) {
        target = hit.m_pTarget;
        zone = hit.m_dropZone;
        decision.insertBefore = dynamic_cast<CktTopic*>(hit.m_pSibling);
    }
    // A dragged object is no target, but for the owner of dragged callouts; a dragged
    // free-floating topic offers none at all.
    CktDataModelObject* calloutParent = dnd->GetCalloutOwner();
    if (target != nullptr && std::find(draggedObjects.begin(), draggedObjects.end(), target) != draggedObjects.end()) {
        auto* topic = dynamic_cast<CktTopic*>(target);
        // A dragged topic with this kind bit is treated as background, so a drop at the pointer
        // remains possible. Another dragged object, unless it owns the callouts, ends the decision
        // with kNoDrop.
        if (topic != nullptr && (topic->GetTopicKind() & 0x100) != 0) {
            target = nullptr;
            zone = 0;
        } else if (target != calloutParent) {
            return decision;
        }
    }
    decision.target = target;
    decision.position = PositionOfZone(zone);
    const bool gap = zone == CktHitTestDropZoneResult::ZoneInsertionGap || zone == CktHitTestDropZoneResult::ZoneInsertionBand;
    decision.draggedTopicAt = gap && dnd->IsDraggedTopicAt(target, decision.insertBefore);

    // Captures the decision by reference, so fields set further down, such as side, are in the
    // copy it returns.
    const auto choose = [&decision](EktDrop drop) {
        decision.drop = drop;
        return decision;
    };
    // The fallback when no better drop fits. It leaves target and position filled in, so whether
    // anything can be dropped must be read from the drop field.
    const auto background = [&]() { return choose(dnd->CanDropBackgroundImage() ? kDropBackgroundImage : kNoDrop); };

    if (target != nullptr && !decision.reattach) {
        auto* topic = dynamic_cast<CktTopic*>(target);
        // An image zone never leads to an onto or beside drop: it takes one of the two image drops
        // or falls back to the background.
        if (IsImageZone(zone)) {
            if (dnd->CanDropOntoZones(target))
                return choose(kDropOntoZone);
            if (topic != nullptr && dnd->IsDraggedImageOf(topic))
                return choose(kDropImageAtZone);
            return background();
        }
        if (zone == CktHitTestDropZoneResult::ZoneTopic && dnd->CanDropOnto(target))
            return choose(kDropOnto);
        if (gap && decision.local && topic != nullptr && topic == controller->GetCentralTopic())
            return choose(kMoveDraggedTopic);
        decision.side = option ? 1 : 0;
        // The order matters here. In the gap a beside drop is tried before moving the dragged
        // topic, while in the band the move comes first. With option held the move is skipped, so
        // a band at the topic's own place can still give a beside drop with side 1.
        if (zone == CktHitTestDropZoneResult::ZoneInsertionGap &&
            dnd->CanDropBeside(target, decision.insertBefore, decision.side, shift))
            return choose(kDropBeside);
        if (decision.draggedTopicAt && !option)
            return choose(kMoveDraggedTopic);
        if ((zone == CktHitTestDropZoneResult::ZoneInsertionBand || zone == CktHitTestDropZoneResult::ZoneTopic) &&
            dnd->CanDropBeside(target, decision.insertBefore, decision.side, shift))
            return choose(kDropBeside);
        return background();
    }
    if (!dnd->CanDropAtPointer() && !dnd->CanDropAsFloatingTopics())
        return background();
    // Tested before calloutParent; otherwise a callout dragged with shift held would go to its
    // owner instead of being dropped without a parent.
    if (decision.forceOnto)
        return dnd->CanDropLibraryItem(nullptr) ? choose(kDropAtPointerFree) : background();
    if (calloutParent != nullptr)
        return choose(kDropAtPointer);
    if (dnd->CanDropAsFloatingTopics())
        return choose(kDropAsFloatingTopic);
    return background();
}

int32_t CktStateDragAndDrop::AnswerFor(const SktDecision& decision)
{
    if (decision.drop == kNoDrop)
        return 0;
    // Shifting a topic's own picture to another side stays a move even with option held;
    // DropImageAtZone takes no effect argument.
    if (decision.drop == kDropImageAtZone)
        return 1;
    CktMapViewStateHost* controller = GetController();
    return controller->IsOptionKeyDown() || controller->GetInteractionManagers()->GetDndManager()->MustCopy() ? 2 : 1;
}

void CktStateDragAndDrop::DisarmHover()
{
    // Timer and fields are reset together, because OnDragOver arms only while m_hoverArmed is
    // false and OnTimer acts only while it is true.
    GetController()->KillTimer(CktMapViewTimers::kDragHover);
    m_hoverArmed = false;
    m_hoverCandidate = CktId();
}

int32_t CktStateDragAndDrop::OnDragOver(CktStateMachineEvent*, CktStateMachineEventResult* result)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewDndManager* dnd = controller->GetInteractionManagers()->GetDndManager();
    const SktDecision decision = Decide();
    const int32_t answer = AnswerFor(decision);
    if (auto* dragResult = dynamic_cast<CktDragEventResult*>(result))
        dragResult->m_dragAnswer = answer;
    // As the flags are never both true, the inequality means that either one is set. A plain drag
    // gets 1 over the dragged topic's own place and 0 elsewhere.
    const int32_t placement = decision.reattach != decision.forceOnto ? 2 : decision.draggedTopicAt ? 1 : 0;
    // When nothing can be dropped, target, sibling and position are blanked, since Decide may
    // return them filled in along with kNoDrop.
    dnd->DragOver(dnd->GetDragInfo(), controller->GetLastMousePoint(), answer != 0 ? decision.target : nullptr,
                  answer != 0 ? decision.insertBefore : nullptr, answer != 0 ? decision.position : 0, placement,
                  controller->IsShiftKeyDown(), decision.local);

    // The hover timer: re-armed for each new target on which resting would act.
    CktDataModelObject* candidate = m_hoverCandidate != CktId() && controller->GetDocument() != nullptr
                                        ? controller->GetDocument()->FindDataModelObjectById(m_hoverCandidate)
                                        : nullptr;
    // The candidate is looked up by id because the object may have gone since the timer was armed.
    // A failed lookup gives null, which differs from any real target and so disarms the timer.
    if (m_hoverArmed && candidate != decision.target)
        DisarmHover();
    // Arms only over the topic zone of a possible new owner. While the pointer stays on one target
    // the armed flag keeps further moves from restarting the wait.
    if (answer != 0 && !m_hoverArmed && (decision.reattach || decision.forceOnto) && decision.position == 1 &&
        decision.target != nullptr && decision.target != dnd->GetCalloutOwner()) {
        m_hoverArmed = true;
        m_hoverCandidate = decision.target->GetObjectId();
        controller->SetTimer(CktMapViewTimers::kDragHover, 1000);
    }
    return CktState::kNoOpinion;
}

int32_t CktStateDragAndDrop::OnDrop(CktStateMachineEvent*, CktStateMachineEventResult* result)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewDndManager* dnd = controller->GetInteractionManagers()->GetDndManager();
    const SktDecision decision = Decide();
    const uint32_t effect = static_cast<uint32_t>(AnswerFor(decision));
    bool accepted = false;
    int32_t next = CktMapViewStates::kDetermineSelection;
    switch (decision.drop) {
    case kDropOntoZone:
        accepted = dnd->DropOnto(decision.target, decision.position, effect);
        next = NextStateOr(CktMapViewStates::kTopicImageEdit, CktMapViewStates::kDetermineSelection);
        break;
    case kDropImageAtZone:
        accepted = dnd->DropImageAtZone(dynamic_cast<CktTopic*>(decision.target), decision.position);
        next = NextStateOr(CktMapViewStates::kTopicImageEdit, CktMapViewStates::kDetermineSelection);
        break;
    case kDropOnto:
        accepted = dnd->DropOnto(decision.target, 1, effect);
        break;
    case kMoveDraggedTopic:
        // Reported as not taken, so that the source deletes nothing.
        dnd->MoveDraggedTopic();
        break;
    case kDropBeside:
        accepted = dnd->DropBeside(decision.target, decision.insertBefore, decision.side, effect);
        break;
    case kDropAtPointer:
        accepted = dnd->DropAtPointer(dnd->GetCalloutOwner(), effect);
        break;
    case kDropAtPointerFree:
        accepted = dnd->DropAtPointer(nullptr, effect);
        break;
    case kDropAsFloatingTopic:
        accepted = dnd->DropAsFloatingTopic(effect);
        break;
    case kDropBackgroundImage:
        accepted = dnd->DropBackgroundImage(effect);
        break;
    case kNoDrop:
        break;
    }
    // Whatever happened, the drag is over here.
    dnd->CancelDrag();
    // The value is still false after kNoDrop and after kMoveDraggedTopic, although the latter did
    // move the topic.
    if (auto* dropResult = dynamic_cast<CktDropEventResult*>(result))
        dropResult->m_accepted = accepted;
    return next;
}

int32_t CktStateDragAndDrop::OnDragLeave(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // The drag ends for the manager here, so a pointer that comes back needs a new BeginDrag.
    GetController()->GetInteractionManagers()->GetDndManager()->CancelDrag();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateDragAndDrop::OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult*)
{
    // The cast relies on kTimer events being CktStateMachineTimerEvent objects. Other timers, and
    // ticks that arrive after DisarmHover, are ignored.
    if (static_cast<CktStateMachineTimerEvent*>(event)->m_timerId != CktMapViewTimers::kDragHover || !m_hoverArmed)
        return CktState::kNoOpinion;
    CktMapViewStateHost* controller = GetController();
    CktMapViewDndManager* dnd = controller->GetInteractionManagers()->GetDndManager();
    CktDocument* document = controller->GetDocument();
    CktDataModelObject* candidate =
        document != nullptr && m_hoverCandidate != CktId() ? document->FindDataModelObjectById(m_hoverCandidate) : nullptr;
    const bool shift = controller->IsShiftKeyDown();
    // Shift may have changed since the timer was armed, so the flags are worked out again. Without
    // a callout, shift still held sets a new callout parent, while shift released lets the tick
    // open a collapsed topic instead.
    const bool reattach = dnd->CarriesCallout() != shift;
    const bool forceOnto = dnd->CarriesCallout() && shift;
    if (reattach || forceOnto) {
        if (candidate != nullptr && candidate != dnd->GetCalloutOwner()) {
            dnd->SetCalloutParent(candidate);
            // With the id cleared a further tick finds no candidate, so the owner is set once.
            // m_hoverArmed stays true until OnDragOver sees a target and disarms.
            m_hoverCandidate = CktId();
        }
        return CktState::kNoOpinion;
    }
    auto* topic = dynamic_cast<CktTopic*>(candidate);
    if (topic != nullptr && controller->IsCollapsedInView(topic)) {
        controller->ToggleCollapse(topic);
        m_hoverCandidate = CktId();
    }
    return CktState::kNoOpinion;
}
