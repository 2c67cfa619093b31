// An attribute of the schema type duration.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "CTimeSpan.h"
#include "TlXmlClassStatics.h"

class CktXmlDurationAttribute : public CktXmlTypedValueAttribute<CTimeSpan> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlDurationAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlDurationAttribute();
    ~CktXmlDurationAttribute() override;

    // An empty text leaves the value as it was.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
