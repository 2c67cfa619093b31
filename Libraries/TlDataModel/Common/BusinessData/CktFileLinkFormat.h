// "FileLinkFormat": whether the file a custom-property value links to opens by default. Each setter is one change of the enclosing value
// property.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktXmlBooleanAttribute;

class CktFileLinkFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktFileLinkFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktFileLinkFormat();
    ~CktFileLinkFormat() override;

    void SetOpenfileDefault(bool openfileDefault);

    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_openfileDefault;
};
