// An attribute of the schema type date: a day at midnight, local time.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlDateAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlDateAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlDateAttribute();
    ~CktXmlDateAttribute() override;

    // The value is a CTime, 0 when allocated.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;

    // An empty text leaves the value as it was.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
