/*
 * Finds and counts a topic's attachments and converts their dates. A null topic or one without an
 * attachment group counts as having none.
 */
#include "CktAttachmentCommands.h"

#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CTime.h"
#include "CktTopic.h"

#include <CoreFoundation/CFDate.h>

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

CTime CktAttachmentCommands::DocumentDateOfFileDate(const CTime& fileDate)
{
    // The constant is 978307200 seconds, the time from 1970 to 2001, so a file time of 978307260
    // becomes 60. Zero stands for no time and must not be shifted.
    return fileDate.GetTime() == 0.0 ? CTime() : CTime(fileDate.GetTime() - kCFAbsoluteTimeIntervalSince1970);
}

CTime CktAttachmentCommands::FileDateOfDocumentDate(const CTime& documentDate)
{
    return documentDate.GetTime() == 0.0 ? CTime() : CTime(documentDate.GetTime() + kCFAbsoluteTimeIntervalSince1970);
}
