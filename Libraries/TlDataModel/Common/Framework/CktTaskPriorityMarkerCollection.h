// A collection of task priority markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTaskPriorityMarker;

class CktTaskPriorityMarkerCollection : public CObject, public CktCollection<CktTaskPriorityMarker> {
    DECLARE_RUNTIME_CLASS(CktTaskPriorityMarkerCollection)
public:
    CktTaskPriorityMarkerCollection();
    template <class TElement>
    explicit CktTaskPriorityMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTaskPriorityMarker>(view)
    {
    }
    ~CktTaskPriorityMarkerCollection() override;
};
