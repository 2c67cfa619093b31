// An attribute of the Primitive type "Color": a 32-bit colour 0xAARRGGBB written as eight
// lower-case hexadecimal digits. Reading takes the first eight characters, digits of either
// case, and counts any other character (or a missing one) as 0.
#pragma once

#include "CktXmlHexBinaryAttribute.h"

class CktColorAttribute : public CktXmlHexBinaryAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktColorAttribute, CktXmlHexBinaryAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktColorAttribute;

    CktColorAttribute();
    ~CktColorAttribute() override;

    // The value is an unsigned 32-bit cell, 0 when allocated and at creation.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;
    void InitializeValue() override;

    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
