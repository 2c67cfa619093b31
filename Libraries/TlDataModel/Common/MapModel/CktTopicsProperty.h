// The base of the lists of topics ("SubTopics", "FloatingTopics"): an ordered list of "Topic"
// children that takes topics only, with a collection over it, and that hands the ancestor
// notifications of its owner on to every topic it holds.
#pragma once

#include "CktDataModelObjectsProperty.h"
#include "CktTopicCollection.h"
#include "CktTopicsPropertyInternal.h"
#include "CktXmlDirectElementList.h"

#include <cstdint>

class CktTopic;

class CktTopicsProperty : public CktDataModelObjectsProperty, public CktTopicsPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktTopicsProperty, CktDataModelObjectsProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktTopicsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t LastIndex = 0xFFFFFFFF;

    CktTopicsProperty();
    ~CktTopicsProperty() override;

    // The view of the list; valid as long as the property.
    CktTopicCollection* GetTopicCollection() { return &m_collection; }

    // Each answers false for an object that is not a topic. Before index 0 is first, before
    // LastIndex or past the end is last; after the last index is last, after LastIndex or past
    // the end is first.
    bool TryToInsertBefore(uint32_t index, CktDataModelObject* object) override;
    bool TryToInsertAfter(uint32_t index, CktDataModelObject* object) override;
    bool TryToAddHead(CktDataModelObject* object) override;
    bool TryToAddTail(CktDataModelObject* object) override;

    // Handed to every topic, first to last.
    void AncestorObjectModified(CktDataModelValueProperty* property) override;
    void AncestorObjectEntered() override;
    void AncestorObjectLeft() override;

protected:
    CktXmlDirectElementList<CktTopic> m_topics;
    CktTopicCollection m_collection;

private:
    static CktTopic* AsTopic(CktDataModelObject* object);
    template <class Operation>
    void ForEachTopic(Operation operation);
};
