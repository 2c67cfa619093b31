// An attribute of the Core type "Bitset": a CktBitset written as 16 lower-case hexadecimal
// digits; reading takes 16 digits of either case and counts any other character as 0. The
// attribute keeps its value inside itself: no member of its owner stands for it.
#pragma once

#include "CktBitset.h"
#include "CktXmlHexBinaryAttribute.h"
#include "CktXmlOwnAttributeValue.h"

class CktBitsetAttribute : public CktXmlHexBinaryAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktBitsetAttribute, CktXmlHexBinaryAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktBitsetAttribute();
    ~CktBitsetAttribute() override;

    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;
    void InitializeValue() override;

    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    // The value of a text that is exactly as written (16 lower-case digits); false for any other.
    static bool ReadWrittenForm(const char16_t* text, CktBitset& value);
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;

private:
    CktBitset m_own;
};

// The bitset attribute of a name on an element.
using CktBitsetAttributeValue = CktXmlOwnAttributeValue<CktBitset, CktBitsetAttribute>;
