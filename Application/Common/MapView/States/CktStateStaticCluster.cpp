/*
 * Builds the cluster's child states and keeps a record of the last hit under the pointer: object,
 * element, kind and index. Mouse moves and left presses refresh the record through UpdateHover,
 * which also drives the hover notices, the width handles and the cursor. A left press then reads
 * the fresh record to decide whether a width drag starts. The drag is handed over through a
 * size-edit hint, filled before the new state's id is returned. The mode events need none of this
 * and just name their state.
 */
#include "CktStateStaticCluster.h"

#include "CktHitTestResult.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewCursorManager.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktMathUtilities.h"
#include "CktStateDetermineSelection.h"
#include "CktStateLButtonPressed.h"
#include "CktStateMachine.h"
#include "CktStateNothingSelected.h"
#include "CktStateObjectLButtonPressed.h"
#include "CktStateRButtonPressed.h"
#include "CktStateSelected.h"
#include "CktStateStyleNothingSelected.h"
#include "CktStateStyleSelected.h"
#include "CktStateTopicImageEdit.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktStateTopicInlineEdit.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktStateStaticCluster, CktMapViewStateCluster)

CktStateStaticCluster::CktStateStaticCluster(CktStateCluster* parent) : CktMapViewStateCluster(CktMapViewStates::kStaticCluster, parent)
{
    // In the order of the full tree: 3, 5, 4, 6, 7, 8, 14, 15, 23, 24.
    SetDefaultState(AddOwnedChild(std::make_unique<CktStateDetermineSelection>(this)));
    AddOwnedChild(std::make_unique<CktStateSelected>(this));
    AddOwnedChild(std::make_unique<CktStateNothingSelected>(this));
    AddOwnedChild(std::make_unique<CktStateLButtonPressed>(this));
    AddOwnedChild(std::make_unique<CktStateObjectLButtonPressed>(this));
    AddOwnedChild(std::make_unique<CktStateRButtonPressed>(this));
    AddOwnedChild(std::make_unique<CktStateTopicInlineEdit>(this));
    AddOwnedChild(std::make_unique<CktStateTopicImageEdit>(this));
    AddOwnedChild(std::make_unique<CktStateStyleNothingSelected>(this));
    AddOwnedChild(std::make_unique<CktStateStyleSelected>(this));

    // A handler returns the id of the state to go to, or kNoOpinion to ask for no change.
    AddEventHandler(CktMapViewEvents::kStartRelationshipMode, &CktStateStaticCluster::OnRelationshipMode);
    AddEventHandler(CktMapViewEvents::kStartInsertMode, &CktStateStaticCluster::OnInsertMode);
    AddEventHandler(CktMapViewEvents::kStartFormatPainter, &CktStateStaticCluster::OnFormatPainter);
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateStaticCluster::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonDownOnObject, &CktStateStaticCluster::OnLButtonDownOnObject);
    AddEventHandler(CktMapViewEvents::kLButtonDownOnBackground, &CktStateStaticCluster::OnLButtonDownOnBackground);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateStaticCluster::OnLButtonUp);
}

CktStateStaticCluster::~CktStateStaticCluster() = default;

int32_t CktStateStaticCluster::OnRelationshipMode(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    return CktMapViewStates::kBinaryInsertion;
}

int32_t CktStateStaticCluster::OnInsertMode(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    return CktMapViewStates::kUnaryInsertion;
}

int32_t CktStateStaticCluster::OnFormatPainter(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    return CktMapViewStates::kFormatPainter;
}

// The part code is stored signed, since the kind tests here work on int32_t; OnLButtonDownOnObject
// casts it back when it rebuilds a hit. The pointers are not owned and are only as current as the
// last hit test.
void CktStateStaticCluster::MakeHover(const CktHitTestResult& hit)
{
    m_pHoverObject = hit.m_pObject;
    m_pHoverProperty = hit.m_pElement;
    m_hoverHitKind = static_cast<int32_t>(hit.m_partCode);
    m_hoverIndex = hit.m_index;
}

// Compares a new hit with the stored one, sends the notices for the difference, and only then
// overwrites the record.
void CktStateStaticCluster::UpdateHover()
{
    CktMapViewStateHost* controller = GetController();
    if (controller == nullptr)
        return;
    CktHitTestResult hit;
    controller->HitTest(nullptr, hit);
    const int32_t kind = static_cast<int32_t>(hit.m_partCode);
    const auto elementKind = [](int32_t hitKind) { return hitKind == 17 || hitKind == 20 || hitKind == 21 || hitKind == 22 || hitKind == 23; };
    // All four fields must match: moving between two elements of one topic is a change, although
    // the object stays the same.
    const bool same = hit.m_pObject == m_pHoverObject && hit.m_pElement == m_pHoverProperty && kind == m_hoverHitKind &&
                      hit.m_index == m_hoverIndex;
    const CktFloatPoint point = controller->GetLastMousePoint();
    if (!same) {
        // The old hover is ended before the new one is published. Kinds 17 and 20 to 23 count as
        // elements even with a null element and index 0. Going from such a hit to plain background
        // therefore sends only the end, and the reverse sends only the new hover.
        if (HoverHasElement() || elementKind(m_hoverHitKind))
            controller->PublishHoverEnd();
        if (hit.m_pElement != nullptr || hit.m_index != 0 || elementKind(kind))
            controller->PublishHover(hit);
    } else if (m_pHoverObject != nullptr &&
               (!CktMathUtilities::FloatsEqual(point.x, m_lastHoverPoint.x) || !CktMathUtilities::FloatsEqual(point.y, m_lastHoverPoint.y))) {
        controller->UpdateHoverHint(hit);
    }
    m_lastHoverPoint = point;
    // The record must be replaced before UpdateWidthHandles runs, because that method reads the
    // hover fields and not the local hit.
    MakeHover(hit);
    UpdateWidthHandles();
    if (CktMapViewCursorManager* cursors = controller->GetCursorManager())
        cursors->UpdateCursor();
}

// Handles belong only to kinds 22 and 23 on a topic with text, with no element hit. Preview,
// inline editing and a running picture resize rule them out.
void CktStateStaticCluster::UpdateWidthHandles()
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewInteractionManagers* managers = controller->GetInteractionManagers();
    CktMapViewTopicSizeEditor* editor = managers->GetTopicSizeEditor();
    auto* topic = dynamic_cast<CktTopic*>(m_pHoverObject);
    const bool handle = !controller->IsPreviewView() && !controller->IsInlineEditing() && !managers->GetImageEditor()->IsResizing() &&
                        topic != nullptr && !topic->GetTextProperty()->GetPlainText().IsEmpty() && m_pHoverProperty == nullptr &&
                        (m_hoverHitKind == 22 || m_hoverHitKind == 23);
    if (!handle) {
        if (editor->IsActive())
            editor->HideHandles();
        return;
    }
    // The wanted handle is already up, so repeated mouse moves do not hide and show it again.
    if (editor->IsActive() && editor->GetTopic() == topic && editor->GetHandle() == static_cast<uint32_t>(m_hoverHitKind))
        return;
    if (!controller->IsObjectSelected(topic))
        return;
    // Reached when the editor shows another topic or the other handle, for example 22 while the
    // pointer is now on 23.
    if (editor->IsActive())
        editor->HideHandles();
    editor->ShowHandles(topic, static_cast<uint32_t>(m_hoverHitKind));
}

// Does nothing unless the machine holds the size-edit state, so the hint is never filled for a
// state that cannot be entered. A shown handle takes precedence over the hovered kind.
int32_t CktStateStaticCluster::StartWidthDrag()
{
    if (GetStateMachine()->GetState(CktMapViewStates::kTopicSizeEdit) == nullptr)
        return CktState::kNoOpinion;
    CktMapViewTopicSizeEditor* editor = GetController()->GetInteractionManagers()->GetTopicSizeEditor();
    CktMapViewStateMachineActivationHintsManager::SizeEditHint* hint = GetActivationHintsManager()->GetSizeEditHint();
    if (editor->IsActive()) {
        // Topic and handle are copied into the hint before HideHandles, so the hint does not
        // depend on what hiding leaves in the editor.
        hint->object = editor->GetTopic();
        hint->handle = static_cast<int32_t>(editor->GetHandle());
        editor->HideHandles();
        return CktMapViewStates::kTopicSizeEdit;
    }
    if (!IsWidthHandle(m_hoverHitKind))
        return CktState::kNoOpinion;
    hint->object = m_pHoverObject;
    // Kind 20 is dragged as handle 23; 22 and 23 pass unchanged.
    hint->handle = m_hoverHitKind == 20 ? 23 : m_hoverHitKind;
    return CktMapViewStates::kTopicSizeEdit;
}

int32_t CktStateStaticCluster::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    UpdateHover();
    return CktState::kNoOpinion;
}

int32_t CktStateStaticCluster::OnLButtonDownOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Refreshed first, so that the press is judged at its own point and not at that of the last
    // move.
    UpdateHover();
    CktMapViewStateHost* controller = GetController();
    if (controller != nullptr && HoverHasElement()) {
        CktHitTestResult press;
        press.m_pObject = m_pHoverObject;
        press.m_pElement = m_pHoverProperty;
        press.m_partCode = static_cast<uint32_t>(m_hoverHitKind);
        press.m_index = m_hoverIndex;
        controller->PublishPress(press);
    }
    return StartWidthDrag();
}

int32_t CktStateStaticCluster::OnLButtonDownOnBackground(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    UpdateHover();
    // A press can count as background and still lie on a width handle; any other kind leaves the
    // press alone.
    if (!IsWidthHandle(m_hoverHitKind))
        return CktState::kNoOpinion;
    return StartWidthDrag();
}

// Makes no new hit test: it relies on the hover stored by the last move or press.
int32_t CktStateStaticCluster::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    if (controller != nullptr && HoverHasElement())
        controller->OpenHyperlinkUnderPointer();
    return CktState::kNoOpinion;
}
