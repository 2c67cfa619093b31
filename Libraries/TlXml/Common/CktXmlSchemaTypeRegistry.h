// The process-wide registries of type maps by schema type name: one of element types, one
// of attribute types. They hold pointers to the classes' static type maps and own none. Each
// is a null pointer until its first registration makes it and is deleted with its last
// entry, so registration works in whatever order the static initialisers run.
#pragma once

#include "CktXmlSchemaTypeMap.h"

template <typename K, typename V, class KTraits, class VTraits>
class CAtlMap;
template <typename T>
class CElementTraits;
class CString;
class CktXmlNameElementTraits;
class CktXmlNativeSchemaType;
class CktXmlSchemaTypeRegistryVisitor;

class CktXmlSchemaTypeRegistry {
public:
    using CktTypeMaps = CAtlMap<CktXmlName, const CktXmlSchemaTypeMap*, CktXmlNameElementTraits,
                                CElementTraits<const CktXmlSchemaTypeMap*>>;

    // Kind 1 into the element types, kind 0 into the attribute types; an entry of the same
    // name is replaced; other kinds register nothing.
    static void RegisterType(const CktXmlName& typeName, const CktXmlSchemaTypeMap* map, EktXmlNodeTypeToRegister kind);
    // Removes the map from the registry that holds it; a map that is not registered changes
    // nothing.
    static void UnregisterType(const CktXmlSchemaTypeMap* map);

    // The map bound to the type, or else to its nearest base type that has one. Sets map to
    // null first; false when nothing is bound.
    static bool LookupElementType(const CktXmlNativeSchemaType* type, const CktXmlSchemaTypeMap*& map);
    static bool LookupAttributeType(const CktXmlNativeSchemaType* type, const CktXmlSchemaTypeMap*& map);

    // AcceptSchemaTypeRegistryVisitor on every map of the registry that is not initialised.
    static void AcceptVisitorForEveryElementType(CktXmlSchemaTypeRegistryVisitor& visitor);
    static void AcceptVisitorForEveryAttributeType(CktXmlSchemaTypeRegistryVisitor& visitor);

    // UninitializeSchemaType on every map of both registries, element types first.
    static void UninitializeSchemaInternal();
    // The same for the maps of one namespace; the internal namespace stands for the built-in
    // types of the XML Schema namespace, which are bound from the internal schema.
    static void UninitializeSchemaInternal(const CString& namespaceUri);

    static CktTypeMaps* m_pSchemaElementTypeMaps;
    static CktTypeMaps* m_pSchemaAttributeTypeMaps;
};
