// An attribute of the schema type float.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlStringBuffer;

class CktXmlFloatAttribute : public CktXmlTypedValueAttribute<float> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlFloatAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktXmlFloatAttribute;

    static CktXmlStringBuffer m_valueBuffer;

    CktXmlFloatAttribute();
    ~CktXmlFloatAttribute() override;

    // Read by a number formatter of the system locale ("." decimal separator whatever the
    // user's locale); text it cannot read leaves the value unchanged. Written in fixed
    // notation with six decimals.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    // Not a number or an infinity: read as absent.
    bool IsReadValueUsable() override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
