/*
 * Describes schema types in C++ and writes those descriptions into the type maps of the registered
 * classes. ComplexType, its builder and SimpleType fill a table keyed by type name; Apply then has
 * the registry visit its maps, and the Visit methods look up each map's name in the table and copy
 * what they find. All types must therefore be described before Apply runs. Types named by elements
 * and attributes are resolved through the registry, with a small native type object that carries
 * the name and its base types.
 */
#include "CktTestSchemaModel.h"

#include "CktXmlAttributeMarker.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "TlXmlConstants.h"

#include <utility>

namespace TlXmlTest {

CktXmlName XsdName(const char16_t* local)
{
    return CktXmlName(CString(XmlSchemaNamespaceUri), CString(local));
}

// Builder.

CktTestSchemaModel::CktTypeBuilder& CktTestSchemaModel::CktTypeBuilder::Base(const CktXmlName& baseTypeName)
{
    // Bases are kept in call order, nearest first, which copyBaseTypeAtIndex relies on. Nothing is
    // inherited in the model: a derived type has to repeat its base's attributes, as NoteTaskType
    // does with "Text".
    m_type.baseTypes.push_back(baseTypeName);
    return *this;
}

CktTestSchemaModel::CktTypeBuilder& CktTestSchemaModel::CktTypeBuilder::Element(const CktXmlName& name, uint8_t minOccurs,
                                                                                uint8_t maxOccurs, const CktXmlName& typeName)
{
    // The order of the calls becomes the order of the markers in the type map.
    m_type.particles.push_back(Particle{name, minOccurs, maxOccurs, typeName});
    return *this;
}

CktTestSchemaModel::CktTypeBuilder& CktTestSchemaModel::CktTypeBuilder::Attribute(const CktXmlName& name,
                                                                                  const CktXmlName& typeName, bool required,
                                                                                  const CString& defaultText)
{
    // A default makes the attribute count as required: "Revision" is declared with false and
    // default "1" and is stored with required set to true.
    m_type.attributes.push_back(AttributeUse{name, typeName, required || !defaultText.IsEmpty(), defaultText});
    return *this;
}

// Native types.

CktTestSchemaModel::CktNativeType::CktNativeType(const CktXmlName& name, std::vector<CktXmlName> baseTypes)
    : m_name(name), m_baseTypes(std::move(baseTypes))
{
}

void CktTestSchemaModel::CktNativeType::getLocalName(CString& localName) const
{
    localName = m_name.GetLocalName();
}

void CktTestSchemaModel::CktNativeType::getNamespaceUri(CString& namespaceUri) const
{
    namespaceUri = m_name.GetNamespaceUri();
}

unsigned CktTestSchemaModel::CktNativeType::countBaseTypes() const
{
    return static_cast<unsigned>(m_baseTypes.size());
}

CktXmlNativeSchemaType* CktTestSchemaModel::CktNativeType::copyBaseTypeAtIndex(unsigned index) const
{
    if (index >= m_baseTypes.size())
        return nullptr;
    // The copy gets the bases behind it as its own. With the bases Item and Object, index 0 gives
    // Item with the base Object, and index 1 gives Object with none. The caller receives a new
    // object to release.
    return new CktNativeType(m_baseTypes[index], std::vector<CktXmlName>(m_baseTypes.begin() + index + 1, m_baseTypes.end()));
}

// Model.

bool CktTestSchemaModel::NameLess::operator()(const CktXmlName& a, const CktXmlName& b) const
{
    // Names sort by index numbers, not by alphabet: namespace 1 with local 9 comes before
    // namespace 2 with local 3. Two names are the same key when both indexes agree.
    if (a.GetNamespaceIndex() != b.GetNamespaceIndex())
        return a.GetNamespaceIndex() < b.GetNamespaceIndex();
    return a.GetLocalIndex() < b.GetLocalIndex();
}

CktTestSchemaModel::CktTypeBuilder CktTestSchemaModel::ComplexType(const CktXmlName& typeName, uint32_t contentKind)
{
    // An existing entry is reset, so describing a type again replaces the earlier description
    // instead of adding to it.
    Type& type = m_types[typeName];
    type = Type();
    type.contentKind = contentKind;
    return CktTypeBuilder(type);
}

void CktTestSchemaModel::SimpleType(const CktXmlName& typeName)
{
    Type& type = m_types[typeName];
    type = Type();
    type.contentKind = CktXmlSchemaTypeMap::SimpleTypeContentKind;
}

const CktTestSchemaModel::Type* CktTestSchemaModel::Find(const CktXmlName& typeName) const
{
    auto found = m_types.find(typeName);
    return found != m_types.end() ? &found->second : nullptr;
}

CktTestSchemaModel::CktNativeType CktTestSchemaModel::NativeType(const CktXmlName& typeName) const
{
    const Type* type = Find(typeName);
    // A type the model does not describe, such as one from XsdName, still gets a native type, just
    // without bases.
    return CktNativeType(typeName, type != nullptr ? type->baseTypes : std::vector<CktXmlName>());
}

const CktXmlSchemaTypeMap* CktTestSchemaModel::LookupElementType(const CktXmlName& typeName) const
{
    // The result stays null for an empty name, for which the registry is not asked.
    const CktXmlSchemaTypeMap* map = nullptr;
    if (!typeName.IsEmpty()) {
        const CktNativeType native = NativeType(typeName);
        CktXmlSchemaTypeRegistry::LookupElementType(&native, map);
    }
    return map;
}

const CktXmlSchemaTypeMap* CktTestSchemaModel::LookupAttributeType(const CktXmlName& typeName) const
{
    const CktXmlSchemaTypeMap* map = nullptr;
    if (!typeName.IsEmpty()) {
        const CktNativeType native = NativeType(typeName);
        CktXmlSchemaTypeRegistry::LookupAttributeType(&native, map);
    }
    return map;
}

void CktTestSchemaModel::Apply()
{
    CktXmlSchemaTypeRegistry::AcceptVisitorForEveryElementType(*this);
    CktXmlSchemaTypeRegistry::AcceptVisitorForEveryAttributeType(*this);
}

void CktTestSchemaModel::VisitGenericTypeMap(const CktXmlSchemaTypeMap& map)
{
    // Maps whose type is not in the model are left as they are, including their initialized state.
    if (const Type* type = Find(map.GetTypeName())) {
        map.SetContentKind(type->contentKind);
        map.SetInitialized(true);
    }
}

void CktTestSchemaModel::VisitSimpleTypeMap(const CktXmlSchemaSimpleTypeMap& map)
{
    VisitGenericTypeMap(map);
}

void CktTestSchemaModel::VisitComplexTypeMap(const CktXmlSchemaComplexTypeMap& map)
{
    const Type* type = Find(map.GetTypeName());
    if (type == nullptr)
        return;
    map.SetContentKind(type->contentKind);
    for (const Particle& particle : type->particles) {
        // The marker takes the maximum before the minimum, the reverse of Element: "Title",
        // described with 0 and 1, is passed here as 1, 0.
        auto* marker = new CktXmlMarker(particle.name, particle.maxOccurs, particle.minOccurs, LookupElementType(particle.typeName));
        // The marker comes from plain new, so its creation steps are called by hand, in this
        // order, before the map receives it.
        marker->ClearContext();
        marker->BeforeInitialize();
        marker->BeforeCreate();
        marker->AfterCreate();
        marker->AfterInitialize();
        map.AppendMarker(marker);
    }
    for (const AttributeUse& use : type->attributes) {
        map.SetAttributeMarker(use.name, new CktXmlAttributeMarker(use.defaultText, use.required, LookupAttributeType(use.typeName)));
        // The bare local name is also recorded with its full name, beside the marker stored under
        // the full name.
        map.SetAttributeName(use.name.GetLocalName(), use.name);
    }
    // Set last, when the markers and attributes are in place.
    map.SetInitialized(true);
}

}  // namespace TlXmlTest
