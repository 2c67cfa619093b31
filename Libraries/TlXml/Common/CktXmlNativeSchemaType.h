// The registry's view of a type of the parser's schema model: its name and its chain of base
// types. The schema model implements it.
#pragma once

class CString;

class CktXmlNativeSchemaType {
public:
    CktXmlNativeSchemaType() = default;
    virtual ~CktXmlNativeSchemaType();
    CktXmlNativeSchemaType(const CktXmlNativeSchemaType&) = delete;
    CktXmlNativeSchemaType& operator=(const CktXmlNativeSchemaType&) = delete;

    virtual void getLocalName(CString& localName) const = 0;
    virtual void getNamespaceUri(CString& namespaceUri) const = 0;
    // The number of base types that copyBaseTypeAtIndex reaches.
    virtual unsigned countBaseTypes() const = 0;
    // A new view of the base type index + 1 steps up the chain, deleted by the caller; null
    // when the index is not below countBaseTypes.
    virtual CktXmlNativeSchemaType* copyBaseTypeAtIndex(unsigned index) const = 0;
};
