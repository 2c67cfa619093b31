/*
 * Gives simple types their own visitor dispatch: the base class registers and unregisters the map,
 * and the override here sends it to VisitSimpleTypeMap instead of VisitGenericTypeMap.
 */
#include "CktXmlSchemaSimpleTypeMap.h"

#include "CktXmlSchemaTypeRegistryVisitor.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlSchemaSimpleTypeMap, CktXmlSchemaTypeMap)

CktXmlSchemaSimpleTypeMap::CktXmlSchemaSimpleTypeMap(const CktXmlName& typeName, const CRuntimeClass* runtimeClass,
                                                     EktXmlNodeTypeToRegister kind)
    : CktXmlSchemaTypeMap(typeName, runtimeClass, kind)
{
}

CktXmlSchemaSimpleTypeMap::~CktXmlSchemaSimpleTypeMap() = default;

void CktXmlSchemaSimpleTypeMap::AcceptSchemaTypeRegistryVisitor(CktXmlSchemaTypeRegistryVisitor& visitor) const
{
    visitor.VisitSimpleTypeMap(*this);
}
