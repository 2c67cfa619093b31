// An attribute of the Primitive type "AttachmentType":
// an EktAttachmentType written as "urn:corvane:" and the value's name.
#pragma once

#include "CktEnumeratedAttribute.h"
#include "EktAttachmentType.h"

class CktAttachmentTypeAttribute : public CktEnumeratedAttribute {
    DECLARE_ENUMERATED_ATTRIBUTE(CktAttachmentTypeAttribute, EktAttachmentType)
};
