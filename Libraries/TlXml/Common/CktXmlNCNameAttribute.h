// An attribute of the schema type NCName, kept as text.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlNCNameAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlNCNameAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlNCNameAttribute();
    ~CktXmlNCNameAttribute() override;

    // The value is a CString.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;

    // The text is copied as it is: no white-space processing and no check of its form.
    // Nothing is read while the attribute is immutable.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
