// The attributes of a start tag as the parser reported them, kept beyond the parser's callback.
#pragma once

class CString;

class CktXmlSaxAttributes {
public:
    virtual ~CktXmlSaxAttributes();

    virtual unsigned getLength() const = 0;
    // The index must be below getLength.
    virtual void getNamespaceURI(unsigned index, CString& out) const = 0;
    virtual void getLocalName(unsigned index, CString& out) const = 0;
    virtual void getQualifiedName(unsigned index, CString& out) const = 0;
    virtual void getValue(unsigned index, CString& out) const = 0;
    // The value of the last attribute with both names; out unchanged when there is none.
    virtual void getValueFromName(const CString& namespaceUri, const CString& localName, CString& out) const = 0;
};
