// An element whose content is a value of the schema type base64Binary; binary parts of a
// document travel as such elements.
#pragma once

#include "CktXmlByteArray.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedSimpleElement.h"
#include "TlXmlClassStatics.h"

#include <cstddef>

class CString;
class CktXmlStringBuffer;

class CktXmlBase64BinarySimpleElement : public CktXmlTypedSimpleElement {
    DECLARE_XML_SCHEMA_CLASS(CktXmlBase64BinarySimpleElement, CktXmlTypedSimpleElement, CktXmlSchemaSimpleTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktXmlBase64BinarySimpleElement)
public:
    static CktXmlStringBuffer m_valueBuffer;

    CktXmlBase64BinarySimpleElement();
    ~CktXmlBase64BinarySimpleElement() override;

    // A new element holding a copy of the bytes (not null).
    static CktXmlBase64BinarySimpleElement* New(CktXmlContext* context, const CktXmlByteArray& value);

    static CString Encode(const void* data, size_t count);
    // At most outSize bytes; size out with GetLength.
    static void Decode(const char16_t* text, void* out, size_t outSize);
    static size_t GetLength(const CString& text);

    const CktXmlByteArray& GetValue() const { return m_value; }
    // Makes the element non-null and copies the bytes.
    void SetValue(const CktXmlByteArray& value);

    // Null value: no bytes.
    void ReadNull() override;
    void ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context) override;
    // The bytes encoded into the class's buffer, valid until the class writes again.
    const char16_t* WriteCharacters(CktXmlNodeWritingContext* context) override;
    void Copy(CktXmlTypedSimpleElement* source) override;

protected:
    void OnBeforeDelete() override;

private:
    CktXmlByteArray m_value;
};
