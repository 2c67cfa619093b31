// The parser's attribute list of the start tag being reported, seen without copying: valid
// only until the parser reports the next start tag, which is as long as the reader needs it
// (an element reaches the reader at a schema information event of its own start tag).
#pragma once

#include "CktXmlSaxAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class Attributes;
XERCES_CPP_NAMESPACE_END

class CktXercesAttributesView : public CktXmlSaxAttributes {
public:
    CktXercesAttributesView();
    ~CktXercesAttributesView() override;
    CktXercesAttributesView(const CktXercesAttributesView&) = delete;
    CktXercesAttributesView& operator=(const CktXercesAttributesView&) = delete;

    // The list is not owned; null empties the view.
    void SetAttributes(const xercesc::Attributes* attributes) { m_pAttributes = attributes; }
    const xercesc::Attributes* GetAttributes() const { return m_pAttributes; }

    unsigned getLength() const override;
    void getNamespaceURI(unsigned index, CString& out) const override;
    void getLocalName(unsigned index, CString& out) const override;
    void getQualifiedName(unsigned index, CString& out) const override;
    void getValue(unsigned index, CString& out) const override;
    void getValueFromName(const CString& namespaceUri, const CString& localName, CString& out) const override;

private:
    const xercesc::Attributes* m_pAttributes = nullptr;
};
