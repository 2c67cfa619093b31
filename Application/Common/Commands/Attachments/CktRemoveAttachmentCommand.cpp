/*
 * Removes one attachment from a topic: OnBeforeExecute repackages it unless told not to, then
 * Execute closes its opened copy and takes it out of the group.
 */
#include "CktRemoveAttachmentCommand.h"

#include "CktAttachmentCommands.h"
#include "CktAttachmentGroupProperty.h"
#include "CktDocument.h"
#include "CktOpenAttachmentManager.h"
#include "CktRepackageAttachmentCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveAttachmentCommand, CktCommand)

CktRemoveAttachmentCommand::CktRemoveAttachmentCommand(CktDocument* document, CktTopic* topic, uint32_t index)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(topic), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ATTACHMENT"));
}

CktRemoveAttachmentCommand::~CktRemoveAttachmentCommand() = default;

bool CktRemoveAttachmentCommand::CanExecute()
{
    return m_index < CktAttachmentCommands::Count(m_pTopic);
}

void CktRemoveAttachmentCommand::OnBeforeExecute()
{
    if (m_repackageFirst && m_pDocument != nullptr && CanExecute()) {
        CktRepackageAttachmentCommand repackage(m_pDocument, m_pTopic, m_index);
        CktCommand::ProcessInDocument(&repackage);
    }
    CktCommand::OnBeforeExecute();
}

void CktRemoveAttachmentCommand::Execute()
{
    m_firstFlag = true;
    if (!CanExecute())
        return;
    // The copy is found by a key built from the attachment at this index, so it must be closed
    // while the attachment is still in the group; afterwards the index would name the next
    // attachment or none.
    if (m_pDocument != nullptr && m_pDocument->GetOpenAttachmentManager() != nullptr)
        CktOpenAttachmentManager::Get(m_pDocument)->CloseAttachment(m_pTopic, m_index);
    m_pTopic->FindAttachmentGroupProperty()->RemoveAttachment(m_index);
}
