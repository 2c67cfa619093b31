// An attribute of the schema type duration.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlDurationAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlDurationAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlDurationAttribute();
    ~CktXmlDurationAttribute() override;

    // The value is a CTimeSpan, 0 when allocated.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;

    // An empty text leaves the value as it was.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
