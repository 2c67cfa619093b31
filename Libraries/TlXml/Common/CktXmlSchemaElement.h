// The reader's view of an element declaration of the parser's schema model: the element's
// name and its schema type.
#pragma once

class CString;
class CktXmlNativeSchemaType;
class CktXmlSchemaTypeMap;

class CktXmlSchemaElement {
public:
    CktXmlSchemaElement() = default;
    virtual ~CktXmlSchemaElement();
    CktXmlSchemaElement(const CktXmlSchemaElement&) = delete;
    CktXmlSchemaElement& operator=(const CktXmlSchemaElement&) = delete;

    virtual void getLocalName(CString& localName) const = 0;
    virtual void getNamespaceUri(CString& namespaceUri) const = 0;
    // The element's type, owned by the declaration; null when the model gives none.
    virtual CktXmlNativeSchemaType* getType() const = 0;
    // The type map of the element's type or of its nearest bound base type (the registry's
    // element type lookup); false when none is bound. Parser bindings may answer from a cache.
    virtual bool LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const;
};
