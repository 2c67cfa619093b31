// An element declaration of the parser's schema model as the reader sees it: the element's
// name and its type (owned). The reader's type lookups go through a cache of the read, keyed
// by the model's type definition, when one is given.
#pragma once

#include "CString.h"
#include "CktXmlSchemaElement.h"

#include <xercesc/util/XercesDefs.hpp>

#include <unordered_map>

XERCES_CPP_NAMESPACE_BEGIN
class XSTypeDefinition;
XERCES_CPP_NAMESPACE_END

class CktXercesNativeSchemaType;

class CktXercesSchemaElement : public CktXmlSchemaElement {
public:
    using CktTypeMapCache = std::unordered_map<const xercesc::XSTypeDefinition*, const CktXmlSchemaTypeMap*>;

    // Takes ownership of the type; the cache (may be null) is not owned.
    CktXercesSchemaElement(const CString& localName, const CString& namespaceUri, CktXercesNativeSchemaType* type,
                           CktTypeMapCache* cache = nullptr);
    ~CktXercesSchemaElement() override;

    void getLocalName(CString& localName) const override;
    void getNamespaceUri(CString& namespaceUri) const override;
    CktXmlNativeSchemaType* getType() const override;
    bool LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const override;

private:
    CString m_localName;
    CString m_namespaceUri;
    CktXercesNativeSchemaType* m_pType;
    CktTypeMapCache* m_pCache;
};
