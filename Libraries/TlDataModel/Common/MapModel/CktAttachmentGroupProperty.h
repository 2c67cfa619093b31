// "AttachmentGroup": the attachments of a topic. Only the element for now.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktAttachmentGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAttachmentGroupProperty, CktDataModelGroupProperty)
public:
    CktAttachmentGroupProperty();
    ~CktAttachmentGroupProperty() override;
};
