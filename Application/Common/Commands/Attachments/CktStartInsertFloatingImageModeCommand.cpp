/*
 * Puts the active map view into its picture insertion mode and tells whether that mode is waiting.
 * Both questions, whether inserting is allowed and whether it is pending, go to
 * CktStartInsertFloatingTopicModeCommand.
 */
#include "CktStartInsertFloatingImageModeCommand.h"

#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktStartInsertFloatingTopicModeCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStartInsertFloatingImageModeCommand, CktCommand)

CktStartInsertFloatingImageModeCommand::CktStartInsertFloatingImageModeCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE"));
}

CktStartInsertFloatingImageModeCommand::~CktStartInsertFloatingImageModeCommand() = default;

bool CktStartInsertFloatingImageModeCommand::CanExecute()
{
    return CktStartInsertFloatingTopicModeCommand::CanInsertFloatingTopics(m_pDocument);
}

void CktStartInsertFloatingImageModeCommand::Execute()
{
    // Without a document, or with an active view of another class, the pointer is null and nothing
    // happens.
    if (auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr; controller != nullptr)
        controller->StartInsertPictureMode();
}

bool CktStartInsertFloatingImageModeCommand::IsModeActive()
{
    // Only insert kind 2 counts, so another pending kind leaves the item unchecked.
    return CktStartInsertFloatingTopicModeCommand::IsInsertKindPending(m_pDocument, 2);
}
