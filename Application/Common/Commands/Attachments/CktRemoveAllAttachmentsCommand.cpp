/*
 * Empties the attachment lists of the topics in its collection. OnBeforeExecute first runs one
 * repackage command over the whole collection, before anything is removed. ExecuteOnObject then
 * takes a single topic and sends each of its attachments through a remove command of its own,
 * which also closes an opened copy.
 */
#include "CktRemoveAllAttachmentsCommand.h"

#include "CktAttachmentCommands.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktOpenAttachmentManager.h"
#include "CktRemoveAttachmentCommand.h"
#include "CktRepackageAllAttachmentsCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveAllAttachmentsCommand, CktObjectCollectionCommand)

CktRemoveAllAttachmentsCommand::CktRemoveAllAttachmentsCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ATTACHMENT"));
}

CktRemoveAllAttachmentsCommand::~CktRemoveAllAttachmentsCommand() = default;

bool CktRemoveAllAttachmentsCommand::HasOpenedAttachments()
{
    // The getter is tested first because CktOpenAttachmentManager::Get would make a manager where
    // there is none yet.
    if (m_pDocument == nullptr || m_pDocument->GetOpenAttachmentManager() == nullptr || m_pCollection == nullptr)
        return false;
    CktOpenAttachmentManager* manager = CktOpenAttachmentManager::Get(m_pDocument);
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        if (manager->HasOpenedAttachments(dynamic_cast<CktTopic*>(m_pCollection->GetNext(pos))))
            return true;
    }
    return false;
}

bool CktRemoveAllAttachmentsCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    continueTesting = true;
    return CktAttachmentCommands::Count(dynamic_cast<CktTopic*>(object)) > 0;
}

void CktRemoveAllAttachmentsCommand::OnBeforeExecute()
{
    if (m_pDocument != nullptr && m_pCollection != nullptr) {
        CktRepackageAllAttachmentsCommand repackage(m_pDocument, m_pCollection);
        CktCommand::ProcessInDocument(&repackage);
    }
    CktObjectCollectionCommand::OnBeforeExecute();
}

void CktRemoveAllAttachmentsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    // The count is taken once and index 0 is removed each time, since the later attachments move
    // down: three attachments take three passes at index 0.
    for (uint32_t count = CktAttachmentCommands::Count(topic); count > 0; --count) {
        CktRemoveAttachmentCommand remove(m_pDocument, topic, 0);
        // OnBeforeExecute has already repackaged the collection, so the single removal is told not
        // to do it again.
        remove.SetRepackageFirst(false);
        CktCommand::Process(&remove);
    }
}

void CktRemoveAllAttachmentsCommand::Execute()
{
    CktObjectCollectionCommand::Execute();
    m_firstFlag = true;
}
