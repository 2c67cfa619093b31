/*
 * Keeps the relationships of a map in a typed list and runs bulk operations over them. The TryTo
 * methods pass the offered object through AsRelationship before they touch the list. The bulk
 * operations and the ancestor notifications all go through ForEachRelationship, which works on a
 * copy of the list and reads m_removals to notice deletions. OnAfterRemoveNode keeps that counter
 * up to date, so the walk depends on it being called for each node that leaves the list.
 */
#include "CktRelationshipsProperty.h"

#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktRelationship.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <unordered_set>

IMPLEMENT_XML_COMPLEX_CLASS(CktRelationshipsProperty, ThoughtLoomApplicationNamespaceUri, RelationshipsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktRelationshipsProperty, ThoughtLoomApplicationNamespaceUri, RelationshipsElementName)

BEGIN_XML_DIRECT_NODES(CktRelationshipsProperty)
    XML_DIRECT_NODE(m_relationships, ThoughtLoomApplicationNamespaceUri, RelationshipElementName)
END_XML_DIRECT_NODES()

CktRelationshipsProperty::CktRelationshipsProperty() : m_collection(m_relationships) {}

CktRelationshipsProperty::~CktRelationshipsProperty() = default;

// Null and an object of another class both give null, so the callers answer false and leave the
// list as it was. The IsKindOf test is what makes the static_cast valid.
CktRelationship* CktRelationshipsProperty::AsRelationship(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktRelationship::classCktRelationship))
        return nullptr;
    return static_cast<CktRelationship*>(object);
}

bool CktRelationshipsProperty::TryToInsertBefore(uint32_t index, CktDataModelObject* object)
{
    CktRelationship* relationship = AsRelationship(object);
    if (relationship == nullptr)
        return false;
    CktDocumentChildren::InsertBefore(m_relationships, index, relationship);
    return true;
}

bool CktRelationshipsProperty::TryToInsertAfter(uint32_t index, CktDataModelObject* object)
{
    CktRelationship* relationship = AsRelationship(object);
    if (relationship == nullptr)
        return false;
    CktDocumentChildren::InsertAfter(m_relationships, index, relationship);
    return true;
}

bool CktRelationshipsProperty::TryToAddHead(CktDataModelObject* object)
{
    CktRelationship* relationship = AsRelationship(object);
    if (relationship == nullptr)
        return false;
    m_relationships.AddHeadTypedElement(relationship);
    return true;
}

bool CktRelationshipsProperty::TryToAddTail(CktDataModelObject* object)
{
    CktRelationship* relationship = AsRelationship(object);
    if (relationship == nullptr)
        return false;
    m_relationships.AddTailTypedElement(relationship);
    return true;
}

// GetNextTypedElement moves the position on before the entry is used. Null entries are left out,
// so the result may be shorter than GetCount, which serves only as the size to reserve.
std::vector<CktRelationship*> CktRelationshipsProperty::ListRelationships() const
{
    std::vector<CktRelationship*> listed;
    listed.reserve(m_relationships.GetCount());
    for (POSITION position = m_relationships.GetHeadPosition(); position != nullptr;) {
        if (CktRelationship* relationship = m_relationships.GetNextTypedElement(position))
            listed.push_back(relationship);
    }
    return listed;
}

// Handling one relationship may delete others of the list (those connected to it). The walk
// goes over the relationships listed when it starts and skips any no longer listed; a deleted
// one is recognised by its address alone and never followed. The operation answers whether it
// deleted the relationship it was given; only when more went is the list looked at again.
template <class Operation>
void CktRelationshipsProperty::ForEachRelationship(Operation operation)
{
    const std::vector<CktRelationship*> listed = ListRelationships();
    std::unordered_set<CktRelationship*> present(listed.begin(), listed.end());
    for (CktRelationship* relationship : listed) {
        if (present.count(relationship) == 0)
            continue;
        const uint64_t before = m_removals;
        // The operation must answer true only if it deleted its own relationship. A wrong true
        // would hide the loss of one other: one removal counted, one expected, no new listing, and
        // the walk would later follow a deleted pointer.
        const bool deletedItself = operation(relationship);
        // With m_removals at 5, a relationship that deletes only itself brings it to 6, and 1
        // equals the expected 1. If a connected one goes too it reaches 7, and 2 differs from 1,
        // so the list is read again.
        if (m_removals - before != (deletedItself ? 1u : 0u)) {
            const std::vector<CktRelationship*> now = ListRelationships();
            present = std::unordered_set<CktRelationship*>(now.begin(), now.end());
        }
    }
}

// A relationship already connected is kept as it is. Connect returns nothing, so IsConnected is
// asked again afterwards, and that second answer decides between keeping and deleting. One that is
// not valid to connect goes straight to deletion.
void CktRelationshipsProperty::ConnectOrRemoveUnconnectedRelationships()
{
    ForEachRelationship([](CktRelationship* relationship) {
        if (!relationship->IsConnected() && relationship->IsValidToConnect())
            relationship->Connect();
        if (relationship->IsConnected())
            return false;
        relationship->Delete();
        return true;
    });
}

// The operation answers false because it does not delete the relationship itself; should the call
// remove any node from this list, the count differs from 0 and the walk lists again.
void CktRelationshipsProperty::ReplaceRelationshipsConnectionObjectReferences(const CktIdMap& oldToNew)
{
    ForEachRelationship([&oldToNew](CktRelationship* relationship) {
        relationship->ReplaceConnectionObjectReferences(oldToNew);
        return false;
    });
}

// Passes the same property pointer to each relationship, and relies on the walk to cope if a
// notified object causes deletions.
void CktRelationshipsProperty::AncestorObjectModified(CktDataModelValueProperty* property)
{
    ForEachRelationship([property](CktRelationship* relationship) {
        static_cast<CktDataModelObjectInternal*>(relationship)->AncestorObjectModified(property);
        return false;
    });
}

void CktRelationshipsProperty::AncestorObjectEntered()
{
    ForEachRelationship([](CktRelationship* relationship) {
        static_cast<CktDataModelObjectInternal*>(relationship)->AncestorObjectEntered();
        return false;
    });
}

void CktRelationshipsProperty::AncestorObjectLeft()
{
    ForEachRelationship([](CktRelationship* relationship) {
        static_cast<CktDataModelObjectInternal*>(relationship)->AncestorObjectLeft();
        return false;
    });
}

// Counts each removed node whatever its kind. A node that is no relationship costs at most an
// extra listing, whereas a missed removal could leave a deleted pointer in the walk.
void CktRelationshipsProperty::OnAfterRemoveNode(CktXmlNode* node)
{
    ++m_removals;
    CktDataModelObjectsProperty::OnAfterRemoveNode(node);
}

void CktRelationshipsProperty::OnBeforeReadElement(const CktXmlName& name, bool& skip)
{
    CktDataModelObjectsProperty::OnBeforeReadElement(name, skip);
    // With a host, its answer replaces the one the base class gave; without a host, the base class
    // decision stands.
    if (CktDataModelHost* host = GetHost())
        skip = host->IsReadingReducedDataModel();
}
