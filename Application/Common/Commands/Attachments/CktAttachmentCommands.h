// Shared pieces of the attachment commands.
#pragma once

#include <cstdint>

class CTime;
class CktAttachmentDataProperty;
class CktTopic;

class CktAttachmentCommands {
public:
    // Null when the topic has no attachment at the index.
    static CktAttachmentDataProperty* Find(CktTopic* topic, uint32_t index);
    static uint32_t Count(CktTopic* topic);
    // A file's date (counted from 1970) as an attachment stores it (counted from 2001, as every
    // date of the document), and back; no time stays no time.
    static CTime DocumentDateOfFileDate(const CTime& fileDate);
    static CTime FileDateOfDocumentDate(const CTime& documentDate);
};
