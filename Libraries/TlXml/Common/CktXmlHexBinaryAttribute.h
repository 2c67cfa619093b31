// An attribute of the schema type hexBinary. It keeps the attribute text as read, so it
// writes back exactly what it read; the static functions serve the data model's colours
// and bit sets.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlHexBinaryAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlHexBinaryAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    CktXmlHexBinaryAttribute();
    ~CktXmlHexBinaryAttribute() override;

    static uint32_t ReadHex4(const char16_t* text);
    static const char16_t* WriteHex4(uint32_t value);
    static uint64_t ReadHex8(const char16_t* text);
    static const char16_t* WriteHex8(uint64_t value);

    // No value: the plain attribute text stands for it.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
};
