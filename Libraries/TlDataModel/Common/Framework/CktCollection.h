// The list of document objects that the model hands around. A collection either owns a
// private list of pointers (standalone; it never owns the elements) or is a typed view of a
// direct element list of the document, whose operations then act on the document itself:
// adding to a view adds a child element to the list's owner, removing takes it out (without
// deleting it). Positions are those of whichever list is used.
//
//   CktTopicCollection found;                        // standalone
//   CktTopicCollection subTopics(m_subTopics);       // view of a CktXmlDirectElementList
#pragma once

#include "CAtlList.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlDirectElementListBase.h"
#include "Position.h"

#include <cstddef>

class CktXmlTypedElement;

template <class T>
class CktCollection {
public:
    // Nodes of the private list are allocated in blocks of this many.
    static constexpr unsigned ListBlockSize = 10;

    // A standalone collection with an empty private list.
    CktCollection() : m_pList(new CAtlList<T*>(ListBlockSize)) {}
    // A view of a document list whose elements are of class TElement (T or derived from it).
    template <class TElement>
    explicit CktCollection(CktXmlDirectElementList<TElement>& view)
        : m_pView(&view), m_pFromElement(&FromElement<TElement>), m_pToElement(&ToElement<TElement>)
    {
    }
    // Frees the private list, not the elements; a view only forgets its list.
    virtual ~CktCollection() { delete m_pList; }
    CktCollection(const CktCollection&) = delete;
    CktCollection& operator=(const CktCollection&) = delete;

    bool IsView() const { return m_pView != nullptr; }

    POSITION GetHeadPosition() const { return m_pList != nullptr ? m_pList->GetHeadPosition() : m_pView->GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_pList != nullptr ? m_pList->GetTailPosition() : m_pView->GetTailPosition(); }
    T* GetNext(POSITION& position) const
    {
        return m_pList != nullptr ? m_pList->GetNext(position) : m_pFromElement(m_pView->GetNextTypedElement(position));
    }
    T* GetPrev(POSITION& position) const
    {
        return m_pList != nullptr ? m_pList->GetPrev(position) : m_pFromElement(m_pView->GetPrevTypedElement(position));
    }
    T* GetAt(POSITION position) const
    {
        return m_pList != nullptr ? m_pList->GetAt(position) : m_pFromElement(m_pView->GetTypedElementAt(position));
    }
    T* GetHead() const { return GetAt(GetHeadPosition()); }
    T* GetTail() const { return GetAt(GetTailPosition()); }
    size_t GetCount() const { return m_pList != nullptr ? m_pList->GetCount() : m_pView->GetCount(); }
    bool IsEmpty() const { return m_pList != nullptr ? m_pList->IsEmpty() : m_pView->IsEmpty(); }

    POSITION AddHead(T* element)
    {
        return m_pList != nullptr ? m_pList->AddHead(element) : m_pView->AddHeadTypedElement(m_pToElement(element));
    }
    POSITION AddTail(T* element)
    {
        return m_pList != nullptr ? m_pList->AddTail(element) : m_pView->AddTailTypedElement(m_pToElement(element));
    }
    // Appends every element of the other collection, in order.
    void AddTailList(const CktCollection<T>* other)
    {
        if (other == nullptr)
            return;
        // Walking a collection while appending to it stops at its present tail.
        size_t count = other->GetCount();
        for (POSITION position = other->GetHeadPosition(); position != nullptr && count-- > 0;)
            AddTail(other->GetNext(position));
    }
    POSITION InsertBefore(POSITION position, T* element)
    {
        return m_pList != nullptr ? m_pList->InsertBefore(position, element)
                                  : m_pView->InsertTypedElementBefore(position, m_pToElement(element));
    }
    void RemoveAt(POSITION position)
    {
        if (m_pList != nullptr)
            m_pList->RemoveAt(position);
        else
            m_pView->RemoveAt(position);
    }
    T* RemoveHead()
    {
        return m_pList != nullptr ? m_pList->RemoveHead() : m_pFromElement(m_pView->RemoveHeadTypedElement());
    }
    virtual void RemoveAll()
    {
        if (m_pList != nullptr)
            m_pList->RemoveAll();
        else
            m_pView->RemoveAll();
    }
    // The first occurrence after the start position (from the head when it is null); null
    // when absent.
    POSITION Find(T* element, POSITION startAfter = nullptr) const
    {
        POSITION position = startAfter;
        if (position == nullptr)
            position = GetHeadPosition();
        else
            GetNext(position);
        while (position != nullptr) {
            POSITION found = position;
            if (GetNext(position) == element)
                return found;
        }
        return nullptr;
    }
    // The element's position: at once in a view, by a walk in a private list; null when absent.
    POSITION PositionOf(T* element) const
    {
        if (m_pList != nullptr || element == nullptr)
            return Find(element);
        return m_pView->PositionOfTypedElement(m_pToElement(element));
    }
    // The position of the element at an index from 0; null when the index is not below the
    // count.
    POSITION FindIndex(size_t index) const
    {
        if (index >= GetCount())
            return nullptr;
        return m_pList != nullptr ? m_pList->FindIndex(index) : m_pView->FindIndex(static_cast<uint32_t>(index));
    }

private:
    template <class TElement>
    static T* FromElement(CktXmlTypedElement* element)
    {
        return static_cast<TElement*>(element);
    }
    template <class TElement>
    static CktXmlTypedElement* ToElement(T* element)
    {
        return static_cast<TElement*>(element);
    }

    CktXmlDirectElementListBase* m_pView = nullptr;
    CAtlList<T*>* m_pList = nullptr;
    // The conversions between the view's elements and T, fixed when the view is made.
    T* (*m_pFromElement)(CktXmlTypedElement*) = nullptr;
    CktXmlTypedElement* (*m_pToElement)(T*) = nullptr;
};
