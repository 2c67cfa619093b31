// An attribute of the schema type anyURI, kept as text; the enumerated attributes of the
// document vocabulary derive from it.
#pragma once

#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedValueAttribute.h"
#include "CString.h"
#include "TlXmlClassStatics.h"

class CktXmlAnyUriAttribute : public CktXmlTypedValueAttribute<CString> {
    DECLARE_XML_SCHEMA_CLASS(CktXmlAnyUriAttribute, CktXmlTypedAttribute, CktXmlSchemaSimpleTypeMap)
public:
    using KeptByMember = CktXmlAnyUriAttribute;

    CktXmlAnyUriAttribute();
    ~CktXmlAnyUriAttribute() override;

    // The text is copied as it is: no white-space processing and no check of its form.
    void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteValue(CktXmlNodeWritingContext* context) override;

    // Whether a document holding the text as such a value reads back: the reader checks the form
    // that this class does not.
    static bool IsValidValue(const CString& text);
};
