/*
 * Runs one drag of a relationship part between the state machine and the relationship editor. The
 * activation hint filled by the press state supplies the relationship and part on entry; mouse
 * moves feed the editor, and release or Escape ends the edit with or without a commit. IsValid
 * decides both the cursor shown during the drag and whether the release commits, so the two agree.
 * Leaving the state ends an edit still active and clears the hint.
 */
#include "CktStateRelationshipEdit.h"

#include "CktDataModelObject.h"
#include "CktHostView.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewScroller.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktRelationship.h"

IMPLEMENT_RUNTIME_CLASS(CktStateRelationshipEdit, CktMapViewScrollingState)

CktStateRelationshipEdit::CktStateRelationshipEdit(CktStateCluster* parent)
    : CktMapViewScrollingState(CktMapViewStates::kRelationshipEdit, parent)
{
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateRelationshipEdit::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonUp, &CktStateRelationshipEdit::OnLButtonUp);
    AddEventHandler(CktMapViewEvents::kEscape, &CktStateRelationshipEdit::OnEscape);
}

CktStateRelationshipEdit::~CktStateRelationshipEdit() = default;

void CktStateRelationshipEdit::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateMachineActivationHintsManager::RelationshipEditHint* hint = GetActivationHintsManager()->GetRelationshipEditHint();
    // Kept because the later handlers choose their rules by part without returning to the hint.
    m_part = hint->part;
    m_cursor.Clear();
    GetController()->GetInteractionManagers()->GetRelationshipEditor()->BeginEdit(dynamic_cast<CktRelationship*>(hint->object),
                                                                                  static_cast<uint32_t>(m_part));
    // Has to follow BeginEdit, since IsValid reads the relationship and its end objects from the
    // editor.
    UpdateCursor();
    GetScroller()->Reset();
}

void CktStateRelationshipEdit::OnExit()
{
    CktMapViewRelationshipEditor* editor = GetController()->GetInteractionManagers()->GetRelationshipEditor();
    // Covers leaving by a route other than release or Escape: the unfinished edit is dropped, not
    // committed.
    if (editor->IsActive())
        editor->EndEdit(false);
    m_cursor.Restore(GetController());
    StopScrollTimer();
    *GetActivationHintsManager()->GetRelationshipEditHint() = {};
}

bool CktStateRelationshipEdit::IsValid()
{
    CktMapViewStateHost* controller = GetController();
    CktHostView* host = controller->GetHostView();
    // This test comes first and applies to every part, so even a control point released outside
    // the visible area is not committed.
    if (host == nullptr || !host->GetVisibleRect().ContainsPoint(controller->GetLastMousePoint()))
        return false;
    // Control points need no object to attach to.
    if (m_part == CktMapViewRelationshipEditor::kPartFirstControl || m_part == CktMapViewRelationshipEditor::kPartSecondControl)
        return true;
    CktMapViewRelationshipEditor* editor = controller->GetInteractionManagers()->GetRelationshipEditor();
    CktRelationship* relationship = editor->GetRelationship();
    CktDataModelObject* end = m_part == CktMapViewRelationshipEditor::kPartStart ? editor->GetFirstObject()
                              : m_part == CktMapViewRelationshipEditor::kPartEnd ? editor->GetSecondObject()
                                                                                 : nullptr;
    // An end needs an object to attach to, and that object must not lie beneath the relationship
    // itself. A part that is neither end leaves this pointer null and so fails.
    return end != nullptr && relationship != nullptr && !end->IsDescendantOf(relationship, false);
}

void CktStateRelationshipEdit::UpdateCursor()
{
    const bool control = m_part == CktMapViewRelationshipEditor::kPartFirstControl || m_part == CktMapViewRelationshipEditor::kPartSecondControl;
    // A control point shows cursor 16 wherever it is; an end shows 20 when a release would commit
    // and 21 when it would not.
    m_cursor.Show(GetController(), control ? 16 : (IsValid() ? 20 : 21));
}

int32_t CktStateRelationshipEdit::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    GetScroller()->TrackMouse();
    const CktFloatPoint point = controller->GetLastMousePoint();
    controller->GetInteractionManagers()->GetRelationshipEditor()->TrackEdit(point.x, point.y);
    // Comes after TrackEdit because the check for an end asks the editor which object it has.
    UpdateCursor();
    return CktState::kNoOpinion;
}

int32_t CktStateRelationshipEdit::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // IsValid is evaluated before EndEdit is entered, while the edit is still open.
    GetController()->GetInteractionManagers()->GetRelationshipEditor()->EndEdit(IsValid());
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateRelationshipEdit::OnEscape(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    GetController()->GetInteractionManagers()->GetRelationshipEditor()->EndEdit(false);
    return CktMapViewStates::kDetermineSelection;
}
