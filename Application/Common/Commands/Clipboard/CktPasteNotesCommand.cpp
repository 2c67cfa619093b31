/*
 * Pastes into the selected topic's notes by driving the shared notes manager. CanExecute asks for
 * a selected topic and a manager that can paste; Execute looks both up again and does nothing when
 * either is missing.
 */
#include "CktPasteNotesCommand.h"

#include "CktCopyNotesCommand.h"
#include "CktNotesManager.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktPasteNotesCommand, CktCommand)

CktPasteNotesCommand::CktPasteNotesCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_WRITE_TOPIC_NOTES"));
}

CktPasteNotesCommand::~CktPasteNotesCommand() = default;

bool CktPasteNotesCommand::CanExecute()
{
    CktNotesManager* manager = CktNotesManager::GetInstance();
    return CktCopyNotesCommand::GetSelectedTopic(m_pDocument) != nullptr && manager != nullptr && manager->CanPaste();
}

void CktPasteNotesCommand::Execute()
{
    CktNotesManager* manager = CktNotesManager::GetInstance();
    CktTopic* topic = CktCopyNotesCommand::GetSelectedTopic(m_pDocument);
    if (manager == nullptr || topic == nullptr)
        return;
    // Comes first, because PasteAtEnd is given no topic.
    manager->SetCurrentTopic(topic);
    manager->PasteAtEnd();
}
