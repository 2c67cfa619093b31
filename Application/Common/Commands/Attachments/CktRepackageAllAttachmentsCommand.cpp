/*
 * Walks the topics of a collection and runs one CktRepackageAttachmentCommand for each attachment
 * index. The nested command finds out itself whether its attachment has an opened copy, so no
 * attachment is filtered out here. Its success flag is not collected.
 */
#include "CktRepackageAllAttachmentsCommand.h"

#include "CktAttachmentCommands.h"
#include "CktRepackageAttachmentCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRepackageAllAttachmentsCommand, CktObjectCollectionCommand)

CktRepackageAllAttachmentsCommand::CktRepackageAllAttachmentsCommand(CktDocument* document,
                                                                     CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REPACKAGE_ATTACHMENT"));
}

CktRepackageAllAttachmentsCommand::~CktRepackageAllAttachmentsCommand() = default;

bool CktRepackageAllAttachmentsCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    continueTesting = true;
    return CktAttachmentCommands::Count(dynamic_cast<CktTopic*>(object)) > 0;
}

void CktRepackageAllAttachmentsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    // The count is read again on each pass, so the index stays below the current count even if a
    // nested command changes the list.
    for (uint32_t i = 0; i < CktAttachmentCommands::Count(topic); ++i) {
        CktRepackageAttachmentCommand repackage(m_pDocument, topic, i);
        CktCommand::Process(&repackage);
    }
}

void CktRepackageAllAttachmentsCommand::Execute()
{
    CktObjectCollectionCommand::Execute();
    // Set after the base class has run, so the flag ends true whatever that run left in it.
    m_firstFlag = true;
}
