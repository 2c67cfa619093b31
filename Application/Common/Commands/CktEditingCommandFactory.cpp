/*
 * Builds the concrete editing commands behind the abstract CktCommandFactory interface, so that
 * callers work with CktCommand and need none of the command headers included here. A static object
 * hands itself to Install while this library's static objects are initialised. Most methods
 * construct one command, pass on the caller's parameters and return it without calling Execute;
 * the caller then owns it through the unique_ptr. The remaining ones answer a question, either
 * from a short-lived command on the stack, from a static function or by casting a command the
 * caller already holds.
 */
#include "CktEditingCommandFactory.h"

#include "CString.h"
#include "CktCollapseCommand.h"
#include "CktCopyViewSelectionCommand.h"
#include "CktDeleteCommand.h"
#include "CktDeleteCommandHandler.h"
#include "CktDeleteEmptyFloatingTopicsCommand.h"
#include "CktEditRestrictionsCommand.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktInsertTopicCommand.h"
#include "CktInteractiveInsertFloatingImageFromFileCommand.h"
#include "CktNavigateMapCommand.h"
#include "CktRemoveAllTagCommand.h"
#include "CktRemoveNotesCommand.h"
#include "CktRemoveTopicCommand.h"
#include "CktReverseSelectionCommand.h"
#include "CktRubberBandSelectionCommand.h"
#include "CktSelectionCommand.h"
#include "CktStructureCommand.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktTopic.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktUpdateCompatibilityCommand.h"
#include "CktZoomCommand.h"

// Callers pass the base factory's mode numbers and they go into CktInsertTopicCommand::m_mode
// without translation, so the two enumerations have to agree. Renumbering one side alone stops the
// build here instead of inserting the wrong kind of topic.
static_assert(uint32_t{CktCommandFactory::kInsertSubTopic} == uint32_t{CktInsertTopicCommand::kSubTopic});
static_assert(uint32_t{CktCommandFactory::kInsertSiblingBefore} == uint32_t{CktInsertTopicCommand::kSiblingBefore});
static_assert(uint32_t{CktCommandFactory::kInsertSiblingAfter} == uint32_t{CktInsertTopicCommand::kSiblingAfter});
static_assert(uint32_t{CktCommandFactory::kInsertCallout} == uint32_t{CktInsertTopicCommand::kCallout});

namespace CktEditingCommandFactoryDetail {

// Has to stay above the flag below: within one source file, static objects are initialised in the
// order of their definitions, so the factory exists before its address is handed out.
CktEditingCommandFactory g_editingCommandFactory;
// The comma expression runs Install for its effect and then yields true, which gives the call a
// place in static initialisation. Nothing is meant to read the flag. Static initialisers in other
// source files may run earlier and cannot count on the factory being installed.
const bool g_editingCommandFactoryInstalled = (CktCommandFactory::Install(&g_editingCommandFactory), true);

}  // namespace CktEditingCommandFactoryDetail

CktEditingCommandFactory::~CktEditingCommandFactory() = default;

std::unique_ptr<CktViewSelection> CktEditingCommandFactory::CreateSelectionCommand(CktDocument* document, int32_t viewIndex)
{
    // Returned as CktViewSelection rather than CktCommand, so this compiles only while
    // CktSelectionCommand derives from that interface.
    return std::make_unique<CktSelectionCommand>(document, viewIndex);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateRubberBandSelectionCommand(CktDocument* document,
                                                                                       const CktDataModelObjectCollection* initial,
                                                                                       const CktFloatRect& band, bool add)
{
    // The initial collection goes on as the caller's own pointer; the factory neither copies nor
    // deletes it.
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

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateZoomInCommand(CktDocument* document, int32_t viewIndex,
                                                                          const CktFloatPoint& point)
{
    // One command class serves zooming in, zooming out and zooming to a rectangle. The setter
    // called after construction is the only difference between the three factory methods, so a
    // command without such a call has no target from here.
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
    // The direction is stored as the raw number received; no range check or translation happens
    // here.
    command->m_direction = direction;
    command->m_selectOnly = selectOnly;
    command->m_addSiblings = addSiblings;
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInsertFloatingImageFromFileCommand(CktDocument* document,
                                                                                               const CktFloatPoint& point)
{
    auto command = std::make_unique<CktInteractiveInsertFloatingImageFromFileCommand>(document);
    // Only the place of the image is set. No file is passed through this method.
    command->SetPosition(point.x, point.y);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateToggleCollapseCommand(CktDocument* document, CktTopic* topic,
                                                                                  int32_t viewIndex, bool& collapses)
{
    auto command = std::make_unique<CktCollapseCommand>(document, topic, viewIndex);
    // When the toggle is not possible the result is null and collapses keeps whatever the caller
    // had in it, so the pointer must be tested before collapses is read.
    if (!command->CanExecute())
        return nullptr;
    // The new state is the opposite of the present one: IsCollapsed() false gives collapses true
    // and a command that collapses, while true gives false and a command that expands. The state
    // is read before SetCollapsed is called, so the answer cannot be the new state.
    collapses = !command->IsCollapsed();
    command->SetCollapsed(collapses);
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInsertTopicCommand(CktDocument* document, uint32_t mode)
{
    // Only the mode is given here; reference object, position and text stay as the command's
    // constructor leaves them.
    auto command = std::make_unique<CktInsertTopicCommand>(document);
    command->m_mode = mode;
    return command;
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateInsertTopicCommand(CktDocument* document, CktDataModelObject* reference,
                                                                               uint32_t mode, const CktFloatPoint* point,
                                                                               const CString* text)
{
    auto command = std::make_unique<CktInsertTopicCommand>(document, reference);
    command->m_mode = mode;
    // Position and text are optional. A null pointer skips the setter and leaves the command's own
    // default, whereas an empty string is still handed to SetText.
    if (point != nullptr)
        command->SetPosition(point->x, point->y);
    if (text != nullptr)
        command->SetText(*text);
    return command;
}

CktTopic* CktEditingCommandFactory::GetInsertedTopic(CktCommand* command)
{
    // The cast gives null for a command of another type and for a null pointer, so both simply
    // answer that there is no inserted topic.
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
    // The collection pointer is passed through unchanged; the factory itself keeps no hold on it.
    return std::make_unique<CktDeleteEmptyFloatingTopicsCommand>(document, objects);
}

std::unique_ptr<CktCommand> CktEditingCommandFactory::CreateCopyViewSelectionCommand(CktDocument* document, CktView* view)
{
    return std::make_unique<CktCopyViewSelectionCommand>(document, view);
}

uint32_t CktEditingCommandFactory::GetSubTopicsAlignment(CktDocument* document, CktTopic* topic)
{
    // Without a topic the answer is zero and no command is built.
    if (topic == nullptr)
        return 0;
    // The command is built only to be asked for its alignment. It is not executed and goes away on
    // return.
    CktSubTopicsShapeCommand shape(document, topic);
    return static_cast<uint32_t>(shape.GetAlignment());
}

std::unique_ptr<CktUiCommandHandler> CktEditingCommandFactory::CreateDeleteCommandHandler(CktDocument* document)
{
    return std::make_unique<CktDeleteCommandHandler>(document);
}

uint32_t CktEditingCommandFactory::GetStructureGrowthDirection(CktDocument* document)
{
    // Another command used purely as a source of information, destroyed when the method returns.
    CktStructureCommand structure(document);
    return structure.GetStructureGrowthDirection();
}

uint32_t CktEditingCommandFactory::GetEditRestrictionMask(CktDocument* document, CktDataModelObject* object)
{
    // A static function answers here, so unlike the two queries above no command object is built.
    return CktEditRestrictionsCommand::GetRestrictionMask(document, object);
}
