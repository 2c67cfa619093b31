/*
 * Loads the flag in the constructor and writes it back in Execute, with SetReadOnly able to change
 * it in between. CktAddAttachmentFromFileCommand makes one only to ask IsReadOnly.
 */
#include "CktAttachmentsPermissionsCommand.h"

#include "CktAttachmentGroupProperty.h"
#include "CktAttachmentsPermissionsProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktAttachmentsPermissionsCommand, CktCommand)

CktAttachmentsPermissionsCommand::CktAttachmentsPermissionsCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(topic)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TOPIC_NOTES_PERMISSIONS"));
    CktAttachmentGroupProperty* group = topic != nullptr ? topic->FindAttachmentGroupProperty() : nullptr;
    // Without a topic or an attachment group the flag keeps its default, false, so the attachments
    // count as writable.
    if (group != nullptr)
        m_readOnly = group->GetAttachmentsPermissionsProperty()->m_readOnly.GetValue();
}

CktAttachmentsPermissionsCommand::~CktAttachmentsPermissionsCommand() = default;

void CktAttachmentsPermissionsCommand::Execute()
{
    if (m_pTopic == nullptr)
        return;
    CktAttachmentsPermissionsProperty* permissions = m_pTopic->GetAttachmentGroupProperty()->GetAttachmentsPermissionsProperty();
    // The property is written only when the value differs, so an unchanged flag causes no
    // modification.
    if (permissions->m_readOnly.GetValue() != m_readOnly)
        permissions->m_readOnly.SetValue(m_readOnly);
}
