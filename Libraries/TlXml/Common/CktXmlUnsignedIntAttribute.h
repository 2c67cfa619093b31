// An attribute of the schema type unsignedInt.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlStringBuffer;

class CktXmlUnsignedIntAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlUnsignedIntAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    static CktXmlStringBuffer m_valueBuffer;

    CktXmlUnsignedIntAttribute();
    ~CktXmlUnsignedIntAttribute() override;

    // The value is an unsigned 32-bit integer, 0 when allocated.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;

    // The text as one 64-bit decimal integer (0 when it is not one), wrapped to 32 bits.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
