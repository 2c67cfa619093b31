// An attribute of the Primitive type "IconSignature": a CktIconSignature written as the
// Base64 text of its 16 bytes.
#pragma once

#include "CktXmlBase64BinaryAttribute.h"

class CktIconSignatureAttribute : public CktXmlBase64BinaryAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktIconSignatureAttribute, CktXmlBase64BinaryAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktIconSignatureAttribute();
    ~CktIconSignatureAttribute() override;

    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;
    void InitializeValue() override;

    // An empty text, or one of more than 16 bytes, leaves the value as it is; a shorter one
    // leaves the remaining bytes zero.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
