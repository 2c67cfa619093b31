// An attribute of the schema type unsignedByte.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlStringBuffer;

class CktXmlUnsignedByteAttribute : public CktXmlTypedValueAttribute<uint8_t> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlUnsignedByteAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    static CktXmlStringBuffer m_valueBuffer;

    CktXmlUnsignedByteAttribute();
    ~CktXmlUnsignedByteAttribute() override;

    // The leading decimal integer of the text, wrapped to 8 bits (300 reads 44, -1 reads 255).
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
