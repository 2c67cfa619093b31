// The values of the Primitive type "AttachmentType";
// CktAttachmentTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktAttachmentType : int32_t {
    kAttachmentTypeFile = 1,
    kAttachmentTypeFolder = 2
};
