// The process-wide registries of type maps by schema type name: one of element types, one
// of attribute types. They hold pointers to the classes' static type maps and own none.
#pragma once

#include "CktXmlSchemaTypeMap.h"

template <typename K, typename V, class KTraits, class VTraits>
class CAtlMap;
template <typename T>
class CElementTraits;
class CktXmlNameElementTraits;

class CktXmlSchemaTypeRegistry {
public:
    using CktTypeMaps = CAtlMap<CktXmlName, const CktXmlSchemaTypeMap*, CktXmlNameElementTraits,
                                CElementTraits<const CktXmlSchemaTypeMap*>>;

    // Kind 1 into the element types, kind 0 into the attribute types; an entry of the same
    // name is replaced; other kinds register nothing.
    static void RegisterType(const CktXmlName& typeName, const CktXmlSchemaTypeMap* map, EktXmlNodeTypeToRegister kind);
    // The map's class decides the registry: attribute classes, else element classes.
    static void UnregisterType(const CktXmlSchemaTypeMap* map);
    // UninitializeSchemaType on every map of both registries, element types first.
    static void UninitializeSchemaInternal();

    static CktTypeMaps* m_pSchemaElementTypeMaps;
    static CktTypeMaps* m_pSchemaAttributeTypeMaps;
};
