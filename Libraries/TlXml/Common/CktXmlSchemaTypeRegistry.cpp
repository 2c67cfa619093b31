#include "CktXmlSchemaTypeRegistry.h"

#include "CAtlMap.h"
#include "CktXmlAttribute.h"
#include "CktXmlElement.h"
#include "CktXmlNameElementTraits.h"

CktXmlSchemaTypeRegistry::CktTypeMaps* CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps = nullptr;
CktXmlSchemaTypeRegistry::CktTypeMaps* CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps = nullptr;

namespace {

void CktXmlSchemaTypeRegistryAdd(CktXmlSchemaTypeRegistry::CktTypeMaps*& maps, const CktXmlName& typeName,
                                 const CktXmlSchemaTypeMap* map)
{
    if (maps == nullptr)
        maps = new CktXmlSchemaTypeRegistry::CktTypeMaps(17, 0.75f, 0.25f, 2.25f, 10);
    maps->SetAt(typeName, map);
}

void CktXmlSchemaTypeRegistryRemove(CktXmlSchemaTypeRegistry::CktTypeMaps*& maps, const CktXmlSchemaTypeMap* map)
{
    if (maps == nullptr)
        return;
    for (POSITION pos = maps->GetStartPosition(); pos != nullptr;) {
        POSITION current = pos;
        if (maps->GetNext(pos)->m_value == map) {
            maps->RemoveAtPos(current);
            break;
        }
    }
    if (maps->IsEmpty()) {
        delete maps;
        maps = nullptr;
    }
}

void CktXmlSchemaTypeRegistryUninitialize(const CktXmlSchemaTypeRegistry::CktTypeMaps* maps)
{
    if (maps == nullptr)
        return;
    for (POSITION pos = maps->GetStartPosition(); pos != nullptr;)
        maps->GetNext(pos)->m_value->UninitializeSchemaType();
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
    const CRuntimeClass* runtimeClass = map->GetTypeRuntimeClass();
    if (runtimeClass == nullptr)
        return;
    if (runtimeClass->IsDerivedFrom(&CktXmlAttribute::classCktXmlAttribute))
        CktXmlSchemaTypeRegistryRemove(m_pSchemaAttributeTypeMaps, map);
    else if (runtimeClass->IsDerivedFrom(&CktXmlElement::classCktXmlElement))
        CktXmlSchemaTypeRegistryRemove(m_pSchemaElementTypeMaps, map);
}

void CktXmlSchemaTypeRegistry::UninitializeSchemaInternal()
{
    CktXmlSchemaTypeRegistryUninitialize(m_pSchemaElementTypeMaps);
    CktXmlSchemaTypeRegistryUninitialize(m_pSchemaAttributeTypeMaps);
}
