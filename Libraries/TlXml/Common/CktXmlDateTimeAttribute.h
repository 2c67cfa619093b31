// An attribute of the schema type dateTime, in local time.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "CTime.h"
#include "TlXmlClassStatics.h"

class CktXmlDateTimeAttribute : public CktXmlTypedValueAttribute<CTime> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlDateTimeAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlDateTimeAttribute();
    ~CktXmlDateTimeAttribute() override;

    // An empty text leaves the value as it was.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
