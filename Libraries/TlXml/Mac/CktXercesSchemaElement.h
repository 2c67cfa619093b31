// An element declaration of the parser's schema model as the reader sees it: the element's
// name and its type (owned). The reader's type lookups go through a cache of the read, keyed
// by the model's type definition, when one is given. The reader makes and deletes one per
// element, so the memory of the last one deleted is kept for the next.
#pragma once

#include "CString.h"
#include "CktXercesNativeSchemaType.h"
#include "CktXmlName.h"
#include "CktXmlSchemaElement.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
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
    // The element of an interned name, of a definition of the model (may be null).
    CktXercesSchemaElement(const CktXmlName& name, xercesc::XSTypeDefinition* definition, CktTypeMapCache* cache);
    ~CktXercesSchemaElement() override;

    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    void getLocalName(CString& localName) const override;
    void getNamespaceUri(CString& namespaceUri) const override;
    CktXmlNativeSchemaType* getType() const override;
    bool LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const override;

private:
    CString m_localName;
    CString m_namespaceUri;
    CktXmlName m_name;
    bool m_hasName = false;
    CktXercesNativeSchemaType m_type{nullptr};  // the type of the second constructor
    CktXercesNativeSchemaType* m_pType;
    CktTypeMapCache* m_pCache;
};
