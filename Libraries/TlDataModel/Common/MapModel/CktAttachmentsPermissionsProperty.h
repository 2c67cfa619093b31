// "AttachmentsPermissions": whether the attachments of a topic are read-only.
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

// Holds a single flag, which callers reach directly through the public member.
class CktAttachmentsPermissionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAttachmentsPermissionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAttachmentsPermissionsProperty();
    ~CktAttachmentsPermissionsProperty() override;

    // Carries a default through its type, so an absent attribute need not be handled as null by
    // each reader.
    CktDataModelDirectValueWithDefault<bool, kDefaultSourceStyle, CktXmlBooleanAttribute> m_readOnly;
};
