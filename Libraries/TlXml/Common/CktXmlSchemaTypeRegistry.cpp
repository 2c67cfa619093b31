/*
 * Finds the type map for a schema type by name, in two tables that share the file-local helpers;
 * the public methods mainly choose the table. Type maps enter through RegisterType as they are
 * constructed and leave through UnregisterType as they are destroyed. Lookups start at the type's
 * own name and fall back along its base types. Visiting covers the maps that are not initialised,
 * and uninitialising clears that state so that a later visit covers them again.
 */
#include "CktXmlSchemaTypeRegistry.h"

#include "CAtlMap.h"
#include "CString.h"
#include "CktXmlNameElementTraits.h"
#include "CktXmlNativeSchemaType.h"
#include "CktXmlSchemaTypeRegistryVisitor.h"
#include "TlXmlConstants.h"

// Constant-initialised, so valid before any static initialiser runs.
CktXmlSchemaTypeRegistry::CktTypeMaps* CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps = nullptr;
CktXmlSchemaTypeRegistry::CktTypeMaps* CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps = nullptr;

namespace {

// The table pointer is passed by reference, so a table made here lands in the registry's static
// member. SetAt replaces the value of an existing name; the replaced map is not deleted.
void CktXmlSchemaTypeRegistryAdd(CktXmlSchemaTypeRegistry::CktTypeMaps*& maps, const CktXmlName& typeName,
                                 const CktXmlSchemaTypeMap* map)
{
    if (maps == nullptr)
        maps = new CktXmlSchemaTypeRegistry::CktTypeMaps(17, 0.75f, 0.25f, 2.25f, 10);
    maps->SetAt(typeName, map);
}

void CktXmlSchemaTypeRegistryRemove(CktXmlSchemaTypeRegistry::CktTypeMaps*& maps, const CktXmlSchemaTypeMap* map)
{
    // A null table is an ordinary case: UnregisterType tries both tables, and one of them may have
    // no entries.
    if (maps == nullptr)
        return;
    // A map sits under its own name; any other entry of it is found by walking.
    CktXmlSchemaTypeRegistry::CktTypeMaps::CPair* own = maps->Lookup(map->GetTypeName());
    // The value is checked as well as the name, since a later map may have taken the name over. If
    // A and B were registered under one name in turn, removing A finds B here, walks the table
    // without a match and leaves B in place.
    if (own != nullptr && own->m_value == map) {
        maps->RemoveAtPos(own);
    } else {
        for (POSITION pos = maps->GetStartPosition(); pos != nullptr;) {
            // GetNext advances pos, so the position to remove is saved before the call.
            POSITION current = pos;
            if (maps->GetNext(pos)->m_value == map) {
                maps->RemoveAtPos(current);
                break;
            }
        }
    }
    // Resetting the pointer lets a later registration start a fresh table, and later calls see
    // null rather than a deleted table.
    if (maps->IsEmpty()) {
        delete maps;
        maps = nullptr;
    }
}

bool CktXmlSchemaTypeRegistryLookup(const CktXmlSchemaTypeRegistry::CktTypeMaps* maps, const CktXmlNativeSchemaType* type,
                                    const CktXmlSchemaTypeMap*& map)
{
    map = nullptr;
    if (type == nullptr)
        return false;
    const unsigned count = type->countBaseTypes();
    CString namespaceUri;
    CString localName;
    type->getNamespaceUri(namespaceUri);
    type->getLocalName(localName);
    CktXmlName name(namespaceUri, localName);
    // The type's own name is tried first, then one base per pass. With a count of 2 there are at
    // most three lookups: the type at i = 0, base 0 at i = 1 and base 1 at i = 2, where the loop
    // ends before asking for a base 2.
    for (unsigned i = 0;; ++i) {
        if (maps != nullptr) {
            if (const CktXmlSchemaTypeRegistry::CktTypeMaps::CPair* pair = maps->Lookup(name)) {
                map = pair->m_value;
                break;
            }
        }
        if (i >= count)
            break;
        // The base is a copy owned here, so it is deleted once its name is taken. When no copy
        // comes back, the old name is looked up again, misses again, and the loop goes on to the
        // next index.
        if (CktXmlNativeSchemaType* base = type->copyBaseTypeAtIndex(i)) {
            base->getNamespaceUri(namespaceUri);
            base->getLocalName(localName);
            name = CktXmlName(namespaceUri, localName);
            delete base;
        }
    }
    return map != nullptr;
}

void CktXmlSchemaTypeRegistryVisit(const CktXmlSchemaTypeRegistry::CktTypeMaps* maps, CktXmlSchemaTypeRegistryVisitor& visitor)
{
    if (maps == nullptr)
        return;
    // pos already stands on the next entry when the visitor runs, so a visitor must not unregister
    // type maps during the walk.
    for (POSITION pos = maps->GetStartPosition(); pos != nullptr;) {
        const CktXmlSchemaTypeMap* map = maps->GetNext(pos)->m_value;
        // The flag is only read here; a map is visited on each pass until something calls
        // SetInitialized(true) on it.
        if (!map->IsInitialized())
            map->AcceptSchemaTypeRegistryVisitor(visitor);
    }
}

void CktXmlSchemaTypeRegistryUninitialize(const CktXmlSchemaTypeRegistry::CktTypeMaps* maps, const CString* namespaceUri)
{
    if (maps == nullptr)
        return;
    // A null namespace selects every map. The internal namespace is swapped for the XML Schema one
    // in the comparison, because the built-in types carry that name; any other namespace is
    // compared as it stands.
    const bool internal = namespaceUri != nullptr && *namespaceUri == XmlInternalNamespaceUri;
    for (POSITION pos = maps->GetStartPosition(); pos != nullptr;) {
        const CktXmlSchemaTypeMap* map = maps->GetNext(pos)->m_value;
        if (namespaceUri != nullptr) {
            const CString& typeNamespace = map->GetTypeName().GetNamespaceUri();
            const bool matches = internal ? typeNamespace == XmlSchemaNamespaceUri : typeNamespace == *namespaceUri;
            if (!matches)
                continue;
        }
        map->UninitializeSchemaType();
    }
}

}  // namespace

void CktXmlSchemaTypeRegistry::RegisterType(const CktXmlName& typeName, const CktXmlSchemaTypeMap* map, EktXmlNodeTypeToRegister kind)
{
    if (kind == XmlElementNodeTypeToRegister)
        CktXmlSchemaTypeRegistryAdd(m_pSchemaElementTypeMaps, typeName, map);
    else if (kind == XmlAttributeNodeTypeToRegister)
        CktXmlSchemaTypeRegistryAdd(m_pSchemaAttributeTypeMaps, typeName, map);
}

void CktXmlSchemaTypeRegistry::UnregisterType(const CktXmlSchemaTypeMap* map)
{
    // Both registries are searched: a map's class need not tell the kind it was registered
    // with, and a forgotten entry would point at a destroyed map.
    CktXmlSchemaTypeRegistryRemove(m_pSchemaElementTypeMaps, map);
    CktXmlSchemaTypeRegistryRemove(m_pSchemaAttributeTypeMaps, map);
}

bool CktXmlSchemaTypeRegistry::LookupElementType(const CktXmlNativeSchemaType* type, const CktXmlSchemaTypeMap*& map)
{
    return CktXmlSchemaTypeRegistryLookup(m_pSchemaElementTypeMaps, type, map);
}

bool CktXmlSchemaTypeRegistry::LookupAttributeType(const CktXmlNativeSchemaType* type, const CktXmlSchemaTypeMap*& map)
{
    return CktXmlSchemaTypeRegistryLookup(m_pSchemaAttributeTypeMaps, type, map);
}

void CktXmlSchemaTypeRegistry::AcceptVisitorForEveryElementType(CktXmlSchemaTypeRegistryVisitor& visitor)
{
    CktXmlSchemaTypeRegistryVisit(m_pSchemaElementTypeMaps, visitor);
}

void CktXmlSchemaTypeRegistry::AcceptVisitorForEveryAttributeType(CktXmlSchemaTypeRegistryVisitor& visitor)
{
    CktXmlSchemaTypeRegistryVisit(m_pSchemaAttributeTypeMaps, visitor);
}

void CktXmlSchemaTypeRegistry::UninitializeSchemaInternal()
{
    CktXmlSchemaTypeRegistryUninitialize(m_pSchemaElementTypeMaps, nullptr);
    CktXmlSchemaTypeRegistryUninitialize(m_pSchemaAttributeTypeMaps, nullptr);
}

// The address of a reference is not null, so the helper filters by namespace here; null is what
// the overload without a parameter passes to reach every map.
void CktXmlSchemaTypeRegistry::UninitializeSchemaInternal(const CString& namespaceUri)
{
    CktXmlSchemaTypeRegistryUninitialize(m_pSchemaElementTypeMaps, &namespaceUri);
    CktXmlSchemaTypeRegistryUninitialize(m_pSchemaAttributeTypeMaps, &namespaceUri);
}
