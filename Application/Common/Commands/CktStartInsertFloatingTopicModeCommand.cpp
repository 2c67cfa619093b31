/*
 * Switches the active map view into the mode for inserting a floating topic and tells whether that
 * mode is on. The command keeps no mode state of its own: the view's controller starts the mode,
 * and the hints manager of the controller's state machine is asked about it.
 */
#include "CktStartInsertFloatingTopicModeCommand.h"

#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewStateMachine.h"
#include "CktMapViewStateMachineActivationHintsManager.h"
#include "CktVisibilityCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktStartInsertFloatingTopicModeCommand, CktCommand)

CktStartInsertFloatingTopicModeCommand::CktStartInsertFloatingTopicModeCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_START_TEXT_EDITING"));
}

CktStartInsertFloatingTopicModeCommand::~CktStartInsertFloatingTopicModeCommand() = default;

bool CktStartInsertFloatingTopicModeCommand::CanExecute()
{
    // The mode is not offered for map part documents, nor while the document's visibility settings
    // hide floating topics.
    if (m_pDocument == nullptr || m_pDocument->IsMapPartDocument())
        return false;
    CktVisibilityCommand visibility(m_pDocument);
    return !CktVisibilityCommand::IsLabelFloatingTopicsHidden(&visibility);
}

void CktStartInsertFloatingTopicModeCommand::Execute()
{
    // The active view may be missing or of another class; the cast then gives null and nothing
    // happens.
    if (auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr; controller != nullptr)
        controller->StartInsertFloatingTopicMode();
}

bool CktStartInsertFloatingTopicModeCommand::IsModeActive()
{
    auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr;
    if (controller == nullptr || controller->GetStateMachine() == nullptr)
        return false;
    // The mode counts as active only while the insert hint has kind 1.
    return controller->GetStateMachine()->GetActivationHintsManager()->GetInsertKindHint()->kind == 1;
}
