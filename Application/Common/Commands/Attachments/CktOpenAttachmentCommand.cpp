/*
 * Opens one attachment, chosen by index, of the last topic in the command's collection. The index
 * is checked against that topic's attachment count in CanExecute and again in Execute, and the
 * manager obtained for the document does the actual opening. Execute handles this one topic itself
 * and does not go object by object.
 */
#include "CktOpenAttachmentCommand.h"

#include "CktAttachmentCommands.h"
#include "CktAttachmentDataProperty.h"
#include "CktOpenAttachmentManager.h"
#include "CktStringUtilities.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktOpenAttachmentCommand, CktObjectCollectionCommand)

CktOpenAttachmentCommand::CktOpenAttachmentCommand(CktDocument* document, uint32_t index)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_ATTACHMENT"));
}

CktOpenAttachmentCommand::CktOpenAttachmentCommand(CktDocument* document, CktDataModelObject* object, uint32_t index)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_ATTACHMENT"));
}

CktOpenAttachmentCommand::~CktOpenAttachmentCommand() = default;

CString CktOpenAttachmentCommand::GetOpenTitle(bool withPrefix)
{
    CString title;
    if (withPrefix)
        title.LoadString(CFSTR("IDS_ATTACHMENT_OPEN_PREFIX"));
    // An index without an attachment adds nothing, so the title is then the prefix or empty.
    if (CktAttachmentDataProperty* attachment = CktAttachmentCommands::Find(GetLastTopic(), m_index))
        title += CktStringUtilities::ShortenString(attachment->m_fileName.GetValue(), 80);
    return title;
}

bool CktOpenAttachmentCommand::CanExecute()
{
    // Indexes start at zero: with 2 attachments, 0 and 1 pass and 2 does not.
    return m_index < CktAttachmentCommands::Count(GetLastTopic());
}

void CktOpenAttachmentCommand::Execute()
{
    CktTopic* topic = GetLastTopic();
    CktOpenAttachmentManager* manager = CktOpenAttachmentManager::Get(m_pDocument);
    m_firstFlag = true;
    if (manager != nullptr && m_index < CktAttachmentCommands::Count(topic))
        manager->OpenAttachment(topic, m_index);
}
