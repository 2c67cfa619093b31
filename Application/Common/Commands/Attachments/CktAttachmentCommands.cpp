#include "CktAttachmentCommands.h"

#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktTopic.h"

CktAttachmentDataProperty* CktAttachmentCommands::Find(CktTopic* topic, uint32_t index)
{
    CktAttachmentGroupProperty* group = topic != nullptr ? topic->FindAttachmentGroupProperty() : nullptr;
    return group != nullptr ? group->GetAttachment(index) : nullptr;
}

uint32_t CktAttachmentCommands::Count(CktTopic* topic)
{
    CktAttachmentGroupProperty* group = topic != nullptr ? topic->FindAttachmentGroupProperty() : nullptr;
    return group != nullptr ? group->GetAttachmentCount() : 0;
}
