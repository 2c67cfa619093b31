// An element whose content is a value of the schema type anyURI, kept as text.
#pragma once

#include "CString.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTextSimpleElement.h"
#include "TlXmlClassStatics.h"

class CktXmlAnyUriSimpleElement : public CktXmlTextSimpleElement {
    DECLARE_XML_SCHEMA_CLASS(CktXmlAnyUriSimpleElement, CktXmlTextSimpleElement, CktXmlSchemaSimpleTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktXmlAnyUriSimpleElement)
public:
    CktXmlAnyUriSimpleElement();
    ~CktXmlAnyUriSimpleElement() override;

    // A new element holding the value (not null).
    static CktXmlAnyUriSimpleElement* New(CktXmlContext* context, const CString& value);
};
