// An element declaration of the parser's schema model as the reader sees it: the element's
// name and its type (owned). The reader's type lookups go through a cache of the read, keyed
// by the model's type definition, when one is given. The reader makes and deletes one per
// element, so the memory of the last one deleted is kept for the next, and one made from a
// definition builds its type object only when asked for it.
#pragma once

#include "CString.h"
#include "CktXercesNativeSchemaType.h"
#include "CktXmlName.h"
#include "CktXmlSchemaElement.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

XERCES_CPP_NAMESPACE_BEGIN
class XSTypeDefinition;
XERCES_CPP_NAMESPACE_END

class CktXercesNativeSchemaType;

class CktXercesSchemaElement : public CktXmlSchemaElement {
public:
    using CktTypeMapCache = std::unordered_map<const xercesc::XSTypeDefinition*, const CktXmlSchemaTypeMap*>;
    // The type map last found for the elements of one declaration, with the definition it
    // was found for: the cache's answer without its lookup while the definition stays.
    struct CktTypeMapMemo {
        const xercesc::XSTypeDefinition* definition = nullptr;
        const CktXmlSchemaTypeMap* map = nullptr;
    };

    // Takes ownership of the type; the cache (may be null) is not owned.
    CktXercesSchemaElement(const CString& localName, const CString& namespaceUri, CktXercesNativeSchemaType* type,
                           CktTypeMapCache* cache = nullptr);
    // The element of an interned name, of a definition of the model (may be null). The memo
    // (may be null, not owned) goes with the cache.
    CktXercesSchemaElement(const CktXmlName& name, xercesc::XSTypeDefinition* definition, CktTypeMapCache* cache,
                           CktTypeMapMemo* memo = nullptr);
    ~CktXercesSchemaElement() override;

    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    void getLocalName(CString& localName) const override;
    void getNamespaceUri(CString& namespaceUri) const override;
    CktXmlNativeSchemaType* getType() const override;
    bool LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const override;

private:
    struct CktNames {
        CString localName;
        CString namespaceUri;
    };

    std::unique_ptr<CktNames> m_pNames;  // the names of the first constructor
    CktXmlName m_name;
    xercesc::XSTypeDefinition* m_pDefinition = nullptr;
    mutable std::optional<CktXercesNativeSchemaType> m_type;  // the type of the second constructor
    CktXercesNativeSchemaType* m_pType = nullptr;             // the type of the first constructor
    CktTypeMapCache* m_pCache;
    CktTypeMapMemo* m_pMemo = nullptr;
};
