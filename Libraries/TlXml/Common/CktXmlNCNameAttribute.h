// An attribute of the schema type NCName, kept as text.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "CString.h"
#include "TlXmlClassStatics.h"

class CktXmlNCNameAttribute : public CktXmlTypedValueAttribute<CString> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlNCNameAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlNCNameAttribute();
    ~CktXmlNCNameAttribute() override;

    // The text is copied as it is: no white-space processing and no check of its form.
    // Nothing is read while the attribute is immutable.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
