// An element whose content is a value of the schema type string.
#pragma once

#include "CString.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedSimpleElement.h"
#include "TlXmlClassStatics.h"

class CktXmlStringSimpleElement : public CktXmlTypedSimpleElement {
    DECLARE_XML_SCHEMA_CLASS(CktXmlStringSimpleElement, CktXmlTypedSimpleElement, CktXmlSchemaSimpleTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktXmlStringSimpleElement)
public:
    CktXmlStringSimpleElement();
    ~CktXmlStringSimpleElement() override;

    // A new element holding the value (not null).
    static CktXmlStringSimpleElement* New(CktXmlContext* context, const CString& value);

    const CString& GetValue() const { return m_value; }
    // Makes the element non-null and sets the value.
    void SetValue(const CString& value);

    // Null value: the empty string. The text is copied as it is.
    void ReadNull() override;
    void ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteCharacters(CktXmlNodeWritingContext* context) override;
    void Copy(CktXmlTypedSimpleElement* source) override;

protected:
    void OnBeforeDelete() override;

private:
    CString m_value;
};
