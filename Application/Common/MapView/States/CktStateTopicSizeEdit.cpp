/*
 * Turns one pointer drag into a resize carried out by the shared topic size editor. OnEnter starts
 * it with the object and handle from the size edit hint, which must be filled before the state is
 * entered. Mouse moves are passed on as they come, and End finishes with or without a commit and
 * returns to kDetermineSelection. OnExit cancels a drag that is still open, restores the cursor
 * and clears the hint.
 */
#include "CktStateTopicSizeEdit.h"

#include "CktMapViewStateHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktStateTopicSizeEdit, CktMapViewState)

CktStateTopicSizeEdit::CktStateTopicSizeEdit(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kTopicSizeEdit, parent)
{
    AddEventHandler(CktMapViewEvents::kMouseMove, &CktStateTopicSizeEdit::OnMouseMove);
    AddEventHandler(CktMapViewEvents::kLButtonUp, [this](CktStateMachineEvent*, CktStateMachineEventResult*) { return End(true); });
    AddEventHandler(CktMapViewEvents::kEscape, [this](CktStateMachineEvent*, CktStateMachineEventResult*) { return End(false); });
}

CktStateTopicSizeEdit::~CktStateTopicSizeEdit() = default;

void CktStateTopicSizeEdit::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    CktMapViewStateMachineActivationHintsManager::SizeEditHint* hint = GetActivationHintsManager()->GetSizeEditHint();
    // The cast yields null when the hint's object is not a topic. The last mouse point is the
    // start from which later moves are tracked.
    controller->GetInteractionManagers()->GetTopicSizeEditor()->BeginResize(dynamic_cast<CktTopic*>(hint->object),
                                                                           static_cast<uint32_t>(hint->handle),
                                                                           controller->GetLastMousePoint());
    m_cursor.Clear();
    m_cursor.Show(controller, 4);
}

void CktStateTopicSizeEdit::OnExit()
{
    CktMapViewTopicSizeEditor* editor = GetController()->GetInteractionManagers()->GetTopicSizeEditor();
    // After End the editor is no longer dragging and this is skipped. When the state is left
    // another way, the drag is dropped without a commit.
    if (editor->IsDragging())
        editor->EndResize(false);
    m_cursor.Restore(GetController());
    *GetActivationHintsManager()->GetSizeEditHint() = {};
}

int32_t CktStateTopicSizeEdit::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    GetController()->GetInteractionManagers()->GetTopicSizeEditor()->TrackResize(GetController()->GetLastMousePoint());
    return CktState::kNoOpinion;
}

int32_t CktStateTopicSizeEdit::End(bool commit)
{
    GetController()->GetInteractionManagers()->GetTopicSizeEditor()->EndResize(commit);
    return CktMapViewStates::kDetermineSelection;
}
