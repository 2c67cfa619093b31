// A collection of text label marker sets: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTextLabelMarkersSet;

class CktTextLabelMarkersSetCollection : public CObject, public CktCollection<CktTextLabelMarkersSet> {
    DECLARE_RUNTIME_CLASS(CktTextLabelMarkersSetCollection)
public:
    CktTextLabelMarkersSetCollection();
    template <class TElement>
    explicit CktTextLabelMarkersSetCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTextLabelMarkersSet>(view)
    {
    }
    ~CktTextLabelMarkersSetCollection() override;
};
