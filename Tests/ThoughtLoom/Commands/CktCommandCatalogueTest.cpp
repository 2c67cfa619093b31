// The command catalogue against the command classes of the program: every class that exists is
// in the table, shows the table's undo title and leaves an undo entry only where the table says
// so; the run-time registration holds exactly the catalogue's 37 names. A new command class is
// added to the catalogue's table and to the factories below (the test reads the program's
// headers to find one that is missing).
#include "CommandTestFixture.h"

#include "CRuntimeClass.h"
#include "CString.h"
#include "CktAdjustSubTopicsGrowthCommand.h"
#include "CktAdvanceTopicCommand.h"
#include "CktApplyFilterCommand.h"
#include "CktFindCommand.h"
#include "CktFindInTopicsCommand.h"
#include "CktApplyStructureGrowthCommand.h"
#include "CktApplyTopicGrowthCommand.h"
#include "CktArrangeOffsetCommand.h"
#include "CktCenterObjectInViewCommand.h"
#include "CktFadeMapCommand.h"
#include "CktShowRootTopicCommand.h"
#include "CktToggleTaskPercentageCommand.h"
#include "CktToggleTaskPriorityCommand.h"
#include "CktToggleTopicIconCommand.h"
#include "CktInsertRelationshipModeCommand.h"
#include "CktStartEditModeCommand.h"
#include "CktStartInsertFloatingImageModeCommand.h"
#include "CktStartInsertFloatingTopicModeCommand.h"
#include "CktRubberBandSelectionCommand.h"
#include "CktStopEditModeCommand.h"
#include "CktBusinessDataCommand.h"
#include "CktBusinessDataVisibilityCommand.h"
#include "CktCollapseCommand.h"
#include "CktColorCommand.h"
#include "CktBackgroundFillCommand.h"
#include "CktCommandCatalogue.h"
#include "CktCommentCommand.h"
#include "CktCopyNotesCommand.h"
#include "CktCopyViewSelectionCommand.h"
#include "CktCustomAttributeCommand.h"
#include "CktDeleteBoundaryCommand.h"
#include "CktCopyCommand.h"
#include "CktCutCommand.h"
#include "CktDropCommand.h"
#include "CktStartDragCommand.h"
#include "CktDeleteCommand.h"
#include "CktDeleteCommentCommand.h"
#include "CktDeleteEmptyFloatingTopicsCommand.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktDocumentPropertyCommand.h"
#include "CktEditRestrictionsCommand.h"
#include "CktFilterOptionsCommand.h"
#include "CktFocusOnTopicCommand.h"
#include "CktFrameModeCommand.h"
#include "CktInsertBookmarkCommand.h"
#include "CktInsertFloatingImageFromFileCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktInsertImageFromFileCommand.h"
#include "CktInsertRelationshipCommand.h"
#include "CktInsertTextLabelCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktInteractiveInsertFloatingImageFromFileCommand.h"
#include "CktInteractiveInsertImageFromFileCommand.h"
#include "CktInteractiveSaveImageToFileCommand.h"
#include "CktInvalidateTopicsSizeCommand.h"
#include "CktLevelOfDetailCommand.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMap.h"
#include "CktMapLayoutCommand.h"
#include "CktPageSetupCommand.h"
#include "CktModifyBoundaryCommand.h"
#include "CktMoveTopicCommand.h"
#include "CktNavigateMapCommand.h"
#include "CktNavigateTopicTagCommand.h"
#include "CktNewDocumentCommand.h"
#include "CktNumberingCommand.h"
#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"
#include "CktOffsetCommand.h"
#include "CktOpenBookmarkCommand.h"
#include "CktPasteCommand.h"
#include "CktPasteNotesCommand.h"
#include "CktPrintNotesCommand.h"
#include "CktReplaceAllCommand.h"
#include "CktReplaceCommand.h"
#include "CktProtectDocumentCommand.h"
#include "CktOpenDocumentCommand.h"
#include "CktOpenDocumentFromResourcesCommand.h"
#include "CktOptionsCommand.h"
#include "CktRedoCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipAutoRoutingCommand.h"
#include "CktRelationshipConnectionCommand.h"
#include "CktRelationshipJumpToCommand.h"
#include "CktRemoveAllIconsCommand.h"
#include "CktRemoveAllMarkersCommand.h"
#include "CktRemoveAllTagCommand.h"
#include "CktRemoveAllTextLabelsCommand.h"
#include "CktRemoveBookmarkCommand.h"
#include "CktRemoveCommentsCommand.h"
#include "CktRemoveCustomAttributesCommand.h"
#include "CktRemoveHyperlinksCommand.h"
#include "CktRemoveNotesCommand.h"
#include "CktRemoveTextLabelCommand.h"
#include "CktRemoveTopicCommand.h"
#include "CktReplaceIconCommand.h"
#include "CktInsertIconCommand.h"
#include "CktMapPasteCommand.h"
#include "CktResetAllPreferredOffsetsCommand.h"
#include "CktResetImageSizeCommand.h"
#include "CktReverseSelectionCommand.h"
#include "CktSaveGraphicsImageToFileCommand.h"
#include "CktSaveTopicImageToFileCommand.h"
#include "CktSelectSiblingsCommand.h"
#include "CktSelectionCommand.h"
#include "CktNotesPermissionsCommand.h"
#include "CktSetNotesCommand.h"
#include "CktSnapFloatingTopicCommand.h"
#include "CktStoreDocumentCommand.h"
#include "CktStructureCommand.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsGrowthCommand.h"
#include "CktSynchronizeTextPropertyCommand.h"
#include "CktFormatFontCommand.h"
#include "CktRichTextCommand.h"
#include "CktTableViewDataCommand.h"
#include "CktModifyTableDefinitionCommand.h"
#include "CktBusinessTypeRegistry.h"
#include "CktTaskCommand.h"
#include "CktTextCommand.h"
#include "CktToggleTopicTagCommand.h"
#include "CktTopic.h"
#include "CktTopicVisibilityCommand.h"
#include "CktUndoCommand.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktUpdateAlternateImagesCommand.h"
#include "CktUpdateChartPreviewImagesCommand.h"
#include "CktUpdateCompatibilityCommand.h"
#include "CktUpdateFloatingSubTopicsOffsetCommand.h"
#include "CktUpdateHyperlinkCommand.h"
#include "CktFormatTopicCommand.h"
#include "CktMakeSelectionStyleDefaultCommand.h"
#include "CktAssignStyleCommand.h"
#include "CktCopyStyleCommand.h"
#include "CktDeleteStyleCommand.h"
#include "CktStyleLevelCommand.h"
#include "CktSubTopicsCombinedGrowthStyleCommand.h"
#include "CktUpdateStyleEditorFloatingTopicPositionCommand.h"
#include "CktUpdateTextMarkersCompatibilityCommand.h"
#include "CktUpdateVisibilityStyleCompatibilityCommand.h"
#include "CktZoomCommand.h"
// Hyperlinks and attachments.
#include "CktAddAttachmentFromFileCommand.h"
#include "CktAttachmentsPermissionsCommand.h"
#include "CktCopyHyperlinkCommand.h"
#include "CktAddToDictionaryCommand.h"
#include "CktIgnoreAllCommand.h"
#include "CktIgnoreOnceCommand.h"
#include "CktInteractiveModifyMarkerCommand.h"
#include "CktInteractiveNewMarkerCommand.h"
#include "CktInteractiveNewTextMarkerCommand.h"
#include "CktShowUICommand.h"
#include "CktSpellingChangeCommand.h"
#include "CktSpellingCommand.h"
#include "CktCutHyperlinkCommand.h"
#include "CktModifyAttachmentCommand.h"
#include "CktInteractiveAttachmentCommands.h"
#include "CktOpenAttachmentCommand.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktRemoveAllAttachmentsCommand.h"
#include "CktRemoveAttachmentCommand.h"
#include "CktRepackageAllAttachmentsCommand.h"
#include "CktRepackageAttachmentCommand.h"
#include "CktSaveAttachmentAsCommand.h"
// Markers.
#include "CktAddFillColorMarkerCommand.h"
#include "CktAddIconMarkerCommand.h"
#include "CktAddIconMarkerGroupCommand.h"
#include "CktAddTaskPercentageMarkerCommand.h"
#include "CktAddTaskPriorityMarkerCommand.h"
#include "CktAddTaskResourceMarkerCommand.h"
#include "CktAddTextColorMarkerCommand.h"
#include "CktAddTextLabelMarkerCommand.h"
#include "CktAddTextLabelMarkerGroupCommand.h"
#include "CktIconMarkerGroupOptionsCommand.h"
#include "CktInsertStockIconCommand.h"
#include "CktMapMarkerCommand.h"
#include "CktMarkerFillColorCommand.h"
#include "CktMarkerGroupNameCommand.h"
#include "CktMarkerNameCommand.h"
#include "CktMarkerTaskPercentageCommand.h"
#include "CktMarkerTaskPriorityCommand.h"
#include "CktMarkerTextColorCommand.h"
#include "CktModifyIconMarkerCommand.h"
#include "CktModifyMapMarkerCommand.h"
#include "CktMoveIconMarkerCommand.h"
#include "CktMoveTextLabelMarkerCommand.h"
#include "CktRemoveExclusiveIconsCommand.h"
#include "CktRemoveExclusiveTextLabelsCommand.h"
#include "CktRemoveIconCommand.h"
#include "CktRemoveIconMarkerGroupCommand.h"
#include "CktRemoveMarkerCommand.h"
#include "CktRemoveTextLabelMarkerGroupCommand.h"
#include "CktRenameTaskCategoryCommand.h"
#include "CktRenameTaskResourceCommand.h"
#include "CktSortMarkerGroupCommand.h"
#include "CktTextLabelMarkerGroupOptionsCommand.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktInsertLegendCommand.h"
#include "CktCopyMarkersCommand.h"
#include "CktAssignMapMarkersCommand.h"
#include "CktSaveMarkersTemplateCommand.h"
#include "TestFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace ThoughtLoomTest {

namespace {

// The things a factory may build its command on. The pointers are borrowed from the fixture's
// document, so a set of objects is usable only as long as that document lives and neither the
// topic nor the relationship has been removed from it.
struct Objects {
    CktDocument* document;
    // The topic "One", which the fixture also selects. Factories that pass no topic leave it to
    // the command to find its objects through the document.
    CktTopic* topic;
    // Runs from "One" to "Two". Only the factory of CktRelationshipConnectionCommand uses it, yet
    // it must exist before the title test builds that command.
    CktRelationship* relationship;
};

// Describes how to build one command class for the tests. Building and running are kept apart: the
// title test builds a command from each factory, while the undo test executes only those whose
// flag permits it.
struct Factory {
    // Returns a new command that the caller owns; the tests put it straight into a unique_ptr. The
    // objects are handed in with each call, so one factory can serve the document of whichever
    // test is running.
    std::function<CktCommand*(const Objects&)> make;
    // Whether the undo test may run it on the test map (commands that read or write files or
    // replace the document are only built).
    bool run;
};

// Every command class that exists, built on the test map with the selected topic.
const std::map<std::string, Factory>& Factories()
{
    using O = const Objects&;
    // Built once at the first call and then shared by the tests of this program. That is possible
    // because the lambdas capture nothing and so keep no document of an earlier test. Each key
    // must be exactly the class name in the command's run-time record, as the title test compares
    // the two. A map keeps only the first of two entries with equal keys, so a repeated name would
    // quietly hide the second factory.
    static const std::map<std::string, Factory> factories = {
        {"CktColorCommand", {[](O o) { return new CktColorCommand(o.document); }, true}},
        {"CktUpdateFloatingSubTopicsOffsetCommand", {[](O o) { return new CktUpdateFloatingSubTopicsOffsetCommand(o.document); }, true}},
        {"CktUpdateHyperlinkCommand", {[](O o) { return new CktUpdateHyperlinkCommand(o.document); }, true}},
        {"CktSelectionCommand", {[](O o) { return new CktSelectionCommand(o.document); }, true}},
        {"CktTaskCommand", {[](O o) { return new CktTaskCommand(o.document); }, true}},
        {"CktTextCommand", {[](O o) { return new CktTextCommand(o.document); }, true}},
        {"CktInsertTopicCommand", {[](O o) { return new CktInsertTopicCommand(o.document); }, true}},
        {"CktDeleteCommand", {[](O o) { return new CktDeleteCommand(o.document, true); }, true}},
        {"CktCopyCommand", {[](O o) { return new CktCopyCommand(o.document); }, true}},
        {"CktCutCommand", {[](O o) { return new CktCutCommand(o.document, true); }, true}},
        {"CktPasteCommand", {[](O o) { return new CktPasteCommand(o.document, 6, 0, true, true, true, true); }, true}},
        {"CktDropCommand", {[](O o) { return new CktDropCommand(o.document, 4, nullptr, 0.0f, 0.0f); }, true}},
        {"CktStartDragCommand", {[](O o) { return new CktStartDragCommand(o.document, nullptr); }, true}},
        {"CktOffsetCommand", {[](O o) { return new CktOffsetCommand(o.document, CktOffsetCommand::kPriorityKeep); }, true}},
        {"CktRelationshipConnectionCommand", {[](O o) { return new CktRelationshipConnectionCommand(o.document, o.relationship); }, true}},
        {"CktDocumentPropertyCommand", {[](O o) { return new CktDocumentPropertyCommand(o.document, true); }, true}},
        {"CktEditRestrictionsCommand", {[](O o) { return new CktEditRestrictionsCommand(o.document, o.topic); }, true}},
        {"CktFrameModeCommand", {[](O o) { return new CktFrameModeCommand(o.document); }, true}},
        {"CktAdjustSubTopicsGrowthCommand", {[](O o) { return new CktAdjustSubTopicsGrowthCommand(o.document, o.topic, false, false, false); }, true}},
        {"CktApplyTopicGrowthCommand", {[](O o) { return new CktApplyTopicGrowthCommand(o.document); }, true}},
        {"CktResetAllPreferredOffsetsCommand", {[](O o) { return new CktResetAllPreferredOffsetsCommand(o.document); }, true}},
        {"CktSnapFloatingTopicCommand", {[](O o) { return new CktSnapFloatingTopicCommand(o.document); }, true}},
        {"CktSubTopicsCombinedGrowthCommand", {[](O o) { return new CktSubTopicsCombinedGrowthCommand(o.document); }, true}},
        {"CktSubTopicsGrowthCommand", {[](O o) { return new CktSubTopicsGrowthCommand(o.document, o.topic); }, true}},
        {"CktRemoveTopicCommand", {[](O o) { return new CktRemoveTopicCommand(o.document, true); }, true}},
        {"CktUnselectHiddenObjectsCommand", {[](O o) { return new CktUnselectHiddenObjectsCommand(o.document); }, true}},
        {"CktZoomCommand", {[](O o) { return new CktZoomCommand(o.document); }, true}},
        {"CktBusinessDataCommand", {[](O o) { return new CktBusinessDataCommand(o.document, o.topic); }, true}},
        {"CktTableViewDataCommand", {[](O o) { return new CktTableViewDataCommand(o.document, o.topic); }, true}},
        // An application command: it changes no document.
        {"CktModifyTableDefinitionCommand",
         {[](O) { return new CktModifyTableDefinitionCommand(CString(CktBusinessTypeRegistry::kTableTypeUri)); }, false}},
        {"CktBusinessDataVisibilityCommand", {[](O o) {
             // This factory needs more than a constructor call. The command is told to show the
             // opposite of what it reports after being made, so it asks for a real change
             // whichever state the topic is in.
             auto* command = new CktBusinessDataVisibilityCommand(o.document, o.topic);
             command->SetShown(!command->IsShown());
             return command;
         }, true}},
        {"CktCollapseCommand", {[](O o) { return new CktCollapseCommand(o.document, o.topic); }, true}},
        {"CktFocusOnTopicCommand", {[](O o) { return new CktFocusOnTopicCommand(o.document); }, true}},
        {"CktLevelOfDetailCommand", {[](O o) { return new CktLevelOfDetailCommand(o.document); }, true}},
        {"CktMakeDataModelObjectVisibleCommand", {[](O o) { return new CktMakeDataModelObjectVisibleCommand(o.document, o.topic); }, true}},
        {"CktTopicVisibilityCommand", {[](O o) { return new CktTopicVisibilityCommand(o.document, o.topic); }, true}},
        {"CktApplyStructureGrowthCommand", {[](O o) { return new CktApplyStructureGrowthCommand(o.document); }, true}},
        {"CktArrangeOffsetCommand", {[](O o) { return new CktArrangeOffsetCommand(o.document, o.topic); }, true}},
        {"CktStructureCommand", {[](O o) { return new CktStructureCommand(o.document); }, true}},
        {"CktUpdateStyleEditorFloatingTopicPositionCommand", {[](O o) { return new CktUpdateStyleEditorFloatingTopicPositionCommand(o.document); }, true}},
        {"CktRemoveAllIconsCommand", {[](O o) { return new CktRemoveAllIconsCommand(o.document, o.topic); }, true}},
        {"CktRemoveAllMarkersCommand", {[](O o) { return new CktRemoveAllMarkersCommand(o.document); }, true}},
        {"CktRemoveAllTagCommand", {[](O o) { return new CktRemoveAllTagCommand(o.document); }, true}},
        {"CktRemoveAllTextLabelsCommand", {[](O o) { return new CktRemoveAllTextLabelsCommand(o.document); }, true}},
        {"CktRemoveTextLabelCommand", {[](O o) { return new CktRemoveTextLabelCommand(o.document, CString(u"Label")); }, true}},
        {"CktReplaceIconCommand", {[](O o) { return new CktReplaceIconCommand(o.document, o.topic, nullptr, nullptr); }, true}},
        {"CktInsertIconCommand", {[](O o) { return new CktInsertIconCommand(o.document, o.topic, nullptr, -1); }, true}},
        {"CktMapPasteCommand", {[](O o) { return new CktMapPasteCommand(o.document); }, true}},
        {"CktToggleTopicTagCommand", {[](O o) { return new CktToggleTopicTagCommand(o.document); }, true}},
        {"CktCommentCommand", {[](O o) { return new CktCommentCommand(o.document, o.topic); }, true}},
        {"CktDeleteCommentCommand", {[](O o) { return new CktDeleteCommentCommand(o.document, o.topic); }, true}},
        {"CktRelationshipJumpToCommand", {[](O o) { return new CktRelationshipJumpToCommand(o.document, true); }, true}},
        {"CktRemoveBookmarkCommand", {[](O o) { return new CktRemoveBookmarkCommand(o.document); }, true}},
        {"CktRemoveCommentsCommand", {[](O o) { return new CktRemoveCommentsCommand(o.document); }, true}},
        {"CktRemoveHyperlinksCommand", {[](O o) { return new CktRemoveHyperlinksCommand(o.document); }, true}},
        {"CktRemoveNotesCommand", {[](O o) { return new CktRemoveNotesCommand(o.document); }, true}},
        {"CktCopyNotesCommand", {[](O o) { return new CktCopyNotesCommand(o.document); }, true}},
        {"CktPasteNotesCommand", {[](O o) { return new CktPasteNotesCommand(o.document); }, true}},
        {"CktOpenBookmarkCommand", {[](O o) { return new CktOpenBookmarkCommand(o.document, CString(), false); }, true}},
        {"CktApplyFilterCommand", {[](O o) { return new CktApplyFilterCommand(o.document, true); }, true}},
        {"CktFilterOptionsCommand", {[](O o) { return new CktFilterOptionsCommand(o.document); }, true}},
        {"CktMoveTopicCommand", {[](O o) { return new CktMoveTopicCommand(o.document, o.topic, o.document->GetCentralTopic(), false); }, true}},
        {"CktReverseSelectionCommand", {[](O o) { return new CktReverseSelectionCommand(o.document); }, true}},
        {"CktSelectSiblingsCommand", {[](O o) { return new CktSelectSiblingsCommand(o.document); }, true}},
        {"CktInsertFloatingImageFromFileCommand", {[](O o) { return new CktInsertFloatingImageFromFileCommand(o.document); }, true}},
        {"CktInsertImageFromFileCommand", {[](O o) { return new CktInsertImageFromFileCommand(o.document); }, true}},
        {"CktInteractiveInsertFloatingImageFromFileCommand", {[](O o) { return new CktInteractiveInsertFloatingImageFromFileCommand(o.document); }, true}},
        {"CktInteractiveInsertImageFromFileCommand", {[](O o) { return new CktInteractiveInsertImageFromFileCommand(o.document); }, true}},
        {"CktInteractiveSaveImageToFileCommand", {[](O o) { return new CktInteractiveSaveImageToFileCommand(o.document); }, true}},
        {"CktResetImageSizeCommand", {[](O o) { return new CktResetImageSizeCommand(o.document); }, true}},
        {"CktSaveGraphicsImageToFileCommand", {[](O o) { return new CktSaveGraphicsImageToFileCommand(nullptr, o.document); }, false}},
        {"CktSaveTopicImageToFileCommand", {[](O o) { return new CktSaveTopicImageToFileCommand(o.document, CktSaveTopicImageToFileCommand::kPicture, 0); }, false}},
        {"CktDeleteBoundaryCommand", {[](O o) { return new CktDeleteBoundaryCommand(o.document); }, true}},
        {"CktInsertHyperlinkCommand", {[](O o) { return new CktInsertHyperlinkCommand(o.document); }, true}},
        {"CktInsertBookmarkCommand", {[](O o) { return new CktInsertBookmarkCommand(o.document); }, true}},
        {"CktCenterObjectInViewCommand", {[](O o) { return new CktCenterObjectInViewCommand(o.document, o.topic, -1); }, true}},
        {"CktCopyViewSelectionCommand", {[](O o) { return new CktCopyViewSelectionCommand(o.document, o.document->GetActiveView()); }, true}},
        {"CktInvalidateTopicsSizeCommand", {[](O o) { return new CktInvalidateTopicsSizeCommand(o.document); }, true}},
        {"CktAdvanceTopicCommand", {[](O o) { return new CktAdvanceTopicCommand(o.document, true); }, true}},
        {"CktFindInTopicsCommand", {[](O o) { return new CktFindInTopicsCommand(o.document); }, true}},
        {"CktFindCommand", {[](O o) { return new CktFindCommand(o.document); }, true}},
        {"CktReplaceCommand", {[](O o) { return new CktReplaceCommand(o.document); }, true}},
        {"CktReplaceAllCommand", {[](O o) { return new CktReplaceAllCommand(o.document); }, true}},
        {"CktNumberingCommand", {[](O o) { return new CktNumberingCommand(o.document, o.topic); }, true}},
        {"CktNavigateMapCommand", {[](O o) { return new CktNavigateMapCommand(o.document, -1); }, true}},
        {"CktNavigateTopicTagCommand", {[](O o) { return new CktNavigateTopicTagCommand(o.document); }, true}},
        {"CktFadeMapCommand", {[](O o) { return new CktFadeMapCommand(o.document, -1); }, true}},
        // Its change is recorded; the view that runs it clears the undo stack after it.
        {"CktToggleTaskPercentageCommand", {[](O o) { return new CktToggleTaskPercentageCommand(o.document, o.topic); }, true}},
        {"CktToggleTaskPriorityCommand", {[](O o) { return new CktToggleTaskPriorityCommand(o.document, o.topic); }, true}},
        {"CktToggleTopicIconCommand", {[](O o) { return new CktToggleTopicIconCommand(o.document, o.topic, 0); }, true}},
        {"CktShowRootTopicCommand", {[](O o) { return new CktShowRootTopicCommand(o.document, nullptr); }, false}},
        {"CktStopEditModeCommand", {[](O o) { return new CktStopEditModeCommand(o.document, nullptr); }, true}},
        {"CktRubberBandSelectionCommand", {[](O o) { return new CktRubberBandSelectionCommand(o.document, nullptr, CktFloatRect(0, 0, 1, 1), false); }, true}},
        {"CktInsertRelationshipCommand", {[](O o) { return new CktInsertRelationshipCommand(o.document, o.topic, o.document->GetCentralTopic()); }, true}},
        {"CktDeleteEmptyFloatingTopicsCommand", {[](O o) { return new CktDeleteEmptyFloatingTopicsCommand(o.document); }, true}},
        {"CktRelationshipAutoRoutingCommand", {[](O o) { return new CktRelationshipAutoRoutingCommand(o.document); }, true}},
        {"CktInsertTextLabelCommand", {[](O o) { return new CktInsertTextLabelCommand(o.document, CString(u"Label"), CktInsertTextLabelCommand::kNoGroup); }, true}},
        {"CktSetNotesCommand", {[](O o) { return new CktSetNotesCommand(o.topic, nullptr); }, true}},
        {"CktNotesPermissionsCommand", {[](O o) { return new CktNotesPermissionsCommand(o.document, o.topic); }, true}},
        {"CktCustomAttributeCommand", {[](O o) { return new CktCustomAttributeCommand(o.document, o.topic); }, true}},
        {"CktRemoveCustomAttributesCommand", {[](O o) { return new CktRemoveCustomAttributesCommand(o.document, o.topic, CString(u"urn:x")); }, true}},
        {"CktMapLayoutCommand", {[](O o) { return new CktMapLayoutCommand(o.document); }, true}},
        {"CktBackgroundFillCommand", {[](O o) { return new CktBackgroundFillCommand(o.document); }, true}},
        {"CktPageSetupCommand", {[](O o) { return new CktPageSetupCommand(o.document); }, true}},
        {"CktProtectDocumentCommand", {[](O o) { return new CktProtectDocumentCommand(o.document); }, true}},
        {"CktPrintNotesCommand", {[](O o) { return new CktPrintNotesCommand(o.document); }, false}},
        {"CktSynchronizeTextPropertyCommand", {[](O o) { return new CktSynchronizeTextPropertyCommand(o.document, nullptr); }, true}},
        {"CktRedoCommand", {[](O o) { return new CktRedoCommand(o.document); }, true}},
        {"CktRichTextCommand", {[](O o) { return new CktRichTextCommand(o.document); }, true}},
        {"CktFormatFontCommand", {[](O o) { return new CktFormatFontCommand(o.document); }, true}},
        {"CktStartEditModeCommand", {[](O o) { return new CktStartEditModeCommand(o.document, -1, -1); }, true}},
        {"CktStartInsertFloatingImageModeCommand", {[](O o) { return new CktStartInsertFloatingImageModeCommand(o.document); }, true}},
        {"CktStartInsertFloatingTopicModeCommand", {[](O o) { return new CktStartInsertFloatingTopicModeCommand(o.document); }, true}},
        {"CktInsertRelationshipModeCommand", {[](O o) { return new CktInsertRelationshipModeCommand(o.document); }, true}},
        {"CktUndoCommand", {[](O o) { return new CktUndoCommand(o.document); }, false}},
        {"CktDeltaCommand", {[](O o) { return new CktDeltaCommand(o.document, CString(u"Recorded")); }, false}},
        {"CktNewDocumentCommand", {[](O o) { return new CktNewDocumentCommand(o.document, kDocumentTypeNone, false, false, CString()); }, false}},
        {"CktOpenDocumentCommand", {[](O o) { return new CktOpenDocumentCommand(o.document, CString(), false, false, false, false, CString()); }, false}},
        {"CktOpenDocumentFromResourcesCommand", {[](O o) { return new CktOpenDocumentFromResourcesCommand(o.document, CString(), false); }, false}},
        {"CktOptionsCommand", {[](O) { return new CktOptionsCommand(); }, false}},
        {"CktStoreDocumentCommand", {[](O o) { return new CktStoreDocumentCommand(o.document, CString(), false, false, false); }, false}},
        {"CktUpdateAlternateImagesCommand", {[](O o) { return new CktUpdateAlternateImagesCommand(o.document); }, true}},
        {"CktUpdateChartPreviewImagesCommand", {[](O o) { return new CktUpdateChartPreviewImagesCommand(o.document); }, true}},
        {"CktFormatTopicCommand", {[](O o) { return new CktFormatTopicCommand(o.document); }, true}},
        {"CktMakeSelectionStyleDefaultCommand", {[](O o) { return new CktMakeSelectionStyleDefaultCommand(o.document); }, true}},
        {"CktAssignStyleCommand", {[](O o) { return new CktAssignStyleCommand(o.document, CString(u"/none.tlas")); }, false}},
        {"CktCopyStyleCommand", {[](O o) { return new CktCopyStyleCommand(o.document, o.document); }, false}},
        {"CktDeleteStyleCommand", {[](O o) { return new CktDeleteStyleCommand(o.document, kStyleDefaultsRootSubTopic, 4); }, false}},
        {"CktStyleLevelCommand", {[](O o) { return new CktStyleLevelCommand(o.document, 1); }, false}},
        {"CktSubTopicsCombinedGrowthStyleCommand",
         {[](O o) { return new CktSubTopicsCombinedGrowthStyleCommand(o.document, kStyleDefaultsRootTopic, NoStyleDefaultsLevel); }, true}},
        {"CktUpdateCompatibilityCommand", {[](O o) { return new CktUpdateCompatibilityCommand(o.document); }, false}},
        {"CktUpdateTextMarkersCompatibilityCommand", {[](O o) { return new CktUpdateTextMarkersCompatibilityCommand(o.document); }, false}},
        {"CktUpdateVisibilityStyleCompatibilityCommand", {[](O o) { return new CktUpdateVisibilityStyleCompatibilityCommand(o.document); }, false}},
        // Markers.
        {"CktAddTextColorMarkerCommand", {[](O o) { return new CktAddTextColorMarkerCommand(o.document, CString(u"Red"), 0xFFFF0000); }, true}},
        {"CktAddFillColorMarkerCommand", {[](O o) { return new CktAddFillColorMarkerCommand(o.document, CString(u"Red"), 0xFFFF0000); }, true}},
        {"CktAddTaskPriorityMarkerCommand", {[](O o) { return new CktAddTaskPriorityMarkerCommand(o.document, CString(u"One"), static_cast<EktTaskPriority>(1)); }, true}},
        {"CktAddTaskPercentageMarkerCommand", {[](O o) { return new CktAddTaskPercentageMarkerCommand(o.document, CString(u"Half"), 50); }, true}},
        {"CktAddTaskResourceMarkerCommand", {[](O o) { return new CktAddTaskResourceMarkerCommand(o.document, CString(u"Ann")); }, true}},
        {"CktAddIconMarkerCommand", {[](O o) { return new CktAddIconMarkerCommand(o.document, nullptr, CString(u"Icon"), nullptr, nullptr); }, true}},
        {"CktAddTextLabelMarkerCommand", {[](O o) { return new CktAddTextLabelMarkerCommand(o.document, nullptr, CString(u"Label")); }, true}},
        {"CktAddIconMarkerGroupCommand", {[](O o) { return new CktAddIconMarkerGroupCommand(o.document, CString(u"Group")); }, true}},
        {"CktAddTextLabelMarkerGroupCommand", {[](O o) { return new CktAddTextLabelMarkerGroupCommand(o.document, CString(u"Group")); }, true}},
        {"CktSortMarkerGroupCommand", {[](O o) { return new CktSortMarkerGroupCommand(o.document, o.document->GetMap()->GetMarkersSetGroupProperty()->GetTaskResourceMarkers()); }, true}},
        {"CktRenameTaskResourceCommand", {[](O o) { return new CktRenameTaskResourceCommand(o.document, CString(u"Ann"), CString(u"Bob")); }, true}},
        {"CktRenameTaskCategoryCommand", {[](O o) { return new CktRenameTaskCategoryCommand(o.document, CString(u"Home"), CString(u"Work")); }, true}},
        {"CktRemoveMarkerCommand", {[](O o) { return new CktRemoveMarkerCommand(o.document, nullptr); }, true}},
        {"CktRemoveIconMarkerGroupCommand", {[](O o) { return new CktRemoveIconMarkerGroupCommand(o.document, nullptr); }, true}},
        {"CktRemoveTextLabelMarkerGroupCommand", {[](O o) { return new CktRemoveTextLabelMarkerGroupCommand(o.document, nullptr); }, true}},
        {"CktMoveIconMarkerCommand", {[](O o) { return new CktMoveIconMarkerCommand(o.document, nullptr, nullptr, CString()); }, true}},
        {"CktMoveTextLabelMarkerCommand", {[](O o) { return new CktMoveTextLabelMarkerCommand(o.document, nullptr, nullptr, CString()); }, true}},
        {"CktRemoveExclusiveIconsCommand", {[](O o) { return new CktRemoveExclusiveIconsCommand(o.document, o.topic, nullptr); }, true}},
        {"CktRemoveExclusiveTextLabelsCommand", {[](O o) { return new CktRemoveExclusiveTextLabelsCommand(o.document, o.topic, CString(u"Label")); }, true}},
        {"CktMarkerTextColorCommand", {[](O o) { return new CktMarkerTextColorCommand(o.document, nullptr); }, true}},
        {"CktMarkerFillColorCommand", {[](O o) { return new CktMarkerFillColorCommand(o.document, nullptr); }, true}},
        {"CktMarkerTaskPriorityCommand", {[](O o) { return new CktMarkerTaskPriorityCommand(o.document, nullptr); }, true}},
        {"CktMarkerTaskPercentageCommand", {[](O o) { return new CktMarkerTaskPercentageCommand(o.document, nullptr); }, true}},
        {"CktMarkerNameCommand", {[](O o) { return new CktMarkerNameCommand(o.document, static_cast<CktMarker*>(nullptr), CString(u"Name")); }, true}},
        {"CktMarkerGroupNameCommand", {[](O o) { return new CktMarkerGroupNameCommand(o.document, uint32_t{0}, CString(u"Colors")); }, true}},
        {"CktIconMarkerGroupOptionsCommand", {[](O o) { return new CktIconMarkerGroupOptionsCommand(o.document, nullptr); }, true}},
        {"CktTextLabelMarkerGroupOptionsCommand", {[](O o) { return new CktTextLabelMarkerGroupOptionsCommand(o.document, nullptr); }, true}},
        {"CktModifyIconMarkerCommand", {[](O o) { return new CktModifyIconMarkerCommand(o.document, nullptr, nullptr, nullptr, CString()); }, true}},
        {"CktModifyMapMarkerCommand", {[](O o) { return new CktModifyMapMarkerCommand(o.document, nullptr, nullptr); }, true}},
        {"CktInsertStockIconCommand", {[](O o) { return new CktInsertStockIconCommand(o.document, o.topic, static_cast<EktIconType>(3), -1); }, true}},
        {"CktRemoveIconCommand", {[](O o) { return new CktRemoveIconCommand(o.document, o.topic, 0); }, true}},
        {"CktMapMarkerCommand", {[](O o) { return new CktMapMarkerCommand(o.document, static_cast<CktMarker*>(nullptr)); }, true}},
        {"CktInsertLegendCommand", {[](O o) { return new CktInsertLegendCommand(o.document); }, true}},
        // These read or write marker-list files, or replace the legend: only built.
        {"CktCopyMarkersCommand", {[](O o) { return new CktCopyMarkersCommand(o.document, o.document); }, false}},
        {"CktAssignMapMarkersCommand", {[](O o) { return new CktAssignMapMarkersCommand(o.document, CString()); }, false}},
        {"CktSaveMarkersTemplateCommand", {[](O o) { return new CktSaveMarkersTemplateCommand(o.document, CString(u"/nonexistent"), CString()); }, false}},
        // These open, read or write files, or use the clipboard: only built.
        // The spelling answers and the marker dialogs talk to the desktop's checker or a user: only built.
        {"CktAddToDictionaryCommand", {[](O) { return new CktAddToDictionaryCommand(CString(u"teh"), CString(), 0); }, false}},
        {"CktIgnoreAllCommand", {[](O o) { return new CktIgnoreAllCommand(o.document, CString(u"teh")); }, false}},
        {"CktIgnoreOnceCommand", {[](O o) { return new CktIgnoreOnceCommand(o.document, o.topic, 0, 1); }, false}},
        {"CktShowUICommand", {[](O o) { return new CktShowUICommand(o.document, 0); }, false}},
        {"CktSpellingCommand", {[](O o) { return new CktSpellingCommand(o.document, nullptr); }, false}},
        {"CktSpellingChangeCommand", {[](O o) { return new CktSpellingChangeCommand(o.document, nullptr, 0); }, false}},
        {"CktInteractiveModifyMarkerCommand", {[](O o) { return new CktInteractiveModifyMarkerCommand(o.document, nullptr); }, false}},
        {"CktInteractiveNewMarkerCommand", {[](O o) { return new CktInteractiveNewMarkerCommand(o.document, nullptr); }, false}},
        {"CktInteractiveNewTextMarkerCommand", {[](O o) { return new CktInteractiveNewTextMarkerCommand(o.document); }, false}},
        {"CktOpenHyperlinkCommand", {[](O o) { return new CktOpenHyperlinkCommand(o.document); }, false}},
        {"CktCopyHyperlinkCommand", {[](O o) { return new CktCopyHyperlinkCommand(o.document); }, false}},
        {"CktCutHyperlinkCommand", {[](O o) { return new CktCutHyperlinkCommand(o.document); }, false}},
        {"CktAttachmentsPermissionsCommand", {[](O o) { return new CktAttachmentsPermissionsCommand(o.document, o.topic); }, true}},
        {"CktModifyAttachmentCommand", {[](O o) { return new CktModifyAttachmentCommand(o.document, o.topic, 0); }, false}},
        {"CktAddAttachmentFromFileCommand", {[](O o) { return new CktAddAttachmentFromFileCommand(o.document); }, false}},
        {"CktOpenAttachmentCommand", {[](O o) { return new CktOpenAttachmentCommand(o.document, 0u); }, false}},
        {"CktInteractiveOpenAttachmentCommand", {[](O o) { return new CktInteractiveOpenAttachmentCommand(o.document, 0u); }, false}},
        {"CktInteractiveInsertAttachmentCommand", {[](O o) { return new CktInteractiveInsertAttachmentCommand(o.document); }, false}},
        {"CktInteractiveEditAttachmentCommand", {[](O o) { return new CktInteractiveEditAttachmentCommand(o.document, o.topic); }, false}},
        {"CktRemoveAttachmentCommand", {[](O o) { return new CktRemoveAttachmentCommand(o.document, o.topic, 0); }, false}},
        {"CktRemoveAllAttachmentsCommand", {[](O o) { return new CktRemoveAllAttachmentsCommand(o.document); }, false}},
        {"CktSaveAttachmentAsCommand", {[](O o) { return new CktSaveAttachmentAsCommand(o.document, o.topic, 0); }, false}},
        {"CktRepackageAttachmentCommand", {[](O o) { return new CktRepackageAttachmentCommand(o.document, o.topic, 0); }, false}},
        {"CktRepackageAllAttachmentsCommand", {[](O o) { return new CktRepackageAllAttachmentsCommand(o.document, nullptr); }, false}},
    };
    // The map is static, so the reference and the iterators that the tests take from it stay valid
    // after the call.
    return factories;
}

// The command classes that the program's headers declare ("class CktXxxCommand : ..."), each
// with whether the header gives the class a run-time class record of its own.
std::map<std::string, bool> DeclaredCommandClasses(const std::filesystem::path& root)
{
    // Wants the colon and an access word after the name, which leaves out forward declarations:
    // "class CktZoomCommand : public CktCommand" matches, "class CktZoomCommand;" does not. The
    // name is the first group. A class declared with struct, with a macro before its name or
    // without an access word for its base would not be noticed, so new command classes have to
    // keep to this form.
    static const std::regex declaration(R"(\bclass\s+(Ckt\w*Command)(\s+final)?\s*:\s*(public|protected|private)\b)");
    std::map<std::string, bool> classes;
    // Walks the subdirectories too. The iterator throws if the root is missing, so the calling
    // test checks for the directory beforehand.
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (!item.is_regular_file() || item.path().extension() != ".h")
            continue;
        std::ifstream file(item.path());
        std::stringstream text;
        // The complete header is read into one string, because a declaration may spread over
        // several lines and the macro that belongs to it stands somewhere else in the text.
        text << file.rdbuf();
        const std::string header = text.str();
        // The iterator keeps positions inside the string it searches, so the header text must be a
        // named variable that outlives the loop. A default-made iterator marks the end. One header
        // can declare several command classes, and each match is handled separately.
        for (std::sregex_iterator match(header.begin(), header.end(), declaration), last; match != last; ++match) {
            const std::string name = (*match)[1];
            // The macro is looked for in the whole header rather than in the class body. Both
            // brackets are part of the search text, so a record of CktCopyCommand isn't mistaken
            // for that of a class whose longer name merely begins or ends the same way.
            const bool ownRecord = header.find("DECLARE_RUNTIME_CLASS(" + name + ")") != std::string::npos
                                   || header.find("DECLARE_CREATABLE_CLASS(" + name + ")") != std::string::npos;
            // A name may turn up in more than one header. The map entry starts as false and turns
            // true as soon as one of the headers has the record, so the order in which the
            // directory is walked doesn't matter.
            classes[name] = classes[name] || ownRecord;
        }
    }
    return classes;
}

}  // namespace

// Sets up a small map on which the command classes can be built, and offers the catalogue's rows
// in two selections: the complete table, and the rows that have a factory. The tests join table
// and factories by class name alone, so a name must be spelled alike in both.
class CommandCatalogueTest : public CommandTestFixture {
protected:
    // Runs before each test, so a command that changes the map in one test doesn't affect the
    // next.
    void SetUp() override
    {
        // Must come first: the lines after it use the document and the central topic, which the
        // base fixture provides.
        CommandTestFixture::SetUp();
        m_topic = Add(m_central, u"One");
        CktTopic* other = Add(m_central, u"Two");
        // A relationship needs two ends, which is the only reason for the second topic.
        m_relationship = m_document->GetMap()->AddRelationship(m_topic, other, nullptr);
        // Done last, after the map is complete, so that each test begins with exactly "One"
        // selected whatever the insertions did to the selection.
        Select({m_topic});
    }
    // Turns the catalogue's array and its count into a list that a range loop can use. It holds
    // pointers to the table's own rows, not copies, and the caller frees nothing. Base classes and
    // template rows are included; tests that can't use them must filter.
    static std::vector<const CktCommandCatalogue::Entry*> Entries()
    {
        size_t count = 0;
        // The call fills in the count through its parameter, so the count is valid only after this
        // line.
        const CktCommandCatalogue::Entry* entries = CktCommandCatalogue::GetEntries(count);
        std::vector<const CktCommandCatalogue::Entry*> list;
        for (size_t index = 0; index < count; ++index)
            list.push_back(&entries[index]);
        return list;
    }
    // The command classes of the table that the program has: those of the factories below.
    static std::vector<const CktCommandCatalogue::Entry*> ExistingClasses()
    {
        // A row without a factory is left out silently, which alone would let a forgotten class
        // escape. Two other checks close that gap: the header scan asks for a factory for the
        // declared classes with a record, and the title test compares the number of rows visited
        // with the number of factories.
        std::vector<const CktCommandCatalogue::Entry*> existing;
        for (const auto* entry : Entries()) {
            // Base rows are left out even if someone gave them a factory, since they stand for
            // classes that the other commands derive from.
            if (entry->family != CktCommandCatalogue::kBase && Factories().count(entry->name) != 0)
                existing.push_back(entry);
        }
        return existing;
    }

    // Both pointers are set in SetUp and not deleted here. GoogleTest makes a new fixture object
    // for each test, so they start as null every time.
    CktTopic* m_topic = nullptr;
    CktRelationship* m_relationship = nullptr;
};

// Guards two properties of the table: lookups by name are unambiguous, and a title key leads to a
// real text. A loaded title that equals its key counts as a missing text, because the user would
// see the bare key in the undo menu.
TEST_F(CommandCatalogueTest, TheTableHoldsEachClassOnceAndEveryTitleKeyHasAText)
{
    std::set<std::string> names;
    for (const auto* entry : Entries()) {
        // The second part of the result is false when the name was already in the set, so a
        // duplicate row is reported by its name at the place where it occurs again.
        EXPECT_TRUE(names.insert(entry->name).second) << entry->name;
        for (bool other : {false, true}) {
            // A row can have a second title besides the usual one, and both are tested. Many rows
            // need no second title, and a null key is passed over. Plain titles are skipped as
            // well: they are the text itself rather than a key, so comparing key and text would
            // fail for a correct row.
            const char16_t* key = other ? entry->otherTitle : entry->title;
            if (key == nullptr || entry->titleKind == CktCommandCatalogue::kTitlePlain)
                continue;
            EXPECT_NE(Utf8(CString(key)), Utf8(CktCommandCatalogue::LoadTitle(*entry, other))) << entry->name;
        }
    }
    // Counts the complete table, with the base rows and one row per template argument. Adding or
    // removing a row means changing this number too; that makes an accidental loss of a row
    // visible even if no other test uses it.
    EXPECT_EQ(248u, names.size());
    // An unknown name gives null. The other tests rely on that, as they use Find to decide whether
    // a class is in the table at all.
    EXPECT_EQ(nullptr, CktCommandCatalogue::Find(CString(u"CktNoSuchCommand")));
    // One row is checked for its undo value by hand. Were this value wrong throughout the table,
    // the undo test at the end would find no rows to run and would pass without having tested
    // anything.
    EXPECT_EQ(CktCommandCatalogue::kUndoNo, CktCommandCatalogue::Find(CString(u"CktZoomCommand"))->undo);
}

// Every command class that a header declares is in the table (or is one of the shared bases
// that the table leaves out), and every one with a record of its own has a factory here.
TEST_F(CommandCatalogueTest, EveryDeclaredCommandClassIsInTheTableAndHasAFactory)
{
    // Only headers under this directory are scanned, so command classes declared by tests don't
    // have to appear in the catalogue.
    const std::filesystem::path root = std::filesystem::path(TestSourceDir()) / "Application";
    // The test program may run where the sources aren't present. The test is then reported as
    // skipped, which keeps it distinct from a scan that ran and succeeded.
    if (!std::filesystem::is_directory(root))
        GTEST_SKIP() << "no source tree at " << root;
    // These are passed over completely: neither a row nor a factory is asked for. A new shared
    // base must be added here, while an ordinary command belongs in the catalogue.
    const std::set<std::string> sharedBases = {"CktRangeMemberCommand", "CktRangePropertyCommand", "CktRememberedValueRangeCommand",
                                               "CktToggleTaskValueCommand", "CktTopicShapeStyleCommand"};
    const std::map<std::string, bool> declared = DeclaredCommandClasses(root);
    // The loop below has nothing to complain about if the scan finds nothing. This lower bound
    // turns a wrong directory or a pattern that no longer fits the headers into a failure; it is
    // well under the real size so that it needn't follow each new class.
    EXPECT_GT(declared.size(), 150u);
    for (const auto& [name, ownRecord] : declared) {
        // Adds the class name to failure messages inside the loop, where the expectations
        // themselves don't mention which class they are about.
        SCOPED_TRACE(name);
        if (sharedBases.count(name) != 0)
            continue;
        const CktCommandCatalogue::Entry* entry = CktCommandCatalogue::Find(CString(name.c_str()));
        if (entry == nullptr) {
            // A template base is in the table once per argument.
            const std::vector<const CktCommandCatalogue::Entry*> entries = Entries();
            // The scan sees only the bare name of a template, whereas the table spells out its
            // argument. The "<" belongs to the prefix so that another class whose name is merely
            // longer can't stand in for the template.
            const bool templated = std::any_of(entries.begin(), entries.end(),
                                               [&](const auto* row) { return std::string(row->name).starts_with(name + "<"); });
            // Reported as an expectation, not an assertion, so one run lists all the missing
            // classes. The loop then moves on, since there is no single row whose family could be
            // read.
            EXPECT_TRUE(templated) << "a command class missing from the catalogue";
            continue;
        }
        // A class with a record of its own must be built by the title test, unless it is a base. A
        // class without one is not asked for, because GetRuntimeClass would answer with the record
        // of its base and the name comparison in that test could not succeed.
        if (ownRecord && entry->family != CktCommandCatalogue::kBase) {
            // A map holds a key once at most, so the count is 1 or 0 and a 0 means the factory is
            // missing.
            EXPECT_EQ(1u, Factories().count(name)) << "a command class without a factory in this test";
        }
    }
}

// Compares two separate sources with lists written here by hand: the names that the catalogue says
// are registered, and the records that the run-time class lookup really finds. Having a record
// isn't the same as being found by name. The title test needs a record from each class it builds,
// yet the lookup may answer only for the names gathered in this test.
TEST_F(CommandCatalogueTest, ExactlyTheThirtySevenNamesAreRegisteredWithoutFactories)
{
    // Written out rather than taken from the catalogue, because a list derived from the table
    // would agree with any mistake in it. Of these 37 names 33 have a factory; the other four are
    // the two bases and two names without a class body.
    const std::set<std::string> expected = {
        "CktCommand", "CktObjectCollectionCommand", "CktCopyCommand", "CktCutCommand", "CktMapPasteCommand", "CktPasteCommand",
        "CktDropCommand", "CktStartDragCommand", "CktSetNotesCommand", "CktUpdateFloatingSubTopicsOffsetCommand",
        "CktCommentCommand", "CktDeleteCommentCommand", "CktRemoveCommentsCommand", "CktRemoveHyperlinksCommand",
        "CktCustomAttributeCommand", "CktRedoCommand", "CktRemoveCustomAttributesCommand", "CktSynchronizeTextPropertyCommand",
        "CktDeltaCommand", "CktNewDocumentCommand", "CktOpenDocumentCommand", "CktOpenDocumentFromResourcesCommand",
        "CktStoreDocumentCommand", "CktUndoCommand", "CktUpdateCompatibilityCommand", "CktUpdateTextMarkersCompatibilityCommand",
        "CktUpdateVisibilityStyleCompatibilityCommand", "CktProtectDocumentCommand", "CktCopyMarkersCommand",
        "CktMarkerNameCommand", "CktAttachmentsPermissionsCommand", "CktCopyHyperlinkCommand", "CktCutHyperlinkCommand",
        "CktNotesPermissionsCommand", "CktCopyStyleCommand", "CktSynchronizeAttributeBoxPropertyCommand",
        "CktSynchronizeTablePropertyCommand"};
    // Collected in a set so that the order of registration doesn't matter and a difference shows
    // the names concerned.
    std::set<std::string> registered;
    for (const CString& name : CktCommandCatalogue::GetRegisteredNames())
        registered.insert(Utf8(name));
    EXPECT_EQ(expected, registered);
    // The set above swallows repeated names. Counting the original list makes sure that 37
    // different names aren't accompanied by a duplicate.
    EXPECT_EQ(37u, CktCommandCatalogue::GetRegisteredNames().size());

    // The names that must be found: the two bases, the two without a class body and every other
    // one whose class exists. No other catalogued name is found.
    std::set<std::string> mustBeFound = {"CktCommand", "CktObjectCollectionCommand", "CktSynchronizeAttributeBoxPropertyCommand",
                                         "CktSynchronizeTablePropertyCommand"};
    // Adds those registered names whose classes can be built. Here that is the remaining 33, which
    // together with the four starting names gives all 37. A name that loses its factory is no
    // longer demanded, but if its record is still found, the comparison of the two sets fails.
    for (const std::string& name : expected) {
        if (Factories().count(name) != 0)
            mustBeFound.insert(name);
    }
    // Keeps the filter above from emptying the demand: if the names in the factory map no longer
    // matched, only the four starting names would remain and this line would fail.
    EXPECT_GE(mustBeFound.size(), 30u);
    // The spelling commands keep records of their own too.
    for (const char* name : {"CktSpellingCommand", "CktSpellingChangeCommand", "CktIgnoreOnceCommand", "CktIgnoreAllCommand",
                             "CktAddToDictionaryCommand", "CktShowUICommand"})
        mustBeFound.insert(name);
    // Asks the lookup for each row of the table, not just for the expected names. That is how a
    // command class that became findable by mistake is noticed.
    std::set<std::string> found;
    for (const auto* entry : Entries()) {
        const CRuntimeClass* record = CRuntimeClass::FromName(CString(entry->name));
        // A null answer is normal here, as the larger part of the catalogued classes must not be
        // found by name.
        if (record != nullptr)
            found.insert(entry->name);
    }
    // These two are asked for directly, so the result doesn't depend on whether the table lists
    // them. If it does, adding them to the set a second time changes nothing.
    for (const char* name : {"CktSynchronizeAttributeBoxPropertyCommand", "CktSynchronizeTablePropertyCommand"}) {
        if (CRuntimeClass::FromName(CString(name)) != nullptr)
            found.insert(name);
    }
    // Works in both directions: a demanded name without a record fails, and so does a record that
    // nobody asked for. With the six spelling names added, both sets hold 43 names.
    EXPECT_EQ(mustBeFound, found);

    // None can be made by name; all derive from CktCommand, and only the records of copy and cut
    // name CktObjectCollectionCommand as their base, and the spelling change its search.
    for (const std::string& name : found) {
        SCOPED_TRACE(name);
        // Can't be null, because only names whose record was found are in the set.
        const CRuntimeClass* record = CRuntimeClass::FromName(CString(name.c_str()));
        // A record that can be found still must not serve to build an object. Commands are meant
        // to be made through their constructors, most of which need a document or other objects
        // that a lookup by name couldn't supply.
        EXPECT_EQ(nullptr, record->CreateObject());
        // Follows the chain of base records upwards. The check holds for CktCommand too, since a
        // class counts as derived from itself.
        EXPECT_TRUE(record->IsDerivedFrom(&CktCommand::classCktCommand));
        // The root of the commands is left out here, because the comparison below is about classes
        // whose direct base is a command.
        if (name == "CktCommand")
            continue;
        // Picks the direct base that the record must name. For CktCutCommand it is
        // CktObjectCollectionCommand, for CktSpellingChangeCommand it is CktSpellingCommand, and
        // for CktPasteCommand or CktObjectCollectionCommand itself it is CktCommand.
        const CRuntimeClass* base = name == "CktCopyCommand" || name == "CktCutCommand" ? &CktObjectCollectionCommand::classCktObjectCollectionCommand
                                    : name == "CktSpellingChangeCommand"                ? &CktSpellingCommand::classCktSpellingCommand
                                                                                        : &CktCommand::classCktCommand;
        // Compares addresses, which is enough because each class has a single static record. This
        // is stricter than the derivation check above: an extra class in between would pass there
        // and fail here.
        EXPECT_EQ(base, record->m_pBaseClass);
    }
}

// Each factory makes a class of the table, with its own record, the table's undo title and the
// object-model mix-in exactly where the table has it.
TEST_F(CommandCatalogueTest, EveryExistingCommandClassShowsItsTitle)
{
    // The document stays owned by the fixture; the structure only borrows the pointer for the
    // calls that follow.
    const Objects objects{m_document.get(), m_topic, m_relationship};
    // A first pass over the factories, before anything is built. ExistingClasses starts from the
    // table and would drop a factory without a row, so such a factory has to be caught from this
    // side. Together with the count at the end it makes the two name lists equal.
    for (const auto& [name, factory] : Factories()) {
        const CktCommandCatalogue::Entry* entry = CktCommandCatalogue::Find(CString(name.c_str()));
        // An assertion, because the next line reads the row.
        ASSERT_NE(nullptr, entry) << name << ": a factory of a class missing from the catalogue";
        ASSERT_NE(CktCommandCatalogue::kBase, entry->family) << name;
    }
    size_t checked = 0;
    // Goes through the rows and builds one command for each. The run flag isn't looked at: nothing
    // is executed in this test, so commands that would touch files or replace the document are
    // built as well.
    for (const auto* entry : ExistingClasses()) {
        SCOPED_TRACE(entry->name);
        // The search succeeds for each of these rows, as ExistingClasses has already checked that
        // a factory with this name exists.
        const auto factory = Factories().find(entry->name);
        std::unique_ptr<CktCommand> command(factory->second.make(objects));
        // Stops the test on a mismatch. It means that the factory makes another class than its key
        // says, or that the class has no record of its own and reports its base; the title would
        // then be compared with the wrong row.
        ASSERT_EQ(std::string(entry->name), Utf8(CString(command->GetRuntimeClass()->m_className)));
        EXPECT_TRUE(command->IsKindOf(&CktCommand::classCktCommand));
        // Tested in one direction only: rows of this family must derive from the collection
        // command, while nothing is said about the other families.
        if (entry->family == CktCommandCatalogue::kObjectCollection) {
            EXPECT_NE(nullptr, dynamic_cast<CktObjectCollectionCommand*>(command.get()));
        }
        // Tested in both directions, unlike the family: the mix-in must be there when the row says
        // so and absent when it doesn't. The cast goes through dynamic_cast because the mix-in is
        // a separate base beside CktCommand.
        EXPECT_EQ(entry->objectModel, dynamic_cast<CktObjectModelCommand*>(command.get()) != nullptr) << "the object-model mix-in";
        const std::string title = Utf8(command->GetName());
        switch (entry->titleKind) {
        case CktCommandCatalogue::kTitleKey:
        case CktCommandCatalogue::kTitlePlain:
            // Which of two titles is shown depends on the state of the objects when the command is
            // made. Either is accepted here; the next test sets up both states for two such
            // classes and checks the choice.
            if (entry->otherTitle != nullptr) {
                EXPECT_TRUE(title == Utf8(CktCommandCatalogue::LoadTitle(*entry))
                            || title == Utf8(CktCommandCatalogue::LoadTitle(*entry, true)));
            } else {
                EXPECT_EQ(Utf8(CktCommandCatalogue::LoadTitle(*entry)), title);
            }
            break;
        case CktCommandCatalogue::kTitleFromResult: {
            // The key of the result command's title, or (for the recorded entry) the name given.
            CktCommandCatalogue::Entry asKey = *entry;
            asKey.titleKind = CktCommandCatalogue::kTitleKey;
            EXPECT_EQ(entry->title != nullptr ? Utf8(CktCommandCatalogue::LoadTitle(asKey)) : std::string("Recorded"), title);
            break;
        }
        case CktCommandCatalogue::kTitleNone:
            // Such a command has to return an empty name rather than some default text.
            EXPECT_EQ("", title);
            break;
        }
        // Reached only when the row got through the assertion on its name.
        ++checked;
    }
    // Each factory must have been used exactly once. The number would be too small if a factory's
    // row were filtered out, and too large if the table held a row twice.
    EXPECT_EQ(Factories().size(), checked);
}

// The classes that choose between two titles take the one that their objects call for when
// they are made.
TEST_F(CommandCatalogueTest, TitlesChosenWhenMadeFollowTheObjects)
{
    // Loads the expected text from the table, with false for the usual title and true for the
    // other one. The row is used without a null check, so the name passed in must be in the
    // catalogue.
    const auto titleOf = [](const char* name, bool other) {
        return Utf8(CktCommandCatalogue::LoadTitle(*CktCommandCatalogue::Find(CString(name)), other));
    };
    CktTopic* tagged = Add(m_central, u"Tagged");
    CktToggleTopicTagCommand tag(m_document.get(), tagged);
    // The rest of the test depends on this topic really having the tag, so a failed run ends the
    // test here.
    ASSERT_TRUE(Run(&tag));
    // With "One" untagged and the other topic tagged, the selection is mixed and the usual title
    // is expected. The selection must be set before the command is made, as the title is chosen at
    // that moment.
    Select({m_topic, tagged});
    // The command is a temporary that is only asked for its title. It isn't run, so the tags are
    // unchanged for the next check.
    EXPECT_EQ(titleOf("CktToggleTopicTagCommand", false), Utf8(CktToggleTopicTagCommand(m_document.get()).GetName()));
    // Now each selected topic has the tag, and the command takes its other title.
    Select({tagged});
    EXPECT_EQ(titleOf("CktToggleTopicTagCommand", true), Utf8(CktToggleTopicTagCommand(m_document.get()).GetName()));

    // A topic without a boundary: the command inserts one; once it has one, it changes its style.
    Select({m_topic});
    CktModifyBoundaryCommand insert(m_document.get());
    // The title is read before the command runs, while the topic still has no boundary.
    EXPECT_EQ(titleOf("CktModifyBoundaryCommand", false), Utf8(insert.GetName()));
    ASSERT_TRUE(Run(&insert));
    // Selects the topic again so that the next command is made on it, whatever selection the run
    // left behind.
    Select({m_topic});
    EXPECT_EQ(titleOf("CktModifyBoundaryCommand", true), Utf8(CktModifyBoundaryCommand(m_document.get()).GetName()));
    // If both titles had the same text, the two comparisons before this one would succeed without
    // showing that a choice was made.
    EXPECT_NE(titleOf("CktModifyBoundaryCommand", false), titleOf("CktModifyBoundaryCommand", true));
}

// Runs the commands that the table marks as leaving no undo entry and expects a false result from
// Run. Commands that change content are held to the opposite elsewhere, as with the tag and
// boundary commands above, whose runs must give true. Rows with another undo value aren't judged
// here.
TEST_F(CommandCatalogueTest, CommandsThatChangeNoContentLeaveNoUndoEntry)
{
    // One document serves the whole loop, so each command meets the state that the earlier ones
    // left. A command that removed this topic or relationship could leave the pointers dangling
    // for the factories after it, which matters when a row is marked as having no undo.
    const Objects objects{m_document.get(), m_topic, m_relationship};
    for (const auto* entry : ExistingClasses()) {
        if (entry->undo != CktCommandCatalogue::kUndoNo)
            continue;
        const auto factory = Factories().find(entry->name);
        // Honours the run flag, since this test really executes what it builds. Commands that work
        // on files, replace the document or wait for a user must keep the flag false.
        if (factory == Factories().end() || !factory->second.run)
            continue;
        SCOPED_TRACE(entry->name);
        // Earlier commands in the loop may have altered the selection, so it is reset for each
        // one. This has to precede the factory call, because some commands read the selection
        // while they are being made.
        Select({m_topic});
        std::unique_ptr<CktCommand> command(factory->second.make(objects));
        // Whether a command can run depends on the small test map. One that refuses is passed over
        // without a failure, so for such a class this test says nothing about its undo entry.
        if (command->CanExecute()) {
            EXPECT_FALSE(Run(command.get()));
        }
    }
}

}  // namespace ThoughtLoomTest
