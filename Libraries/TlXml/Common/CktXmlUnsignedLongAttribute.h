// An attribute of the schema type unsignedLong.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlStringBuffer;

class CktXmlUnsignedLongAttribute : public CktXmlTypedValueAttribute<uint64_t> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlUnsignedLongAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    static CktXmlStringBuffer m_valueBuffer;

    CktXmlUnsignedLongAttribute();
    ~CktXmlUnsignedLongAttribute() override;

    // The text as one signed 64-bit decimal integer (0 when it is not one), kept bit for bit;
    // written as an unsigned decimal.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
