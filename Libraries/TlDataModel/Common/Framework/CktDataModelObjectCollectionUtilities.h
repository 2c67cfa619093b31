// The questions that commands and the user interface ask about a collection of objects,
// usually a selection: which kinds of topics it holds, which object is the primary one, how
// many topics it holds. Only the members themselves are looked at, not their descendants.
#pragma once

#include "CObject.h"

#include <cstdint>

class CktDataModelObject;
class CktDataModelObjectCollection;
class CktXmlSchemaTypeMap;

class CktDataModelObjectCollectionUtilities : public CObject {
    DECLARE_RUNTIME_CLASS(CktDataModelObjectCollectionUtilities)
public:
    // The collection is not owned and must outlive the utilities.
    explicit CktDataModelObjectCollectionUtilities(CktDataModelObjectCollection* collection);
    ~CktDataModelObjectCollectionUtilities() override;

    bool IsEmpty() const;
    uint32_t GetDataModelObjectCount() const;
    // Null when the index is out of range.
    CktDataModelObject* GetDataModelObjectAt(uint32_t index) const;
    bool HasDataModelObject(CktDataModelObject* object) const;
    // The last member: the object added last to a selection.
    CktDataModelObject* GetPrimaryDataModelObject() const;
    // From the last member backwards, the first whose type map is exactly the given one.
    CktDataModelObject* GetPrimaryDataModelObjectOfType(const CktXmlSchemaTypeMap* type) const;
    CktDataModelObject* GetPrimaryTopic() const;
    CktDataModelObject* GetPrimaryBoundary() const;
    CktDataModelObject* GetPrimaryRelationship() const;

    // Subclasses included.
    bool HasTopic() const;
    bool HasBoundary() const;
    bool HasRelationship() const;
    // Topic kinds.
    bool HasRootTopic() const;
    bool HasRootTopicOnly() const;
    bool HasNotRootTopic() const;
    bool HasFloatingTopic() const;
    bool HasNotFloatingTopic() const;
    bool HasNotFloatingNotRootTopic() const;
    bool HasNotFloatingNotRootNotMainTopic() const;
    bool HasMainTopic() const;
    bool HasSummaryTopic() const;
    // A free-floating topic (a floating topic of the central topic).
    bool HasLabel() const;
    // A floating topic of a relationship or of a topic other than the central one.
    bool HasCallout() const;
    bool HasCalloutAttachedToRelationship() const;
    // A topic other than the central one whose boundary property is empty; asking makes the
    // property on a topic that has none.
    bool HasTopicWithoutBoundary() const;
    // The number of topic members; with the flag, only those that descend from no other topic
    // member.
    uint32_t GetTopicsCount(bool topLevelOnly) const;

private:
    CktDataModelObject* GetPrimaryOfClass(const CRuntimeClass* record) const;
    bool HasOfClass(const CRuntimeClass* record) const;
    template <class Predicate>
    bool HasTopicWhere(Predicate predicate) const;

    CktDataModelObjectCollection* m_pCollection;
};
