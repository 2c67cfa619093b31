// Fills type maps from the parser's schema model: the content kind of every type the schema
// of one namespace defines, and for complex types one template marker per element particle
// (flattened in document order) and one declaration per attribute use. The internal
// namespace stands for the built-in types of the XML Schema namespace.
#pragma once

#include "CktXercesNameCache.h"
#include "CktXmlSchemaTypeRegistryVisitor.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstdint>
#include <unordered_map>

XERCES_CPP_NAMESPACE_BEGIN
class XMLGrammarPool;
class XSComplexTypeDefinition;
class XSModel;
class XSParticle;
class XSTypeDefinition;
XERCES_CPP_NAMESPACE_END

class CString;

class CktXercesSchemaRegistryUpdateVisitor : public CktXmlSchemaTypeRegistryVisitor {
public:
    // The string is referenced and the pool not owned; both outlive the visitor.
    CktXercesSchemaRegistryUpdateVisitor(const CString& namespaceUri, xercesc::XMLGrammarPool* grammarPool);
    ~CktXercesSchemaRegistryUpdateVisitor() override;

    void VisitGenericTypeMap(const CktXmlSchemaTypeMap& map) override;
    void VisitComplexTypeMap(const CktXmlSchemaComplexTypeMap& map) override;
    void VisitSimpleTypeMap(const CktXmlSchemaSimpleTypeMap& map) override;

    // The definition that stands for the map's type in this schema; null for types of other
    // namespaces.
    xercesc::XSTypeDefinition* GetNativeSchemaToRegister(const CktXmlSchemaTypeMap& map);
    void DetermineContentType(const CktXmlSchemaTypeMap& map);
    // The same, with the definition already looked up.
    void DetermineContentType(const CktXmlSchemaTypeMap& map, xercesc::XSTypeDefinition* definition);
    void InitializeMarkers(const CktXmlSchemaComplexTypeMap& map, xercesc::XSComplexTypeDefinition* definition);
    // An element that a choice or an optional group holds is optional itself: its marker's
    // minimum is 0, so that the content model never asks for both branches of a choice.
    void InitializeMarkersForParticle(const CktXmlSchemaComplexTypeMap& map, xercesc::XSParticle* particle,
                                      bool optional = false);
    void InitializeAttributeMarkers(const CktXmlSchemaComplexTypeMap& map, xercesc::XSComplexTypeDefinition* definition);

private:
    using CktTypeMapsByDefinition = std::unordered_map<const xercesc::XSTypeDefinition*, const CktXmlSchemaTypeMap*>;

    xercesc::XSModel* GetModel();
    // The registry's map for a definition, looked up once per definition: many declarations
    // share a type.
    static const CktXmlSchemaTypeMap* LookupType(CktTypeMapsByDefinition& found, xercesc::XSTypeDefinition* definition,
                                                 bool attribute);

    const CString& m_namespaceUri;
    const bool m_internal;
    // Interned indices of the visited namespace and of the XML Schema namespace.
    const uint32_t m_namespaceIndex;
    const uint32_t m_schemaNamespaceIndex;
    xercesc::XMLGrammarPool* m_pGrammarPool;
    xercesc::XSModel* m_pModel = nullptr;
    CktXercesNameCache m_names;
    CktTypeMapsByDefinition m_elementTypes;
    CktTypeMapsByDefinition m_attributeTypes;
};
