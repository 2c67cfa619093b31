/*
 * Changes the read-only flag of a topic's notes as a command. The constructor reads the present
 * flag, SetReadOnly changes only the command's copy, and Execute writes it to the document if it
 * still differs.
 */
#include "CktNotesPermissionsCommand.h"

#include "CktNotesGroupProperty.h"
#include "CktNotesPermissionsProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktNotesPermissionsCommand, CktCommand)

CktNotesPermissionsCommand::CktNotesPermissionsCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(topic), m_readOnly(IsReadOnly(topic))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TOPIC_NOTES_PERMISSIONS"));
}

CktNotesPermissionsCommand::~CktNotesPermissionsCommand() = default;

bool CktNotesPermissionsCommand::IsReadOnly(CktTopic* topic)
{
    // FindNotesGroupProperty is used for reading, while Execute calls GetNotesGroupProperty only
    // once there is a change to write.
    CktNotesGroupProperty* notes = topic != nullptr ? topic->FindNotesGroupProperty() : nullptr;
    return notes != nullptr && notes->GetNotesPermissionsProperty()->m_readOnly.GetValue();
}

bool CktNotesPermissionsCommand::CanExecute()
{
    return m_pTopic != nullptr;
}

void CktNotesPermissionsCommand::Execute()
{
    if (!CanExecute() || IsReadOnly(m_pTopic) == m_readOnly)
        return;
    CktNotesPermissionsProperty* permissions = m_pTopic->GetNotesGroupProperty()->GetNotesPermissionsProperty();
    // Comes before SetValue, while the old value is still in place for the rollback.
    permissions->EmitSettingRollbackDelta();
    permissions->m_readOnly.SetValue(m_readOnly);
}
