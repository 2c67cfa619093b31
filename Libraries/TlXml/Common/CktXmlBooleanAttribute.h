// An attribute of the schema type boolean.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlClassStatics.h"
#include "CString.h"


class CktXmlBooleanAttribute : public CktXmlTypedAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktXmlBooleanAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    // The two texts written.
    static const CString TrueString;
    static const CString FalseString;

    CktXmlBooleanAttribute();
    ~CktXmlBooleanAttribute() override;

    // The value is a bool, false when allocated.
    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;

    // True exactly for the whole text "true" (case-sensitive); anything else reads false.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;
};
