// "Relationships": the relationships of a map or map part, in order, with a collection over
// them. After a document is built the relationships that cannot connect are deleted; the ends
// are re-pointed after ids were renewed. A reduced read skips the relationships.
#pragma once

#include "CktDataModelObjectsProperty.h"
#include "CktRelationshipCollection.h"
#include "CktXmlDirectElementList.h"

#include <cstdint>
#include <vector>

class CktDataModelValueProperty;
class CktRelationship;

class CktRelationshipsProperty : public CktDataModelObjectsProperty {
    DECLARE_XML_COMPLEX_CLASS(CktRelationshipsProperty, CktDataModelObjectsProperty)
    DECLARE_XML_ELEMENT_NAME(CktRelationshipsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t LastIndex = 0xFFFFFFFF;

    CktRelationshipsProperty();
    ~CktRelationshipsProperty() override;

    // The view of the list; valid as long as the property.
    CktRelationshipCollection* GetRelationshipCollection() { return &m_collection; }

    // Connects every relationship that can reach both ends and deletes the others. Each
    // relationship still listed is handled once, also when deleting one deletes others.
    void ConnectOrRemoveUnconnectedRelationships();
    // Re-points the relationship ends through the map of old to new ids.
    void ReplaceRelationshipsConnectionObjectReferences(const CktIdMap& oldToNew);

    // Each answers false for an object that is not a relationship. Before index 0 is first,
    // before LastIndex or past the end is last; after the last index is last, after LastIndex
    // or past the end is first.
    bool TryToInsertBefore(uint32_t index, CktDataModelObject* object) override;
    bool TryToInsertAfter(uint32_t index, CktDataModelObject* object) override;
    bool TryToAddHead(CktDataModelObject* object) override;
    bool TryToAddTail(CktDataModelObject* object) override;

    // Handed to every relationship, first to last; none deleted on the way is touched.
    void AncestorObjectModified(CktDataModelValueProperty* property);
    void AncestorObjectEntered();
    void AncestorObjectLeft();

protected:
    void OnBeforeReadElement(const CktXmlName& name, bool& skip) override;
    void OnAfterRemoveNode(CktXmlNode* node) override;

    CktXmlDirectElementList<CktRelationship> m_relationships;
    CktRelationshipCollection m_collection;

private:
    static CktRelationship* AsRelationship(CktDataModelObject* object);
    // The relationships listed now, in order.
    std::vector<CktRelationship*> ListRelationships() const;
    template <class Operation>
    void ForEachRelationship(Operation operation);

    // Nodes taken out of the list so far: a walk tells from it, without counting the list,
    // whether a step removed more than its own relationship.
    uint64_t m_removals = 0;
};
