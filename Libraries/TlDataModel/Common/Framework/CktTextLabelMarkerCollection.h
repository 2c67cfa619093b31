// A collection of text label markers: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTextLabelMarker;

class CktTextLabelMarkerCollection : public CObject, public CktCollection<CktTextLabelMarker> {
    DECLARE_RUNTIME_CLASS(CktTextLabelMarkerCollection)
public:
    CktTextLabelMarkerCollection();
    template <class TElement>
    explicit CktTextLabelMarkerCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTextLabelMarker>(view)
    {
    }
    ~CktTextLabelMarkerCollection() override;
};
