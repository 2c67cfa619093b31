// The type map of a complex schema type. Besides the base's binding it keeps what the schema
// says about the content model (one template marker per element particle, in document order,
// and one declaration per attribute use) and the binding entries of the class's direct
// members by member name. The schema model fills the content model in; everything here is
// const because the maps are the classes' static objects.
#pragma once

#include "CAtlMap.h"
#include "CktXmlAttributeMarkerMap.h"
#include "CktXmlAttributeNameMap.h"
#include "CktXmlNameElementTraits.h"
#include "CktXmlNodeList.h"
#include "CktXmlSchemaDirectNodeMap.h"
#include "CktXmlSchemaTypeMap.h"

#include <utility>
#include <vector>

class CktXmlMarker;

class CktXmlSchemaComplexTypeMap : public CktXmlSchemaTypeMap {
    DECLARE_RUNTIME_CLASS(CktXmlSchemaComplexTypeMap)
public:
    using CktDirectNodeMaps = CAtlMap<CktXmlName, CktXmlSchemaDirectNodeMap, CktXmlNameElementTraits>;

    CktXmlSchemaComplexTypeMap(const CktXmlName& typeName, const CRuntimeClass* runtimeClass, EktXmlNodeTypeToRegister kind);
    // Forgets the markers and declarations without deleting them: the domain's shutdown has
    // deleted them before, and at process exit their allocators may be gone.
    ~CktXmlSchemaComplexTypeMap() override;

    void AcceptSchemaTypeRegistryVisitor(CktXmlSchemaTypeRegistryVisitor& visitor) const override;
    // Deletes the attribute declarations, then the template markers, then clears initialised.
    void UninitializeSchemaType() const override;

    // Template markers (context NoContext, never in a child list).
    const CktXmlNodeList& GetTemplateMarkers() const { return m_markers; }
    // Appends the marker at the end and numbers its particle; null is ignored.
    void AppendMarker(CktXmlMarker* marker) const;
    // Takes the markers off from the front, deleting each at once.
    void UninitializeMarkers() const;
    // The template of a name's particle, the later one when the model names it twice; null
    // when the model does not declare the name.
    const CktXmlMarker* LookupTemplateMarker(const CktXmlName& name) const;

    // Attribute declarations, owned by the map.
    const CktXmlAttributeMarkerMap& GetAttributeMarkers() const { return m_attributeMarkers; }
    const CktXmlAttributeNameMap& GetAttributeNames() const { return m_attributeNames; }
    // Enters or replaces the declaration of a name (a replaced declaration is deleted).
    void SetAttributeMarker(const CktXmlName& name, CktXmlAttributeMarker* marker) const;
    // Enters or replaces the qualified name of a local text.
    void SetAttributeName(const CString& localText, const CktXmlName& name) const;
    // Deletes every declaration, then empties both maps.
    void UninitializeAttributeMarkers() const;

    // The entry of a member name, entered with the given values when there is none.
    const CktXmlSchemaDirectNodeMap* GetOrAddDirectNodeMap(const CktXmlSchemaTypeMap* memberTypeMap, const CktXmlName& name,
                                                           uint32_t memberOffset) const;
    // The entry of a member name; null when none.
    const CktXmlSchemaDirectNodeMap* LookupDirectNodeMap(const CktXmlName& name) const;
    const CktDirectNodeMaps& GetDirectNodeMaps() const { return m_directNodeMaps; }
    // The entries in the order they were entered.
    size_t GetDirectNodeCount() const { return m_directNodeIndex.size(); }
    const CktXmlSchemaDirectNodeMap& GetDirectNodeAt(size_t index) const { return *m_directNodeIndex[index].second; }

private:
    mutable CktXmlNodeList m_markers;
    // The same markers by name, sorted.
    mutable std::vector<std::pair<CktXmlName, CktXmlMarker*>> m_markersByName;
    mutable uint16_t m_markerCount = 0;
    mutable CktXmlAttributeMarkerMap m_attributeMarkers;
    mutable CktXmlAttributeNameMap m_attributeNames;
    mutable CktDirectNodeMaps m_directNodeMaps;
    // The same entries in a flat array: a class has a few members, found by a short scan.
    mutable std::vector<std::pair<CktXmlName, const CktXmlSchemaDirectNodeMap*>> m_directNodeIndex;
    // Where the next member of an object being bound is likely to be in the array.
    mutable size_t m_nextDirectNode = 0;
};
