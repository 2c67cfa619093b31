/*
 * Keeps one constant table describing the program's commands and answers questions about it: the
 * whole table, one entry by class name, the names of the registered classes, and the title an
 * entry stands for. The functions here read only the name, the registered flag and the title
 * columns; family, object-model mix-in and undo behaviour are passed on to callers inside the
 * entry. Two registered names have no entry, only runtime class records set up during static
 * initialization, so Find does not know them while GetRegisteredNames adds them by hand. Nothing
 * changes the table at run time.
 */
#include "CktCommandCatalogue.h"

#include "CRuntimeClass.h"
#include "CktCommand.h"

#include <CoreFoundation/CFString.h>

#include <string>

namespace CktCommandCatalogueTable {
using Entry = CktCommandCatalogue::Entry;
using enum CktCommandCatalogue::EktFamily;
using enum CktCommandCatalogue::EktTitle;
using enum CktCommandCatalogue::EktUndoEntry;

// name, family, object-model mix-in, title kind, title, other title, registered, undo entry
const Entry Entries[] = {
    {"CktCommand", kBase, false, kTitleNone, nullptr, nullptr, true, kUndoNone},
    {"CktRangeCommand", kBase, false, kTitleNone, nullptr, nullptr, false, kUndoNone},
    {"CktObjectCollectionCommand", kBase, false, kTitleNone, nullptr, nullptr, true, kUndoNone},
    {"CktInteractiveCommand<CktMacDialogWrapper>", kBase, false, kTitleNone, nullptr, nullptr, false, kUndoNone},
    {"CktInteractiveCommand<CktModifyMapMarkerWrapper>", kBase, false, kTitleNone, nullptr, nullptr, false, kUndoNone},
    {"CktInteractiveCommand<CktTextMarkerWrapper>", kBase, false, kTitleNone, nullptr, nullptr, false, kUndoNone},
    {"CktStyleCommand", kBase, false, kTitleNone, nullptr, nullptr, false, kUndoNone},
    {"CktCommandContainer", kBase, false, kTitleKey, u"IDS_COMMAND_NAME_CONTAINER", nullptr, false, kUndoNone},
    {"CktTableCommandBase", kBase, false, kTitleKey, u"IDS_COMMAND_NAME_SAVE_TABLE", nullptr, false, kUndoNone},
    {"CktShowRootTopicCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_SHOW_ROOT_TOPIC", nullptr, false, kUndoNo},
    {"CktToggleTaskPercentageCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_TASK_PROPERTIES", nullptr, false, kUndoYes},
    {"CktToggleTaskPriorityCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_TASK_PROPERTIES", nullptr, false, kUndoYes},
    {"CktToggleTopicIconCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_ICON", nullptr, false, kUndoYes},
    {"CktCopyCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_COPY", nullptr, true, kUndoNo},
    {"CktCutCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_CUT", nullptr, true, kUndoYes},
    {"CktMapPasteCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_PASTE", nullptr, true, kUndoYes},
    {"CktPasteCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_PASTE", nullptr, true, kUndoYes},
    {"CktDropCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_DROP", nullptr, true, kUndoYes},
    {"CktStartDragCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_DRAG_AND_DROP", nullptr, true, kUndoNo},
    {"CktColorCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_COLOR", nullptr, false, kUndoYes},
    {"CktSelectionCommand", kViewOnly, true, kTitleKey, u"IDS_COMMAND_NAME_SELECT", nullptr, false, kUndoNo},
    {"CktTaskCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_TASK_PROPERTIES", nullptr, false, kUndoYes},
    {"CktTextCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_TEXT", nullptr, false, kUndoYes},
    {"CktBoundaryShapeCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE", nullptr, false, kUndoYes},
    {"CktConnectionShapeCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_CONNECTIONSHAPE", nullptr, false, kUndoYes},
    {"CktLineDashStyleCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_LINEDASHSTYLE", nullptr, false, kUndoYes},
    {"CktLineShapeCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_LINE_SHAPE", nullptr, false, kUndoYes},
    {"CktLineWidthCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_LINEWIDTH", nullptr, false, kUndoYes},
    {"CktInsertLegendCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_INSERTTOPIC", nullptr, false, kUndoYes},
    {"CktInsertTopicCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_INSERTTOPIC", nullptr, false, kUndoYes},
    {"CktDeleteCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_DELETE", nullptr, false, kUndoYes},
    {"CktOffsetCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_OFFSET", nullptr, false, kUndoYes},
    {"CktRelationshipConnectionCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_RELATIONSHIP", nullptr, false, kUndoYes},
    {"CktDocumentPropertyCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_DOCUMENTPROP", nullptr, false, kUndoWhenHidingTheVersionNumber},
    {"CktEditRestrictionsCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_EDIT_RESTRICTIONS", nullptr, false, kUndoNo},
    {"CktFrameModeCommand", kPlain, true, kTitleNone, nullptr, nullptr, false, kUndoNo},
    {"CktInsertBookmarkCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_INSERT_BOOKMARK", nullptr, false, kUndoYes},
    {"CktInsertHyperlinkCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_INSERT_HYPERLINK", nullptr, false, kUndoYes},
    {"CktClearCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_CLEARFORMAT", nullptr, false, kUndoYes},
    {"CktClearFormatsCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_CLEARFORMAT", nullptr, false, kUndoYes},
    {"CktClearTextFormatsCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_CLEARTEXTFORMAT", nullptr, false, kUndoYes},
    {"CktClearTopicLayoutCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_CLEARFORMAT", nullptr, false, kUndoYes},
    {"CktSelectAllCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_SELECT", nullptr, false, kUndoNo},
    {"CktSubTopicsShapeCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_SUBTOPICS_SHAPE", nullptr, false, kUndoYes},
    {"CktTopicLayoutCommand", kRange, false, kTitleKey, u"IDS_COMMAND_NAME_TOPIC_LAYOUT", nullptr, false, kUndoYes},
    {"CktFormatFontCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_TEXT", nullptr, false, kUndoYes},
    {"CktRichTextCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_TEXT", nullptr, false, kUndoYes},
    {"CktAdjustSubTopicsGrowthCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_SUBTOPICS_GROWTH", nullptr, false, kUndoYes},
    {"CktApplyTopicGrowthCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_APPLY_TOPIC_GROWTH", nullptr, false, kUndoYes},
    {"CktResetAllPreferredOffsetsCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_RESET_MAIN_TOPIC_POSITION", nullptr, false, kUndoYes},
    {"CktSnapFloatingTopicCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_SNAP_FLOATING_TOPIC", nullptr, false, kUndoYes},
    {"CktSubTopicsCombinedGrowthCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_SUBTOPICS_GROWTH", nullptr, false, kUndoYes},
    {"CktSubTopicsGrowthCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_SUBTOPICS_GROWTH", nullptr, false, kUndoYes},
    {"CktRemoveTopicCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_REMOVE", nullptr, false, kUndoYes},
    {"CktUnselectHiddenObjectsCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_STOP_TEXT_EDITING", nullptr, false, kUndoNo},
    {"CktCenterObjectInViewCommand", kViewOnly, true, kTitleKey, u"IDS_COMMAND_NAME_CENTEROBJECT", nullptr, false, kUndoNo},
    {"CktCopyViewSelectionCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_SELECT", nullptr, false, kUndoNo},
    {"CktFadeMapCommand", kViewOnly, true, kTitleKey, u"IDS_COMMAND_NAME_FADE_MAP", nullptr, false, kUndoNo},
    {"CktInvalidateTopicsSizeCommand", kViewOnly, true, kTitleKey, u"IDS_COMMAND_NAME_CENTERMAP", nullptr, false, kUndoNo},
    {"CktNavigateMapCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_NAVIGATE_MAP", nullptr, false, kUndoWhenItExpands},
    {"CktNavigateTopicTagCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_NAVIGATE_MAP", nullptr, false, kUndoNo},
    {"CktZoomCommand", kViewOnly, true, kTitleKey, u"IDS_COMMAND_NAME_ZOOM", nullptr, false, kUndoNo},
    {"CktCollapseCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_COLLAPSE", nullptr, false, kUndoYes},
    {"CktFocusOnTopicCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_FOCUS", nullptr, false, kUndoYes},
    {"CktLevelOfDetailCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_LEVELOFDETAIL", nullptr, false, kUndoYes},
    {"CktMakeDataModelObjectVisibleCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_LEVELOFDETAIL", nullptr, false, kUndoYes},
    {"CktTopicVisibilityCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_APPLYFILTER", nullptr, false, kUndoYes},
    {"CktTopicShapeCommand", kRange, true, kTitleKey, u"IDS_COMMAND_NAME_TOPICSHAPE", nullptr, false, kUndoYes},
    {"CktApplyStructureGrowthCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_STRUCTURE", nullptr, false, kUndoYes},
    {"CktArrangeOffsetCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_OFFSET", nullptr, false, kUndoYes},
    {"CktStructureCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_STRUCTURE", nullptr, false, kUndoYes},
    {"CktUpdateStyleEditorFloatingTopicPositionCommand", kPlain, false, kTitlePlain, u"Update style editor floating topic position", nullptr, false, kUndoYes},
    {"CktVisibilityCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_VISIBILITY", nullptr, false, kUndoYes},
    {"CktAdvanceTopicCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_ADVANCE_TOPIC", nullptr, false, kUndoNo},
    {"CktDeleteEmptyFloatingTopicsCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_DELETE", nullptr, false, kUndoYes},
    {"CktInsertRelationshipCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_INSERTRELATIONSHIP", nullptr, false, kUndoYes},
    {"CktInsertTextLabelCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_INSERT_TEXT_LABEL", nullptr, false, kUndoYes},
    {"CktRelationshipAutoRoutingCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_RELATIONSHIP", nullptr, false, kUndoYes},
    {"CktRubberBandSelectionCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_SELECT", nullptr, false, kUndoNo},
    {"CktSetNotesCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_WRITE_TOPIC_NOTES", nullptr, true, kUndoYes},
    {"CktStopEditModeCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_STOP_TEXT_EDITING", nullptr, false, kUndoNo},
    {"CktImageSizeCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_RESIZE_PICTURE", nullptr, false, kUndoYes},
    {"CktRemoveImageCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_PICTURE", nullptr, false, kUndoYes},
    {"CktUpdateImageShapeMarginsFromFileCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_TOPICSHAPE", nullptr, false, kUndoYes},
    {"CktUpdateImageSizeFromFileCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_RESIZE_PICTURE", nullptr, false, kUndoYes},
    {"CktCopyFormatCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_COPY_FORMAT", nullptr, false, kUndoNo},
    {"CktFormatPainterCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_COPY_FORMAT", nullptr, false, kUndoNo},
    {"CktPaintFormatCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_COPY_FORMAT", nullptr, false, kUndoYes},
    {"CktPaintLayoutCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_COPY_TOPIC_LAYOUT", nullptr, false, kUndoYes},
    {"CktPainterCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_COPY_FORMAT", nullptr, false, kUndoNo},
    {"CktPasteFormatCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_PASTE_FORMAT", nullptr, false, kUndoYes},
    {"CktBoundaryShapeStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE", nullptr, false, kUndoYes},
    {"CktCalloutFloatingTopicShapeStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_COLOR", nullptr, false, kUndoYes},
    {"CktColorStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_COLOR", nullptr, false, kUndoYes},
    {"CktConnectionStyleStyleCommand", kContainer, false, kTitleKey, u"IDS_COMMAND_NAME_CONNECTIONSHAPE", nullptr, false, kUndoYes},
    {"CktIndexedConnectionStyleStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_CONNECTIONSHAPE", nullptr, false, kUndoYes},
    {"CktLabelFloatingTopicShapeStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_COLOR", nullptr, false, kUndoYes},
    {"CktLineDashStyleStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_LINEDASHSTYLE", nullptr, false, kUndoYes},
    {"CktLineShapeStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_LINE_SHAPE", nullptr, false, kUndoYes},
    {"CktLineWidthStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_LINEWIDTH", nullptr, false, kUndoYes},
    {"CktSubTopicShapeStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_SUBTOPICS_SHAPE", nullptr, false, kUndoYes},
    {"CktSubTopicsCombinedGrowthStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_SUBTOPICS_SHAPE", nullptr, false, kUndoYes},
    {"CktSubTopicsShapeStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_SUBTOPICS_SHAPE", nullptr, false, kUndoYes},
    {"CktTextStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_TEXT", nullptr, false, kUndoYes},
    {"CktTopicLayoutStyleCommand", kStyle, false, kTitleKey, u"IDS_COMMAND_NAME_TOPIC_LAYOUT", nullptr, false, kUndoYes},
    {"CktFormatTopicCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_FORMAT_TOPIC", nullptr, false, kUndoYes},
    {"CktTextModificationCommand", kContainer, false, kTitleKey, u"IDS_COMMAND_NAME_TEXT", nullptr, false, kUndoYes},
    {"CktAdvancedBoundaryShapeCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE", nullptr, false, kUndoYes},
    {"CktInsertBoundaryCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_INSERT_BOUNDARY", nullptr, false, kUndoYes},
    {"CktModifyBoundaryCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_INSERT_BOUNDARY", u"IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE", false, kUndoYes},
    {"CktAddStyleCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_ADD_STYLE", nullptr, false, kUndoYes},
    {"CktMakeSelectionStyleDefaultCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_SAVE_AS_NEW_STYLE_DEFAULT", nullptr, false, kUndoYes},
    {"CktThreeDLookCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_THREEDLOOK", nullptr, false, kUndoYes},
    {"CktUpdateFloatingSubTopicsOffsetCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_OPEN_DOCUMENT", nullptr, true, kUndoYes},
    {"CktFormatBoundaryCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_FORMAT_BOUNDARY", nullptr, false, kUndoYes},
    {"CktFormatRelationshipCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_FORMAT_RELATIONSHIP", nullptr, false, kUndoYes},
    {"CktRemoveAllIconsCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ALL_ICONS", nullptr, false, kUndoYes},
    {"CktRemoveAllMarkersCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ALL_MARKERS", nullptr, false, kUndoYes},
    {"CktRemoveAllTagCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ALL_TAG", nullptr, false, kUndoYes},
    {"CktRemoveAllTextLabelsCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ALL_TEXT_LABELS", nullptr, false, kUndoYes},
    {"CktRemoveTextLabelCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_TEXT_LABEL", nullptr, false, kUndoYes},
    {"CktReplaceIconCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_ICON", nullptr, false, kUndoYes},
    {"CktToggleTopicTagCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_TAG", u"IDS_COMMAND_NAME_REMOVE_TAG", false, kUndoYes},
    {"CktCommentCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADDCOMMENT", nullptr, true, kUndoYes},
    {"CktCopyNotesCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_WRITE_TOPIC_NOTES", nullptr, false, kUndoNo},
    {"CktDeleteCommentCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_DELETE_COMMENT", nullptr, true, kUndoYes},
    {"CktOpenBookmarkCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_OPEN_HYPERLINK", nullptr, false, kUndoWhenItExpands},
    {"CktPasteNotesCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_WRITE_TOPIC_NOTES", nullptr, false, kUndoNo},
    {"CktRelationshipJumpToCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_RELATIONSHIP_JUMP_TO", nullptr, false, kUndoNo},
    {"CktRemoveBookmarkCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_BOOKMARK", nullptr, false, kUndoYes},
    {"CktRemoveCommentsCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_CLEAR_COMMENTS", nullptr, true, kUndoYes},
    {"CktRemoveHyperlinksCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_CLEAR_HYPERLINKS", nullptr, true, kUndoYes},
    {"CktRemoveNotesCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_NOTES", nullptr, false, kUndoYes},
    {"CktApplyFilterCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_APPLYFILTER", nullptr, false, kUndoYes},
    {"CktFilterOptionsCommand", kViewOnly, true, kTitleKey, u"IDS_COMMAND_NAME_FILTER", nullptr, false, kUndoNo},
    {"CktMoveTopicCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_MOVETOPIC", nullptr, false, kUndoYes},
    {"CktReverseSelectionCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_REVERSE_SELECT", nullptr, false, kUndoNo},
    {"CktSelectSiblingsCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_SELECT", nullptr, false, kUndoNo},
    {"CktInsertFloatingImageFromFileCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE", nullptr, false, kUndoYes},
    {"CktInsertImageFromFileCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE", nullptr, false, kUndoYes},
    {"CktInteractiveInsertFloatingImageFromFileCommand", kInteractive, false, kTitleKey, u"IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE", nullptr, false, kUndoYes},
    {"CktInteractiveInsertImageFromFileCommand", kInteractive, false, kTitleKey, u"IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE", nullptr, false, kUndoYes},
    {"CktInteractiveSaveImageToFileCommand", kInteractive, false, kTitleFromResult, u"IDS_COMMAND_NAME_SAVE_IMAGE", nullptr, false, kUndoNo},
    {"CktResetImageSizeCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_RESET_IMAGE_SIZE", nullptr, false, kUndoYes},
    {"CktSaveGraphicsImageToFileCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_SAVE_IMAGE", nullptr, false, kUndoNo},
    {"CktSaveTopicImageToFileCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_SAVE_IMAGE", nullptr, false, kUndoNo},
    {"CktStartInsertFloatingImageModeCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE", nullptr, false, kUndoNo},
    {"CktCustomAttributeCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_CUSTOM_ATTRIBUTE", nullptr, true, kUndoYes},
    {"CktDeleteBoundaryCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_DELETE_BOUNDARY", nullptr, false, kUndoYes},
    {"CktInsertRelationshipModeCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_INSERTRELATIONSHIP", nullptr, false, kUndoNo},
    {"CktMapLayoutCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MAPLAYOUT", nullptr, false, kUndoYes},
    {"CktRedoCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REDO", nullptr, true, kUndoMovesAnEntry},
    {"CktRemoveCustomAttributesCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_CUSTOM_ATTRIBUTE", nullptr, true, kUndoYes},
    {"CktStartEditModeCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_START_TEXT_EDITING", nullptr, false, kUndoNo},
    {"CktStartInsertFloatingTopicModeCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_START_TEXT_EDITING", nullptr, false, kUndoNo},
    {"CktSynchronizeTextPropertyCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_TEXT", nullptr, true, kUndoYes},
    {"CktDeltaCommand", kPlain, true, kTitleFromResult, nullptr, nullptr, true, kUndoIsTheEntry},
    {"CktInteractiveOptionsCommand", kInteractive, false, kTitlePlain, u"Modify Preferences", nullptr, false, kUndoNo},
    {"CktNewDocumentCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_NEW_DOCUMENT", nullptr, true, kUndoNo},
    {"CktOpenDocumentCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_OPEN_DOCUMENT", nullptr, true, kUndoNo},
    {"CktOpenDocumentFromResourcesCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_OPEN_DOCUMENT", nullptr, true, kUndoNo},
    {"CktOptionsCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_PREFERENCES", nullptr, false, kUndoNo},
    {"CktStoreDocumentCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_STORE_DOCUMENT", nullptr, true, kUndoNo},
    {"CktUndoCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_UNDO", nullptr, true, kUndoMovesAnEntry},
    {"CktUpdateAlternateImagesCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_UPDATE_ALTERNATE_IMAGES", nullptr, false, kUndoSeeItsSubsystem},
    {"CktUpdateChartPreviewImagesCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_UPDATE_ALTERNATE_IMAGES", nullptr, false, kUndoSeeItsSubsystem},
    {"CktUpdateCompatibilityCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_OPEN_DOCUMENT", nullptr, true, kUndoSeeItsSubsystem},
    {"CktUpdateTextMarkersCompatibilityCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_OPEN_DOCUMENT", nullptr, true, kUndoSeeItsSubsystem},
    {"CktUpdateVisibilityStyleCompatibilityCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_OPEN_DOCUMENT", nullptr, true, kUndoSeeItsSubsystem},
    {"CktBackgroundFillCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_BACKGROUNDFILL", nullptr, false, kUndoYes},
    {"CktPageSetupCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_FILE_PAGE_SETUP", nullptr, false, kUndoYes},
    {"CktPrintNotesCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_PRINT_NOTES", nullptr, false, kUndoNo},
    {"CktProtectDocumentCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_STORE_DOCUMENT", nullptr, true, kUndoSeeItsSubsystem},
    {"CktAddFillColorMarkerCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktAddIconMarkerCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktAddIconMarkerGroupCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKERS_GROUP", nullptr, false, kUndoYes},
    {"CktAddTaskPercentageMarkerCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktAddTaskPriorityMarkerCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktAddTaskResourceMarkerCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktAddTextColorMarkerCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktAddTextLabelMarkerCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktAddTextLabelMarkerGroupCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKERS_GROUP", nullptr, false, kUndoYes},
    {"CktAssignMapMarkersCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKERS_LIST", nullptr, false, kUndoYes},
    {"CktBusinessDataCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_BUSINESS_DATA", nullptr, false, kUndoYes},
    {"CktBusinessDataVisibilityCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_BUSINESS_DATA_VISIBILITY", nullptr, false, kUndoYes},
    {"CktCopyMarkersCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_STORE_DOCUMENT", nullptr, true, kUndoNo},
    {"CktIconMarkerGroupOptionsCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_ICON_MARKER_GROUP_OPTIONS", nullptr, false, kUndoYes},
    {"CktInsertIconCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_INSERT_ICON", nullptr, false, kUndoYes},
    {"CktInsertStockIconCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_INSERT_ICON_FROM_FILE", nullptr, false, kUndoYes},
    {"CktInteractiveModifyMarkerCommand", kInteractive, false, kTitleKey, u"IDS_COMMAND_NAME_MAP_MARKER", nullptr, false, kUndoYes},
    {"CktInteractiveNewMarkerCommand", kInteractive, false, kTitleKey, u"IDS_COMMAND_NAME_MAP_MARKER", nullptr, false, kUndoYes},
    {"CktInteractiveNewTextMarkerCommand", kInteractive, false, kTitleKey, u"IDS_COMMAND_NAME_MAP_MARKER", nullptr, false, kUndoYes},
    {"CktMapMarkerCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_ASSIGN_MARKER", nullptr, false, kUndoYes},
    {"CktMarkerFillColorCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_MARKER", nullptr, false, kUndoYes},
    {"CktMarkerGroupNameCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_RENAME_MARKERS_GROUP", nullptr, false, kUndoYes},
    {"CktMarkerNameCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_MARKER", nullptr, true, kUndoYes},
    {"CktMarkerTaskPercentageCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_MARKER", nullptr, false, kUndoYes},
    {"CktMarkerTaskPriorityCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_MARKER", nullptr, false, kUndoYes},
    {"CktMarkerTextColorCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_MARKER", nullptr, false, kUndoYes},
    {"CktModifyIconMarkerCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktModifyMapMarkerCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_MAP_MARKER", nullptr, false, kUndoYes},
    {"CktModifyTableDefinitionCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_TABLE_DEFINITION", nullptr, false, kUndoYes},
    {"CktMoveIconMarkerCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktMoveTextLabelMarkerCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKER", nullptr, false, kUndoYes},
    {"CktRemoveExclusiveIconsCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ICON", nullptr, false, kUndoYes},
    {"CktRemoveExclusiveTextLabelsCommand", kObjectCollection, false, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_TEXT_LABEL", nullptr, false, kUndoYes},
    {"CktRemoveIconCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ICON", nullptr, false, kUndoYes},
    {"CktRemoveIconMarkerGroupCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_MARKERS_GROUP", nullptr, false, kUndoYes},
    {"CktRemoveMarkerCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_MARKER", nullptr, false, kUndoYes},
    {"CktRemoveTextLabelMarkerGroupCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_MARKERS_GROUP", nullptr, false, kUndoYes},
    {"CktRenameTaskCategoryCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_RENAME_TASK_CATEGORY", nullptr, false, kUndoYes},
    {"CktRenameTaskResourceCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_RENAME_TASK_RESOURCE", nullptr, false, kUndoYes},
    {"CktSaveMarkersTemplateCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ADD_MARKERS_LIST", nullptr, false, kUndoNo},
    {"CktSortMarkerGroupCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_SORT_MARKERS_GROUP", nullptr, false, kUndoYes},
    {"CktTableViewDataCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_TABLE_VIEW_DATA", nullptr, false, kUndoYes},
    {"CktTextLabelMarkerGroupOptionsCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_TEXT_MARKER_GROUP_OPTIONS", nullptr, false, kUndoYes},
    {"CktAddAttachmentFromFileCommand", kObjectCollection, true, kTitleKey, u"IDS_ADD_ATTACHMENT_COMMAND_NAME", nullptr, false, kUndoYes},
    {"CktAddToDictionaryCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_SPELLING_ADD_TO_DICTIONARY", nullptr, false, kUndoSeeItsSubsystem},
    {"CktAttachmentsPermissionsCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_TOPIC_NOTES_PERMISSIONS", nullptr, true, kUndoYes},
    {"CktCopyHyperlinkCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_COPY", nullptr, true, kUndoNo},
    {"CktCutHyperlinkCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REPLACE_HYPERLINK", nullptr, true, kUndoYes},
    {"CktFindCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_FIND", nullptr, false, kUndoNo},
    {"CktFindInTopicsCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_FIND", nullptr, false, kUndoNo},
    {"CktIgnoreAllCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_SPELLING_IGNORE_ALL", nullptr, false, kUndoSeeItsSubsystem},
    {"CktIgnoreOnceCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_SPELLING_IGNORE", nullptr, false, kUndoYes},
    {"CktInteractiveEditAttachmentCommand", kInteractive, false, kTitleKey, u"IDS_COMMAND_NAME_EDIT_ATTACHMENTS", nullptr, false, kUndoYes},
    {"CktInteractiveInsertAttachmentCommand", kInteractive, false, kTitleKey, u"IDS_COMMAND_NAME_INSERT_ATTACHMENT", nullptr, false, kUndoYes},
    {"CktInteractiveOpenAttachmentCommand", kInteractive, false, kTitleNone, nullptr, nullptr, false, kUndoNo},
    {"CktModifyAttachmentCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_MODIFY_ATTACHMENT", nullptr, false, kUndoYes},
    {"CktNotesPermissionsCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_TOPIC_NOTES_PERMISSIONS", nullptr, true, kUndoYes},
    {"CktNumberingCommand", kPlain, false, kTitleKey, u"IDS_NUMBERING_COMMAND_CAPTION", nullptr, false, kUndoYes},
    {"CktOpenAttachmentCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_OPEN_ATTACHMENT", nullptr, false, kUndoNo},
    {"CktOpenHyperlinkCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_OPEN_HYPERLINK", nullptr, false, kUndoNo},
    {"CktRemoveAllAttachmentsCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ATTACHMENT", nullptr, false, kUndoYes},
    {"CktRemoveAttachmentCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_REMOVE_ATTACHMENT", nullptr, false, kUndoYes},
    {"CktRepackageAllAttachmentsCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REPACKAGE_ATTACHMENT", nullptr, false, kUndoSeeItsSubsystem},
    {"CktRepackageAttachmentCommand", kObjectCollection, true, kTitleKey, u"IDS_COMMAND_NAME_REPACKAGE_ATTACHMENT", nullptr, false, kUndoSeeItsSubsystem},
    {"CktReplaceAllCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REPLACE_ALL", nullptr, false, kUndoYes},
    {"CktReplaceCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REPLACE", nullptr, false, kUndoYes},
    {"CktSaveAttachmentAsCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_SAVE_ATTACHMENT_AS", nullptr, false, kUndoNo},
    {"CktShowUICommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_SHOW_UI", nullptr, false, kUndoNo},
    {"CktSpellingChangeCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_SPELLING_CHANGE", nullptr, false, kUndoYes},
    {"CktSpellingCommand", kViewOnly, false, kTitleKey, u"IDS_COMMAND_NAME_SPELLING", nullptr, false, kUndoNo},
    {"CktUpdateHyperlinkCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_REPLACE_HYPERLINK", nullptr, false, kUndoYes},
    {"CktAssignStyleCommand", kPlain, true, kTitleKey, u"IDS_COMMAND_NAME_ASSIGN_STYLE", nullptr, false, kUndoYes},
    {"CktCopyStyleCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_STORE_DOCUMENT", nullptr, true, kUndoNo},
    {"CktDeleteStyleCommand", kPlain, false, kTitleKey, u"IDS_COMMAND_NAME_DELETE_STYLE", nullptr, false, kUndoYes},
    {"CktStyleLevelCommand", kPlain, false, kTitlePlain, u"Change maximum topic level in style", nullptr, false, kUndoYes},
};

// Registered beside CktSynchronizeTextPropertyCommand, never constructed.
const CRuntimeClass AttributeBoxRecord = {__CFStringMakeConstantString("CktSynchronizeAttributeBoxPropertyCommand"),
                                          static_cast<int32_t>(sizeof(CktCommand)), &CktCommand::classCktCommand, nullptr};
// Like the record above, it takes its size and base class from CktCommand and leaves the last
// member null. Only the address of classCktCommand is used, so it does not matter for this record
// whether that object, defined elsewhere, has been initialized yet. The name is a constant Core
// Foundation string, which lives as long as the program and is not released.
const CRuntimeClass TableRecord = {__CFStringMakeConstantString("CktSynchronizeTablePropertyCommand"),
                                   static_cast<int32_t>(sizeof(CktCommand)), &CktCommand::classCktCommand, nullptr};
// Exists for its initializer: the comma operator runs both registrations from left to right and
// then yields true, which is all the variable holds. It has to stay below the two records, because
// objects in one source file are initialized in the order of their definitions and the
// registrations take the records' addresses. The records are namespace-scope constants, so those
// addresses stay valid for the rest of the program. A further record of this sort needs a call
// here and a line in GetRegisteredNames.
const bool Registered = (CRuntimeClass::RegisterClass(&AttributeBoxRecord), CRuntimeClass::RegisterClass(&TableRecord), true);
}  // namespace CktCommandCatalogueTable

// Hands out the table itself, not a copy, so the entries stay valid for the life of the program
// and must not be freed. The table has no end marker, so a caller has to stop at the count. The
// order is that of the table, which begins with the base classes.
const CktCommandCatalogue::Entry* CktCommandCatalogue::GetEntries(size_t& count)
{
    // Divides the array's size by that of one entry, so rows can be added or removed without
    // keeping a number in step: a table of 480 bytes with entries of 48 would give 10. This works
    // only where the array type is visible; on the returned pointer the same expression would
    // measure the pointer.
    count = sizeof(CktCommandCatalogueTable::Entries) / sizeof(CktCommandCatalogueTable::Entries[0]);
    // The array turns into a pointer to its first entry here, and its length is lost; that is why
    // the count travels separately.
    return CktCommandCatalogueTable::Entries;
}

// Looks a command up by its exact class name, comparing row by row from the top, so a lookup costs
// at most one pass over the table. Case counts: "CktUndoCommand" finds its entry, "cktUndoCommand"
// finds none. Should a name ever stand twice, the upper row would win and the lower one could not
// be reached by name.
const CktCommandCatalogue::Entry* CktCommandCatalogue::Find(const CString& name)
{
    // Converted once before the loop instead of once per row. Having a std::string on one side
    // also makes the comparison below go by characters; two plain char pointers would be compared
    // by address.
    const std::string wanted = name.GetUTF8();
    // The reference matters: the address of the loop variable is returned, so it has to be the
    // table's own entry. With a copy per round the returned pointer would dangle.
    for (const Entry& entry : CktCommandCatalogueTable::Entries) {
        // The whole name has to match, template argument included.
        // "CktInteractiveCommand<CktTextMarkerWrapper>" is found, while "CktInteractiveCommand"
        // alone matches none of the three rows that start with it.
        if (wanted == entry.name)
            return &entry;
    }
    // Null is the ordinary answer for an unknown name, an empty one included, so callers have to
    // test for it before LoadTitle, which takes a reference. The two synchronize records
    // registered above also end here, since they have no row.
    return nullptr;
}

// Lists the registered classes from the table's own flags and does not ask the runtime class
// registry. The flag in a row therefore has to agree with the macro the class is implemented with:
// CktStartDragCommand uses the registering macro and its row says true, CktPasteNotesCommand uses
// the unregistered one and its row says false. Changing the macro of a class means changing its
// row as well, or this list goes wrong without any error.
std::vector<CString> CktCommandCatalogue::GetRegisteredNames()
{
    std::vector<CString> names;
    // Table order is kept, so the result starts with CktCommand, CktObjectCollectionCommand and
    // CktCopyCommand; the rows between them are not registered. Moving rows changes the order
    // callers see.
    for (const Entry& entry : CktCommandCatalogueTable::Entries) {
        // Only the flag decides, not the family, so registered base classes are listed along with
        // the commands that can be run. A caller that wants just the latter has to look at the
        // family through Find, and expect null for the last two names.
        if (entry.registered)
            names.emplace_back(entry.name);
    }
    // This name and the next are registered by the records above but have no row, so the loop
    // cannot supply them. The spelling is repeated here by hand and has to match the record letter
    // for letter. Giving either class a row with the flag set would list it twice unless its line
    // here goes.
    names.emplace_back("CktSynchronizeAttributeBoxPropertyCommand");
    names.emplace_back("CktSynchronizeTablePropertyCommand");
    return names;
}

// Turns an entry's title columns into text for display. The title kind decides how: a key is
// looked up in the string resources, a plain title is returned as it stands, and the other kinds
// give an empty string, because the entry alone does not settle their title. An empty result thus
// means "no fixed title" and is not an error. Passing true for other asks for the second title,
// which CktToggleTopicTagCommand has, for instance: its first key is for adding a tag and its
// second for removing one.
CString CktCommandCatalogue::LoadTitle(const Entry& entry, bool other)
{
    // There is no falling back: asking for the other title of an entry without one gives an empty
    // string, not the main title. Both columns share a single title kind, so a second title has to
    // be a key when the first is a key, and plain text when the first is plain.
    const char16_t* text = other ? entry.otherTitle : entry.title;
    // Testing the text alone would not do. CktInteractiveSaveImageToFileCommand carries a key, yet
    // its kind is kTitleFromResult, so it gets an empty string here; CktDeltaCommand has the same
    // kind and no text at all. Testing the kind alone would not do either, since a row of kind
    // kTitleKey usually has a null second title. A new title kind is treated as having no title
    // until it is added to this condition.
    if (text == nullptr || (entry.titleKind != kTitleKey && entry.titleKind != kTitlePlain))
        return CString();
    // Plain titles never pass through the string resources, so the user sees the table's wording
    // in whatever language it was written: "Modify Preferences" comes back exactly so. What is
    // left after this line is a resource key.
    if (entry.titleKind == kTitlePlain)
        return CString(text);
    // The key comes from the table at run time, so CFSTR, which takes only a literal, cannot be
    // used as the commands do in their constructors. The UTF-16 text is wrapped in a CString
    // instead, and that provides the native string LoadString expects.
    const CString key(text);
    CString title;
    // The same call by which the commands shown in the Clipboard folder fill their names. For
    // CktPasteFormatCommand both use IDS_COMMAND_NAME_PASTE_FORMAT, so the catalogue and the
    // command itself show one title. The key is written out in both places, and nothing here
    // checks that they agree; changing it in a constructor means changing the row too.
    title.LoadString(key.GetNativeString());
    return title;
}
