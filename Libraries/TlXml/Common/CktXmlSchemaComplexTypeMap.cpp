/*
 * Keeps a complex type's content model and member bindings, each in two forms: an owning container
 * and an index for fast lookup. Template markers sit in a list in document order and in a vector
 * sorted by name; member entries sit in a map and in a flat array that points into it. Each pair
 * has to be changed together, since the indexes hold plain pointers. Uninitialising drops the
 * markers and attribute declarations but leaves the member entries, which last until destruction.
 */
#include "CktXmlSchemaComplexTypeMap.h"

#include "CktXmlAttributeMarker.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaTypeRegistryVisitor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktXmlSchemaComplexTypeMap, CktXmlSchemaTypeMap)

CktXmlSchemaComplexTypeMap::CktXmlSchemaComplexTypeMap(const CktXmlName& typeName, const CRuntimeClass* runtimeClass,
                                                       EktXmlNodeTypeToRegister kind)
    : CktXmlSchemaTypeMap(typeName, runtimeClass, kind), m_directNodeMaps(17, 0.75f, 0.25f, 2.25f, 10)
{
    MarkComplexTypeMap();
}

CktXmlSchemaComplexTypeMap::~CktXmlSchemaComplexTypeMap()
{
    m_directNodeIndex.clear();
    m_directNodeMaps.RemoveAll();
    m_attributeMarkers.RemoveAll();
    m_attributeNames.RemoveAll();
    m_markers.Detach();
    m_markersByName.clear();
}

void CktXmlSchemaComplexTypeMap::AcceptSchemaTypeRegistryVisitor(CktXmlSchemaTypeRegistryVisitor& visitor) const
{
    visitor.VisitComplexTypeMap(*this);
}

void CktXmlSchemaComplexTypeMap::UninitializeSchemaType() const
{
    UninitializeAttributeMarkers();
    UninitializeMarkers();
    CktXmlSchemaTypeMap::UninitializeSchemaType();
}

namespace {

bool CktComplexTypeMapNameBefore(const std::pair<CktXmlName, CktXmlMarker*>& entry, const CktXmlName& name)
{
    // This order must agree with the integer key in LookupTemplateMarker, local index first and
    // then namespace index; otherwise the search there would miss entries.
    return CktXmlNameElementTraits::CompareElementsOrdered(entry.first, name) < 0;
}

}  // namespace

void CktXmlSchemaComplexTypeMap::AppendMarker(CktXmlMarker* marker) const
{
    if (marker == nullptr)
        return;
    // Particles are numbered from 0. The count stops at OpenIndex - 1, so markers beyond that
    // share this number and none is given OpenIndex itself.
    marker->SetParticleIndex(m_markerCount);
    if (m_markerCount < CktXmlMarker::OpenIndex - 1)
        ++m_markerCount;
    m_markers.AddTail(marker);
    const CktXmlName& name = marker->GetName();
    // The insertion point keeps the vector sorted. For a name used twice the list keeps both
    // markers, while the index moves to the later one.
    auto place = std::lower_bound(m_markersByName.begin(), m_markersByName.end(), name, CktComplexTypeMapNameBefore);
    if (place != m_markersByName.end() && place->first == name)
        place->second = marker;
    else
        m_markersByName.insert(place, {name, marker});
}

const CktXmlMarker* CktXmlSchemaComplexTypeMap::LookupTemplateMarker(const CktXmlName& name) const
{
    // Asked for every child an element is made or searched with: halved without branches on
    // the names as one key each, in the order of the entries (local name, then namespace).
    auto key = [](const CktXmlName& entry) {
        return (static_cast<uint64_t>(entry.GetLocalIndex()) << 32) | entry.GetNamespaceIndex();
    };
    size_t count = m_markersByName.size();
    if (count == 0)
        return nullptr;
    const uint64_t wanted = key(name);
    const std::pair<CktXmlName, CktXmlMarker*>* base = m_markersByName.data();
    // The last entry whose key is not above the wanted one, if there is any, stays within the
    // count entries from base. With keys 10, 20, 30, 40, 50 and 40 wanted, base moves to 30, then
    // to 40, and stays there as 50 is too large. A wanted key below all others leaves base on the
    // first entry, so the final comparison is needed.
    while (count > 1) {
        const size_t half = count / 2;
        base = key(base[half].first) <= wanted ? base + half : base;
        count -= half;
    }
    return key(base->first) == wanted ? base->second : nullptr;
}

void CktXmlSchemaComplexTypeMap::UninitializeMarkers() const
{
    // The index goes first because it points at the markers deleted below. Resetting the count
    // lets a refilled model number its particles from 0 again.
    m_markersByName.clear();
    m_markerCount = 0;
    while (CktXmlNode* head = m_markers.GetHead()) {
        // The marker leaves the list before it is deleted, so the list never links to a dead node
        // and GetHead yields the next one.
        m_markers.Remove(head);
        head->DeleteNow();
    }
}

void CktXmlSchemaComplexTypeMap::SetAttributeMarker(const CktXmlName& name, CktXmlAttributeMarker* marker) const
{
    if (CktXmlAttributeMarkerMap::CPair* pair = m_attributeMarkers.Lookup(name)) {
        // The map owns its declarations: a replaced one would otherwise be lost.
        if (pair->m_value != marker)
            delete pair->m_value;
        pair->m_value = marker;
        return;
    }
    m_attributeMarkers.SetAt(name, marker);
}

void CktXmlSchemaComplexTypeMap::SetAttributeName(const CString& localText, const CktXmlName& name) const
{
    m_attributeNames.SetAt(localText, name);
}

void CktXmlSchemaComplexTypeMap::UninitializeAttributeMarkers() const
{
    // GetNext moves the position on before the declaration is deleted; the pairs themselves go
    // with RemoveAll.
    for (POSITION pos = m_attributeMarkers.GetHeadPosition(); pos != nullptr;)
        delete m_attributeMarkers.GetNext(pos)->m_value;
    m_attributeMarkers.RemoveAll();
    m_attributeNames.RemoveAll();
}

const CktXmlSchemaDirectNodeMap* CktXmlSchemaComplexTypeMap::GetOrAddDirectNodeMap(const CktXmlSchemaTypeMap* memberTypeMap,
                                                                                   const CktXmlName& name,
                                                                                   uint32_t memberOffset) const
{
    // An object binds its members in the order of its class's declarations: the entry after
    // the one found last is tried first.
    const size_t count = m_directNodeIndex.size();
    if (m_nextDirectNode < count && m_directNodeIndex[m_nextDirectNode].first == name)
        return m_directNodeIndex[m_nextDirectNode++].second;
    // Reached at the start of another object or when members come out of order. With A, B and C
    // entered the cursor stands at 3; the next object's A is found by this scan, which sets it to
    // 1, and B and C then match at once.
    for (size_t i = 0; i < count; ++i) {
        if (m_directNodeIndex[i].first == name) {
            m_nextDirectNode = i + 1;
            return m_directNodeIndex[i].second;
        }
    }
    POSITION position = m_directNodeMaps.SetAt(name, CktXmlSchemaDirectNodeMap(memberTypeMap, name, memberOffset));
    // The array keeps the address of the value inside the map, so an entry must not leave the map
    // while the array refers to it.
    const CktXmlSchemaDirectNodeMap* entry = &m_directNodeMaps.GetValueAt(position);
    m_directNodeIndex.emplace_back(name, entry);
    m_nextDirectNode = m_directNodeIndex.size();
    return entry;
}

const CktXmlSchemaDirectNodeMap* CktXmlSchemaComplexTypeMap::LookupDirectNodeMap(const CktXmlName& name) const
{
    // Leaves the cursor of GetOrAddDirectNodeMap alone, so a lookup does not disturb a binding in
    // progress.
    for (const auto& [key, entry] : m_directNodeIndex) {
        if (key == name)
            return entry;
    }
    return nullptr;
}
