// An element whose content is a value of the schema type QName. The name is turned into
// text once, before the element is written, and its characters come from that cache.
#pragma once

#include "CString.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlTypedSimpleElement.h"
#include "TlXmlClassStatics.h"

class CktXmlQNameSimpleElement : public CktXmlTypedSimpleElement {
    DECLARE_XML_SCHEMA_CLASS(CktXmlQNameSimpleElement, CktXmlTypedSimpleElement, CktXmlSchemaSimpleTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktXmlQNameSimpleElement)
public:
    CktXmlQNameSimpleElement();
    ~CktXmlQNameSimpleElement() override;

    // A new element holding the name (not null).
    static CktXmlQNameSimpleElement* New(CktXmlContext* context, const CktXmlName& value);

    const CktXmlName& GetValue() const { return m_value; }
    // Makes the element non-null and sets the name.
    void SetValue(const CktXmlName& value);
    const CString& GetTextCache() const { return m_text; }

    // Null value: the name (0, 0).
    void ReadNull() override;
    void ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteCharacters(CktXmlNodeWritingContext* context) override;
    void Copy(CktXmlTypedSimpleElement* source) override;

protected:
    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;
    void OnAfterWrite(CktXmlNodeWritingContext* context) override;
    void OnBeforeDelete() override;

private:
    CktXmlName m_value;
    CString m_text;
};
