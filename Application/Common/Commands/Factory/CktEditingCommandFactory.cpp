/*
 * Builds the concrete editing commands behind the CktCommandFactory interface, so that callers
 * work with base-class pointers and need none of the command headers included here. One static
 * factory object installs itself while the program loads. A typical method makes the command,
 * passes the caller's arguments through its constructor, setters or fields, and hands ownership
 * back in a unique_ptr; running it is left to the caller. Some methods return null when there is
 * nothing to do or the object is of an unsuitable kind. A drag goes through several calls:
 * CreateDragClipboard first, then a drop command made from that clipboard, then the SetDrop
 * methods on that command.
 */
#include "CktEditingCommandFactory.h"

#include "CktMapViewCommandBinder.h"
#include "CktMapViewController.h"

#include "CString.h"
#include "CktApplyFilterCommand.h"
#include "CktBoundary.h"
#include "CktBusinessDataVisibilityCommand.h"
#include "CktCollapseCommand.h"
#include "CktCopyViewSelectionCommand.h"
#include "CktDeleteCommand.h"
#include "CktDeleteCommandHandler.h"
#include "CktFindCommandHandler.h"
#include "CktDeleteEmptyFloatingTopicsCommand.h"
#include "CktDragClipboard.h"
#include "CktDropCommand.h"
#include "CktEditRestrictionsCommand.h"
#include "CktEditingDragClipboard.h"
#include "CktFadeMapCommand.h"
#include "CktFilterOptionsCommand.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktImageSizeCommand.h"
#include "CktInsertRelationshipCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktInteractiveAttachmentCommands.h"
#include "CktInteractiveInsertFloatingImageFromFileCommand.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktInvalidateTopicsSizeCommand.h"
#include "CktNavigateMapCommand.h"
#include "CktOffsetCommand.h"
#include "CktPainterCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipConnectionCommand.h"
#include "CktRemoveAllTagCommand.h"
#include "CktRemoveImageCommand.h"
#include "CktRemoveNotesCommand.h"
#include "CktRemoveTopicCommand.h"
#include "CktReverseSelectionCommand.h"
#include "CktRubberBandSelectionCommand.h"
#include "CktSelectionCommand.h"
#include "CktShowRootTopicCommand.h"
#include "CktStartDragCommand.h"
#include "CktClipboard.h"
#include "CktMapPasteCommand.h"
#include "CktStructureCommand.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktSynchronizeTextPropertyCommand.h"
#include "CktToggleTaskPercentageCommand.h"
#include "CktToggleTaskPriorityCommand.h"
#include "CktToggleTopicIconCommand.h"
#include "CktTopic.h"
#include "CktTopicLayoutCommand.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktUpdateCompatibilityCommand.h"
#include "CktZoomCommand.h"

// Callers pass modes as plain uint32_t numbers from the factory's own enums, and
// CreateInsertTopicCommand and CreateDropCommand hand them to the command classes without
// translation. These checks make the build fail if either side renumbers a shared mode, which
// would otherwise silently insert or drop in the wrong way. A new mode offered by the factory
// needs its own line here.
static_assert(uint32_t{CktCommandFactory::kInsertSubTopic} == uint32_t{CktInsertTopicCommand::kSubTopic});
static_assert(uint32_t{CktCommandFactory::kInsertSiblingBefore} == uint32_t{CktInsertTopicCommand::kSiblingBefore});
static_assert(uint32_t{CktCommandFactory::kInsertSiblingAfter} == uint32_t{CktInsertTopicCommand::kSiblingAfter});
static_assert(uint32_t{CktCommandFactory::kInsertCallout} == uint32_t{CktInsertTopicCommand::kCallout});
static_assert(uint32_t{CktCommandFactory::kDropOnto} == uint32_t{CktDropCommand::kDropOnto});
static_assert(uint32_t{CktCommandFactory::kDropAtClipPlace} == uint32_t{CktDropCommand::kDropAtClipPlace});
static_assert(uint32_t{CktCommandFactory::kDropAsSubTopics} == uint32_t{CktDropCommand::kDropAsSubTopics});
static_assert(uint32_t{CktCommandFactory::kDropAsFloatingTopics} == uint32_t{CktDropCommand::kDropAsFloatingTopics});

namespace CktEditingCommandFactoryDetail {

// Must stay above the flag below: dynamic initialisation within one source file runs in order of
// definition, so the factory is constructed before its address is installed. It has static
// storage, so whoever receives the pointer must not delete it.
CktEditingCommandFactory g_editingCommandFactory;
// The flag exists for its initialiser: the comma expression calls Install while the program loads
// and then yields true. The order between source files is not fixed, so static initialisers
// elsewhere cannot count on the factory being installed yet.
const bool g_editingCommandFactoryInstalled = (CktCommandFactory::Install(&g_editingCommandFactory), true);

}  // namespace CktEditingCommandFactoryDetail

CktEditingCommandFactory::~CktEditingCommandFactory() = default;

// The result is typed as CktViewSelection instead of CktCommand, so a caller can use the selection
// interface without a cast.
std::unique_ptr<CktViewSelection> CktEditingCommandFactory::CreateSelectionCommand(CktDocument* document, int32_t viewIndex)
{
    return std::make_unique<CktSelectionCommand>(document, viewIndex);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateRubberBandSelectionCommand(CktDocument* document,
                                                                                       const CktDataModelObjectCollection* initial,
                                                                                       const CktFloatRect& band, bool add)
{
    return std::make_unique<CktRubberBandSelectionCommand>(document, initial, band, add);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateDeleteCommand(CktDocument* document, bool selection)
{
    return std::make_unique<CktDeleteCommand>(document, selection);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateRemoveTopicCommand(CktDocument* document, bool selection)
{
    return std::make_unique<CktRemoveTopicCommand>(document, selection);
}

// The three zoom methods make the same command class and differ only in the setter they call. That
// one call decides whether the command zooms in at a point, zooms out at a point or fits a
// rectangle.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateZoomInCommand(CktDocument* document, int32_t viewIndex,
                                                                          const CktFloatPoint& point)
{
    auto command = std::make_unique<CktZoomCommand>(document, viewIndex);
    command->SetZoomInPoint(point);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateZoomOutCommand(CktDocument* document, int32_t viewIndex,
                                                                           const CktFloatPoint& point)
{
    auto command = std::make_unique<CktZoomCommand>(document, viewIndex);
    command->SetZoomOutPoint(point);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateZoomToRectCommand(CktDocument* document, int32_t viewIndex,
                                                                              const CktFloatRect& rect)
{
    auto command = std::make_unique<CktZoomCommand>(document, viewIndex);
    command->SetZoomRect(rect);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateNavigateMapCommand(CktDocument* document, int32_t viewIndex,
                                                                               uint32_t direction, bool selectOnly, bool addSiblings)
{
    auto command = std::make_unique<CktNavigateMapCommand>(document, viewIndex);
    // The direction number is stored unchecked, so a value unknown to CktNavigateMapCommand is not
    // caught here.
    command->m_direction = direction;
    command->m_selectOnly = selectOnly;
    command->m_addSiblings = addSiblings;
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInsertFloatingImageFromFileCommand(CktDocument* document,
                                                                                               const CktFloatPoint& point)
{
    auto command = std::make_unique<CktInteractiveInsertFloatingImageFromFileCommand>(document);
    command->SetPosition(point.x, point.y);
    return command;
}

// Returns null when the topic cannot be collapsed or expanded, and in that case leaves the
// collapses argument unwritten, so the caller must test the result before reading it. Otherwise
// collapses reports what the command is set to do.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateToggleCollapseCommand(CktDocument* document, CktTopic* topic,
                                                                                  int32_t viewIndex, bool& collapses)
{
    auto command = std::make_unique<CktCollapseCommand>(document, topic, viewIndex);
    // Has to come before the state is read and reversed, so that a command that cannot run never
    // reaches the caller.
    if (!command->CanExecute())
        return nullptr;
    // Takes the opposite of the present state: for an expanded topic IsCollapsed gives false, so
    // collapses becomes true and the command is set to collapse. The choice is made now, not when
    // the command runs.
    collapses = !command->IsCollapsed();
    command->SetCollapsed(collapses);
    return command;
}

// This overload gives the command no reference object, only the document and the mode; the
// overload below is for inserting relative to a given object.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInsertTopicCommand(CktDocument* document, uint32_t mode)
{
    auto command = std::make_unique<CktInsertTopicCommand>(document);
    command->m_mode = mode;
    return command;
}

// Point and text are optional, and null means that the matching setter is not called, so the
// command keeps whatever it starts with. An empty but non-null text is different: it is still
// passed to SetText.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInsertTopicCommand(CktDocument* document, CktDataModelObject* reference,
                                                                               uint32_t mode, const CktFloatPoint* point,
                                                                               const CString* text)
{
    auto command = std::make_unique<CktInsertTopicCommand>(document, reference);
    command->m_mode = mode;
    if (point != nullptr)
        command->SetPosition(point->x, point->y);
    if (text != nullptr)
        command->SetText(*text);
    return command;
}

// Accepts any command, including null: the dynamic_cast gives null for anything that is not a
// CktInsertTopicCommand, and the method then returns null. The caller therefore need not remember
// which kind of command it holds.
CktTopic* CktEditingCommandFactory::GetInsertedTopic(CktCommand* command)
{
    auto* insert = dynamic_cast<CktInsertTopicCommand*>(command);
    return insert != nullptr ? insert->GetNewTopic() : nullptr;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateReverseSelectionCommand(CktDocument* document)
{
    return std::make_unique<CktReverseSelectionCommand>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateRemoveAllTagCommand(CktDocument* document)
{
    return std::make_unique<CktRemoveAllTagCommand>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateRemoveNotesCommand(CktDocument* document)
{
    return std::make_unique<CktRemoveNotesCommand>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateUnselectHiddenObjectsCommand(CktDocument* document)
{
    return std::make_unique<CktUnselectHiddenObjectsCommand>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateUpdateCompatibilityCommand(CktDocument* document)
{
    return std::make_unique<CktUpdateCompatibilityCommand>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateDeleteEmptyFloatingTopicsCommand(CktDocument* document,
                                                                                          CktDataModelObjectCollection* objects)
{
    return std::make_unique<CktDeleteEmptyFloatingTopicsCommand>(document, objects);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInvalidateTopicsSizeCommand(CktDocument* document, CktTopic* scope,
                                                                                     CktView* view, bool textToo)
{
    auto command = std::make_unique<CktInvalidateTopicsSizeCommand>(document, scope, -1);
    command->SetView(view);
    command->m_textToo = textToo;
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateCopyViewSelectionCommand(CktDocument* document, CktView* view)
{
    return std::make_unique<CktCopyViewSelectionCommand>(document, view);
}

// Reads a value through a command that is never run: the object lives on the stack just long
// enough to be asked for the alignment. A null topic gives 0 without creating it.
uint32_t CktEditingCommandFactory::GetSubTopicsAlignment(CktDocument* document, CktTopic* topic)
{
    if (topic == nullptr)
        return 0;
    CktSubTopicsShapeCommand shape(document, topic);
    return static_cast<uint32_t>(shape.GetAlignment());
}

// This and the find method below return command handlers, not commands, so the result belongs to
// the CktUiCommandHandler interface and cannot be used where a CktCommand is expected.
std::unique_ptr<CktUiCommandHandler> CktEditingCommandFactory::CreateDeleteCommandHandler(CktDocument* document)
{
    return std::make_unique<CktDeleteCommandHandler>(document);
}

std::unique_ptr<CktUiCommandHandler> CktEditingCommandFactory::CreateFindCommandHandler(CktDocument* document)
{
    return std::make_unique<CktFindCommandHandler>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateApplyFilterCommand(CktDocument* document, bool showAll)
{
    auto command = std::make_unique<CktApplyFilterCommand>(document, true);
    // The flag picks one of two modes of the same command: true gives kModeShowAll, false gives
    // kModeApply.
    command->SetMode(showAll ? CktApplyFilterCommand::kModeShowAll : CktApplyFilterCommand::kModeApply);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateFilterOptionsCommand(CktDocument* document, bool showSelected)
{
    auto command = std::make_unique<CktFilterOptionsCommand>(document);
    command->SetShowSelected(showSelected);
    // Hiding the others keeps the sub-topics of the selected topics; hiding the selected topics
    // leaves that option as it is.
    if (showSelected)
        command->SetIncludeSubTopics(true);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateImageSizeCommand(CktDocument* document, const CktFloatSize& size,
                                                                             int32_t handle, bool aboutCentre)
{
    auto command = std::make_unique<CktImageSizeCommand>(document);
    command->SetSize(size.width, size.height);
    command->SetResizeHandle(handle);
    command->SetAboutCentre(aboutCentre);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateRemoveImageCommand(CktDocument* document)
{
    return std::make_unique<CktRemoveImageCommand>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInsertRelationshipCommand(CktDocument* document, CktDataModelObject* from,
                                                                                      CktDataModelObject* to)
{
    return std::make_unique<CktInsertRelationshipCommand>(document, from, to);
}

// Changes only the parts of the relationship that the caller names. A null object or control point
// skips its setter, so moving just the second end means passing secondObject and leaving
// firstObject null. The two ends and the two control points are independent of each other.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateRelationshipConnectionCommand(
    CktDocument* document, CktRelationship* relationship, CktDataModelObject* firstObject, CktDataModelObject* secondObject,
    const CktFloatPoint* firstControl, const CktFloatPoint* secondControl, bool routeByHand)
{
    auto command = std::make_unique<CktRelationshipConnectionCommand>(document, relationship);
    if (firstObject != nullptr)
        command->SetFirstConnectionObject(firstObject);
    if (secondObject != nullptr)
        command->SetSecondConnectionObject(secondObject);
    if (firstControl != nullptr)
        command->SetFirstControlPoint(firstControl->x, firstControl->y);
    if (secondControl != nullptr)
        command->SetSecondControlPoint(secondControl->x, secondControl->y);
    // Works in one direction only: true switches automatic routing off, while false leaves the
    // command's own value alone and does not switch routing on.
    if (routeByHand)
        command->m_autoRoute = false;
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateFadeMapCommand(CktDocument* document, int32_t viewIndex, bool fade)
{
    auto command = std::make_unique<CktFadeMapCommand>(document, viewIndex);
    command->SetFade(fade);
    return command;
}

// Shares CktTopicLayoutCommand with CreateTextImagePositionCommand; here only the preferred width
// is set, and the command's other layout settings are not touched.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateTopicWidthCommand(CktDocument* document, CktTopic* topic, float width)
{
    auto command = std::make_unique<CktTopicLayoutCommand>(document, topic);
    command->SetPreferredWidth(width);
    return command;
}

// For this and the two toggles that follow, the factory passes on only the direction. Which
// priority, percentage or icon comes next is left to the command.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateToggleTaskPriorityCommand(CktDocument* document, CktTopic* topic,
                                                                                      bool backwards)
{
    auto command = std::make_unique<CktToggleTaskPriorityCommand>(document, topic);
    command->SetBackwards(backwards);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateToggleTaskPercentageCommand(CktDocument* document, CktTopic* topic,
                                                                                        bool backwards)
{
    auto command = std::make_unique<CktToggleTaskPercentageCommand>(document, topic);
    command->SetBackwards(backwards);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateToggleTopicIconCommand(CktDocument* document, CktTopic* topic,
                                                                                   int32_t iconIndex, bool backwards)
{
    auto command = std::make_unique<CktToggleTopicIconCommand>(document, topic, iconIndex);
    command->SetBackwards(backwards);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateEditAttachmentCommand(CktDocument* document, CktTopic* topic)
{
    return std::make_unique<CktInteractiveEditAttachmentCommand>(document, topic);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateOpenHyperlinkCommand(CktDocument* document)
{
    return std::make_unique<CktOpenHyperlinkCommand>(document);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateToggleBusinessDataVisibilityCommand(CktDocument* document, CktTopic* topic)
{
    auto command = std::make_unique<CktBusinessDataVisibilityCommand>(document, topic);
    // The new state is fixed when the command is made. If the data is shown now, the command is
    // set to hide it; a second command made before the first has run would also be set to hide it,
    // not to show it again. Make a fresh command for each toggle.
    command->SetShown(!command->IsShown());
    return command;
}

// Returns null for a null view and for a view that is not a CktMapViewController, since the
// dynamic_cast gives null in both cases. Callers with other kinds of view must expect to get no
// binder.
std::unique_ptr<CktCommandBinder> CktEditingCommandFactory::CreateMapViewCommandBinder(CktView* view)
{
    auto* controller = dynamic_cast<CktMapViewController*>(view);
    if (controller == nullptr)
        return nullptr;
    return std::make_unique<CktMapViewCommandBinder>(controller);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateShowRootTopicCommand(CktDocument* document, CktView* view, bool show)
{
    auto command = std::make_unique<CktShowRootTopicCommand>(document, view);
    // Null means that the wanted state already holds. With GetShow true, asking for true returns
    // null, while asking for false returns a command set to false. Callers must not run the result
    // without testing it.
    if (command->GetShow() == show)
        return nullptr;
    command->SetShow(show);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateSynchronizeTextPropertyCommand(CktDocument* document, CktTextProperty* text)
{
    return std::make_unique<CktSynchronizeTextPropertyCommand>(document, text);
}

// Returned as a shared_ptr, unlike the commands, so several holders can keep the clipboard alive.
// The same document fills both of the first two constructor parameters.
std::shared_ptr<CktClipboard> CktEditingCommandFactory::CreateClipboard(CktDocument* document)
{
    return std::make_shared<CktClipboard>(document, document, false);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateMapPasteCommand(CktDocument* document)
{
    auto command = std::make_unique<CktMapPasteCommand>(document);
    // This factory call carries no point, so the paste is told not to use a click point.
    command->SetUseClickPoint(false);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateStartDragCommand(CktDocument* document, CktDataModelObject* object,
                                                                             bool dragSource)
{
    auto command = std::make_unique<CktStartDragCommand>(document, object);
    command->SetDragSource(dragSource);
    return command;
}

// The object made here is a CktEditingDragClipboard, though the caller sees only the base class.
// CreateDropCommand and CreateBackgroundDropCommand cast back to that class without a check, so
// changing the type made here means changing them too.
std::unique_ptr<CktDragClipboard> CktEditingCommandFactory::CreateDragClipboard(CktDocument* document, CktDataSource* drag)
{
    return std::make_unique<CktEditingDragClipboard>(document, drag);
}

// The target's run-time type selects the CktDropCommand constructor: topic, relationship or
// boundary. A null target or any other kind of object gives null, so the caller must test the
// result before running it or passing it to the SetDrop methods.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateDropCommand(CktDocument* document, CktDragClipboard* clip, uint32_t mode,
                                                                        bool allowSelf, bool allowSamePlace, const CktFloatPoint& point,
                                                                        uint32_t floatingParameter, CktDataModelObject* target,
                                                                        CktTopic* insertBefore)
{
    // The static_cast does not check the type: clip must be non-null and come from
    // CreateDragClipboard, or the behaviour is undefined.
    CktClipboard* clipboard = static_cast<CktEditingDragClipboard*>(clip)->GetClipboard();
    if (auto* topic = dynamic_cast<CktTopic*>(target))
        return std::make_unique<CktDropCommand>(document, mode, 0, allowSelf, allowSamePlace, true, false, clipboard, point.x, point.y,
                                                floatingParameter, topic, insertBefore);
    // The relationship form has no place for floatingParameter, so that argument is ignored for
    // this target; insertBefore is still used.
    if (auto* relationship = dynamic_cast<CktRelationship*>(target))
        return std::make_unique<CktDropCommand>(document, mode, 0, allowSelf, allowSamePlace, true, false, clipboard, point.x, point.y,
                                                relationship, insertBefore);
    // The boundary form takes fewer arguments: allowSamePlace, floatingParameter and insertBefore
    // have no effect here. The flags are adjacent bools matched by position, so a miscounted
    // argument could still compile; check the order against the constructor when editing any of
    // these three calls.
    if (auto* boundary = dynamic_cast<CktBoundary*>(target))
        return std::make_unique<CktDropCommand>(document, mode, 0, allowSelf, true, false, clipboard, point.x, point.y, boundary);
    return nullptr;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateBackgroundDropCommand(CktDocument* document, CktDragClipboard* clip,
                                                                                  const CktFloatPoint& point)
{
    // The mode is named by the command's own enum and not supplied by the caller, so it needs no
    // matching check at the top. The clipboard cast has the same precondition as in
    // CreateDropCommand.
    return std::make_unique<CktDropCommand>(document, CktDropCommand::kDropAsBackground,
                                            static_cast<CktEditingDragClipboard*>(clip)->GetClipboard(), point.x, point.y);
}

// This and the next two methods adjust a drop command after it is made. They use an unchecked
// static_cast, unlike GetInsertedTopic, so drop must be a non-null command from CreateDropCommand
// or CreateBackgroundDropCommand.
void CktEditingCommandFactory::SetDropImagePosition(CktCommand* drop, uint32_t position)
{
    static_cast<CktDropCommand*>(drop)->SetImagePosition(position);
}

void CktEditingCommandFactory::SetDropImageTarget(CktCommand* drop, uint32_t target)
{
    static_cast<CktDropCommand*>(drop)->SetImageTarget(target);
}

void CktEditingCommandFactory::SetDropMovesSources(CktCommand* drop, bool move)
{
    static_cast<CktDropCommand*>(drop)->SetMoveSources(move);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateOffsetCommand(CktDocument* document, CktTopic* topic, uint32_t priorityMode,
                                                                          const CktFloatPoint& offset)
{
    auto command = std::make_unique<CktOffsetCommand>(document, topic, priorityMode);
    command->SetOffset(offset.x, offset.y);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateTextImagePositionCommand(CktDocument* document, CktTopic* topic,
                                                                                     const EktTopicTextAndImagePosition* position,
                                                                                     bool toDefault)
{
    auto command = std::make_unique<CktTopicLayoutCommand>(document, topic);
    // An explicit position wins over toDefault: with both given, the default is ignored. With a
    // null position and toDefault false, neither setter is called, and the command is still
    // returned, with no text and image position set by this method.
    if (position != nullptr)
        command->SetTextImagePosition(*position);
    else if (toDefault)
        command->SetTextImagePositionDefault();
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreatePainterCommand(CktDocument* document, CktDataModelObject* source,
                                                                           CktDataModelObject* target, bool selectPainted)
{
    auto command = std::make_unique<CktPainterCommand>(document, source, target);
    command->SetSelectPainted(selectPainted);
    return command;
}

// Differs from the overload above in taking a collection of targets. The pointer type of the third
// argument chooses between them, so a bare nullptr there is ambiguous and does not compile.
std::unique_ptr<CktCommand> CktEditingCommandFactory::CreatePainterCommand(CktDocument* document, CktDataModelObject* source,
                                                                           CktDataModelObjectCollection* targets, bool selectPainted)
{
    auto command = std::make_unique<CktPainterCommand>(document, source, targets);
    command->SetSelectPainted(selectPainted);
    return command;
}

uint32_t CktEditingCommandFactory::GetStructureGrowthDirection(CktDocument* document)
{
    // As in GetSubTopicsAlignment, the command is only a means of reading the document; it is not
    // run and ends with this call.
    CktStructureCommand structure(document);
    return structure.GetStructureGrowthDirection();
}

uint32_t CktEditingCommandFactory::GetEditRestrictionMask(CktDocument* document, CktDataModelObject* object)
{
    // Asks a static method, so no command object is made, in contrast to the two other queries
    // that build one on the stack.
    return CktEditRestrictionsCommand::GetRestrictionMask(document, object);
}
