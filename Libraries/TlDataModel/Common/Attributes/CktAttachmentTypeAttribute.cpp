/*
 * Defines the attachment type attribute through the shared macro, with two value names: File and
 * Folder.
 */
#include "CktAttachmentTypeAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktAttachmentTypeAttribute,
                               AttachmentTypeTypeName, 1, 1, 0,
                               u"urn:corvane:File",
                               u"urn:corvane:Folder")
