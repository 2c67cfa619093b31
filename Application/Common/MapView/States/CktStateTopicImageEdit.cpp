/*
 * Runs the editing of a topic's picture by turning mouse and key events into calls on the shared
 * image editor. OnEnter begins the edit for the selected topic, and OnExit ends it if no handler
 * has done so. A press on the picture records the press point and, on a handle, the starting size;
 * later moves then either resize the picture or start dragging it. Resizing works from those
 * recorded values through ComputeResizeSize, which is static and touches no state. Handlers that
 * stay in the edit return kNoOpinion, and those that leave name the next state.
 */
#include "CktStateTopicImageEdit.h"

#include "CktCollapsedProperty.h"
#include "CktHitTestResult.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktStartDragDelayedOperation.h"
#include "CktStateDragAndDrop.h"
#include "CktTopic.h"

#include <cmath>
#include <memory>
#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktStateTopicImageEdit, CktMapViewState)

namespace CktTopicImageEditDetail {
// The smallest side a picture is resized to.
const float c_minimumSide = 8.0f;
}  // namespace CktTopicImageEditDetail

CktStateTopicImageEdit::CktStateTopicImageEdit(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kTopicImageEdit, parent)
{
    using namespace CktMapViewEvents;
    AddEventHandler(kLButtonDownOnObject, &CktStateTopicImageEdit::OnLButtonDownOnObject);
    AddEventHandler(kRButtonDownOnObject, &CktStateTopicImageEdit::OnRButtonDownOnObject);
    AddEventHandler(kDoubleClickOnObject, &CktStateTopicImageEdit::OnDoubleClickOnObject);
    // Both buttons share one handler and differ only in the state that follows.
    AddEventHandler(kLButtonDownOnBackground,
                    [this](CktStateMachineEvent*, CktStateMachineEventResult*) { return OnBackgroundPress(CktMapViewStates::kLButtonPressed); });
    AddEventHandler(kRButtonDownOnBackground,
                    [this](CktStateMachineEvent*, CktStateMachineEventResult*) { return OnBackgroundPress(CktMapViewStates::kRButtonPressed); });
    AddEventHandler(kLButtonUp, &CktStateTopicImageEdit::OnLButtonUp);
    AddEventHandler(kMouseMove, &CktStateTopicImageEdit::OnMouseMove);
    AddEventHandler(kOtherKey, &CktStateTopicImageEdit::OnOtherKey);
    AddEventHandler(kSelectionChanged, &CktStateTopicImageEdit::OnSelectionChanged);
    AddEventHandler(kNavigationKey, &CktStateTopicImageEdit::OnNavigationKey);
    AddEventHandler(kDelete, &CktStateTopicImageEdit::OnDelete);
    AddEventHandler(kReturn, &CktStateTopicImageEdit::OnReturn);
    AddEventHandler(kInsertKey, &CktStateTopicImageEdit::OnInsertKey);
    // The edit hint is reset first, so that inline editing does not start with values left from an
    // earlier request.
    AddEventHandler(kStartEditMode, [this](CktStateMachineEvent*, CktStateMachineEventResult*) {
        *GetActivationHintsManager()->GetEditHint() = {};
        return NextStateOr(CktMapViewStates::kTopicInlineEdit, CktMapViewStates::kDetermineSelection);
    });
    AddEventHandler(kStopEditMode, &CktStateTopicImageEdit::OnStopOrEscape);
    AddEventHandler(kEscape, &CktStateTopicImageEdit::OnStopOrEscape);
    // The drag state's own helper starts the drag, and its result decides the next state.
    AddEventHandler(kDragEnter, [this](CktStateMachineEvent* event, CktStateMachineEventResult*) {
        return CktStateDragAndDrop::BeginDrag(GetController(), event);
    });
}

CktStateTopicImageEdit::~CktStateTopicImageEdit() = default;

// Begins the edit only when the primary selected object is the topic itself; otherwise the state
// is entered without an edit.
void CktStateTopicImageEdit::OnEnter(int32_t& nextStateId)
{
    CktMapViewState::OnEnter(nextStateId);
    CktMapViewStateHost* controller = GetController();
    // Taken from the keyboard on entry, so a Command key already held is not mistaken by
    // OnOtherKey for a new press.
    m_command = controller->IsCommandKeyDown();
    m_pressedOnImage = false;
    CktTopic* topic = controller->GetPrimarySelectedTopic();
    if (topic != nullptr && controller->GetPrimarySelectedObject() == topic)
        controller->GetInteractionManagers()->GetImageEditor()->BeginEdit(topic);
}

// Catches the exits whose handler did not end the edit itself, such as a double click on the
// collapse button or a background press with Command held.
void CktStateTopicImageEdit::OnExit()
{
    CktMapViewImageEditor* editor = GetController()->GetInteractionManagers()->GetImageEditor();
    if (editor->IsActive())
        editor->EndEdit();
    m_pressedOnImage = false;
}

// Does nothing when no edit is active, so handlers may call it without checking. The resize is
// closed first, while the edit it belongs to is still open.
void CktStateTopicImageEdit::EndEditing()
{
    CktMapViewImageEditor* editor = GetController()->GetInteractionManagers()->GetImageEditor();
    if (!editor->IsActive())
        return;
    if (editor->IsResizing())
        editor->EndResize();
    editor->EndEdit();
}

int32_t CktStateTopicImageEdit::OnLButtonDownOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewImageEditor* editor = controller->GetInteractionManagers()->GetImageEditor();
    // A resize still open at a new press is finished first, so its handle and start size are not
    // mixed with those of the new press.
    if (editor->IsResizing()) {
        editor->EndResize();
        m_pressedOnImage = false;
    }
    CktHitTestResult hit;
    if (!controller->HitTest(nullptr, hit) || hit.m_pObject == nullptr)
        return CktState::kNoOpinion;
    auto* topic = dynamic_cast<CktTopic*>(hit.m_pObject);
    // The collapse button ends the edit before the topic is toggled, whether or not it belongs to
    // the edited topic.
    if (topic != nullptr && dynamic_cast<CktCollapsedProperty*>(hit.m_pElement) != nullptr) {
        editor->EndEdit();
        controller->ToggleCollapse(topic);
        return CktMapViewStates::kDetermineSelection;
    }
    // Only the picture of the edited topic keeps the edit. Its text, or another topic's picture,
    // falls through to the end, where the edit closes and the press goes to the object state.
    if (topic != nullptr && topic == editor->GetTopic() && dynamic_cast<CktImageProperty*>(hit.m_pElement) != nullptr) {
        m_pressedOnImage = true;
        m_pressPoint = m_dragAnchor = controller->GetLastMousePoint();
        const auto part = static_cast<int32_t>(hit.m_partCode);
        // The handle codes must stay one unbroken range from kHandleLeft to kHandleBottomRight for
        // this test to hold. Any other part of the picture counts as its body, which can be
        // dragged but not resized.
        if (part >= CktMapViewImageEditor::kHandleLeft && part <= CktMapViewImageEditor::kHandleBottomRight) {
            editor->BeginResize(part);
            const CktFloatRect image = editor->GetImageRect();
            // The start size stays fixed for the whole drag. Each step is worked out from it and
            // the total offset, so rounding does not build up from move to move.
            m_startSize = m_currentSize = CktFloatSize{image.width, image.height};
            m_handle = part;
        } else {
            m_handle = CktMapViewImageEditor::kHandleImage;
        }
        return CktState::kNoOpinion;
    }
    editor->EndEdit();
    return CktMapViewStates::kObjectLButtonPressed;
}

int32_t CktStateTopicImageEdit::OnRButtonDownOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewImageEditor* editor = controller->GetInteractionManagers()->GetImageEditor();
    CktHitTestResult hit;
    controller->HitTest(nullptr, hit);
    // The null test matters: with nothing hit and no edited topic, both sides would be null and
    // compare equal.
    if (hit.m_pObject != nullptr && hit.m_pObject == editor->GetTopic()) {
        controller->ShowContextMenu(hit.m_pObject, hit.m_pElement, hit.m_index, controller->GetLastMousePoint(), -1);
        return CktState::kNoOpinion;
    }
    editor->EndEdit();
    return CktMapViewStates::kRButtonPressed;
}

int32_t CktStateTopicImageEdit::OnDoubleClickOnObject(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewImageEditor* editor = controller->GetInteractionManagers()->GetImageEditor();
    CktHitTestResult hit;
    controller->HitTest(nullptr, hit);
    // The collapse button is tested first, because on the edited topic the next test would swallow
    // the double click.
    if (dynamic_cast<CktTopic*>(hit.m_pObject) != nullptr && dynamic_cast<CktCollapsedProperty*>(hit.m_pElement) != nullptr)
        return CktMapViewStates::kLButtonPressed;
    if (hit.m_pObject != nullptr && hit.m_pObject == editor->GetTopic())
        return CktState::kNoOpinion;
    editor->EndEdit();
    return CktMapViewStates::kDetermineSelection;
}

// Closes a running resize in either case. With Command held, the selection is kept and the edit is
// left for OnExit to end; without it, both go at once.
int32_t CktStateTopicImageEdit::OnBackgroundPress(int32_t next)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewImageEditor* editor = controller->GetInteractionManagers()->GetImageEditor();
    if (editor->IsResizing())
        editor->EndResize();
    m_pressedOnImage = false;
    if (!controller->IsCommandKeyDown()) {
        editor->EndEdit();
        controller->ClearSelection();
    }
    return next;
}

int32_t CktStateTopicImageEdit::OnLButtonUp(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewImageEditor* editor = GetController()->GetInteractionManagers()->GetImageEditor();
    if (editor->IsResizing())
        editor->EndResize();
    m_pressedOnImage = false;
    return CktState::kNoOpinion;
}

// Works out the size in three steps: apply the offset to the sides the handle moves, restore the
// aspect ratio for corners, then hold each side at the minimum. A handle that is neither edge nor
// corner moves nothing.
CktFloatSize CktStateTopicImageEdit::ComputeResizeSize(int32_t handle, bool command, const CktFloatSize& start, float dx, float dy,
                                                      bool* centred, bool* heldX, bool* heldY)
{
    using CktTopicImageEditDetail::c_minimumSide;
    const bool edge = handle >= CktMapViewImageEditor::kHandleLeft && handle <= CktMapViewImageEditor::kHandleBottom;
    const bool corner = handle >= CktMapViewImageEditor::kHandleTopLeft && handle <= CktMapViewImageEditor::kHandleBottomRight;
    const bool keepAspect = !(edge && !command);
    float mx = 0.0f;
    float my = 0.0f;
    // The signs make an outward pull positive. On the left handle a dx of -10 gives -1 * -10, so
    // the picture grows by 10.
    switch (handle) {
    case CktMapViewImageEditor::kHandleLeft: mx = -1.0f; break;
    case CktMapViewImageEditor::kHandleTop: my = -1.0f; break;
    case CktMapViewImageEditor::kHandleRight: mx = 1.0f; break;
    case CktMapViewImageEditor::kHandleBottom: my = 1.0f; break;
    case CktMapViewImageEditor::kHandleTopLeft: mx = -1.0f; my = -1.0f; break;
    case CktMapViewImageEditor::kHandleBottomLeft: mx = -1.0f; my = 1.0f; break;
    case CktMapViewImageEditor::kHandleTopRight: mx = 1.0f; my = -1.0f; break;
    case CktMapViewImageEditor::kHandleBottomRight: mx = 1.0f; my = 1.0f; break;
    default: break;
    }
    // A picture resized about its centre grows on both sides, so the offset counts twice: 100 wide
    // with dx 10 on the right handle becomes 120.
    if (command) {
        mx *= 2.0f;
        my *= 2.0f;
    }
    float w = start.width + mx * dx;
    float h = start.height + my * dy;
    // One side leads and the other follows from the start ratio. Start sides of zero or less skip
    // this step, which avoids a division by zero.
    if (corner && keepAspect && start.width > 0.0f && start.height > 0.0f) {
        // Growth beats shrinkage; if both grow, the larger change leads, and if both shrink, the
        // smaller one. From 200 by 100, an offset of (20, 30) at the bottom right lets the height
        // lead and gives 260 by 130; (-20, -10) gives 180 by 90.
        const float gw = w - start.width;
        const float gh = h - start.height;
        bool widthLeads = false;
        if (gw >= 0.0f && gh <= 0.0f)
            widthLeads = true;
        else if (gw <= 0.0f && gh >= 0.0f)
            widthLeads = false;
        else if (gw < 0.0f && gh < 0.0f)
            widthLeads = std::fabs(gh) >= std::fabs(gw);
        else
            widthLeads = std::fabs(gw) >= std::fabs(gh);
        if (widthLeads)
            h = w * start.height / start.width;
        else
            w = h * start.width / start.height;
    }
    *heldX = w < c_minimumSide;
    *heldY = h < c_minimumSide;
    // The test is strict, so a side of exactly 8 is not reported as held. A width of 100 pulled in
    // by 95 would be 5 and is held at 8.
    if (*heldX)
        w = c_minimumSide;
    if (*heldY)
        h = c_minimumSide;
    *centred = corner ? command : (edge && command);
    return CktFloatSize{w, h};
}

// Reads the pointer and the Command key afresh, so it can be called without a mouse move, as
// OnOtherKey does.
void CktStateTopicImageEdit::Resize()
{
    CktMapViewStateHost* controller = GetController();
    const CktFloatPoint point = controller->GetLastMousePoint();
    bool centred = false;
    bool heldX = false;
    bool heldY = false;
    m_currentSize = ComputeResizeSize(m_handle, controller->IsCommandKeyDown(), m_startSize, point.x - m_pressPoint.x,
                                      point.y - m_pressPoint.y, &centred, &heldX, &heldY);
    // The anchor follows the pointer on each axis separately and stays put on an axis whose side
    // is held at the minimum.
    if (!heldX)
        m_dragAnchor.x = point.x;
    if (!heldY)
        m_dragAnchor.y = point.y;
    controller->GetInteractionManagers()->GetImageEditor()->SetResizeSize(m_currentSize, centred);
}

int32_t CktStateTopicImageEdit::OnMouseMove(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Moves count only between a press on the picture and its release.
    if (!m_pressedOnImage)
        return CktState::kNoOpinion;
    CktMapViewStateHost* controller = GetController();
    CktMapViewImageEditor* editor = controller->GetInteractionManagers()->GetImageEditor();
    if (editor->IsResizing()) {
        Resize();
        return CktState::kNoOpinion;
    }
    // Far enough from the press, the picture itself is dragged once this event is handled.
    const CktFloatPoint point = controller->GetLastMousePoint();
    // The drag needs more than 1.0 on either axis. From a press at (50, 50), a move to (51, 50) is
    // ignored and one to (52, 50) starts it.
    if (std::fabs(point.x - m_dragAnchor.x) <= 1.0f && std::fabs(point.y - m_dragAnchor.y) <= 1.0f)
        return CktState::kNoOpinion;
    CktTopic* topic = editor->GetTopic();
    CktImageProperty* property = topic != nullptr ? topic->FindImageProperty() : nullptr;
    CktImage* image = property != nullptr ? property->GetImage() : nullptr;
    // Cleared before the image is checked, so one press queues at most one drag, and a press
    // without an image is not tried again on each move.
    m_pressedOnImage = false;
    if (image == nullptr)
        return CktState::kNoOpinion;
    auto operation = std::make_unique<CktStartDragDelayedOperation>(controller);
    operation->SetObject(image, false);
    controller->GetStateMachine()->AddDelayedOperation(std::move(operation));
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicImageEdit::OnOtherKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    const bool command = controller->IsCommandKeyDown();
    // Only the change from up to down resizes at once, so key repeats do nothing more. After a
    // release, the size is worked out again at the next mouse move.
    if (command && !m_command) {
        m_command = true;
        if (controller->GetInteractionManagers()->GetImageEditor()->IsResizing())
            Resize();
    } else if (!command) {
        m_command = false;
    }
    return CktState::kNoOpinion;
}

int32_t CktStateTopicImageEdit::OnSelectionChanged(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktMapViewImageEditor* editor = controller->GetInteractionManagers()->GetImageEditor();
    // The edit survives only while its topic is the single selected object. The null test keeps an
    // empty selection from matching an editor without a topic.
    if (!controller->HasMultipleSelection() && controller->GetPrimarySelectedObject() != nullptr &&
        controller->GetPrimarySelectedObject() == editor->GetTopic())
        return CktState::kNoOpinion;
    EndEditing();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicImageEdit::OnNavigationKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    const uint32_t key = controller->GetLastKey();
    const bool command = controller->IsCommandKeyDown();
    const bool shift = controller->IsShiftKeyDown();
    const bool arrow = key >= CktMapViewKeys::kUpArrow && key <= CktMapViewKeys::kRightArrow;
    int32_t scrollState = 0;
    // Arrows move the selection, except that Command without Shift scrolls instead, as Home, End
    // and the page keys do.
    if (arrow && (!command || shift)) {
        // Indexed by the key's distance from kUpArrow, so that key gives 3. The arrow codes must
        // be four consecutive values in the table's order, or the index picks a wrong entry or
        // runs past the end.
        static const int32_t directions[] = {3, 4, 1, 2};
        controller->NavigateSelection(directions[key - CktMapViewKeys::kUpArrow], !shift, command);
    } else if (arrow || key == CktMapViewKeys::kHome || key == CktMapViewKeys::kEnd || key == CktMapViewKeys::kPageUp ||
               key == CktMapViewKeys::kPageDown) {
        controller->AutoScroll(&scrollState, 0);
    }
    // Should the selection have moved to another topic, OnSelectionChanged is the handler that
    // ends the edit.
    return CktState::kNoOpinion;
}

int32_t CktStateTopicImageEdit::OnDelete(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // The edit is not ended here; OnExit does that if the editor is still active after the
    // removal.
    GetController()->GetInteractionManagers()->GetImageEditor()->RemoveImage();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicImageEdit::OnReturn(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    CktTopic* topic = controller->GetPrimarySelectedTopic();
    if (topic != nullptr) {
        // Works on the selected topic, where OnInsertKey takes the editor's. The central topic
        // gets a subtopic even without Command.
        if (controller->IsCommandKeyDown() || (topic == controller->GetCentralTopic()))
            controller->InsertSubTopic();
        else
            controller->InsertSiblingTopic();
    }
    controller->GetInteractionManagers()->GetImageEditor()->EndEdit();
    return CktMapViewStates::kDetermineSelection;
}

int32_t CktStateTopicImageEdit::OnInsertKey(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    CktMapViewStateHost* controller = GetController();
    // The topic is fetched before EndEditing, so the insertion does not depend on what the editor
    // keeps after the edit. Command plays no part here, unlike in OnReturn.
    CktTopic* topic = controller->GetInteractionManagers()->GetImageEditor()->GetTopic();
    EndEditing();
    if (topic != nullptr) {
        if (topic == controller->GetCentralTopic())
            controller->InsertSubTopic();
        else
            controller->InsertSiblingTopic();
    }
    // Goes on to inline editing, with kDetermineSelection as the fallback.
    return NextStateOr(CktMapViewStates::kTopicInlineEdit, CktMapViewStates::kDetermineSelection);
}

int32_t CktStateTopicImageEdit::OnStopOrEscape(CktStateMachineEvent*, CktStateMachineEventResult*)
{
    // Escape does not undo a running resize: EndEditing closes it with EndResize, just as
    // releasing the button does.
    EndEditing();
    return CktMapViewStates::kDetermineSelection;
}
