// An attribute of the schema type double.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlStringBuffer;

class CktXmlDoubleAttribute : public CktXmlTypedValueAttribute<double> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlDoubleAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktXmlDoubleAttribute;

    static CktXmlStringBuffer m_valueBuffer;

    CktXmlDoubleAttribute();
    ~CktXmlDoubleAttribute() override;

    // Read as a decimal number with optional sign, "." and exponent (0 for any other text);
    // written with every decimal digit of the binary value, so that it reads back exactly.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    // Not a number or an infinity: read as absent.
    bool IsReadValueUsable() override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
