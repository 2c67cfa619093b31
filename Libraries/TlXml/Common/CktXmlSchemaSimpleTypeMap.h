// The type map of a simple schema type.
#pragma once

#include "CktXmlSchemaTypeMap.h"

// Adds no data to the base. Its constructor does not call MarkComplexTypeMap, so IsComplexTypeMap
// stays false for it.
class CktXmlSchemaSimpleTypeMap : public CktXmlSchemaTypeMap {
    DECLARE_RUNTIME_CLASS(CktXmlSchemaSimpleTypeMap)
public:
    CktXmlSchemaSimpleTypeMap(const CktXmlName& typeName, const CRuntimeClass* runtimeClass, EktXmlNodeTypeToRegister kind);
    ~CktXmlSchemaSimpleTypeMap() override;

    void AcceptSchemaTypeRegistryVisitor(CktXmlSchemaTypeRegistryVisitor& visitor) const override;
};
