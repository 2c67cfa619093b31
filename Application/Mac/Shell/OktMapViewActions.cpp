/*
 * Maps the names of map-view actions to the code that validates and runs them, through one static
 * table joined from the section functions below. SplitActionName turns a window action name into a
 * table name and tag. Validate finds the entry, hands its update handler a CCmdUI carrying the
 * command id and reads the State back; Perform validates again and then calls the entry's perform
 * handler with the same id. During inline editing, undo and redo bypass the table and go to the
 * host's callbacks. Handlers dereference the binders unchecked, so they rely on Validate having
 * tested them first.
 */
#include "OktMapViewActions.h"

#include "CCmdUI.h"
#include "CktCommentsCommandBinder.h"
#include "CktCopyCutPasteCommandBinder.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktFindCommandHandler.h"
#include "CktCopyHyperlinkCommand.h"
#include "CktSelectSiblingsCommand.h"
#include "CktResetImageSizeCommand.h"
#include "CktRemoveAllTextLabelsCommand.h"
#include "CktRemoveAllMarkersCommand.h"
#include "CktMakeSelectionStyleDefaultCommand.h"
#include "CktInteractiveSaveImageToFileCommand.h"
#include "CktDeleteBoundaryCommand.h"
#include "CktClearCommand.h"
#include "CktCutHyperlinkCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktInteractiveAttachmentCommands.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMessageBox.h"
#include "CktOpenAttachmentCommand.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktRemoveAllAttachmentsCommand.h"
#include "CktPrintNotesCommand.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewController.h"
#include "CktInteractiveNewTextMarkerCommand.h"
#include "CktNumberingCommand.h"
#include "CktNumberingQuery.h"
#include "OktFindAndReplaceController.h"
#include "OktHyperlinkDialogController.h"
#include "OktInspectorController.h"
#include "OktLibraryWindowController.h"
#include "OktNumberingDialogController.h"
#include "OktFindPasteboard.h"
#include "OktSpellingPanelController.h"
#include "CktRemoveTextLabelCommand.h"
#include "CktSelectionCommand.h"
#include "CktZoomCommand.h"

#include <CoreFoundation/CFString.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

// One line per action. MAP, CCP, COM and DOC reach the map-view, copy-cut-paste, comments and
// document binders; the _ID forms pass the command id, the _UPDATE forms validate.
#define OKT_MAP(call) [](OktMapViewActions& a, int32_t) { a.MapBinder()->call; }
// The handler receives the id from CommandId, not the bare tag, so one binder method can serve a
// whole range of menu items.
#define OKT_MAP_ID(handler) [](OktMapViewActions& a, int32_t id) { a.MapBinder()->handler(id); }
// The call is pasted into the lambda body, so a row can name the ui parameter itself and add
// arguments, as OnUpdateZoom(ui, CktZoomCommand::kZoomIn) does.
#define OKT_MAP_UPDATE(call) [](OktMapViewActions& a, CCmdUI* ui) { a.MapBinder()->call; }
// This binder is reached through the map-view binder, so the Validate check on MapBinder() covers
// the first step of the chain.
#define OKT_CCP(handler) [](OktMapViewActions& a, int32_t) { a.MapBinder()->GetCopyCutPasteBinder()->handler(); }
#define OKT_CCP_UPDATE(handler) [](OktMapViewActions& a, CCmdUI* ui) { a.MapBinder()->GetCopyCutPasteBinder()->handler(ui); }
// Takes a bare method name, unlike OKT_MAP, which takes a complete call with its parentheses.
#define OKT_DOC(handler) [](OktMapViewActions& a, int32_t) { a.DocumentBinder()->handler(); }
#define OKT_DOC_UPDATE(handler) [](OktMapViewActions& a, CCmdUI* ui) { a.DocumentBinder()->handler(ui); }
// Fills both handler slots of a row. A null perform makes Validate report the action as disabled,
// while its name stays known to Find and SplitActionName.
#define OKT_NONE nullptr, nullptr
// The tab is pasted in as a constant, so the lambda needs no capture; the id it is given goes
// unused.
#define OKT_INSPECTOR_TAB(tab) [](OktMapViewActions&, int32_t) { OktInspectorController::Shared().ShowInspector(tab); }
// Runs the command made by the expression when it can run; the item is enabled by the same test.
#define OKT_COMMAND(make)                                                                                              \
    [](OktMapViewActions& a, int32_t) {                                                                                \
        CktDocument* document = a.MapBinder()->GetDocument();                                                          \
        auto command = make;                                                                                           \
        if (command.CanExecute())                                                                                      \
            a.MapBinder()->ProcessCommand(&command);                                                                   \
    },                                                                                                                 \
        [](OktMapViewActions& a, CCmdUI* ui) {                                                                         \
            CktDocument* document = a.MapBinder()->GetDocument();                                                      \
            auto command = make;                                                                                       \
            ui->Enable(command.CanExecute());                                                                          \
        }

namespace OktMapViewActionsDetail {

using B = CktMapViewCommandBinder;

// Insertion.
std::vector<OktMapViewActions::Entry> InsertionEntries()
{
    // A row holds the name, the base command id, the number of tags, a flag, the perform handler
    // and the update handler. With tags, the id is base plus tag: addBoundaryShape takes tags 0 to
    // 6, and tag 3 sends kIdBoundaryShapeBase + 3. Both shape rows share one handler pair, so only
    // the id tells a boundary shape from a summary shape.
    return {
        {"insertSubtopic", 0, 0, false, OKT_MAP(OnInsertSubtopic()), OKT_MAP_UPDATE(OnUpdateInsertSubtopic(ui))},
        {"insertSiblingTopicBefore", 0, 0, false, OKT_MAP(OnInsertSiblingTopicBefore()), OKT_MAP_UPDATE(OnUpdateInsertSiblingTopicBefore(ui))},
        {"insertSiblingTopicAfter", 0, 0, false, OKT_MAP(OnInsertSiblingTopicAfter()), OKT_MAP_UPDATE(OnUpdateInsertSiblingTopicAfter(ui))},
        {"insertParentTopic", 0, 0, false, OKT_MAP(OnInsertParentTopic()), OKT_MAP_UPDATE(OnUpdateInsertParentTopic(ui))},
        {"insertCalloutTopic", 0, 0, false, OKT_MAP(OnInsertCalloutTopic()), OKT_MAP_UPDATE(OnUpdateInsertCalloutTopic(ui))},
        {"insertSummaryTopic", 0, 0, false, OKT_MAP(OnInsertCalloutTopic()), OKT_MAP_UPDATE(OnUpdateInsertCalloutTopic(ui))},
        {"insertFloatingTopic", 0, 0, true, OKT_MAP(OnInsertFloatingTopic()), OKT_MAP_UPDATE(OnUpdateInsertFloatingTopic(ui))},
        {"addImageFromFile", 0, 0, true, OKT_MAP(OnAddImageFromFile()), OKT_MAP_UPDATE(OnUpdateAddImageFromFile(ui))},
        {"insertRelationship", 0, 0, true, OKT_MAP(OnInsertRelationship()), OKT_MAP_UPDATE(OnUpdateInsertRelationship(ui))},
        {"addBoundary", 0, 0, false, OKT_MAP(OnAddBoundary()), OKT_MAP_UPDATE(OnUpdateAddBoundary(ui))},
        {"removeBoundary", 0, 0, false, OKT_COMMAND(CktDeleteBoundaryCommand(document))},
        {"addBoundaryShape", B::kIdBoundaryShapeBase, 7, true, OKT_MAP_ID(OnAddBoundaryShape), OKT_MAP_UPDATE(OnUpdateAddBoundaryShape(ui))},
        {"addBoundarySummaryShape", B::kIdSummaryShapeBase, 4, true, OKT_MAP_ID(OnAddBoundaryShape), OKT_MAP_UPDATE(OnUpdateAddBoundaryShape(ui))},
    };
}

// Editing and formatting.
std::vector<OktMapViewActions::Entry> FormattingEntries()
{
    // Rows with a base id but no tags, such as alignLeft, send that id unchanged, which lets three
    // names share OnAlignText. In showInspector the base of 1 shifts the tag to the tab number:
    // tag 0 opens tab 1 and tag 6 opens tab 7. removeIcon has a tag count of 1, so its window
    // action name still needs the suffix, as removeIcon-0, and no other tag passes Validate.
    return {
        {"toggleEditMode", 0, 0, false, OKT_MAP(OnToggleEditMode()), OKT_MAP_UPDATE(OnUpdateToggleEditMode(ui))},
        {"clearFormat", 0, 0, false, OKT_COMMAND(CktClearCommand(document))},
        {"setAsDefaultFormat", 0, 0, false, OKT_COMMAND(CktMakeSelectionStyleDefaultCommand(document))},
        // The inspector's format tab.
        {"formatTopic", 0, 0, false, [](OktMapViewActions&, int32_t) { OktInspectorController::Shared().ShowInspector(1); },
         OKT_MAP_UPDATE(OnUpdateFormatTopic(ui))},
        {"toggleInspector", 0, 0, false, [](OktMapViewActions&, int32_t) { OktInspectorController::Shared().ToggleInspector(); }, nullptr},
        {"toggleDebugInfoPanel", 0, 0, false, [](OktMapViewActions&, int32_t) { OktInspectorController::ToggleDebugInfoPanel(); }, nullptr},
        // Tags 0 to 6 open a tab: format, spacing, notes, link, bookmark (on the link tab), icon, task.
        {"showInspector", 1, 7, false, [](OktMapViewActions&, int32_t tab) { OktInspectorController::Shared().ShowInspector(tab); }, nullptr},
        // Context-menu actions that open one tab of the inspector; like it, always enabled.
        {"modifyBookmark", 0, 0, false, OKT_INSPECTOR_TAB(4), nullptr},
        {"manageAttachments", 0, 0, false, OKT_INSPECTOR_TAB(5), nullptr},
        {"modifyTaskInfo", 0, 0, false, OKT_INSPECTOR_TAB(7), nullptr},
        {"capitalization", B::kIdCapitalizationBase, 5, true, OKT_MAP_ID(OnCapitalization), OKT_MAP_UPDATE(OnUpdateCapitalization(ui))},
        {"alignLeft", B::kIdAlignLeft, 0, true, OKT_MAP_ID(OnAlignText), OKT_MAP_UPDATE(OnUpdateAlignText(ui))},
        {"alignCenter", B::kIdAlignCenter, 0, true, OKT_MAP_ID(OnAlignText), OKT_MAP_UPDATE(OnUpdateAlignText(ui))},
        {"alignRight", B::kIdAlignRight, 0, true, OKT_MAP_ID(OnAlignText), OKT_MAP_UPDATE(OnUpdateAlignText(ui))},
        {"layoutTopicAction", B::kIdLayoutTopicBase, 9, true, OKT_MAP_ID(OnLayoutTopicAction), OKT_MAP_UPDATE(OnUpdateLayoutTopicAction(ui))},
        {"balanceMapAction", 0, 0, false, OKT_MAP(OnBalanceMap()), OKT_MAP_UPDATE(OnUpdateBalanceMap(ui))},
        {"resetPosition", 0, 0, false, OKT_MAP(OnResetPosition()), OKT_MAP_UPDATE(OnUpdateResetPosition(ui))},
        {"snapped", 0, 0, true, OKT_MAP(OnSnapped()), OKT_MAP_UPDATE(OnUpdateSnapped(ui))},
        {"relationshipAutoRoute", 0, 0, true, OKT_MAP(OnRelationshipAutoRoute()), OKT_MAP_UPDATE(OnUpdateRelationshipAutoRoute(ui))},
        {"resetImageSize", 0, 0, false, OKT_COMMAND(CktResetImageSizeCommand(document))},
        {"saveImage", 0, 0, false, OKT_COMMAND(CktInteractiveSaveImageToFileCommand(document))},
        // The icon menu holds one removal item, for the hinted icon.
        {"removeIcon", B::kIdIconBase, 1, false, OKT_MAP_ID(OnRemoveIcon), OKT_MAP_UPDATE(OnUpdateRemoveIcon(ui))},
        {"replaceIcon", B::kIdIconBase, 20, false, OKT_MAP_ID(OnReplaceIcon), nullptr},
        {"removeAllTextMarkers", 0, 0, false, OKT_COMMAND(CktRemoveAllTextLabelsCommand(document))},
        {"removeMapMarkers", 0, 0, false, OKT_COMMAND(CktRemoveAllMarkersCommand(document))},
        {"removeAllIconMarkers", 0, 0, false, OKT_COMMAND(CktRemoveAllMarkersCommand(document))},
    };
}

// Tasks.
std::vector<OktMapViewActions::Entry> TaskEntries()
{
    // The plain and More rows cover separate id ranges but share a handler, which must tell them
    // apart by id. Each range has nine tags, so taskPriority runs from kIdTaskPriorityBase to
    // kIdTaskPriorityBase + 8. The None rows have no tag and call their own methods.
    return {
        {"taskPriority", B::kIdTaskPriorityBase, 9, true, OKT_MAP_ID(OnTaskPriority), OKT_MAP_UPDATE(OnUpdateTaskPriority(ui))},
        {"taskPriorityMore", B::kIdTaskPriorityMoreBase, 9, true, OKT_MAP_ID(OnTaskPriority), OKT_MAP_UPDATE(OnUpdateTaskPriority(ui))},
        {"taskPriorityNone", 0, 0, true, OKT_MAP(OnTaskPriorityNone()), OKT_MAP_UPDATE(OnUpdateTaskPriorityNone(ui))},
        {"percentage", B::kIdPercentageBase, 9, true, OKT_MAP_ID(OnPercentage), OKT_MAP_UPDATE(OnUpdatePercentage(ui))},
        {"percentageMore", B::kIdPercentageMoreBase, 9, true, OKT_MAP_ID(OnPercentage), OKT_MAP_UPDATE(OnUpdatePercentage(ui))},
        {"percentageNone", 0, 0, true, OKT_MAP(OnPercentageNone()), OKT_MAP_UPDATE(OnUpdatePercentageNone(ui))},
        {"removeTaskInfo", 0, 0, false, OKT_MAP(OnRemoveTaskInfo()), nullptr},
    };
}

// View, selection and navigation.
std::vector<OktMapViewActions::Entry> ViewEntries()
{
    // Where a method takes a mode or direction, the perform and update calls of a row must pass
    // the same value, or the item would be enabled for one operation and run another. Several
    // names are aliases with identical calls, such as gotoNextTopicTag and nextTag, so a change to
    // one normally belongs in both. levelOfDetail accepts tags 0 to 10.
    return {
        {"zoomIn", 0, 0, false, OKT_MAP(OnZoom(CktZoomCommand::kZoomIn)), OKT_MAP_UPDATE(OnUpdateZoom(ui, CktZoomCommand::kZoomIn))},
        {"zoomOut", 0, 0, false, OKT_MAP(OnZoom(CktZoomCommand::kZoomOut)), OKT_MAP_UPDATE(OnUpdateZoom(ui, CktZoomCommand::kZoomOut))},
        {"zoomActualSize", 0, 0, false, OKT_MAP(OnZoom(CktZoomCommand::kZoom100)), OKT_MAP_UPDATE(OnUpdateZoom(ui, CktZoomCommand::kZoom100))},
        {"scaleToFitAll", 0, 0, false, OKT_MAP(OnZoom(CktZoomCommand::kZoomFitMap)), OKT_MAP_UPDATE(OnUpdateZoom(ui, CktZoomCommand::kZoomFitMap))},
        {"scaleToFitSelection", 0, 0, false, OKT_MAP(OnZoom(CktZoomCommand::kZoomFitSelection)),
         OKT_MAP_UPDATE(OnUpdateZoom(ui, CktZoomCommand::kZoomFitSelection))},
        {"levelOfDetail", B::kIdLevelOfDetailBase, 11, true, OKT_MAP_ID(OnLevelOfDetail), OKT_MAP_UPDATE(OnUpdateLevelOfDetail(ui))},
        {"cycleLevelOfDetail", 0, 0, false, OKT_MAP(OnCycleLevelOfDetail()), OKT_MAP_UPDATE(OnUpdateCycleLevelOfDetail(ui))},
        {"focusOnTopic", 0, 0, false, OKT_MAP(OnFocusOnTopic()), OKT_MAP_UPDATE(OnUpdateFocusOnTopic(ui))},
        {"selectAll", 0, 0, false, OKT_MAP(OnSelectAll()), nullptr},
        {"selectSubtree", 0, 0, false, OKT_MAP(OnSelectSubtree()), OKT_MAP_UPDATE(OnUpdateSelectSubtree(ui))},
        {"selectSiblings", 0, 0, false, OKT_COMMAND(CktSelectSiblingsCommand(document))},
        {"selectNone", 0, 0, false, OKT_MAP(OnSelectNone()), OKT_MAP_UPDATE(OnUpdateSelectNone(ui))},
        {"jumpTo1", 0, 0, false, OKT_MAP(OnJumpTo(true)), OKT_MAP_UPDATE(OnUpdateJumpTo(ui, true))},
        {"jumpTo2", 0, 0, false, OKT_MAP(OnJumpTo(false)), OKT_MAP_UPDATE(OnUpdateJumpTo(ui, false))},
        {"toggleTopicTag", 0, 0, false, OKT_MAP(OnToggleTopicTag()), OKT_MAP_UPDATE(OnUpdateToggleTopicTag(ui))},
        {"removeTag", 0, 0, false, OKT_MAP(OnToggleTopicTag()), OKT_MAP_UPDATE(OnUpdateToggleTopicTag(ui))},
        {"gotoNextTopicTag", 0, 0, false, OKT_MAP(OnGotoTopicTag(true)), OKT_MAP_UPDATE(OnUpdateGotoTopicTag(ui, true))},
        {"nextTag", 0, 0, false, OKT_MAP(OnGotoTopicTag(true)), OKT_MAP_UPDATE(OnUpdateGotoTopicTag(ui, true))},
        {"gotoPreviousTopicTag", 0, 0, false, OKT_MAP(OnGotoTopicTag(false)), OKT_MAP_UPDATE(OnUpdateGotoTopicTag(ui, false))},
        {"previousTag", 0, 0, false, OKT_MAP(OnGotoTopicTag(false)), OKT_MAP_UPDATE(OnUpdateGotoTopicTag(ui, false))},
    };
}

// Hyperlinks, bookmarks, attachments, notes, alerts: most of them wait for their panels
// and commands.
std::vector<OktMapViewActions::Entry> LinkEntries()
{
    // The openAttachments row has 16 tags on base 4377, and its two lambdas subtract the same
    // number to get the attachment index back: tag 3 becomes id 4380 and then index 3. The three
    // places must change together.
    return {
        {"openHyperlink", 0, 0, false, OKT_COMMAND(CktOpenHyperlinkCommand(document))},
        {"insertHyperlink", 0, 0, false, [](OktMapViewActions& a, int32_t) { OktHyperlinkDialogController::RunOnSelection(a.MapBinder()->GetDocument()); },
         [](OktMapViewActions& a, CCmdUI* ui) { ui->Enable(CktInsertHyperlinkCommand(a.MapBinder()->GetDocument()).CanExecute()); }},
        {"modifyHyperlink", 0, 0, false, [](OktMapViewActions& a, int32_t) { OktHyperlinkDialogController::RunOnSelection(a.MapBinder()->GetDocument()); },
         [](OktMapViewActions& a, CCmdUI* ui) {
             // Shares its dialog with insertHyperlink but asks for more: the command must be able
             // to run and there must already be a hyperlink to modify.
             CktInsertHyperlinkCommand command(a.MapBinder()->GetDocument());
             ui->Enable(command.CanExecute() && command.GetHyperlink() != nullptr);
         }},
        {"orderFrontLinkPanel", 0, 0, false, OKT_NONE},
        {"removeBookmark", 0, 0, false, OKT_MAP(OnRemoveBookmark()), OKT_MAP_UPDATE(OnUpdateRemoveBookmark(ui))},
        {"addAttachments", 0, 0, false, OKT_COMMAND(CktInteractiveInsertAttachmentCommand(document))},
        {"openAttachments", 4377, 16, false,
         [](OktMapViewActions& a, int32_t id) {
             // Validation tests the plain open command, while this runs the interactive one. As
             // they are different types, the interactive command is asked for itself before it is
             // processed.
             CktInteractiveOpenAttachmentCommand command(a.MapBinder()->GetDocument(), static_cast<uint32_t>(id - 4377));
             if (command.CanExecute())
                 a.MapBinder()->ProcessCommand(&command);
         },
         [](OktMapViewActions& a, CCmdUI* ui) {
             // Validate stored the command id in m_nID before calling this, so the subtraction
             // yields the index of the item being validated.
             CktOpenAttachmentCommand command(a.MapBinder()->GetDocument(), static_cast<uint32_t>(ui->m_nID - 4377));
             ui->Enable(command.CanExecute());
         }},
        {"removeAllAttachments", 0, 0, false,
         [](OktMapViewActions& a, int32_t) {
             CktRemoveAllAttachmentsCommand command(a.MapBinder()->GetDocument());
             // Tested before the question below, so that nobody is asked to confirm a removal that
             // can't run.
             if (!command.CanExecute())
                 return;
             // Open copies go with their attachments: only after a yes.
             if (command.HasOpenedAttachments()
                 && CktMessageBox::Show(CString::StringFromResource(CFSTR("IDS_ATTACHMENT_OPEN_WARNING_REMOVE_ALL")),
                                        static_cast<uint32_t>(CktMessageBox::kYesNo) | CktMessageBox::kIconWarning)
                        != CktMessageBox::kAnswerYes)
                 return;
             // Reached when no attachment is open, in which case no question was asked, or when
             // the answer was yes.
             a.MapBinder()->ProcessCommand(&command);
         },
         [](OktMapViewActions& a, CCmdUI* ui) {
             CktRemoveAllAttachmentsCommand command(a.MapBinder()->GetDocument());
             ui->Enable(command.CanExecute());
         }},
        {"printNotes", 0, 0, false,
         [](OktMapViewActions& a, int32_t) {
             CktPrintNotesCommand command(a.MapBinder()->GetDocument());
             if (command.CanExecute())
                 a.MapBinder()->ProcessCommand(&command);
         },
         [](OktMapViewActions& a, CCmdUI* ui) {
             CktPrintNotesCommand command(a.MapBinder()->GetDocument());
             ui->Enable(command.CanExecute());
         }},
        {"removeAlert", 0, 0, false, OKT_NONE},
        {"mapPaste", 0, 0, false, OKT_DOC(OnMapPaste), OKT_DOC_UPDATE(OnUpdateMapPaste)},
    };
}

// Clipboard.
std::vector<OktMapViewActions::Entry> ClipboardEntries()
{
    // Most rows go through the copy-cut-paste binder. cutHyperlink and copyHyperlink build their
    // command on the spot instead, and removeComment goes to the comments binder, so a change in
    // the copy-cut-paste binder does not reach those three.
    return {
        {"cut", 0, 0, false, OKT_CCP(OnCut), OKT_CCP_UPDATE(OnUpdateCut)},
        {"copy", 0, 0, false, OKT_CCP(OnCopy), OKT_CCP_UPDATE(OnUpdateCopy)},
        {"paste", 0, 0, false, OKT_CCP(OnPaste), OKT_CCP_UPDATE(OnUpdatePaste)},
        {"pasteInside", 0, 0, false, OKT_CCP(OnPasteInside), OKT_CCP_UPDATE(OnUpdatePasteInside)},
        {"pasteAsCallout", 0, 0, false, OKT_CCP(OnPasteAsCallout), OKT_CCP_UPDATE(OnUpdatePasteAsCallout)},
        {"pasteHyperlink", 0, 0, false, OKT_CCP(OnPasteHyperlink), OKT_CCP_UPDATE(OnUpdatePasteHyperlink)},
        {"cutHyperlink", 0, 0, false, OKT_COMMAND(CktCutHyperlinkCommand(document))},
        {"copyHyperlink", 0, 0, false, OKT_COMMAND(CktCopyHyperlinkCommand(document))},
        {"removeHyperlink", 0, 0, false, OKT_CCP(OnRemoveHyperlink), OKT_CCP_UPDATE(OnUpdateRemoveHyperlink)},
        {"copyNotes", 0, 0, false, OKT_CCP(OnCopyNotes), OKT_CCP_UPDATE(OnUpdateCopyNotes)},
        {"pasteNotes", 0, 0, false, OKT_CCP(OnPasteNotes), OKT_CCP_UPDATE(OnUpdatePasteNotes)},
        {"copyFormat", 0, 0, false, OKT_CCP(OnCopyFormat), OKT_CCP_UPDATE(OnUpdateCopyFormat)},
        {"pasteFormat", 0, 0, false, OKT_CCP(OnPasteFormat), OKT_CCP_UPDATE(OnUpdatePasteFormat)},
        {"removeComment", 0, 0, false, [](OktMapViewActions& a, int32_t) { a.MapBinder()->GetCommentsBinder()->OnRemoveComment(); },
         [](OktMapViewActions& a, CCmdUI* ui) { a.MapBinder()->GetCommentsBinder()->OnUpdateRemoveComment(ui); }},
    };
}

// The document's binder.
std::vector<OktMapViewActions::Entry> DocumentEntries()
{
    // The undo and redo rows serve the document only. While text is being edited inline, Validate
    // and Perform answer those two names from the host before they look in the table.
    // addImageFromLibrary has no update handler, so its state is whatever a fresh CCmdUI reports.
    return {
        {"undo", 0, 0, false, OKT_DOC(OnUndo), OKT_DOC_UPDATE(OnUpdateUndo)},
        {"redo", 0, 0, false, OKT_DOC(OnRedo), OKT_DOC_UPDATE(OnUpdateRedo)},
        {"delete", 0, 0, false, OKT_DOC(OnDelete), OKT_DOC_UPDATE(OnUpdateDelete)},
        {"removeTopic", 0, 0, false, OKT_DOC(OnRemoveTopic), OKT_DOC_UPDATE(OnUpdateRemoveTopic)},
        {"invertSelection", 0, 0, false, OKT_DOC(OnInvertSelection), OKT_DOC_UPDATE(OnUpdateInvertSelection)},
        {"removeAllTags", 0, 0, false, OKT_DOC(OnRemoveAllTags), OKT_DOC_UPDATE(OnUpdateRemoveAllTags)},
        {"removeNotes", 0, 0, false, OKT_DOC(OnRemoveNotes), OKT_DOC_UPDATE(OnUpdateRemoveNotes)},
        {"filterHideSelected", 0, 0, false, OKT_DOC(OnFilterHideSelected), OKT_DOC_UPDATE(OnUpdateFilterHideSelected)},
        {"filterHideOthers", 0, 0, false, OKT_DOC(OnFilterHideOthers), OKT_DOC_UPDATE(OnUpdateFilterHideOthers)},
        {"filterShowAll", 0, 0, false, OKT_DOC(OnFilterShowAll), OKT_DOC_UPDATE(OnUpdateFilterShowAll)},
        {"filterPowerFilter", 0, 0, false, OKT_NONE},
        {"addImageFromLibrary", 0, 0, false,
         [](OktMapViewActions&, int32_t) { OktLibraryWindowController::ShowLibrary(OktLibraryWindowController::kImagesTab); }, nullptr},
    };
}

// Run by the window controller (the notes pane), or reached from nowhere.
std::vector<OktMapViewActions::Entry> PendingEntries()
{
    // With both handlers null, these names are still found, but Validate reports them disabled and
    // Perform returns false. Giving a row a perform handler is what makes its action available
    // here.
    return {
        {"editNotes", 0, 0, false, OKT_NONE},
        // Inspector tabs no menu, context menu or toolbar offers.
        {"showQuick", 0, 0, false, OKT_NONE},
        {"showIconMarkers", 0, 0, false, OKT_NONE},
        {"organizeMapMarkers", 0, 0, false, OKT_NONE},
        {"showTextMarkers", 0, 0, false, OKT_NONE},
    };
}

// Find and replace, and outline numbering.
void MapViewFindAction(OktMapViewActions& actions, bool forward)
{
    OktFindAndReplaceController::RunFindAction(actions.MapBinder()->GetDocument(), forward, false);
}

// Tags 0 to 6 apply that predefined scheme to five levels; tag 7 takes the numbering off.
void MapViewSetTopicNumbering(OktMapViewActions& actions, int32_t tag)
{
    // The table row has a base id of 0, so the id passed in equals the tag and can be compared
    // with kPatterns directly.
    CktNumberingCommand command(actions.MapBinder()->GetDocument());
    if (tag == CktNumberingQuery::kPatterns) {
        command.SetRemoving(true);
    } else {
        // The depth is assigned after the scheme is applied, so the command carries kLevels
        // whatever the scheme itself may have set.
        command.GetSettings()->ApplyPredefinedScheme(tag);
        command.GetSettings()->m_depth = CktNumberingQuery::kLevels;
    }
    // Asked only once the command is fully set up, as removal or as a scheme with its depth, so
    // the answer concerns the change about to be made.
    if (command.CanExecute())
        CktCommand::ProcessInDocument(&command);
}

// Runs once for each numbering item, with the item's tag in m_nID. The command built here is never
// processed; it only answers whether numbering can be applied and which settings are in place.
void MapViewUpdateTopicNumbering(OktMapViewActions& actions, CCmdUI* ui)
{
    CktNumberingCommand command(actions.MapBinder()->GetDocument());
    ui->Enable(command.CanExecute());
    // The scheme's item, No Numbering without settings; a custom scheme checks no scheme item
    // (its index and the No Numbering tag are both 7).
    const int32_t scheme = command.GetSettings()->GetPredefinedSchemeIndex();
    // With no settings the result is 7, so No Numbering is checked. With settings, scheme index 2
    // gives 2 and checks the third scheme, while a custom scheme's index 7 fails the comparison
    // and gives -1. HasSettings has to be tested first, because index 7 alone can't separate a
    // custom scheme from no numbering.
    const int32_t checked = !command.HasSettings() ? CktNumberingQuery::kPatterns
                            : scheme < CktNumberingQuery::kPatterns ? scheme
                                                                     : -1;
    // Item ids run from 0 to 7, so a value of -1 matches none of them. An explicit off is set on
    // each item that doesn't match.
    ui->SetCheck(static_cast<int32_t>(ui->m_nID) == checked ? CCmdUI::kCheckOn : CCmdUI::kCheckOff);
}

std::vector<OktMapViewActions::Entry> FindAndNumberingEntries()
{
    // findNext and findPrevious depend on the find pasteboard holding text, not on the panel being
    // open. useSelectionForFind has an id but no tags, because OnUpdateFindCommand is handed a
    // CCmdUI carrying that id. setTopicNumbering has kPatterns + 1 tags: one for each scheme, and
    // the last for removing the numbering.
    return {
        {"showFindPanel", 0, 0, false, [](OktMapViewActions&, int32_t) { OktFindAndReplaceController::Show(); },
         [](OktMapViewActions&, CCmdUI* ui) { ui->Enable(true); }},
        {"findNext", 0, 0, false, [](OktMapViewActions& a, int32_t) { MapViewFindAction(a, true); },
         [](OktMapViewActions&, CCmdUI* ui) { ui->Enable(!OktFindPasteboard::GetString().empty()); }},
        {"findPrevious", 0, 0, false, [](OktMapViewActions& a, int32_t) { MapViewFindAction(a, false); },
         [](OktMapViewActions&, CCmdUI* ui) { ui->Enable(!OktFindPasteboard::GetString().empty()); }},
        {"useSelectionForFind", CktFindCommandHandler::kIdUseSelectionForFind, 0, false,
         [](OktMapViewActions& a, int32_t) { OktFindAndReplaceController::UseSelectionForFind(a.MapBinder()->GetDocument()); },
         OKT_DOC_UPDATE(OnUpdateFindCommand)},
        {"showSpellingPanel", 0, 0, false, [](OktMapViewActions& a, int32_t) { OktSpellingPanelController::ShowPanel(a.MapBinder()->GetDocument()); },
         [](OktMapViewActions&, CCmdUI* ui) { ui->Enable(true); }},
        {"checkSpelling", 0, 0, false, [](OktMapViewActions& a, int32_t) { OktSpellingPanelController::FindNext(a.MapBinder()->GetDocument()); },
         [](OktMapViewActions&, CCmdUI* ui) { ui->Enable(true); }},
        {"setTopicNumbering", 0, CktNumberingQuery::kPatterns + 1, true, MapViewSetTopicNumbering, MapViewUpdateTopicNumbering},
        {"addNewTextMarker", 0, 0, false,
         [](OktMapViewActions& a, int32_t) {
             // Processed without a CanExecute test of its own; the guard is the update handler
             // below, which Perform has run through Validate just before.
             CktInteractiveNewTextMarkerCommand command(a.MapBinder()->GetDocument());
             CktCommand::ProcessInDocument(&command);
         },
         [](OktMapViewActions& a, CCmdUI* ui) {
             // The document is tested before its map, so GetMap is not called on a null document.
             CktDocument* document = a.MapBinder()->GetDocument();
             ui->Enable(document != nullptr && document->GetMap() != nullptr);
         }},
        {"customizeTopicNumbering", 0, 0, false,
         [](OktMapViewActions& a, int32_t) {
             OktNumberingDialogController dialog(nullptr, a.MapBinder()->GetDocument());
             dialog.RunSheet();
         },
         [](OktMapViewActions& a, CCmdUI* ui) { ui->Enable(CktNumberingCommand(a.MapBinder()->GetDocument()).CanExecute()); }},
    };
}

// Joins the sections into the single table that lookups use. A new section function takes effect
// only once it is added to the list in the loop.
const std::vector<OktMapViewActions::Entry>& Table()
{
    // Built on first use and never changed afterwards, so pointers and references to entries stay
    // valid. Find depends on that, since its index keeps pointers into this vector.
    static const std::vector<OktMapViewActions::Entry> table = [] {
        std::vector<OktMapViewActions::Entry> all;
        // The braced list needs functions of one common signature, or the loop's type can't be
        // deduced. Order would matter if two sections used the same name, since Find keeps the
        // earlier entry.
        for (auto section : {InsertionEntries, FormattingEntries, TaskEntries, ViewEntries,
                             LinkEntries, ClipboardEntries, DocumentEntries, PendingEntries, FindAndNumberingEntries}) {
            const std::vector<OktMapViewActions::Entry> entries = section();
            all.insert(all.end(), entries.begin(), entries.end());
        }
        return all;
    }();
    return table;
}

}  // namespace OktMapViewActionsDetail

#undef OKT_MAP
#undef OKT_MAP_ID
#undef OKT_MAP_UPDATE
#undef OKT_CCP
#undef OKT_CCP_UPDATE
#undef OKT_DOC
#undef OKT_DOC_UPDATE
#undef OKT_NONE
#undef OKT_INSPECTOR_TAB

// Host callbacks may be left empty. Without canUndoInline, undo and redo use their table rows;
// without undoInline, an inline undo does nothing; without isKeyWindow, the window counts as not
// key.
OktMapViewActions::OktMapViewActions(Host host) : m_host(std::move(host)) {}

// Entries come in section order and include those that have no handlers, so a caller that lists
// them must allow for a null perform.
const std::vector<OktMapViewActions::Entry>& OktMapViewActions::GetTable()
{
    return OktMapViewActionsDetail::Table();
}

// Expects the bare table name, without the win. prefix or a tag suffix, and returns null for a
// name not in the table. The entry belongs to the static table, so callers must not free it.
const OktMapViewActions::Entry* OktMapViewActions::Find(const std::string& name)
{
    // Asked for every action at each validation: the first entry of each name, found by hash.
    static const std::unordered_map<std::string_view, const Entry*> byName = [] {
        // Keys are views of the entries' own names, not copies, so this index is valid only as
        // long as the table stays where it is.
        std::unordered_map<std::string_view, const Entry*> entries;
        for (const Entry& entry : GetTable())
            entries.emplace(entry.name, &entry);
        return entries;
    }();
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

// Takes apart names such as win.levelOfDetail-3, which gives levelOfDetail and 3, or win.zoomIn,
// which gives zoomIn and 0. On failure name is left untouched, but tag may already have been
// overwritten, so callers should use neither unless the result is true.
bool OktMapViewActions::SplitActionName(const std::string& detailed, std::string& name, int32_t& tag)
{
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    if (detailed.rfind("win.", 0) != 0)
        return false;
    std::string rest = detailed.substr(4);
    tag = 0;
    // The last dash separates the tag. For levelOfDetail--1 the number is 1 and the rest is
    // levelOfDetail- with its dash, a name Find doesn't know, so negative tags are refused.
    const size_t dash = rest.rfind('-');
    if (dash != std::string::npos) {
        const std::string number = rest.substr(dash + 1);
        // Rejects an empty suffix, as in zoomIn-, and anything but digits, so atoi sees neither a
        // sign nor stray text.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            return false;
        tag = std::atoi(number.c_str());
        rest.resize(dash);
    }
    const Entry* entry = Find(rest);
    // A suffix must be present exactly when the entry has tags: win.zoomIn-2 and win.levelOfDetail
    // both fail. The upper limit is not tested here, so win.levelOfDetail-50 splits successfully
    // and Validate then reports it disabled.
    if (entry == nullptr || (dash != std::string::npos) != (entry->tagCount > 0))
        return false;
    name = rest;
    return true;
}

// Builds the form SplitActionName reads, but without the win. prefix, which has to be put in front
// before the name is split again. For an entry without tags the tag is ignored.
std::string OktMapViewActions::WindowActionName(const Entry& entry, int32_t tag)
{
    return entry.tagCount > 0 ? std::string(entry.name) + "-" + std::to_string(tag) : std::string(entry.name);
}

// For showInspector, with base 1, tag 4 gives 5; for alignLeft, which has no tags, the tag is
// ignored and kIdAlignLeft comes back. The tag range is not checked here, so callers validate it
// first.
int32_t OktMapViewActions::CommandId(const Entry& entry, int32_t tag)
{
    return entry.tagCount > 0 ? entry.idBase + tag : entry.idBase;
}

// Works out whether an action can run now, whether its item is checked and what text it shows.
// Each early return hands back the State as it was constructed, which stands for disabled. Nothing
// is performed, so it can be called for every menu or toolbar refresh.
OktMapViewActions::State OktMapViewActions::Validate(const std::string& name, int32_t tag)
{
    State state;
    // Comes before the table lookup so that undo during inline editing concerns the text being
    // typed rather than the document. This path also skips the binder check further down.
    if (IsInlineUndo(name)) {
        CString title;
        state.enabled = m_host.canUndoInline(name == "redo", title);
        state.hasText = true;
        state.text = title;
        return state;
    }
    const Entry* entry = Find(name);
    // Nothing runs it yet (numbering included): disabled.
    if (entry == nullptr || entry->perform == nullptr || (entry->tagCount > 0 && (tag < 0 || tag >= entry->tagCount)))
        return state;
    // This one action also needs its window to be the key window. A host without the callback gets
    // it disabled.
    if (name == "insertSiblingTopicAfter" && !(m_host.isKeyWindow && m_host.isKeyWindow()))
        return state;
    // Both binders must exist, even for an action that uses only one or neither. The table's
    // handlers dereference them unchecked, and Perform gets the same protection by calling this
    // function first.
    if (MapBinder() == nullptr || DocumentBinder() == nullptr)
        return state;
    CCmdUI commandUi;
    // Set before the update handler runs, because handlers shared by several items, such as
    // MapViewUpdateTopicNumbering, read m_nID to know which item is meant.
    commandUi.m_nID = CommandId(*entry, tag);
    // Without an update handler the CCmdUI keeps its initial state, and that state becomes the
    // result.
    if (entry->update != nullptr)
        entry->update(*this, &commandUi);
    state.enabled = commandUi.IsEnabled();
    // Only kCheckOn counts as checked; a different check state, such as a mixed one, comes out as
    // unchecked.
    state.checked = commandUi.GetCheckState() == CCmdUI::kCheckOn;
    state.hasText = commandUi.HasText();
    state.text = commandUi.GetText();
    return state;
}

// Returns false when the action is unknown, out of range or disabled. True means the action was
// handed on, not that anything changed: the handlers return no result, and one of them may still
// stop at a CanExecute test or a declined question.
bool OktMapViewActions::Perform(const std::string& name, int32_t tag)
{
    if (!Validate(name, tag).enabled)
        return false;
    if (IsInlineUndo(name)) {
        // The callback may be missing even though canUndoInline is set, so it is tested
        // separately; the action still counts as handled.
        if (m_host.undoInline)
            m_host.undoInline(name == "redo");
        return true;
    }
    // Needs no null test: outside inline undo, Validate enables only a known entry with a perform
    // handler and a tag in range.
    const Entry* entry = Find(name);
    entry->perform(*this, CommandId(*entry, tag));
    return true;
}

// Tells Validate and Perform whether undo or redo belongs to the inline text editor. Both must use
// this same test, or an item could be enabled for the text and then undo a change in the document.
bool OktMapViewActions::IsInlineUndo(const std::string& name) const
{
    if ((name != "undo" && name != "redo") || !m_host.canUndoInline)
        return false;
    CktMapViewCommandBinder* binder = MapBinder();
    // Each link is tested before the next is used, so a missing binder or controller means no
    // inline editing.
    return binder != nullptr && binder->GetController() != nullptr && binder->GetController()->IsInlineEditing();
}

// Toolbar items have identifiers of their own, so each known one is translated into one or more
// actions, or into a test on the selection. Without a binder every item is disabled, including
// those not listed here.
bool OktMapViewActions::ValidateToolbarItem(const std::string& identifier)
{
    CktMapViewCommandBinder* binder = MapBinder();
    if (binder == nullptr)
        return false;
    if (identifier == "Hyperlink Toolbar Item") {
        // It sends insertHyperlink: disabled while nothing runs that.
        const Entry* insert = Find("insertHyperlink");
        if (insert == nullptr || insert->perform == nullptr)
            return false;
        // Stricter than a command test: exactly one object must be selected and the selection must
        // contain a topic. With two topics selected, the item is disabled.
        CktSelectionCommand selection(binder->GetDocument());
        return selection.GetSelectionCount() == 1 && selection.HasTopic();
    }
    // The popup offers both adding and removing, so one usable action is enough to keep it
    // enabled.
    if (identifier == "Add Boundary Popup Button Toolbar Item")
        return Validate("addBoundary").enabled || Validate("removeBoundary").enabled;
    if (identifier == "Attachments Toolbar Item")
        return Validate("addAttachments").enabled;
    // Items whose state is simply that of one action. No tag is passed on, so an action that has
    // tags doesn't fit in this list.
    static const std::pair<const char*, const char*> kByAction[] = {
        {"Insert Callout Toolbar Item", "insertCalloutTopic"},
        {"Zoom In Toolbar Item", "zoomIn"},
        {"Zoom Out Toolbar Item", "zoomOut"},
        {"Relationship Toolbar Item", "insertRelationship"},
    };
    for (const auto& [item, action] : kByAction)
        if (identifier == item)
            return Validate(action).enabled;
    // An identifier not handled above stays enabled, so a new toolbar item that needs validation
    // must be added here.
    return true;
}

// Toggles a text marker on the selection: the label is inserted if that is possible, and otherwise
// removed if that is possible. When neither command can run, nothing happens.
void OktMapViewActions::ChangeTextMarker(const CString& label)
{
    CktMapViewCommandBinder* binder = MapBinder();
    if (binder == nullptr)
        return;
    CktInsertTextLabelCommand insert(binder->GetDocument(), label, CktInsertTextLabelCommand::kNoGroup);
    if (insert.CanExecute()) {
        binder->ProcessCommand(&insert);
        // Without this return, the removal below would be tried right after the insertion and
        // could take the new label off again.
        return;
    }
    CktRemoveTextLabelCommand remove(binder->GetDocument(), label);
    if (remove.CanExecute())
        binder->ProcessCommand(&remove);
}

// Uses the test by which ChangeTextMarker chooses its branch: a label counts as present when
// inserting it can't run. The two must stay in step, so that a marked item is one whose next click
// goes to removal. Without a binder the answer is false.
bool OktMapViewActions::HasTextMarker(const CString& label)
{
    CktMapViewCommandBinder* binder = MapBinder();
    if (binder == nullptr)
        return false;
    CktInsertTextLabelCommand insert(binder->GetDocument(), label, CktInsertTextLabelCommand::kNoGroup);
    return !insert.CanExecute();
}
