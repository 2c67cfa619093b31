// The common part of the marker lists: the items of one class (derived classes included) in
// order, their collection, insertion by index that refuses any other class, and the ancestor
// notifications handed to every item. Each list class binds m_items to its item name.
#pragma once

#include "CktDataModelObject.h"
#include "CktDataModelObjectsProperty.h"
#include "CktDocumentChildren.h"
#include "CktXmlDirectElementList.h"

#include <cstdint>

template <class TItem, class TCollection>
class CktMarkerListProperty : public CktDataModelObjectsProperty {
public:
    CktMarkerListProperty() : m_collection(m_items) {}
    ~CktMarkerListProperty() override = default;

    // The view of the list; valid as long as the list.
    TCollection* GetCollection() { return &m_collection; }

    bool TryToInsertBefore(uint32_t index, CktDataModelObject* object) override
    {
        TItem* item = AsItem(object);
        if (item != nullptr)
            CktDocumentChildren::InsertBefore(m_items, index, item);
        return item != nullptr;
    }
    bool TryToInsertAfter(uint32_t index, CktDataModelObject* object) override
    {
        TItem* item = AsItem(object);
        if (item != nullptr)
            CktDocumentChildren::InsertAfter(m_items, index, item);
        return item != nullptr;
    }
    bool TryToAddHead(CktDataModelObject* object) override
    {
        TItem* item = AsItem(object);
        if (item != nullptr)
            m_items.AddHeadTypedElement(item);
        return item != nullptr;
    }
    bool TryToAddTail(CktDataModelObject* object) override
    {
        TItem* item = AsItem(object);
        if (item != nullptr)
            m_items.AddTailTypedElement(item);
        return item != nullptr;
    }

    void AncestorObjectModified(CktDataModelValueProperty* property)
    {
        for (POSITION position = m_items.GetHeadPosition(); position != nullptr;)
            m_items.GetNextTypedElement(position)->AncestorObjectModified(property);
    }
    void AncestorObjectEntered()
    {
        for (POSITION position = m_items.GetHeadPosition(); position != nullptr;)
            m_items.GetNextTypedElement(position)->AncestorObjectEntered();
    }
    void AncestorObjectLeft()
    {
        for (POSITION position = m_items.GetHeadPosition(); position != nullptr;)
            m_items.GetNextTypedElement(position)->AncestorObjectLeft();
    }

protected:
    static TItem* AsItem(CktDataModelObject* object)
    {
        return object != nullptr && object->IsKindOf(TItem::GetThisClass()) ? static_cast<TItem*>(object) : nullptr;
    }

    CktXmlDirectElementList<TItem> m_items;
    TCollection m_collection;
};
