// An attribute of the Core type "IndexPath": a list of unsigned 32-bit numbers written as
// decimal numbers separated by single spaces.
#pragma once

#include "CAtlArray.h"
#include "CktXmlUnsignedIntAttribute.h"

#include <cstdint>

class CktIndexPathAttribute : public CktXmlUnsignedIntAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktIndexPathAttribute, CktXmlUnsignedIntAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using ValueType = CAtlArray<uint32_t>;

    // The text of the last index path written, valid until any index path attribute writes
    // again.
    static CktXmlStringBuffer m_valueBuffer;

    CktIndexPathAttribute();
    ~CktIndexPathAttribute() override;

    // The value is a CAtlArray<uint32_t>, empty when allocated.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    // Replaces the own numbers with the source's.
    void CopyValue(void* value) override;
    void InitializeValue() override;

    // Appends the number of each token, split at tabs, line breaks and spaces, and stops at
    // the first empty token (two separators in a row, or one at the start). A token that is
    // not a number appends 0; an empty text appends nothing.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
