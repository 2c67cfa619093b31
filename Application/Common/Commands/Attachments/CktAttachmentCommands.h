// Shared pieces of the attachment commands.
#pragma once

#include <cstdint>

class CktAttachmentDataProperty;
class CktTopic;

class CktAttachmentCommands {
public:
    // Null when the topic has no attachment at the index.
    static CktAttachmentDataProperty* Find(CktTopic* topic, uint32_t index);
    static uint32_t Count(CktTopic* topic);
};
