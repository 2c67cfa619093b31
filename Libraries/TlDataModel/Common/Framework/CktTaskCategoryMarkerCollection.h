// A collection of task category markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTaskCategoryMarker;

class CktTaskCategoryMarkerCollection : public CObject, public CktCollection<CktTaskCategoryMarker> {
    DECLARE_RUNTIME_CLASS(CktTaskCategoryMarkerCollection)
public:
    CktTaskCategoryMarkerCollection();
    template <class TElement>
    explicit CktTaskCategoryMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTaskCategoryMarker>(view)
    {
    }
    ~CktTaskCategoryMarkerCollection() override;
};
