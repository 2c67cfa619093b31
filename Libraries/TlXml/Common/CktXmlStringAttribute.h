// An attribute of the schema type string.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "CString.h"
#include "TlXmlClassStatics.h"

class CktXmlStringAttribute : public CktXmlTypedValueAttribute<CString> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlStringAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktXmlStringAttribute;

    CktXmlStringAttribute();
    ~CktXmlStringAttribute() override;

    // The text is copied as it is: no white-space processing and no check of its form.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
