// A doubly linked list whose nodes are allocated in blocks. A position is the element's node:
// it stays valid, and keeps naming the same element, until that element is removed (moving or
// swapping elements moves their nodes).
#pragma once

#include "AtlResult.h"
#include "CAtlException.h"
#include "CAtlNodePool.h"
#include "CElementTraits.h"
#include "Position.h"

#include <cstddef>
#include <new>
#include <utility>

template <typename E, class ETraits = CElementTraits<E>>
class CAtlList {
private:
    class CNode : public __POSITION {
    public:
        explicit CNode(const E& element) : m_element(element) {}

        CNode* m_pNext = nullptr;
        CNode* m_pPrev = nullptr;
        E m_element;
    };

public:
    explicit CAtlList(unsigned nBlockSize = 10) : m_pool(sizeof(CNode), alignof(CNode), nBlockSize) {}
    ~CAtlList() { RemoveAll(); }

    CAtlList(const CAtlList&) = delete;
    CAtlList& operator=(const CAtlList&) = delete;

    size_t GetCount() const { return m_nElements; }
    bool IsEmpty() const { return m_nElements == 0; }

    E& GetHead() { return NodeAt(m_pHead)->m_element; }
    const E& GetHead() const { return NodeAt(m_pHead)->m_element; }
    E& GetTail() { return NodeAt(m_pTail)->m_element; }
    const E& GetTail() const { return NodeAt(m_pTail)->m_element; }

    POSITION GetHeadPosition() const { return m_pHead; }
    POSITION GetTailPosition() const { return m_pTail; }

    // The element at the position; the position moves to the next (previous) element, null
    // past the tail (head).
    E& GetNext(POSITION& pos)
    {
        CNode* node = NodeAt(pos);
        pos = node->m_pNext;
        return node->m_element;
    }
    const E& GetNext(POSITION& pos) const
    {
        const CNode* node = NodeAt(pos);
        pos = node->m_pNext;
        return node->m_element;
    }
    E& GetPrev(POSITION& pos)
    {
        CNode* node = NodeAt(pos);
        pos = node->m_pPrev;
        return node->m_element;
    }
    const E& GetPrev(POSITION& pos) const
    {
        const CNode* node = NodeAt(pos);
        pos = node->m_pPrev;
        return node->m_element;
    }

    E& GetAt(POSITION pos) { return NodeAt(pos)->m_element; }
    const E& GetAt(POSITION pos) const { return NodeAt(pos)->m_element; }
    void SetAt(POSITION pos, const E& element) { NodeAt(pos)->m_element = element; }

    POSITION AddHead(const E& element) { return InsertNode(nullptr, element); }
    POSITION AddTail(const E& element) { return InsertNode(m_pTail, element); }

    // Copies of the other list's elements, in their order, before the head (after the tail).
    // A list may be added to itself.
    void AddHeadList(const CAtlList* pList)
    {
        if (pList == nullptr)
            AtlThrow(AtlResult::InvalidArgument);
        size_t count = pList->m_nElements;
        for (const CNode* node = pList->m_pTail; count > 0; node = node->m_pPrev, --count)
            AddHead(node->m_element);
    }
    void AddTailList(const CAtlList* pList)
    {
        if (pList == nullptr)
            AtlThrow(AtlResult::InvalidArgument);
        size_t count = pList->m_nElements;
        for (const CNode* node = pList->m_pHead; count > 0; node = node->m_pNext, --count)
            AddTail(node->m_element);
    }

    E RemoveHead()
    {
        CNode* node = NodeAt(m_pHead);
        E element(std::move(node->m_element));
        RemoveAt(node);
        return element;
    }
    E RemoveTail()
    {
        CNode* node = NodeAt(m_pTail);
        E element(std::move(node->m_element));
        RemoveAt(node);
        return element;
    }
    void RemoveHeadNoReturn() { RemoveAt(NodeAt(m_pHead)); }
    void RemoveTailNoReturn() { RemoveAt(NodeAt(m_pTail)); }

    void RemoveAt(POSITION pos)
    {
        CNode* node = NodeAt(pos);
        Unlink(node);
        node->~CNode();
        m_pool.Free(node);
        if (--m_nElements == 0)
            m_pool.FreeAll();
    }

    void RemoveAll()
    {
        CNode* node = m_pHead;
        while (node != nullptr) {
            CNode* next = node->m_pNext;
            node->~CNode();
            node = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nElements = 0;
        m_pool.FreeAll();
    }

    // A null position inserts at the head (InsertBefore) or at the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, const E& element)
    {
        return InsertNode(pos == nullptr ? nullptr : static_cast<CNode*>(pos)->m_pPrev, element);
    }
    POSITION InsertAfter(POSITION pos, const E& element)
    {
        return InsertNode(pos == nullptr ? m_pTail : static_cast<CNode*>(pos), element);
    }

    // The first element equal to the given one (ETraits::CompareElements) after posStartAfter,
    // from the head when it is null; null when there is none.
    POSITION Find(const E& element, POSITION posStartAfter = nullptr) const
    {
        const CNode* node = posStartAfter == nullptr ? m_pHead : static_cast<CNode*>(posStartAfter)->m_pNext;
        for (; node != nullptr; node = node->m_pNext) {
            if (ETraits::CompareElements(node->m_element, element))
                return const_cast<CNode*>(node);
        }
        return nullptr;
    }

    // The position of the element at a zero-based index; null when the list is not that long.
    POSITION FindIndex(size_t iElement) const
    {
        if (iElement >= m_nElements)
            return nullptr;
        CNode* node = m_pHead;
        for (; iElement > 0; --iElement)
            node = node->m_pNext;
        return node;
    }

    void MoveToHead(POSITION pos)
    {
        CNode* node = NodeAt(pos);
        if (node == m_pHead)
            return;
        Unlink(node);
        LinkAfter(nullptr, node);
    }
    void MoveToTail(POSITION pos)
    {
        CNode* node = NodeAt(pos);
        if (node == m_pTail)
            return;
        Unlink(node);
        LinkAfter(m_pTail, node);
    }

    // Exchanges the places of two elements; their positions follow them.
    void SwapElements(POSITION pos1, POSITION pos2)
    {
        CNode* first = NodeAt(pos1);
        CNode* second = NodeAt(pos2);
        if (first == second)
            return;
        if (second->m_pNext == first)
            std::swap(first, second);
        CNode* firstPrev = first->m_pPrev;
        CNode* secondNext = second->m_pNext;
        if (first->m_pNext == second) {
            second->m_pPrev = firstPrev;
            second->m_pNext = first;
            first->m_pPrev = second;
            first->m_pNext = secondNext;
            (firstPrev != nullptr ? firstPrev->m_pNext : m_pHead) = second;
            (secondNext != nullptr ? secondNext->m_pPrev : m_pTail) = first;
            return;
        }
        CNode* firstNext = first->m_pNext;
        CNode* secondPrev = second->m_pPrev;
        first->m_pPrev = secondPrev;
        first->m_pNext = secondNext;
        second->m_pPrev = firstPrev;
        second->m_pNext = firstNext;
        (firstPrev != nullptr ? firstPrev->m_pNext : m_pHead) = second;
        (firstNext != nullptr ? firstNext->m_pPrev : m_pTail) = second;
        (secondPrev != nullptr ? secondPrev->m_pNext : m_pHead) = first;
        (secondNext != nullptr ? secondNext->m_pPrev : m_pTail) = first;
    }

private:
    static CNode* NodeAt(POSITION pos)
    {
        if (pos == nullptr)
            AtlThrow(AtlResult::InvalidArgument);
        return static_cast<CNode*>(pos);
    }

    // A new node for a copy of the element, linked after prev (at the head when it is null).
    CNode* InsertNode(CNode* prev, const E& element)
    {
        void* slot = m_pool.Allocate();
        CNode* node;
        try {
            node = new (slot) CNode(element);
        } catch (...) {
            m_pool.Free(slot);
            if (m_nElements == 0)
                m_pool.FreeAll();
            throw;
        }
        LinkAfter(prev, node);
        ++m_nElements;
        return node;
    }

    // Links a node after another one, or at the head when that is null.
    void LinkAfter(CNode* prev, CNode* node)
    {
        CNode* next = prev != nullptr ? prev->m_pNext : m_pHead;
        node->m_pPrev = prev;
        node->m_pNext = next;
        (prev != nullptr ? prev->m_pNext : m_pHead) = node;
        (next != nullptr ? next->m_pPrev : m_pTail) = node;
    }

    void Unlink(CNode* node)
    {
        (node->m_pPrev != nullptr ? node->m_pPrev->m_pNext : m_pHead) = node->m_pNext;
        (node->m_pNext != nullptr ? node->m_pNext->m_pPrev : m_pTail) = node->m_pPrev;
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    size_t m_nElements = 0;
    CAtlNodePool m_pool;
};
