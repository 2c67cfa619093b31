// A collection of topics: standalone when default-constructed, else a view of a
// document list (see CktCollection). It owns none of them.
#pragma once

#include "CObject.h"
#include "CktCollection.h"

class CktTopic;

class CktTopicCollection : public CObject, public CktCollection<CktTopic> {
    DECLARE_RUNTIME_CLASS(CktTopicCollection)
public:
    CktTopicCollection();
    template <class TElement>
    explicit CktTopicCollection(CktXmlDirectElementList<TElement>& view) : CktCollection<CktTopic>(view)
    {
    }
    ~CktTopicCollection() override;
};
