// A collection of fill colour markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktFillColorMarker;

class CktFillColorMarkerCollection : public CObject, public CktCollection<CktFillColorMarker> {
    DECLARE_RUNTIME_CLASS(CktFillColorMarkerCollection)
public:
    CktFillColorMarkerCollection();
    template <class TElement>
    explicit CktFillColorMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktFillColorMarker>(view)
    {
    }
    ~CktFillColorMarkerCollection() override;
};
