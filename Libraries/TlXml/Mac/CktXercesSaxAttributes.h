// An attribute list that owns copies of its attributes, in insertion order: made from the
// parser's list in a start-tag callback, or filled by a writer.
#pragma once

#include "CAtlArray.h"
#include "CktXmlSaxAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class Attributes;
XERCES_CPP_NAMESPACE_END

class CktXercesAttribute;

class CktXercesSaxAttributes : public CktXmlSaxAttributes {
public:
    CktXercesSaxAttributes();
    // Copies every attribute of the parser's list, in its order.
    explicit CktXercesSaxAttributes(const xercesc::Attributes& attributes);
    ~CktXercesSaxAttributes() override;
    CktXercesSaxAttributes(const CktXercesSaxAttributes&) = delete;
    CktXercesSaxAttributes& operator=(const CktXercesSaxAttributes&) = delete;

    // Takes ownership.
    void AddAttribute(CktXercesAttribute* attribute);
    void Clear();
    const CktXercesAttribute* GetAttribute(unsigned index) const { return m_attributes[index]; }

    unsigned getLength() const override;
    void getNamespaceURI(unsigned index, CString& out) const override;
    void getLocalName(unsigned index, CString& out) const override;
    void getQualifiedName(unsigned index, CString& out) const override;
    void getValue(unsigned index, CString& out) const override;
    void getValueFromName(const CString& namespaceUri, const CString& localName, CString& out) const override;

private:
    CAtlArray<CktXercesAttribute*> m_attributes;
};
