/*
 * Walks the schema model of one namespace and writes what it finds into the type maps it visits.
 * Each visit first resolves the map's type name to a definition and sets the content kind from it.
 * A complex type then has its particle tree flattened into element markers and its attribute uses
 * turned into attribute markers. The model, the interned names and the type maps already looked up
 * are kept in the visitor and shared by its visits, so one visitor serves one namespace and one
 * state of the grammar pool.
 */
#include "CktXercesSchemaRegistryUpdateVisitor.h"

#include "CString.h"
#include "CktXercesNativeSchemaType.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/framework/psvi/XSAttributeDeclaration.hpp>
#include <xercesc/framework/psvi/XSAttributeUse.hpp>
#include <xercesc/framework/psvi/XSComplexTypeDefinition.hpp>
#include <xercesc/framework/psvi/XSElementDeclaration.hpp>
#include <xercesc/framework/psvi/XSModel.hpp>
#include <xercesc/framework/psvi/XSModelGroup.hpp>
#include <xercesc/framework/psvi/XSParticle.hpp>
#include <xercesc/framework/psvi/XSTypeDefinition.hpp>

namespace {

// An absent text becomes an empty string, which the attribute code reads as "no default".
CString CktXercesUpdateText(const XMLCh* text)
{
    return text != nullptr ? CktXmlStrings::Copy(text) : CString();
}

// The low 8 bits of an occurrence bound, as the markers keep them.
uint8_t CktXercesUpdateBound(XMLSize_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

// The namespace indices are interned once here, so that each visit compares integers instead of
// URI texts.
CktXercesSchemaRegistryUpdateVisitor::CktXercesSchemaRegistryUpdateVisitor(const CString& namespaceUri,
                                                                           xercesc::XMLGrammarPool* grammarPool)
    : m_namespaceUri(namespaceUri),
      m_internal(namespaceUri == XmlInternalNamespaceUri),
      m_namespaceIndex(CktXmlName::GetIndexOfNamespaceUri(namespaceUri)),
      m_schemaNamespaceIndex(CktXmlName::GetIndexOfNamespaceUri(CString(XmlSchemaNamespaceUri))),
      m_pGrammarPool(grammarPool)
{
}

CktXercesSchemaRegistryUpdateVisitor::~CktXercesSchemaRegistryUpdateVisitor() = default;

void CktXercesSchemaRegistryUpdateVisitor::VisitGenericTypeMap(const CktXmlSchemaTypeMap& map)
{
    DetermineContentType(map);
}

void CktXercesSchemaRegistryUpdateVisitor::VisitSimpleTypeMap(const CktXmlSchemaSimpleTypeMap& map)
{
    DetermineContentType(map);
}

void CktXercesSchemaRegistryUpdateVisitor::VisitComplexTypeMap(const CktXmlSchemaComplexTypeMap& map)
{
    // Looked up once and used for the content kind, the markers and the attributes alike.
    xercesc::XSTypeDefinition* definition = GetNativeSchemaToRegister(map);
    DetermineContentType(map, definition);
    // A simple definition has its content kind by now and has neither particles nor attributes to
    // add.
    if (definition == nullptr || definition->getTypeCategory() != xercesc::XSTypeDefinition::COMPLEX_TYPE)
        return;
    auto* complex = static_cast<xercesc::XSComplexTypeDefinition*>(definition);
    InitializeMarkers(map, complex);
    InitializeAttributeMarkers(map, complex);
}

// Resolves by the namespace of the map's type name. When the internal namespace is visited, names
// of the XML Schema namespace are resolved as well; otherwise only names of the visited namespace
// are. Null tells the callers to leave the map as it is.
xercesc::XSTypeDefinition* CktXercesSchemaRegistryUpdateVisitor::GetNativeSchemaToRegister(const CktXmlSchemaTypeMap& map)
{
    xercesc::XSModel* model = GetModel();
    if (model == nullptr)
        return nullptr;
    // Interned names are equal exactly when their texts are.
    const CktXmlName& typeName = map.GetTypeName();
    const uint32_t typeNamespace = typeName.GetNamespaceIndex();
    if (m_internal && typeNamespace == m_schemaNamespaceIndex) {
        const XMLCh* localName = typeName.GetLocalName().GetUTF16Ptr();
        // A type of the same local name in the internal namespace takes precedence, but its base
        // type is what the map gets. Only when there is none is the name looked up in the XML
        // Schema namespace itself.
        if (xercesc::XSTypeDefinition* internal = model->getTypeDefinition(localName, m_namespaceUri.GetUTF16Ptr()))
            return internal->getBaseType();
        return model->getTypeDefinition(localName, XmlSchemaNamespaceUri);
    }
    if (typeNamespace == m_namespaceIndex)
        return model->getTypeDefinition(typeName.GetLocalName().GetUTF16Ptr(), m_namespaceUri.GetUTF16Ptr());
    return nullptr;
}

void CktXercesSchemaRegistryUpdateVisitor::DetermineContentType(const CktXmlSchemaTypeMap& map)
{
    DetermineContentType(map, GetNativeSchemaToRegister(map));
}

void CktXercesSchemaRegistryUpdateVisitor::DetermineContentType(const CktXmlSchemaTypeMap& map,
                                                                xercesc::XSTypeDefinition* definition)
{
    // The map is not marked as initialised here, so it is still open to the schema that does
    // define its type.
    if (definition == nullptr)
        return;
    if (definition->getTypeCategory() == xercesc::XSTypeDefinition::COMPLEX_TYPE) {
        uint32_t kind = 0;
        // Tells the four kinds of complex content apart; a simple type definition has a kind of
        // its own below.
        switch (static_cast<xercesc::XSComplexTypeDefinition*>(definition)->getContentType()) {
        case xercesc::XSComplexTypeDefinition::CONTENTTYPE_EMPTY: kind = CktXmlSchemaTypeMap::EmptyContentKind; break;
        case xercesc::XSComplexTypeDefinition::CONTENTTYPE_SIMPLE: kind = CktXmlSchemaTypeMap::SimpleContentKind; break;
        case xercesc::XSComplexTypeDefinition::CONTENTTYPE_ELEMENT: kind = CktXmlSchemaTypeMap::ElementOnlyContentKind; break;
        case xercesc::XSComplexTypeDefinition::CONTENTTYPE_MIXED: kind = CktXmlSchemaTypeMap::MixedContentKind; break;
        }
        map.SetContentKind(kind);
    } else if (definition->getTypeCategory() == xercesc::XSTypeDefinition::SIMPLE_TYPE) {
        map.SetContentKind(CktXmlSchemaTypeMap::SimpleTypeContentKind);
    } else {
        return;
    }
    // Reached for complex and simple definitions only. For a complex type this comes before its
    // markers are added, so the flag alone does not say that the markers are there.
    map.SetInitialized(true);
}

void CktXercesSchemaRegistryUpdateVisitor::InitializeMarkers(const CktXmlSchemaComplexTypeMap& map,
                                                             xercesc::XSComplexTypeDefinition* definition)
{
    // Empty content has no elements to describe. For other content without a particle, the callee
    // returns on null.
    if (definition->getContentType() != xercesc::XSComplexTypeDefinition::CONTENTTYPE_EMPTY)
        InitializeMarkersForParticle(map, definition->getParticle());
}

// Recurses through the groups and appends one marker per element, in document order. For a
// sequence of a and a choice of b and c, where c may occur up to 3 times and all else has the
// default bounds of 1, the markers are a with 1 to 1, b with 0 to 1 and c with 0 to 3.
void CktXercesSchemaRegistryUpdateVisitor::InitializeMarkersForParticle(const CktXmlSchemaComplexTypeMap& map,
                                                                        xercesc::XSParticle* particle, bool optional)
{
    if (particle == nullptr)
        return;
    const uint8_t minOccurs = optional ? 0 : CktXercesUpdateBound(particle->getMinOccurs());
    // Unboundedness is a separate flag of the particle, so it is tested before the number is read.
    const uint8_t maxOccurs =
        particle->getMaxOccursUnbounded() ? CktXmlMarker::UnboundedMaxOccurs : CktXercesUpdateBound(particle->getMaxOccurs());
    switch (particle->getTermType()) {
    case xercesc::XSParticle::TERM_MODELGROUP: {
        // Sequence, choice and all alike; the group's own bounds are not carried into it.
        xercesc::XSModelGroup* group = particle->getModelGroupTerm();
        xercesc::XSParticleList* particles = group != nullptr ? group->getParticles() : nullptr;
        if (particles == nullptr)
            return;
        // Once true, this holds for everything nested below. A choice with a single member offers
        // no alternative, so that member keeps its own minimum: a lone b with minimum 1 stays at
        // 1.
        const bool optionalMembers = optional || particle->getMinOccurs() == 0
                                     || (group->getCompositor() == xercesc::XSModelGroup::COMPOSITOR_CHOICE
                                         && particles->size() > 1);
        for (XMLSize_t i = 0; i < particles->size(); ++i)
            InitializeMarkersForParticle(map, particles->elementAt(i), optionalMembers);
        return;
    }
    case xercesc::XSParticle::TERM_ELEMENT: {
        xercesc::XSElementDeclaration* element = particle->getElementTerm();
        // Without a declaration there is no name or type to make a marker from.
        if (element == nullptr)
            return;
        const XMLCh* namespaceUri = element->getNamespace();
        // Only a local declaration whose namespace the model leaves out altogether takes that
        // of its complex type; the empty URI stays empty.
        if (namespaceUri == nullptr && element->getScope() == xercesc::XSConstants::SCOPE_LOCAL
            && element->getEnclosingCTDefinition() != nullptr)
            namespaceUri = element->getEnclosingCTDefinition()->getNamespace();
        const CktXmlName name = m_names.Name(namespaceUri, element->getName());
        // May be null when the registry knows no map for the type; the marker is made all the
        // same.
        const CktXmlSchemaTypeMap* typeMap = LookupType(m_elementTypes, element->getTypeDefinition(), false);
        auto* marker = new CktXmlMarker(name, maxOccurs, minOccurs, typeMap);
        // The context is cleared and the four lifecycle calls are made in this order before the
        // map receives the marker. The pointer is handed over and not deleted here.
        marker->ClearContext();
        marker->BeforeInitialize();
        marker->BeforeCreate();
        marker->AfterCreate();
        marker->AfterInitialize();
        map.AppendMarker(marker);
        return;
    }
    // Wildcards and empty terms name no element, so they leave no marker.
    default:
        return;
    }
}

void CktXercesSchemaRegistryUpdateVisitor::InitializeAttributeMarkers(const CktXmlSchemaComplexTypeMap& map,
                                                                      xercesc::XSComplexTypeDefinition* definition)
{
    xercesc::XSAttributeUseList* uses = definition->getAttributeUses();
    if (uses == nullptr)
        return;
    for (XMLSize_t i = 0; i < uses->size(); ++i) {
        xercesc::XSAttributeUse* use = uses->elementAt(i);
        xercesc::XSAttributeDeclaration* declaration = use != nullptr ? use->getAttrDeclaration() : nullptr;
        if (declaration == nullptr)
            continue;
        // Unlike for elements, an empty URI counts as missing here, not only a null one.
        const XMLCh* namespaceUri = declaration->getNamespace();
        // Unqualified local attributes are known under the namespace of their type.
        if ((namespaceUri == nullptr || *namespaceUri == 0) && declaration->getScope() == xercesc::XSConstants::SCOPE_LOCAL
            && declaration->getEnclosingCTDefinition() != nullptr)
            namespaceUri = declaration->getEnclosingCTDefinition()->getNamespace();
        const CktXmlName name = m_names.Name(namespaceUri, declaration->getName());
        const CktXmlSchemaTypeMap* typeMap = LookupType(m_attributeTypes, declaration->getTypeDefinition(), true);
        CString defaultText;
        // The value given at the use wins over that of the declaration: with "1" on the
        // declaration and "2" on the use, the default is "2". Default and fixed values are treated
        // alike.
        if (use->getConstraintType() != xercesc::XSConstants::VALUE_CONSTRAINT_NONE)
            defaultText = CktXercesUpdateText(use->getConstraintValue());
        else if (declaration->getConstraintType() != xercesc::XSConstants::VALUE_CONSTRAINT_NONE)
            defaultText = CktXercesUpdateText(declaration->getConstraintValue());
        // A nonempty default or fixed value makes the marker required, even where the schema calls
        // the attribute optional.
        const bool required = use->getRequired() || !defaultText.IsEmpty();
        map.SetAttributeMarker(name, new CktXmlAttributeMarker(defaultText, required, typeMap));
        // Uses the same name as the marker above, with its namespace already filled in, so that
        // the local name leads to the key the marker is stored under.
        map.SetAttributeName(name.GetLocalName(), name);
    }
}

// Element and attribute lookups ask different registries, so the caller passes a separate table
// for each; with one table, a simple type used by both would get the answer of whichever came
// first.
const CktXmlSchemaTypeMap* CktXercesSchemaRegistryUpdateVisitor::LookupType(CktTypeMapsByDefinition& found,
                                                                         xercesc::XSTypeDefinition* definition,
                                                                         bool attribute)
{
    auto known = found.find(definition);
    if (known != found.end())
        return known->second;
    // Needed only as the key of the registry lookup, so a local object will do.
    const CktXercesNativeSchemaType type(definition);
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    if (attribute)
        CktXmlSchemaTypeRegistry::LookupAttributeType(&type, typeMap);
    else
        CktXmlSchemaTypeRegistry::LookupElementType(&type, typeMap);
    // A null answer is kept as well, which spares a second search for a type without a map.
    found.emplace(definition, typeMap);
    return typeMap;
}

xercesc::XSModel* CktXercesSchemaRegistryUpdateVisitor::GetModel()
{
    // Fetched at the first visit that needs it and kept, so all definitions come from the same
    // model and their addresses can serve as keys. Without a pool the model stays null and no map
    // is changed.
    if (m_pModel == nullptr && m_pGrammarPool != nullptr) {
        bool changed = false;
        m_pModel = m_pGrammarPool->getXSModel(changed);
    }
    return m_pModel;
}
