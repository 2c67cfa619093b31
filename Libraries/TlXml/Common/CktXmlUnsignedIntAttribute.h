// An attribute of the schema type unsignedInt.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlStringBuffer;

class CktXmlUnsignedIntAttribute : public CktXmlTypedValueAttribute<uint32_t> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlUnsignedIntAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktXmlUnsignedIntAttribute;

    static CktXmlStringBuffer m_valueBuffer;

    CktXmlUnsignedIntAttribute();
    ~CktXmlUnsignedIntAttribute() override;

    // The text as one 64-bit decimal integer (0 when it is not one), wrapped to 32 bits.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
