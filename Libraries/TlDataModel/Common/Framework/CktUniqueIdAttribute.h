// An attribute of the Core type "UniqueId": a CktId written as the Base64 text of its 16 bytes.
// An attribute that the program creates starts with a new unique id.
#pragma once

#include "CktXmlBase64BinaryAttribute.h"

class CktUniqueIdAttribute : public CktXmlBase64BinaryAttribute {
    DECLARE_XML_SCHEMA_CLASS(CktUniqueIdAttribute, CktXmlBase64BinaryAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktUniqueIdAttribute;

    CktUniqueIdAttribute();
    ~CktUniqueIdAttribute() override;

    void* AllocateValue() override;
    void FreeValue(void* value) override;
    void CopyValue(void* value) override;
    void InitializeValue() override;

    // An empty text, or one of more than 16 bytes, leaves the value as it is.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;

protected:
    void OnAfterCreate() override;
};
