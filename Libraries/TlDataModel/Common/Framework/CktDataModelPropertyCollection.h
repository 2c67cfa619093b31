// A collection of data-model properties: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktDataModelProperty;

class CktDataModelPropertyCollection : public CObject, public CktCollection<CktDataModelProperty> {
    DECLARE_RUNTIME_CLASS(CktDataModelPropertyCollection)
public:
    CktDataModelPropertyCollection();
    template <class TElement>
    explicit CktDataModelPropertyCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktDataModelProperty>(view)
    {
    }
    ~CktDataModelPropertyCollection() override;
};
