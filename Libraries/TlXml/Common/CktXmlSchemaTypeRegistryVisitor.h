// Walks the type maps of the registry (the schema model fills them in through it). Every
// operation does nothing here.
#pragma once

class CktXmlSchemaComplexTypeMap;
class CktXmlSchemaSimpleTypeMap;
class CktXmlSchemaTypeMap;

class CktXmlSchemaTypeRegistryVisitor {
public:
    CktXmlSchemaTypeRegistryVisitor() = default;
    virtual ~CktXmlSchemaTypeRegistryVisitor();

    virtual void VisitGenericTypeMap(const CktXmlSchemaTypeMap& map);
    virtual void VisitComplexTypeMap(const CktXmlSchemaComplexTypeMap& map);
    virtual void VisitSimpleTypeMap(const CktXmlSchemaSimpleTypeMap& map);
};
