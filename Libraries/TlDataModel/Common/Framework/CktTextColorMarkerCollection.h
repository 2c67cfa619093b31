// A collection of text colour markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTextColorMarker;

class CktTextColorMarkerCollection : public CObject, public CktCollection<CktTextColorMarker> {
    DECLARE_RUNTIME_CLASS(CktTextColorMarkerCollection)
public:
    CktTextColorMarkerCollection();
    template <class TElement>
    explicit CktTextColorMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTextColorMarker>(view)
    {
    }
    ~CktTextColorMarkerCollection() override;
};
