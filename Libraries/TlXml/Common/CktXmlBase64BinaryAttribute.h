// An attribute of the schema type base64Binary; the value is a CktXmlByteArray.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"

#include <cstddef>

class CktXmlStringBuffer;

class CktXmlBase64BinaryAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlBase64BinaryAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    static CktXmlStringBuffer m_valueBuffer;

    CktXmlBase64BinaryAttribute();
    ~CktXmlBase64BinaryAttribute() override;

    // The bytes encoded into the class's buffer, valid until the class writes again.
    static const char16_t* Encode(const void* data, size_t count);
    // At most outSize bytes; size out with GetLength.
    static void Decode(const char16_t* text, void* out, size_t outSize);
    static size_t GetLength(const char16_t* text);

    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;

    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
