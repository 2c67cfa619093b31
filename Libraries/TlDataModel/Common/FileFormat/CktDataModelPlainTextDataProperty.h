// A value property holding one string, the text of its "PlainText" child element. The text
// may also be null (the element is nil).
#pragma once

#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElement.h"
#include "TlXmlClassStatics.h"

class CString;
class CktXmlStringSimpleElement;

class CktDataModelPlainTextDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelPlainTextDataProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDataModelPlainTextDataProperty();
    ~CktDataModelPlainTextDataProperty() override;

    // The "PlainText" element; null only when a document lacked it.
    CktXmlStringSimpleElement* GetPlainTextInternal() const;
    // The text; empty while it is null.
    const CString& GetPlainText() const;
    bool IsPlainTextNull() const;
    // Each is one change of the property.
    void SetPlainText(const CString& text);
    void SetPlainTextNull();

    // Takes the other's text (set again even when equal), then its typed values.
    void SetFrom(CktDataModelValueProperty* other) override;

protected:
    // The "PlainText" element, made when missing.
    CktXmlStringSimpleElement* RequirePlainTextInternal();

    CktXmlDirectElement<CktXmlStringSimpleElement> m_plainText;
};
