// A collection of icon marker sets: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktIconMarkersSet;

class CktIconMarkersSetCollection : public CObject, public CktCollection<CktIconMarkersSet> {
    DECLARE_RUNTIME_CLASS(CktIconMarkersSetCollection)
public:
    CktIconMarkersSetCollection();
    template <class TElement>
    explicit CktIconMarkersSetCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktIconMarkersSet>(view)
    {
    }
    ~CktIconMarkersSetCollection() override;
};
