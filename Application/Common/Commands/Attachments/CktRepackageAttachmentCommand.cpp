/*
 * Asks the document's open attachment manager for the path of the opened copy and hands that path
 * to a nested CktModifyAttachmentCommand. The target is the last topic of the collection together
 * with m_index, and the whole work is done in Execute, which is why ExecuteOnObject is empty.
 */
#include "CktRepackageAttachmentCommand.h"

#include "CktAttachmentCommands.h"
#include "CktDocument.h"
#include "CktModifyAttachmentCommand.h"
#include "CktOpenAttachmentManager.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRepackageAttachmentCommand, CktObjectCollectionCommand)

CktRepackageAttachmentCommand::CktRepackageAttachmentCommand(CktDocument* document, CktDataModelObject* object, uint32_t index)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this), m_index(index)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REPACKAGE_ATTACHMENT"));
}

CktRepackageAttachmentCommand::~CktRepackageAttachmentCommand() = default;

bool CktRepackageAttachmentCommand::CanExecute()
{
    return m_index < CktAttachmentCommands::Count(GetLastTopic());
}

void CktRepackageAttachmentCommand::Execute()
{
    CktTopic* topic = GetLastTopic();
    // Nothing to take back counts as success: without a manager or a path the flag stays true, and
    // only the nested command's result can turn it false.
    m_firstFlag = true;
    CktOpenAttachmentManager* manager =
        m_pDocument != nullptr && m_pDocument->GetOpenAttachmentManager() != nullptr ? CktOpenAttachmentManager::Get(m_pDocument) : nullptr;
    const CString path = manager != nullptr ? manager->GetOpenedFilePath(topic, m_index) : CString();
    if (path.IsEmpty())
        return;
    CktModifyAttachmentCommand modify(m_pDocument, topic, m_index);
    modify.SetFilePath(path);
    CktCommand::Process(&modify);
    m_firstFlag = modify.GetSucceeded();
}
