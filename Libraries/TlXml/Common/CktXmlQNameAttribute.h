// An attribute of the schema type QName: an interned name, read and written through the
// namespace prefixes of the context.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "CktXmlName.h"
#include "TlXmlClassStatics.h"

class CktXmlQNameAttribute : public CktXmlTypedValueAttribute<CktXmlName> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlQNameAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlQNameAttribute();
    ~CktXmlQNameAttribute() override;

    // Nothing is read while the attribute is immutable.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    // The qualified text, valid until the next name is written.
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
