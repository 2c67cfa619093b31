// A collection of task percentage markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTaskPercentageMarker;

class CktTaskPercentageMarkerCollection : public CObject, public CktCollection<CktTaskPercentageMarker> {
    DECLARE_RUNTIME_CLASS(CktTaskPercentageMarkerCollection)
public:
    CktTaskPercentageMarkerCollection();
    template <class TElement>
    explicit CktTaskPercentageMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTaskPercentageMarker>(view)
    {
    }
    ~CktTaskPercentageMarkerCollection() override;
};
