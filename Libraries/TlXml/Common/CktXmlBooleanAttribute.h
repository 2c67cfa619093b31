// An attribute of the schema type boolean.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "TlXmlClassStatics.h"
#include "CString.h"


class CktXmlBooleanAttribute : public CktXmlTypedValueAttribute<bool> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlBooleanAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktXmlBooleanAttribute;

    // The two texts written.
    static const CString TrueString;
    static const CString FalseString;

    CktXmlBooleanAttribute();
    ~CktXmlBooleanAttribute() override;

    // True exactly for the whole texts "true" and "1" (case-sensitive); anything else reads
    // false. A true value writes "true".
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
