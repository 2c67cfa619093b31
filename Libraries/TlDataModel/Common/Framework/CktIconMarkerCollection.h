// A collection of icon markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktIconMarker;

class CktIconMarkerCollection : public CObject, public CktCollection<CktIconMarker> {
    DECLARE_RUNTIME_CLASS(CktIconMarkerCollection)
public:
    CktIconMarkerCollection();
    template <class TElement>
    explicit CktIconMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktIconMarker>(view)
    {
    }
    ~CktIconMarkerCollection() override;
};
