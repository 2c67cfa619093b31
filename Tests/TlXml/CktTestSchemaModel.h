// A schema model for tests: complex and simple types described in C++ and applied to the
// registered type maps the way the parser's schema model applies a loaded schema: through
// the registry's visitor, to every map not yet initialised (content kind, template markers
// in particle order, attribute declarations, with the type maps of particles and attributes
// looked up by type name along the described base types).
//
//   model.ComplexType(Name(u"NoteType"))
//       .Element(Name(u"Title"), 0, 1, Name(u"NoteItemType"))
//       .Element(Name(u"Item"), 0, CktXmlMarker::UnboundedMaxOccurs, Name(u"NoteItemType"))
//       .Attribute(Name(u"Author"), XsdName(u"string"));
//   model.Apply();
#pragma once

#include "CString.h"
#include "CktXmlName.h"
#include "CktXmlNativeSchemaType.h"
#include "CktXmlSchemaTypeMap.h"
#include "CktXmlSchemaTypeRegistryVisitor.h"

#include <map>
#include <vector>

namespace TlXmlTest {

// A name in the XML Schema namespace.
CktXmlName XsdName(const char16_t* local);

class CktTestSchemaModel : public CktXmlSchemaTypeRegistryVisitor {
public:
    struct Particle {
        CktXmlName name;
        uint8_t minOccurs;
        uint8_t maxOccurs;
        CktXmlName typeName;  // empty: no class is bound to the particle
    };
    struct AttributeUse {
        CktXmlName name;
        CktXmlName typeName;  // empty: no class is bound to the attribute
        bool required;
        CString defaultText;
    };
    struct Type {
        uint32_t contentKind = CktXmlSchemaTypeMap::ElementOnlyContentKind;
        std::vector<CktXmlName> baseTypes;  // nearest first
        std::vector<Particle> particles;
        std::vector<AttributeUse> attributes;
    };

    // Adds to the description of a type.
    class CktTypeBuilder {
    public:
        explicit CktTypeBuilder(Type& type) : m_type(type) {}
        CktTypeBuilder& Base(const CktXmlName& baseTypeName);
        CktTypeBuilder& Element(const CktXmlName& name, uint8_t minOccurs, uint8_t maxOccurs, const CktXmlName& typeName = {});
        // A default text makes the attribute required, as in the schema model.
        CktTypeBuilder& Attribute(const CktXmlName& name, const CktXmlName& typeName, bool required = false,
                                  const CString& defaultText = CString());

    private:
        Type& m_type;
    };

    // A view of a described type (or of any name, without base types) for registry lookups.
    class CktNativeType : public CktXmlNativeSchemaType {
    public:
        CktNativeType(const CktXmlName& name, std::vector<CktXmlName> baseTypes);
        void getLocalName(CString& localName) const override;
        void getNamespaceUri(CString& namespaceUri) const override;
        unsigned countBaseTypes() const override;
        CktXmlNativeSchemaType* copyBaseTypeAtIndex(unsigned index) const override;

    private:
        CktXmlName m_name;
        std::vector<CktXmlName> m_baseTypes;
    };

    CktTypeBuilder ComplexType(const CktXmlName& typeName, uint32_t contentKind = CktXmlSchemaTypeMap::ElementOnlyContentKind);
    void SimpleType(const CktXmlName& typeName);
    // The native view of a type name with its described base types.
    CktNativeType NativeType(const CktXmlName& typeName) const;

    // Fills every uninitialised map of both registries that has a description.
    void Apply();

    void VisitGenericTypeMap(const CktXmlSchemaTypeMap& map) override;
    void VisitComplexTypeMap(const CktXmlSchemaComplexTypeMap& map) override;
    void VisitSimpleTypeMap(const CktXmlSchemaSimpleTypeMap& map) override;

private:
    struct NameLess {
        bool operator()(const CktXmlName& a, const CktXmlName& b) const;
    };
    const Type* Find(const CktXmlName& typeName) const;
    const CktXmlSchemaTypeMap* LookupElementType(const CktXmlName& typeName) const;
    const CktXmlSchemaTypeMap* LookupAttributeType(const CktXmlName& typeName) const;

    std::map<CktXmlName, Type, NameLess> m_types;
};

}  // namespace TlXmlTest
