// A collection of task resource markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTaskResourceMarker;

class CktTaskResourceMarkerCollection : public CObject, public CktCollection<CktTaskResourceMarker> {
    DECLARE_RUNTIME_CLASS(CktTaskResourceMarkerCollection)
public:
    CktTaskResourceMarkerCollection();
    template <class TElement>
    explicit CktTaskResourceMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTaskResourceMarker>(view)
    {
    }
    ~CktTaskResourceMarkerCollection() override;
};
