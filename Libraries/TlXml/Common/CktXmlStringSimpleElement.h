// An element whose content is a value of the schema type string.
#pragma once

#include "CString.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTextSimpleElement.h"
#include "TlXmlClassStatics.h"

class CktXmlStringSimpleElement : public CktXmlTextSimpleElement {
    DECLARE_XML_SCHEMA_CLASS(CktXmlStringSimpleElement, CktXmlTextSimpleElement, CktXmlSchemaSimpleTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktXmlStringSimpleElement)
public:
    CktXmlStringSimpleElement();
    ~CktXmlStringSimpleElement() override;

    // A new element holding the value (not null).
    static CktXmlStringSimpleElement* New(CktXmlContext* context, const CString& value);
};
