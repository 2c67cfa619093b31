// The list of relationships of a map or map part ("Relationships"). The relationship objects
// come with the relationship model; until then the list holds none, every relationship counts
// as connected and no end is re-pointed.
#pragma once

#include "CktDataModelObjectsProperty.h"

class CktDataModelValueProperty;

class CktRelationshipsProperty : public CktDataModelObjectsProperty {
    DECLARE_XML_COMPLEX_CLASS(CktRelationshipsProperty, CktDataModelObjectsProperty)
    DECLARE_XML_ELEMENT_NAME(CktRelationshipsProperty)
public:
    CktRelationshipsProperty();
    ~CktRelationshipsProperty() override;

    // Connects every relationship that can reach both ends and deletes the others.
    void ConnectOrRemoveUnconnectedRelationships();
    // Re-points the relationship ends through the map of old to new ids.
    void ReplaceRelationshipsConnectionObjectReferences(const CktIdMap& oldToNew);

    // No relationship class is taken yet: every object is refused.
    bool TryToInsertBefore(uint32_t index, CktDataModelObject* object) override;
    bool TryToInsertAfter(uint32_t index, CktDataModelObject* object) override;
    bool TryToAddHead(CktDataModelObject* object) override;
    bool TryToAddTail(CktDataModelObject* object) override;

    // Handed to every relationship, first to last.
    void AncestorObjectModified(CktDataModelValueProperty* property);
    void AncestorObjectEntered();
    void AncestorObjectLeft();

private:
    template <class Operation>
    void ForEachRelationship(Operation operation);
};
