// The base of the simple elements whose value is kept as the text read (string, anyURI).
#pragma once

#include "CString.h"
#include "CktXmlTypedSimpleElement.h"

class CktXmlTextSimpleElement : public CktXmlTypedSimpleElement {
    DECLARE_RUNTIME_CLASS(CktXmlTextSimpleElement)
public:
    CktXmlTextSimpleElement();
    ~CktXmlTextSimpleElement() override;

    const CString& GetValue() const { return m_value; }
    // Makes the element non-null and sets the value.
    void SetValue(const CString& value);

    // Null value: the empty string. The text is copied as it is.
    void ReadNull() override;
    void ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context) override;
    const char16_t* WriteCharacters(CktXmlNodeWritingContext* context) override;
    // A source of this element's class copies its value directly.
    void Copy(CktXmlTypedSimpleElement* source) override;

protected:
    void OnBeforeDelete() override;

private:
    CString m_value;
};
