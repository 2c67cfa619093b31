/*
 * Carries a left press on an object through to its release or to a drag. Entry hit-tests the last
 * mouse point once and keeps the object, element, part code and earlier selection state; the move
 * and release handlers work from those kept values. Selecting an unselected object and toggling a
 * branch happen on entry, so the release has work left only for an object that was already
 * selected. A large enough move leads to relationship editing, a marker drag or an object drag
 * instead.
 */
#include "CktStateObjectLButtonPressed.h"

#include "CktBoundary.h"
#include "CktCollapsedProperty.h"
#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktDocument.h"
#include "CktHitTestResult.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsProperty.h"
#include "CktImageProperty.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktStartDragDelayedOperation.h"
#include "CktMapViewStateMachine.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktStateObjectLButtonPressed, CktMapViewState)

CktStateObjectLButtonPressed::CktStateObjectLButtonPressed(CktStateCluster* parent)
    : CktMapViewState(CktMapViewStates::kObjectLButtonPressed, parent)
{
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateObjectLButtonPressed::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateObjectLButtonPressed::OnLButtonUp);
}

CktStateObjectLButtonPressed::~CktStateObjectLButtonPressed() = default;

void CktStateObjectLButtonPressed::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    // Every kept value is reset before the hit test, so the early return below leaves nothing from
    // an earlier press.
    m_selectedAtPress = false;
    m_onCollapseSign = false;
    m_hitKind = 0;
    m_pObject = nullptr;
    m_pProperty = nullptr;
    m_pressPoint = controller->GetLastMousePoint();
    CktHitTestResult hit;
    if (!controller->HitTest(nullptr, hit) || hit.m_pObject == nullptr) {
        nextStateId = CktMapViewStates::kDetermineSelection;
        return;
    }
    m_pObject = hit.m_pObject;
    m_pProperty = hit.m_pElement;
    // The meaning of the part code depends on what was hit: 1 to 4 on a relationship name the part
    // to edit, 0 or 1 on a task property tell priority from percentage, and on an icons property
    // it is the icon index.
    m_hitKind = static_cast<int32_t>(hit.m_partCode);
    // Read before the selection changes below; afterwards a newly selected object would look as if
    // it had been selected all along, and its release could start editing.
    m_selectedAtPress = controller->IsObjectSelected(m_pObject);
    auto* topic = dynamic_cast<CktTopic*>(m_pObject);
    if (topic != nullptr && dynamic_cast<CktCollapsedProperty*>(m_pProperty) != nullptr) {
        m_onCollapseSign = true;
        controller->ToggleCollapse(topic);
        controller->ScrollObjectIntoView(topic);
    }
    // An already selected object leaves the selection alone for now, so a multiple selection
    // survives a press that may turn into a drag. OnLButtonUp narrows it if no drag follows.
    if (m_selectedAtPress || m_onCollapseSign)
        return;
    if (!controller->IsCommandKeyDown() && !controller->IsShiftKeyDown())
        controller->SelectObject(m_pObject);
    else
        controller->AddToSelection(m_pObject);
}

// The tests run from the most specific target to the plain topic drag; kNoOpinion names no next
// state, so later moves are tested again.
int32_t CktStateObjectLButtonPressed::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    if (m_onCollapseSign)
        return CktMapViewStates::kDetermineSelection;
    CktMapViewStateHost* controller = GetController();
    const CktFloatPoint point = controller->GetLastMousePoint();
    // Leaving the tolerance on one axis is enough. From a press at (100, 50), a move to (101, 51)
    // is ignored, while (101.5, 50) goes on.
    if (std::fabs(point.x - m_pressPoint.x) <= 1.0f && std::fabs(point.y - m_pressPoint.y) <= 1.0f)
        return CktState::kNoOpinion;
    if (dynamic_cast<CktRelationship*>(m_pObject) != nullptr && m_hitKind >= 1 && m_hitKind <= 4) {
        // The hint must be filled before the state change, because
        // CktStateRelationshipEdit::OnEnter takes the relationship and part from it.
        CktMapViewStateMachineActivationHintsManager::RelationshipEditHint* hint = GetActivationHintsManager()->GetRelationshipEditHint();
        hint->object = m_pObject;
        hint->part = m_hitKind;
        return NextStateOr(CktMapViewStates::kRelationshipEdit, CktMapViewStates::kDetermineSelection);
    }
    if (dynamic_cast<CktBoundary*>(m_pObject) != nullptr) {
        controller->StartDrag(m_pObject, false);
        return CktMapViewStates::kDetermineSelection;
    }
    auto* topic = dynamic_cast<CktTopic*>(m_pObject);
    // A relationship hit outside parts 1 to 4 also ends here, without a drag.
    if (topic == nullptr)
        return CktState::kNoOpinion;
    // A task or icon marker pressed on a topic is dragged alone, as a marker of its own.
    if ((dynamic_cast<CktTaskProperty*>(m_pProperty) != nullptr && (m_hitKind == 0 || m_hitKind == 1)) ||
        dynamic_cast<CktIconsProperty*>(m_pProperty) != nullptr) {
        CktMarker* marker = MakePressedMarker(topic);
        if (marker == nullptr)
            return CktState::kNoOpinion;
        // Unlike the direct StartDrag calls for boundaries and topics, the marker drag is queued
        // on the state machine as a delayed operation.
        auto* operation = new CktStartDragDelayedOperation(controller);
        operation->SetObject(marker, true);
        controller->GetStateMachine()->AddDelayedOperation(operation);
        return CktMapViewStates::kDetermineSelection;
    }
    CktDocument* document = controller->GetDocument();
    // The central topic stays put, and so do main topics in a map part document. With no document
    // only the central topic is excluded.
    if (topic == controller->GetCentralTopic() || (document != nullptr && document->IsMapPartDocument() && topic->IsMainTopic()))
        return CktState::kNoOpinion;
    // The flag is true when the press landed on the topic's offset property.
    controller->StartDrag(topic, dynamic_cast<CktOffsetProperty*>(m_pProperty) != nullptr);
    return CktMapViewStates::kDetermineSelection;
}

// Copies the pressed value into a new marker created in the topic's context. A property that is
// neither task nor icons gives null.
CktMarker* CktStateObjectLButtonPressed::MakePressedMarker(CktTopic* topic) const
{
    CktXmlContext* context = topic->GetContext();
    CktMarker* marker = nullptr;
    if (auto* task = dynamic_cast<CktTaskProperty*>(m_pProperty)) {
        if (m_hitKind == 1) {
            auto* percentage = CktTaskPercentageMarker::New(context);
            percentage->GetTaskPercentageProperty()->m_taskPercentage.SetValue(task->m_taskPercentage.GetValue());
            marker = percentage;
        } else {
            auto* priority = CktTaskPriorityMarker::New(context);
            priority->GetTaskPriorityProperty()->m_taskPriority.SetValue(task->m_taskPriority.GetValue());
            marker = priority;
        }
    } else if (auto* icons = dynamic_cast<CktIconsProperty*>(m_pProperty)) {
        // The index must lie inside the icon list: with three icons, 0 to 2 pass and 3 returns
        // null.
        if (m_hitKind < 0 || static_cast<uint32_t>(m_hitKind) >= icons->GetIconsCount())
            return nullptr;
        const auto index = static_cast<uint32_t>(m_hitKind);
        EktIconType type{};
        CktIconSignature signature;
        if (icons->FindStockIconAt(index, type)) {
            auto* stock = CktStockIconMarker::New(context);
            stock->GetStockIconProperty()->m_iconType.SetValue(type);
            marker = stock;
        } else if (icons->FindCustomIconAt(index, signature)) {
            CObject* picture = icons->GetIconImageObjectAt(index);
            // The picture is checked before the marker is created, so a missing picture leaves no
            // half-filled marker behind.
            if (picture == nullptr)
                return nullptr;
            auto* custom = CktCustomIconMarker::New(context);
            custom->GetCustomIconProperty()->m_iconSignature.SetValue(signature);
            custom->GetCustomIconImageDataProperty()->SetIconSignature(signature);
            custom->GetCustomIconImageDataProperty()->SetImageObject(kImageTypeIconImage, picture, CString());
            marker = custom;
        }
    }
    if (marker != nullptr)
        marker->InitializeObjectId();
    return marker;
}

int32_t CktStateObjectLButtonPressed::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // A press that selected the object or toggled its branch has already done its work.
    if (!m_selectedAtPress || m_onCollapseSign)
        return CktMapViewStates::kDetermineSelection;
    CktMapViewStateHost* controller = GetController();
    // With A, B and C selected, a plain click on B leaves only B, and a click with the command key
    // leaves A and C.
    if (controller->HasMultipleSelection()) {
        if (!controller->IsCommandKeyDown())
            controller->SelectObject(m_pObject);
        else
            controller->RemoveFromSelection(m_pObject);
        return CktMapViewStates::kDetermineSelection;
    }
    auto* topic = dynamic_cast<CktTopic*>(m_pObject);
    if (topic == nullptr)
        return CktMapViewStates::kDetermineSelection;
    if (controller->IsCommandKeyDown()) {
        // Hook: the open-hyperlink command runs here for a topic with a hyperlink once the
        // hyperlink commands have it.
        return CktMapViewStates::kDetermineSelection;
    }
    if (dynamic_cast<CktTextProperty*>(m_pProperty) != nullptr) {
        // Mode 1 marks an edit begun by a single click on the text of a topic that was already the
        // sole selection.
        GetActivationHintsManager()->GetEditHint()->mode = 1;
        return NextStateOr(CktMapViewStates::kTopicInlineEdit, CktMapViewStates::kDetermineSelection);
    }
    if (dynamic_cast<CktImageProperty*>(m_pProperty) != nullptr)
        return NextStateOr(CktMapViewStates::kTopicImageEdit, CktMapViewStates::kDetermineSelection);
    return CktMapViewStates::kDetermineSelection;
}
