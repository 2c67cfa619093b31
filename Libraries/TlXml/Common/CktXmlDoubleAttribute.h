// An attribute of the schema type double.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlStringBuffer;

class CktXmlDoubleAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlDoubleAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    static CktXmlStringBuffer m_valueBuffer;

    CktXmlDoubleAttribute();
    ~CktXmlDoubleAttribute() override;

    // The value is a 64-bit double, 0 when allocated.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;

    // Read as a decimal number with optional sign, "." and exponent (0 for any other text);
    // written with every decimal digit of the binary value, so that it reads back exactly.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
