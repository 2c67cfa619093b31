/*
 * Puts the active view into the mode that inserts a floating topic, and tells whether that mode
 * may start or is pending. Execute creates no topic; it only asks the map view controller to
 * start, and the pending kind is read back from the hints of the controller's state machine. The
 * static methods take the document as a parameter, so they work without an instance of this
 * command, and both answer false for a null document.
 */
#include "CktStartInsertFloatingTopicModeCommand.h"

#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewStateMachine.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktVisibilityCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStartInsertFloatingTopicModeCommand, CktCommand)

CktStartInsertFloatingTopicModeCommand::CktStartInsertFloatingTopicModeCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_START_TEXT_EDITING"));
}

CktStartInsertFloatingTopicModeCommand::~CktStartInsertFloatingTopicModeCommand() = default;

bool CktStartInsertFloatingTopicModeCommand::CanExecute()
{
    return CanInsertFloatingTopics(m_pDocument);
}

void CktStartInsertFloatingTopicModeCommand::Execute()
{
    // The dynamic_cast gives null both for no view and for a view of another kind, and then
    // nothing happens.
    if (auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr; controller != nullptr)
        controller->StartInsertFloatingTopicMode();
}

bool CktStartInsertFloatingTopicModeCommand::IsModeActive()
{
    return IsInsertKindPending(m_pDocument, 1);
}

bool CktStartInsertFloatingTopicModeCommand::CanInsertFloatingTopics(CktDocument* document)
{
    if (document == nullptr || document->IsMapPartDocument())
        return false;
    CktVisibilityCommand visibility(document);
    return !CktVisibilityCommand::IsLabelFloatingTopicsHidden(&visibility);
}

bool CktStartInsertFloatingTopicModeCommand::IsInsertKindPending(CktDocument* document, int32_t kind)
{
    auto* controller = document != nullptr ? dynamic_cast<CktMapViewController*>(document->GetActiveView()) : nullptr;
    // Without a map view or a state machine nothing is pending, whatever kind is asked for.
    if (controller == nullptr || controller->GetStateMachine() == nullptr)
        return false;
    return controller->GetStateMachine()->GetActivationHintsManager()->GetInsertKindHint()->kind == kind;
}
