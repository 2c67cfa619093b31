/*
 * Turns the actions of a map view into commands on its document. A typical action handler builds a
 * command on the stack, configures it and passes it to Run, while its OnUpdate partner builds
 * another to set the item's state, check and text. Handlers for numbered items share the FromId
 * functions, so action and radio mark read an id alike. Selection and flags are read anew on each
 * call. Icon hints and typing use the controller given at construction; edit mode and insertion
 * checks use the document's active view. Comments, clipboard and review actions go to three owned
 * child binders.
 */
#include "CktMapViewCommandBinder.h"

#include "CCmdUI.h"
#include "CktAdvancedBoundaryShapeCommand.h"
#include "CktAppDataModelUtilities.h"
#include "CktApplyTopicGrowthCommand.h"
#include "CktBoundaryShapeCommand.h"
#include "CktCommentsCommandBinder.h"
#include "CktCopyCutPasteCommandBinder.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteOwned.h"
#include "CktDocument.h"
#include "CktFocusOnTopicCommand.h"
#include "CktFormatTopicCommand.h"
#include "CktInsertBookmarkCommand.h"
#include "CktInsertBoundaryCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktInsertRelationshipModeCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktInteractiveInsertImageFromFileCommand.h"
#include "CktLevelOfDetailCommand.h"
#include "CktMap.h"
#include "CktInlineEditor.h"
#include "CktMapViewController.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewUnaryObjectInserter.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktModifyBoundaryCommand.h"
#include "CktNameProperty.h"
#include "CktNavigateTopicTagCommand.h"
#include "CktOffsetCommand.h"
#include "CktRelationshipAutoRoutingCommand.h"
#include "CktRelationshipJumpToCommand.h"
#include "CktRemoveIconCommand.h"
#include "CktReplaceIconCommand.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMarkerUtilities.h"
#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktRemoveBookmarkCommand.h"
#include "CktReviewCommandBinder.h"
#include "CktSelectAllCommand.h"
#include "CktSelectionCommand.h"
#include "CktSnapFloatingTopicCommand.h"
#include "CktStartEditModeCommand.h"
#include "CktStartInsertFloatingImageModeCommand.h"
#include "CktStartInsertFloatingTopicModeCommand.h"
#include "CktStopEditModeCommand.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktTaskCommand.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTextCommand.h"
#include "CktToggleTopicTagCommand.h"
#include "CktTopic.h"
#include "CktView.h"
#include "CktVisibilityCommand.h"
#include "CktZoomCommand.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktMapViewCommandBinder, CktDocumentCommandBinderBase)

CktMapViewCommandBinder::CktMapViewCommandBinder(CktMapViewController* controller)
    : CktDocumentCommandBinderBase(controller->GetDocument()),
      m_pController(controller),
      m_pCommentsBinder(std::make_unique<CktCommentsCommandBinder>(this, m_pDocument)),
      m_pCopyCutPasteBinder(std::make_unique<CktCopyCutPasteCommandBinder>(this, m_pDocument)),
      m_pReviewBinder(std::make_unique<CktReviewCommandBinder>(this, m_pDocument))
{
    // The children were given this binder as their parent, and joining the chain is what lets them
    // take part in it. The controller must not be null, as its document is read before the body
    // runs.
    AddBinder(m_pCommentsBinder.get());
    AddBinder(m_pCopyCutPasteBinder.get());
    AddBinder(m_pReviewBinder.get());
}

CktMapViewCommandBinder::~CktMapViewCommandBinder()
{
    // Each child leaves the chain before it is deleted, so the chain holds no pointer to a
    // destroyed binder.
    RemoveBinder(m_pCommentsBinder.get());
    RemoveBinder(m_pCopyCutPasteBinder.get());
    RemoveBinder(m_pReviewBinder.get());
    CktDeleteOwned(m_pCommentsBinder);
    CktDeleteOwned(m_pCopyCutPasteBinder);
    CktDeleteOwned(m_pReviewBinder);
    m_pController = nullptr;
}

CktCommandProcessor* CktMapViewCommandBinder::GetCommandProcessor()
{
    // The comments and clipboard binders ask their parent for a processor, so their commands end
    // up at the document's as well.
    return m_pDocument->GetCommandProcessor();
}

// Does nothing without a controller or an in-place editor. The text handlers call it before they
// build their command.
void CktMapViewCommandBinder::CommitInlineTyping()
{
    if (CktInlineEditor* editor = m_pController != nullptr ? m_pController->GetInlineEditor() : nullptr)
        editor->CommitTyping();
}

bool CktMapViewCommandBinder::Run(CktCommand& command)
{
    // A command that can't run is dropped silently; the result tells callers such as
    // OnToggleEditMode to try something else.
    if (!command.CanExecute())
        return false;
    ProcessCommand(&command);
    return true;
}

void CktMapViewCommandBinder::EnableBy(CCmdUI* commandUi, CktCommand& command)
{
    commandUi->Enable(command.CanExecute());
}

CktMapViewController* CktMapViewCommandBinder::GetActiveController() const
{
    // May be a different view from m_pController, or null when the active view is not a map view,
    // so callers have to test it.
    return dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
}

// ---- ids ----

int32_t CktMapViewCommandBinder::BoundaryShapeFromId(int32_t id)
{
    // Tables indexed by the distance from the base id. The values are not in id order:
    // kIdBoundaryShapeBase + 5 gives 7 and + 6 gives 6, while kIdSummaryShapeBase gives 9 and the
    // next id 8.
    static constexpr int32_t kShapes[] = {1, 2, 3, 4, 5, 7, 6};
    static constexpr int32_t kSummaryShapes[] = {9, 8, 10, 11};
    if (id >= kIdBoundaryShapeBase && id < kIdBoundaryShapeBase + 7)
        return kShapes[id - kIdBoundaryShapeBase];
    if (id >= kIdSummaryShapeBase && id < kIdSummaryShapeBase + 4)
        return kSummaryShapes[id - kIdSummaryShapeBase];
    // An id outside both ranges gets the same value as kIdBoundaryShapeBase, so a caller can't
    // tell the two apart.
    return 1;
}

bool CktMapViewCommandBinder::CapitalizationFromId(int32_t id, int32_t& capitalization)
{
    // Menu order differs from value order: kIdCapitalizationBase + 1 means 5 and + 4 means 3. The
    // length of the table must match the 5 in the range test.
    static constexpr int32_t kValues[] = {1, 5, 4, 2, 3};
    // For a foreign id the output is left alone, which is why callers look at it only after a true
    // result.
    if (id < kIdCapitalizationBase || id >= kIdCapitalizationBase + 5)
        return false;
    capitalization = kValues[id - kIdCapitalizationBase];
    return true;
}

bool CktMapViewCommandBinder::AlignmentFromId(int32_t id, int32_t& alignment)
{
    switch (id) {
    case kIdAlignLeft:
        alignment = kTextAlignmentLeft;
        return true;
    case kIdAlignCenter:
        alignment = kTextAlignmentCenter;
        return true;
    case kIdAlignRight:
        alignment = kTextAlignmentRight;
        return true;
    default:
        // The output keeps its old value here, as in CapitalizationFromId.
        return false;
    }
}

bool CktMapViewCommandBinder::CombinedGrowthFromId(int32_t id, uint32_t& growth)
{
    // The first seven ids give 3 to 9, and the last two give 2 and 1. Zero is not among the
    // values, which lets OnUpdateLayoutTopicAction use it for a mixed selection.
    static constexpr uint32_t kValues[] = {3, 4, 5, 6, 7, 8, 9, 2, 1};
    if (id < kIdLayoutTopicBase || id >= kIdLayoutTopicBase + 9)
        return false;
    growth = kValues[id - kIdLayoutTopicBase];
    return true;
}

int32_t CktMapViewCommandBinder::LevelFromId(int32_t id)
{
    // The base id itself means -1 and the ids after it count from 0, so kIdLevelOfDetailBase + 3
    // gives 2. There is no range test: the caller must pass a level-of-detail id.
    return id == kIdLevelOfDetailBase ? -1 : id - (kIdLevelOfDetailBase + 1);
}

int32_t CktMapViewCommandBinder::PriorityFromId(int32_t id)
{
    // Two id ranges lead to the same priorities 1 to 9; the third id of either one gives 3. Zero
    // is left to mean an id of neither range.
    if (id >= kIdTaskPriorityBase && id < kIdTaskPriorityBase + 9)
        return id - kIdTaskPriorityBase + 1;
    if (id >= kIdTaskPriorityMoreBase && id < kIdTaskPriorityMoreBase + 9)
        return id - kIdTaskPriorityMoreBase + 1;
    return 0;
}

int32_t CktMapViewCommandBinder::PercentageStepFromId(int32_t id)
{
    // Steps count from 0, unlike priorities, so 0 is a real step and a foreign id has to be
    // reported as -1.
    if (id >= kIdPercentageBase && id < kIdPercentageBase + 9)
        return id - kIdPercentageBase;
    if (id >= kIdPercentageMoreBase && id < kIdPercentageMoreBase + 9)
        return id - kIdPercentageMoreBase;
    return -1;
}

// ---- insertion ----

void CktMapViewCommandBinder::OnInsertSubtopic()
{
    CktSelectionCommand selection(m_pDocument);
    CktDataModelObject* target = nullptr;
    // An empty selection falls back to the central topic. If the primary object is something other
    // than a topic, the target stays null and nothing is inserted.
    if (selection.IsSelectionEmpty())
        target = m_pDocument->GetCentralTopic();
    else if (CktDataModelObject* primary = selection.GetPrimaryObject(); primary != nullptr && primary->IsKindOf(&CktTopic::classCktTopic))
        target = primary;
    if (target == nullptr)
        return;
    CktInsertTopicCommand command(m_pDocument, target);
    command.m_mode = CktInsertTopicCommand::kSubTopic;
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateInsertSubtopic(CCmdUI* commandUi)
{
    CktInsertTopicCommand command(m_pDocument);
    command.m_mode = CktInsertTopicCommand::kSubTopic;
    CktSelectionCommand selection(m_pDocument);
    // A boundary or relationship anywhere in the selection disables the item, even if the command
    // itself could run.
    commandUi->Enable(command.CanExecute() && !selection.HasBoundary() && !selection.HasRelationship());
}

// The mode counts only when the primary object is a topic other than the central one. For an empty
// selection or the central topic, the command is built on the central topic and keeps the mode it
// was constructed with.
void CktMapViewCommandBinder::InsertSibling(uint32_t mode)
{
    CktSelectionCommand selection(m_pDocument);
    CktTopic* central = m_pDocument->GetCentralTopic();
    if (selection.IsSelectionEmpty()) {
        CktInsertTopicCommand command(m_pDocument, central);
        Run(command);
        return;
    }
    CktDataModelObject* primary = selection.GetPrimaryObject();
    // Must follow the empty-selection case: from here on something is selected, and a primary
    // object that is not a topic ends the action.
    if (primary == nullptr || !primary->IsKindOf(&CktTopic::classCktTopic))
        return;
    if (primary == central) {
        CktInsertTopicCommand command(m_pDocument, central);
        Run(command);
        return;
    }
    CktInsertTopicCommand command(m_pDocument);
    command.m_mode = mode;
    Run(command);
}

void CktMapViewCommandBinder::UpdateInsertSibling(CCmdUI* commandUi, uint32_t mode)
{
    CktInsertTopicCommand command(m_pDocument);
    command.m_mode = mode;
    CktSelectionCommand selection(m_pDocument);
    // Needs at least one topic that is not floating, on top of the conditions used for a subtopic.
    commandUi->Enable(command.CanExecute() && !selection.HasBoundary() && !selection.HasRelationship()
                      && selection.HasNonFloatingTopic());
}

void CktMapViewCommandBinder::OnInsertParentTopic()
{
    CktInsertTopicCommand command(m_pDocument);
    command.m_mode = CktInsertTopicCommand::kNewParent;
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateInsertParentTopic(CCmdUI* commandUi)
{
    CktSelectionCommand selection(m_pDocument);
    CktDataModelObject* primary = selection.GetPrimaryObject();
    bool enable = false;
    if (primary != nullptr && primary->IsKindOf(&CktTopic::classCktTopic)) {
        auto* topic = static_cast<CktTopic*>(primary);
        // Judged from the primary topic alone, without asking the command. The limit is exclusive:
        // a kind of 0xFFF passes and 0x1000 does not.
        enable = topic != m_pDocument->GetCentralTopic() && topic->GetTopicKind() < 0x1000;
    }
    commandUi->Enable(enable);
}

void CktMapViewCommandBinder::OnInsertCalloutTopic()
{
    CktInsertTopicCommand command(m_pDocument);
    command.m_mode = CktInsertTopicCommand::kCallout;
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateInsertCalloutTopic(CCmdUI* commandUi)
{
    CktVisibilityCommand visibility(m_pDocument);
    CktSelectionCommand selection(m_pDocument);
    // With callouts hidden a new one would not be seen, so the item is disabled before the
    // selection is examined.
    if (CktVisibilityCommand::IsCalloutFloatingTopicsHidden(&visibility) || selection.IsSelectionEmpty()) {
        commandUi->Enable(false);
        return;
    }
    CktDataModelObject* primary = selection.GetPrimaryObject();
    // Like the callout paste, but a boundary is accepted too. The null test keeps a missing
    // primary object from matching a missing relationship or boundary.
    const bool fits = primary != nullptr
                      && ((primary->IsKindOf(&CktTopic::classCktTopic) && primary != m_pDocument->GetCentralTopic())
                          || selection.GetPrimaryRelationship() == primary || selection.GetPrimaryBoundary() == primary);
    if (!fits) {
        commandUi->Enable(false);
        return;
    }
    CktInsertTopicCommand command(m_pDocument);
    command.m_mode = CktInsertTopicCommand::kCallout;
    EnableBy(commandUi, command);
}

void CktMapViewCommandBinder::OnInsertFloatingTopic()
{
    CktStartInsertFloatingTopicModeCommand command(m_pDocument);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateInsertFloatingTopic(CCmdUI* commandUi)
{
    CktStartInsertFloatingTopicModeCommand command(m_pDocument);
    EnableBy(commandUi, command);
    // The item stays checked while the active view is in the mode for placing a floating topic.
    commandUi->SetCheck(IsInserting(CktMapViewUnaryObjectInserter::kFloatingTopic));
}

bool CktMapViewCommandBinder::IsInserting(int32_t kind) const
{
    CktMapViewController* controller = GetActiveController();
    CktMapViewUnaryObjectInserter* inserter
        = controller != nullptr && controller->GetInteractionManagers() != nullptr
              ? controller->GetInteractionManagers()->GetUnaryObjectInserter()
              : nullptr;
    // Both the running state and the kind must match, so the topic and picture items don't light
    // up for each other. A missing view, manager or inserter counts as not inserting.
    return inserter != nullptr && inserter->IsInserting() && inserter->GetInsertKind() == kind;
}

void CktMapViewCommandBinder::OnAddImageFromFile()
{
    // A picture for the selected topic; without one, a floating picture placed with the mouse.
    CktSelectionCommand selection(m_pDocument);
    if (!selection.HasTopic()) {
        CktStartInsertFloatingImageModeCommand command(m_pDocument);
        Run(command);
        return;
    }
    CktInteractiveInsertImageFromFileCommand command(m_pDocument);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateAddImageFromFile(CCmdUI* commandUi)
{
    CktSelectionCommand selection(m_pDocument);
    if (selection.HasTopic()) {
        // With a topic selected the item is enabled without asking the command. The check is
        // cleared because it stands for the floating-picture mode, which the action would not
        // start in this case.
        commandUi->Enable(true);
        commandUi->SetCheck(0);
        return;
    }
    CktStartInsertFloatingImageModeCommand command(m_pDocument);
    EnableBy(commandUi, command);
    commandUi->SetCheck(IsInserting(CktMapViewUnaryObjectInserter::kFloatingPicture));
}

void CktMapViewCommandBinder::OnInsertRelationship()
{
    CktInsertRelationshipModeCommand command(m_pDocument);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateInsertRelationship(CCmdUI* commandUi)
{
    CktInsertRelationshipModeCommand command(m_pDocument);
    EnableBy(commandUi, command);
    CktMapViewController* controller = GetActiveController();
    CktMapViewRelationshipEditor* editor = controller != nullptr && controller->GetInteractionManagers() != nullptr
                                               ? controller->GetInteractionManagers()->GetRelationshipEditor()
                                               : nullptr;
    // Checked as long as the active view's relationship editor is creating one; a missing view or
    // editor clears it.
    commandUi->SetCheck(editor != nullptr && editor->IsCreating());
}

void CktMapViewCommandBinder::OnAddBoundary()
{
    // The style's shape; the shape actions' remembered shape stays for them.
    CktModifyBoundaryCommand command(m_pDocument);
    command.SetUseDefaultShape(true);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateAddBoundary(CCmdUI* commandUi)
{
    CktInsertBoundaryCommand command(m_pDocument);
    EnableBy(commandUi, command);
    commandUi->SetCheck(0);
}

void CktMapViewCommandBinder::OnAddBoundaryShape(int32_t id)
{
    CktModifyBoundaryCommand command(m_pDocument);
    command.SetBoundaryShape(static_cast<EktBoundaryShape>(BoundaryShapeFromId(id)));
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateAddBoundaryShape(CCmdUI* commandUi)
{
    // The submenu's own item passes through this handler as well. It is always enabled, and its
    // check shows that the current shape is not the default one.
    if (commandUi->m_nID == kIdBoundaryShapeMenu) {
        CktBoundaryShapeCommand command(m_pDocument);
        commandUi->Enable(true);
        commandUi->SetCheck(command.CanExecute() && !command.IsBoundaryShapeDefault());
        return;
    }
    CktAdvancedBoundaryShapeCommand command(m_pDocument);
    const bool can = command.CanExecute();
    commandUi->Enable(can);
    // The shape is compared only when the command can run and there is a boundary, so otherwise no
    // shape is marked.
    commandUi->SetRadio(can && command.HasBoundary() && command.GetBoundaryShape() == BoundaryShapeFromId(commandUi->m_nID));
}

// ---- editing and formatting ----

void CktMapViewCommandBinder::OnToggleEditMode()
{
    // Starting is tried first, and only if that can't run is stopping considered. The stop command
    // serves as a test; the active controller does the actual stopping.
    CktStartEditModeCommand start(m_pDocument, -1, -1);
    if (Run(start))
        return;
    CktStopEditModeCommand stop(m_pDocument, nullptr);
    if (stop.CanExecute())
        if (CktMapViewController* controller = GetActiveController())
            controller->StopEditMode();
}

void CktMapViewCommandBinder::OnUpdateToggleEditMode(CCmdUI* commandUi)
{
    CktStartEditModeCommand start(m_pDocument, -1, -1);
    CktStopEditModeCommand stop(m_pDocument, nullptr);
    CString text;
    // Tests start before stop, the same order as the action, so the text names what a click will
    // do. When neither can run, the start text is shown on a disabled item.
    if (start.CanExecute()) {
        text.LoadString(CFSTR("IDS_START_EDIT_MODE"));
        commandUi->Enable(true);
    } else if (stop.CanExecute()) {
        text.LoadString(CFSTR("IDS_STOP_EDIT_MODE"));
        commandUi->Enable(true);
    } else {
        text.LoadString(CFSTR("IDS_START_EDIT_MODE"));
        commandUi->Enable(false);
    }
    commandUi->SetText(text.GetUTF16Ptr());
}

void CktMapViewCommandBinder::OnUpdateFormatTopic(CCmdUI* commandUi)
{
    CktSelectionCommand selection(m_pDocument);
    if (!selection.HasTopic()) {
        commandUi->Enable(false);
        return;
    }
    const int32_t kind = CktFormatTopicCommand::ReadSelectedKind(m_pDocument);
    // The comparison relies on the kinds from kObjectCentral to kObjectMixed being a continuous
    // range of values. A kind that fits neither branch leaves the item's state as it was.
    if (kind >= CktFormatTopicCommand::kObjectCentral && kind <= CktFormatTopicCommand::kObjectMixed)
        commandUi->Enable(true);
    else if (kind == CktFormatTopicCommand::kObjectNone || kind == CktFormatTopicCommand::kObjectIncompatible)
        commandUi->Enable(false);
}

void CktMapViewCommandBinder::OnCapitalization(int32_t id)
{
    // Comes before the text command is built, so that pending typing has been handed over when the
    // command looks at the document.
    CommitInlineTyping();
    CktTextCommand command(m_pDocument);
    int32_t capitalization = 0;
    if (!command.HasTextProperty() || !CapitalizationFromId(id, capitalization))
        return;
    command.SetTextCapitalization(static_cast<EktTextCapitalization>(capitalization));
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateCapitalization(CCmdUI* commandUi)
{
    CktTextCommand command(m_pDocument);
    const bool has = command.HasTextProperty();
    commandUi->Enable(has);
    int32_t capitalization = 0;
    // The evaluation order carries the logic: the id is translated only if there is a text
    // property, and the comparison sees the output only after a successful translation.
    commandUi->SetRadio(has && CapitalizationFromId(commandUi->m_nID, capitalization)
                        && command.GetTextCapitalization() == capitalization);
}

void CktMapViewCommandBinder::OnAlignText(int32_t id)
{
    // Same order as in OnCapitalization: commit first, then build the command.
    CommitInlineTyping();
    CktTextCommand command(m_pDocument);
    int32_t alignment = 0;
    if (!command.HasTextProperty() || !AlignmentFromId(id, alignment))
        return;
    command.SetTextAlignment(static_cast<EktTextAlignment>(alignment));
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateAlignText(CCmdUI* commandUi)
{
    CktTextCommand command(m_pDocument);
    const bool has = command.HasTextProperty();
    commandUi->Enable(has);
    int32_t alignment = 0;
    // An id that is not one of the three alignments clears the mark instead of comparing the
    // initial 0.
    commandUi->SetRadio(has && AlignmentFromId(commandUi->m_nID, alignment) && command.GetTextAlignment() == alignment);
}

void CktMapViewCommandBinder::OnLayoutTopicAction(int32_t id)
{
    uint32_t growth = 0;
    if (!CombinedGrowthFromId(id, growth))
        return;
    CktSubTopicsCombinedGrowthCommand command(m_pDocument);
    command.SetCombinedGrowth(growth);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateLayoutTopicAction(CCmdUI* commandUi)
{
    if (commandUi->m_nID == kIdLayoutTopicMenu) {
        CktSelectionCommand selection(m_pDocument);
        // The submenu item depends on the selection alone: a topic, with no relationship or
        // boundary beside it.
        commandUi->Enable(selection.HasTopic() && !selection.HasRelationship() && !selection.HasBoundary());
        return;
    }
    uint32_t growth = 0;
    if (!CombinedGrowthFromId(commandUi->m_nID, growth)) {
        commandUi->Enable(false);
        return;
    }
    CktSubTopicsCombinedGrowthCommand command(m_pDocument);
    // Has to be read before the next line overwrites the command's value. A mixed selection gives
    // 0, which equals none of the growths 1 to 9, so no item is marked; with a common value of 2,
    // the item kIdLayoutTopicBase + 7 is.
    const uint32_t current = command.IsMixed() ? 0 : command.GetCombinedGrowth();
    command.SetCombinedGrowth(growth);
    commandUi->Enable(command.CanExecute());
    commandUi->SetRadio(current == growth);
}

void CktMapViewCommandBinder::OnBalanceMap()
{
    // Balancing is the topic-growth command aimed at the central topic under a name of its own;
    // the selection is not consulted.
    CktApplyTopicGrowthCommand command(m_pDocument, m_pDocument->GetCentralTopic());
    CString name;
    name.LoadString(CFSTR("IDS_COMMAND_NAME_BALANCE_MAP"));
    command.SetName(name);
    if (!m_pDocument->IsMapPartDocument())
        Run(command);
}

void CktMapViewCommandBinder::OnUpdateBalanceMap(CCmdUI* commandUi)
{
    CktApplyTopicGrowthCommand command(m_pDocument, m_pDocument->GetCentralTopic());
    commandUi->Enable(!m_pDocument->IsMapPartDocument() && command.CanExecute());
}

void CktMapViewCommandBinder::OnResetPosition()
{
    CktOffsetCommand command(m_pDocument, CktOffsetCommand::kPriorityLast);
    CString name;
    name.LoadString(CFSTR("IDS_COMMAND_NAME_RESET_MAIN_TOPIC_POSITION"));
    command.SetName(name);
    // Restricted to maps and map templates. The update handler applies the same test, so the two
    // should be changed together.
    if (m_pDocument->IsMapDocument() || m_pDocument->IsMapTemplateDocument())
        Run(command);
}

void CktMapViewCommandBinder::OnUpdateResetPosition(CCmdUI* commandUi)
{
    CktOffsetCommand command(m_pDocument, CktOffsetCommand::kPriorityLast);
    commandUi->Enable((m_pDocument->IsMapDocument() || m_pDocument->IsMapTemplateDocument()) && command.CanExecute());
}

void CktMapViewCommandBinder::OnSnapped()
{
    CktSnapFloatingTopicCommand command(m_pDocument);
    if (!command.CanExecute())
        return;
    // The command arrives holding the present state, and flipping it makes the action a toggle.
    // The test has been made above, so the command is processed directly and not through Run.
    command.m_allPrioritised = !command.m_allPrioritised;
    ProcessCommand(&command);
}

void CktMapViewCommandBinder::OnUpdateSnapped(CCmdUI* commandUi)
{
    CktSnapFloatingTopicCommand command(m_pDocument);
    const bool can = command.CanExecute();
    commandUi->Enable(can);
    // The flag is shown only if the command can run; a disabled item is never checked.
    commandUi->SetCheck(can && command.m_allPrioritised);
}

void CktMapViewCommandBinder::OnRelationshipAutoRoute()
{
    CktRelationshipAutoRoutingCommand command(m_pDocument);
    // Reads the present setting from the new command and writes back its opposite, so each call
    // reverses the routing.
    command.SetAutoRoute(!command.IsAutoRoute());
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateRelationshipAutoRoute(CCmdUI* commandUi)
{
    CktRelationshipAutoRoutingCommand command(m_pDocument);
    EnableBy(commandUi, command);
    commandUi->SetCheck(command.IsAutoRoute());
}

namespace CktMapViewCommandBinderIcons {
// The topic of the view's hint when the hint is about one of its icons; the icon's index.
CktTopic* HintedIconTopic(CktMapViewController* controller, int32_t& index)
{
    // The index is written only on success; callers start with -1. With no hints manager the topic
    // is null, and the test below stops before it would use the manager. A hint about any property
    // other than the icons counts as no icon.
    CktMapViewVisualHintsManager* hints = controller != nullptr ? controller->GetVisualHintsManager() : nullptr;
    auto* topic = hints != nullptr ? dynamic_cast<CktTopic*>(hints->GetHintObject()) : nullptr;
    if (topic == nullptr || dynamic_cast<CktIconsProperty*>(hints->GetHintProperty()) == nullptr)
        return nullptr;
    index = hints->GetHintSubItem();
    return topic;
}
}  // namespace CktMapViewCommandBinderIcons

void CktMapViewCommandBinder::OnRemoveIcon(int32_t)
{
    int32_t index = -1;
    // The icon is the one the hint is on in the binder's own view; the id passed in plays no part.
    if (CktTopic* topic = CktMapViewCommandBinderIcons::HintedIconTopic(m_pController, index)) {
        CktRemoveIconCommand command(m_pDocument, topic, index);
        Run(command);
    }
}

void CktMapViewCommandBinder::OnUpdateRemoveIcon(CCmdUI* commandUi)
{
    int32_t index = -1;
    CktTopic* topic = CktMapViewCommandBinderIcons::HintedIconTopic(m_pController, index);
    // Without a hinted icon there is nothing to build the command from, so the item is disabled at
    // once.
    if (topic == nullptr) {
        commandUi->Enable(false);
        return;
    }
    CktRemoveIconCommand command(m_pDocument, topic, index);
    EnableBy(commandUi, command);
}

void CktMapViewCommandBinder::OnReplaceIcon(int32_t id)
{
    int32_t index = -1;
    CktTopic* topic = CktMapViewCommandBinderIcons::HintedIconTopic(m_pController, index);
    CktIconsProperty* icons = topic != nullptr ? topic->FindIconsProperty() : nullptr;
    // The sign is tested before the cast, since -1 as an unsigned number would be huge. The test
    // on id does the same for the subtraction below. The count matters because the hinted index
    // must still lie within the topic's icons.
    if (icons == nullptr || index < 0 || static_cast<uint32_t>(index) >= icons->GetIconsCount() || id < kIdIconBase)
        return;
    auto* icon = dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(static_cast<uint32_t>(index)));
    // The distance of the id from kIdIconBase is a position within a group, found from the present
    // icon: kIdIconBase + 2 asks for position 2.
    CktGraphicsImage* replacement =
        CktMarkerUtilities::FindIconMarkerInGroupAt(m_pDocument, icon, static_cast<uint32_t>(id - kIdIconBase), nullptr);
    // Choosing the icon that is already there ends here, recognised by equal signatures and not by
    // pointer, so no command is run for it.
    if (icon == nullptr || replacement == nullptr
        || CktMarkerUtilities::SignatureOf(replacement) == CktMarkerUtilities::SignatureOf(icon))
        return;
    CktReplaceIconCommand command(m_pDocument, topic, icon, replacement);
    Run(command);
}

// ---- tasks ----

void CktMapViewCommandBinder::OnTaskPriority(int32_t id)
{
    const int32_t priority = PriorityFromId(id);
    CktTaskCommand command(m_pDocument);
    // Priority 0 means the id was in neither range; removing a priority is left to
    // OnTaskPriorityNone.
    if (priority == 0 || !command.HasTaskProperty())
        return;
    command.SetPriority(static_cast<EktTaskPriority>(priority));
    Run(command);
}

namespace CktMapViewCommandBinderDetail {

// The legend of the document's map, when it has one.
CktMarkersSetGroupProperty* Legend(CktDocument* document)
{
    CktMap* map = document->GetMap();
    // Asks whether the property exists before fetching it. Null means no map or no legend, and
    // callers then leave the item's text alone.
    return map != nullptr && map->HasMarkersSetGroupProperty() ? map->GetMarkersSetGroupProperty() : nullptr;
}

}  // namespace CktMapViewCommandBinderDetail

void CktMapViewCommandBinder::OnUpdateTaskPriority(CCmdUI* commandUi)
{
    CktTaskCommand command(m_pDocument);
    EnableBy(commandUi, command);
    // The legend's name for the priority, when it has a marker of it.
    if (CktMarkersSetGroupProperty* legend = CktMapViewCommandBinderDetail::Legend(m_pDocument)) {
        CktTaskPriorityMarkerCollection* markers = legend->GetTaskPriorityMarkers();
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;) {
            CktTaskPriorityMarker* marker = markers->GetNext(position);
            // The first marker with this priority supplies the name and ends the search. If none
            // matches, the item keeps its text.
            if (marker->GetTaskPriorityProperty()->m_taskPriority.GetValue() == PriorityFromId(commandUi->m_nID)) {
                commandUi->SetText(marker->GetNameProperty()->m_name.GetValue().GetUTF16Ptr());
                break;
            }
        }
    }
    // Missing, empty and mixed priorities all become 0. The priority ids give 1 to 9, so in those
    // cases none of them is marked.
    const int32_t current
        = !command.HasTaskProperty() || command.IsPriorityEmpty() || command.IsPriorityMixed() ? 0 : command.GetPriority();
    commandUi->SetRadio(current == PriorityFromId(commandUi->m_nID));
}

void CktMapViewCommandBinder::OnTaskPriorityNone()
{
    CktTaskCommand command(m_pDocument);
    if (!command.HasTaskProperty())
        return;
    // Only the priority is cleared; percentage, dates and the other task data are left to their
    // own actions.
    command.ClearPriority();
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateTaskPriorityNone(CCmdUI* commandUi)
{
    CktTaskCommand command(m_pDocument);
    const bool can = command.CanExecute();
    commandUi->Enable(can);
    // Marked for an empty priority only. A mixed one marks neither this item nor a numbered one.
    commandUi->SetRadio(can && command.HasTaskProperty() && command.IsPriorityEmpty());
}

void CktMapViewCommandBinder::OnPercentage(int32_t id)
{
    const int32_t step = PercentageStepFromId(id);
    CktTaskCommand command(m_pDocument);
    if (step < 0 || !command.HasTaskProperty())
        return;
    // The command takes a percentage and not a step, so the step is converted first. The test
    // above has already kept -1 away from the unsigned cast.
    command.SetPercentComplete(static_cast<uint8_t>(CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(step))));
    Run(command);
}

void CktMapViewCommandBinder::OnUpdatePercentage(CCmdUI* commandUi)
{
    CktTaskCommand command(m_pDocument);
    EnableBy(commandUi, command);
    const int32_t step = PercentageStepFromId(commandUi->m_nID);
    if (CktMarkersSetGroupProperty* legend = CktMapViewCommandBinderDetail::Legend(m_pDocument)) {
        CktTaskPercentageMarkerCollection* markers = legend->GetTaskPercentageMarkers();
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;) {
            CktTaskPercentageMarker* marker = markers->GetNext(position);
            const uint8_t percent = marker->GetTaskPercentageProperty()->m_taskPercentage.GetValue();
            // Legend markers hold percentages, so each is converted to a step before it is
            // compared with the item's.
            if (CktAppDataModelUtilities::PercentToTaskPercentage(percent) == step) {
                commandUi->SetText(marker->GetNameProperty()->m_name.GetValue().GetUTF16Ptr());
                break;
            }
        }
    }
    // Stands for no single percentage. The ids give steps 0 to 8, or -1 for a foreign id, so 9
    // marks nothing; 0 could not be used, being a step itself.
    int32_t current = 9;
    if (command.HasTaskProperty() && !command.IsPercentCompleteEmpty() && !command.IsPercentCompleteMixed())
        current = CktAppDataModelUtilities::PercentToTaskPercentage(command.GetPercentComplete());
    commandUi->SetRadio(current == PercentageStepFromId(commandUi->m_nID));
}

void CktMapViewCommandBinder::OnPercentageNone()
{
    CktTaskCommand command(m_pDocument);
    if (!command.HasTaskProperty())
        return;
    // Emptying differs from step 0: OnUpdatePercentageNone marks its item by
    // IsPercentCompleteEmpty.
    command.ClearPercentComplete();
    Run(command);
}

void CktMapViewCommandBinder::OnUpdatePercentageNone(CCmdUI* commandUi)
{
    CktTaskCommand command(m_pDocument);
    const bool can = command.CanExecute();
    commandUi->Enable(can);
    commandUi->SetRadio(can && command.HasTaskProperty() && command.IsPercentCompleteEmpty());
}

void CktMapViewCommandBinder::OnRemoveTaskInfo()
{
    CktTaskCommand command(m_pDocument);
    if (!command.HasTaskProperty())
        return;
    // All five are cleared on one command, so they are processed together. Priority and percentage
    // are not touched; they have their own actions.
    command.ClearResources();
    command.ClearCategories();
    command.ClearDuration();
    command.ClearDueDate();
    command.ClearStartDate();
    Run(command);
}

// ---- view, selection, navigation ----

void CktMapViewCommandBinder::OnZoom(uint32_t kind)
{
    CktZoomCommand command(m_pDocument);
    // The kind must be set before the test in Run, and the update handler sets it the same way
    // before asking.
    command.SetKind(kind);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateZoom(CCmdUI* commandUi, uint32_t kind)
{
    CktZoomCommand command(m_pDocument);
    command.SetKind(kind);
    EnableBy(commandUi, command);
}

void CktMapViewCommandBinder::OnLevelOfDetail(int32_t id)
{
    CktLevelOfDetailCommand command(m_pDocument);
    command.SetLevel(LevelFromId(id));
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateLevelOfDetail(CCmdUI* commandUi)
{
    CktLevelOfDetailCommand command(m_pDocument);
    const int32_t level = LevelFromId(commandUi->m_nID);
    command.SetLevel(level);
    EnableBy(commandUi, command);
    // The mark follows the level shown now, which is compared with the item's own level, -1 for
    // the base id.
    commandUi->SetRadio(command.GetShownLevel() == level);
}

void CktMapViewCommandBinder::OnCycleLevelOfDetail()
{
    // No level is set, so the command works from its constructed state, unlike OnLevelOfDetail.
    CktLevelOfDetailCommand command(m_pDocument);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateCycleLevelOfDetail(CCmdUI* commandUi)
{
    // Enabled if either level 0 or level -1 could be applied. Two commands are used so that each
    // is tested with its own level.
    CktLevelOfDetailCommand first(m_pDocument);
    first.SetLevel(0);
    CktLevelOfDetailCommand second(m_pDocument);
    second.SetLevel(-1);
    commandUi->Enable(first.CanExecute() || second.CanExecute());
}

void CktMapViewCommandBinder::OnFocusOnTopic()
{
    CktFocusOnTopicCommand command(m_pDocument);
    command.m_level = -2;
    command.m_centre = true;
    command.m_scrollMode = -1;
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateFocusOnTopic(CCmdUI* commandUi)
{
    CktSelectionCommand selection(m_pDocument);
    // A selected topic is enough; the focus command itself is not asked.
    commandUi->Enable(selection.HasTopic());
}

void CktMapViewCommandBinder::OnSelectAll()
{
    CktSelectAllCommand command(m_pDocument);
    command.SetAllKinds();
    Run(command);
}

void CktMapViewCommandBinder::OnSelectSubtree()
{
    CktSelectAllCommand command(m_pDocument);
    // The same command as for selecting everything, limited by the kinds chosen here, which must
    // be set before Run tests it.
    command.SetSubtreeKinds();
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateSelectSubtree(CCmdUI* commandUi)
{
    CktSelectAllCommand command(m_pDocument);
    command.SetSubtreeKinds();
    CktSelectionCommand selection(m_pDocument);
    commandUi->Enable(command.CanExecute() && selection.HasTopic());
}

void CktMapViewCommandBinder::OnSelectNone()
{
    CktSelectionCommand command(m_pDocument);
    command.ClearSelection();
    // Goes straight to the processor instead of through Run, so CanExecute is not consulted.
    ProcessCommand(&command);
}

void CktMapViewCommandBinder::OnUpdateSelectNone(CCmdUI* commandUi)
{
    CktMapViewController* controller = GetActiveController();
    // Disabled while text is edited in place, whatever is selected.
    if (controller != nullptr && controller->IsInlineEditing()) {
        commandUi->Enable(false);
        return;
    }
    CktSelectionCommand selection(m_pDocument);
    commandUi->Enable(!selection.IsSelectionEmpty());
}

void CktMapViewCommandBinder::OnJumpTo(bool firstEnd)
{
    CktRelationshipJumpToCommand command(m_pDocument, firstEnd);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateJumpTo(CCmdUI* commandUi, bool firstEnd)
{
    CktSelectionCommand selection(m_pDocument);
    if (!selection.HasRelationship()) {
        commandUi->Enable(false);
        return;
    }
    CktRelationshipJumpToCommand command(m_pDocument, firstEnd);
    // A selected relationship enables the item; the command is built for its title, which depends
    // on the end asked for.
    commandUi->Enable(true);
    commandUi->SetText(command.GetMenuTitle().GetUTF16Ptr());
}

void CktMapViewCommandBinder::OnToggleTopicTag()
{
    CktToggleTopicTagCommand command(m_pDocument);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateToggleTopicTag(CCmdUI* commandUi)
{
    CktToggleTopicTagCommand command(m_pDocument);
    const bool can = command.CanExecute();
    commandUi->Enable(can);
    CString text;
    // The remove text appears only if the command can run and would not add. A disabled item
    // therefore shows the add text.
    text.LoadString(can && !command.IsAddMode() ? CFSTR("IDS_REMOVE_BOOKMARK") : CFSTR("IDS_ADD_BOOKMARK"));
    commandUi->SetText(text.GetUTF16Ptr());
}

void CktMapViewCommandBinder::OnGotoTopicTag(bool next)
{
    CktNavigateTopicTagCommand command(m_pDocument);
    // Set before the test in both handlers, so the answer is for the direction that will be taken.
    command.m_direction = next ? CktNavigateTopicTagCommand::kForwards : CktNavigateTopicTagCommand::kBackwards;
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateGotoTopicTag(CCmdUI* commandUi, bool next)
{
    CktNavigateTopicTagCommand command(m_pDocument);
    command.m_direction = next ? CktNavigateTopicTagCommand::kForwards : CktNavigateTopicTagCommand::kBackwards;
    EnableBy(commandUi, command);
}

// ---- hyperlinks, bookmarks ----

void CktMapViewCommandBinder::OnUpdateInsertHyperlink(CCmdUI* commandUi)
{
    CktInsertHyperlinkCommand command(m_pDocument);
    CktSelectionCommand selection(m_pDocument);
    CString text;
    // An existing hyperlink on a selected topic comes first, giving the modify text without asking
    // CanExecute. Otherwise the item offers insertion if the command can run; if not, it is
    // disabled and its text left as it was.
    if (selection.HasTopic() && !command.HasNoHyperlink()) {
        text.LoadString(CFSTR("IDS_HYPERLINK_MODIFY"));
        commandUi->Enable(true);
    } else if (command.CanExecute()) {
        text.LoadString(CFSTR("IDS_HYPERLINK_INSERT"));
        commandUi->Enable(true);
    } else {
        commandUi->Enable(false);
        return;
    }
    commandUi->SetText(text.GetUTF16Ptr());
}

void CktMapViewCommandBinder::OnRemoveBookmark()
{
    CktRemoveBookmarkCommand command(m_pDocument);
    Run(command);
}

void CktMapViewCommandBinder::OnUpdateRemoveBookmark(CCmdUI* commandUi)
{
    // The item's state comes from the insert command with a default-constructed name, while the
    // action runs CktRemoveBookmarkCommand.
    CktInsertBookmarkCommand command(m_pDocument);
    command.SetBookmarkName(CString());
    EnableBy(commandUi, command);
}

void CktMapViewCommandBinder::OnUpdateRemoveAlert(CCmdUI* commandUi)
{
    commandUi->Enable(false);
}
