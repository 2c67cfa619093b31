// A collection of relationships: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktRelationship;

class CktRelationshipCollection : public CObject, public CktCollection<CktRelationship> {
    DECLARE_RUNTIME_CLASS(CktRelationshipCollection)
public:
    CktRelationshipCollection();
    template <class TElement>
    explicit CktRelationshipCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktRelationship>(view)
    {
    }
    ~CktRelationshipCollection() override;
};
