// A growable array of C++ objects, constructed and destroyed in place. Indexes out of range
// throw CAtlException. Growing reallocates: references and GetData pointers into the array do
// not survive an operation that adds elements beyond the allocated room.
#pragma once

#include "AtlResult.h"
#include "CAtlException.h"
#include "CElementTraits.h"

#include <cstddef>
#include <new>
#include <utility>

template <typename E, class ETraits = CElementTraits<E>>
class CAtlArray {
public:
    CAtlArray() = default;
    ~CAtlArray() { RemoveAll(); }

    CAtlArray(const CAtlArray&) = delete;
    CAtlArray& operator=(const CAtlArray&) = delete;

    size_t GetCount() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }

    // Makes the array nNewSize long: new elements are value-initialised, surplus ones destroyed.
    // nGrowBy (when not -1) is the number of elements by which the room grows from now on; -1
    // keeps the current setting, which by default grows the room by half (at least 4).
    bool SetCount(size_t nNewSize, int nGrowBy = -1)
    {
        if (nGrowBy != -1)
            m_nGrowBy = nGrowBy < 0 ? -1 : nGrowBy;
        if (nNewSize == 0) {
            RemoveAll();
            return true;
        }
        if (nNewSize <= m_nSize) {
            DestroyTail(nNewSize);
            return true;
        }
        Reserve(nNewSize);
        for (; m_nSize < nNewSize; ++m_nSize)
            new (&m_pData[m_nSize]) E();
        return true;
    }

    void RemoveAll()
    {
        DestroyTail(0);
        FreeRaw(m_pData);
        m_pData = nullptr;
        m_nMaxSize = 0;
    }

    // Gives back the room beyond the elements.
    void FreeExtra()
    {
        if (m_nSize == m_nMaxSize)
            return;
        if (m_nSize == 0) {
            RemoveAll();
            return;
        }
        Reallocate(m_nSize);
    }

    const E& GetAt(size_t iElement) const { return m_pData[Checked(iElement)]; }
    E& GetAt(size_t iElement) { return m_pData[Checked(iElement)]; }
    void SetAt(size_t iElement, const E& element) { m_pData[Checked(iElement)] = element; }
    const E& operator[](size_t iElement) const { return m_pData[Checked(iElement)]; }
    E& operator[](size_t iElement) { return m_pData[Checked(iElement)]; }

    const E* GetData() const { return m_pData; }
    E* GetData() { return m_pData; }

    // Appends a copy of the element (a value-initialised one) and returns its index.
    size_t Add(const E& element)
    {
        if (m_nSize < m_nMaxSize) {
            new (&m_pData[m_nSize]) E(element);
        } else {
            E copy(element);  // the element may live in this array
            Reserve(m_nSize + 1);
            new (&m_pData[m_nSize]) E(std::move(copy));
        }
        return m_nSize++;
    }
    size_t Add()
    {
        Reserve(m_nSize + 1);
        new (&m_pData[m_nSize]) E();
        return m_nSize++;
    }

    // Appends copies of the other array's elements (it may be this one); returns the index of
    // the first of them.
    size_t Append(const CAtlArray& aSrc)
    {
        const size_t first = m_nSize;
        const size_t count = aSrc.m_nSize;
        Reserve(first + count);
        for (size_t i = 0; i < count; ++i, ++m_nSize)
            new (&m_pData[m_nSize]) E(aSrc.m_pData[i]);
        return first;
    }

    // Makes this array a copy of the other one.
    void Copy(const CAtlArray& aSrc)
    {
        if (&aSrc == this)
            return;
        if (aSrc.m_nSize < m_nSize)
            DestroyTail(aSrc.m_nSize);
        for (size_t i = 0; i < m_nSize; ++i)
            m_pData[i] = aSrc.m_pData[i];
        Reserve(aSrc.m_nSize);
        for (; m_nSize < aSrc.m_nSize; ++m_nSize)
            new (&m_pData[m_nSize]) E(aSrc.m_pData[m_nSize]);
    }

    // Inserts nCount copies of the element at an index; an index at or past the end first
    // extends the array with value-initialised elements up to it.
    void InsertAt(size_t iElement, const E& element, size_t nCount = 1)
    {
        if (nCount == 0)
            return;
        const E value(element);  // the element may live in this array
        if (iElement >= m_nSize) {
            SetCount(iElement);
            Reserve(CheckedSum(iElement, nCount));
            for (size_t i = 0; i < nCount; ++i, ++m_nSize)
                new (&m_pData[m_nSize]) E(value);
            return;
        }
        const size_t oldSize = OpenGap(iElement, nCount);
        FillGap(iElement, nCount, oldSize, [&value](size_t) -> const E& { return value; });
    }

    // Inserts copies of another array's elements (it may be this one) at an index, as InsertAt.
    void InsertArrayAt(size_t iStart, const CAtlArray* pNewArray)
    {
        if (pNewArray == nullptr)
            AtlThrow(AtlResult::InvalidArgument);
        if (pNewArray == this) {
            CAtlArray copy;
            copy.Copy(*this);
            InsertArrayAt(iStart, &copy);
            return;
        }
        const size_t count = pNewArray->m_nSize;
        if (count == 0)
            return;
        if (iStart >= m_nSize) {
            SetCount(iStart);
            Append(*pNewArray);
            return;
        }
        const E* source = pNewArray->m_pData;
        const size_t oldSize = OpenGap(iStart, count);
        FillGap(iStart, count, oldSize, [source](size_t i) -> const E& { return source[i]; });
    }

    void RemoveAt(size_t iElement, size_t nCount = 1)
    {
        if (iElement > m_nSize || nCount > m_nSize - iElement)
            AtlThrow(AtlResult::InvalidArgument);
        if (nCount == 0)
            return;
        for (size_t i = iElement + nCount; i < m_nSize; ++i)
            m_pData[i - nCount] = std::move(m_pData[i]);
        DestroyTail(m_nSize - nCount);
    }

    // Sets an element, first extending the array with value-initialised elements up to it.
    void SetAtGrow(size_t iElement, const E& element)
    {
        if (iElement < m_nSize) {
            m_pData[iElement] = element;
            return;
        }
        E value(element);  // the element may live in this array
        SetCount(CheckedSum(iElement, 1));
        m_pData[iElement] = std::move(value);
    }

private:
    size_t Checked(size_t iElement) const
    {
        if (iElement >= m_nSize)
            AtlThrow(AtlResult::InvalidArgument);
        return iElement;
    }

    static size_t CheckedSum(size_t a, size_t b)
    {
        if (b > static_cast<size_t>(-1) - a)
            AtlThrow(AtlResult::OutOfMemory);
        return a + b;
    }

    static E* AllocateRaw(size_t count)
    {
        if (count > static_cast<size_t>(-1) / sizeof(E))
            AtlThrow(AtlResult::OutOfMemory);
        void* memory;
        if constexpr (alignof(E) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            memory = ::operator new(count * sizeof(E), std::align_val_t(alignof(E)), std::nothrow);
        else
            memory = ::operator new(count * sizeof(E), std::nothrow);
        if (memory == nullptr)
            AtlThrow(AtlResult::OutOfMemory);
        return static_cast<E*>(memory);
    }

    static void FreeRaw(E* data)
    {
        if (data == nullptr)
            return;
        if constexpr (alignof(E) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(static_cast<void*>(data), std::align_val_t(alignof(E)));
        else
            ::operator delete(static_cast<void*>(data));
    }

    void DestroyTail(size_t newSize)
    {
        while (m_nSize > newSize)
            m_pData[--m_nSize].~E();
    }

    // Room for at least nNeeded elements, grown by the grow-by setting.
    void Reserve(size_t nNeeded)
    {
        if (nNeeded <= m_nMaxSize)
            return;
        size_t grow;
        if (m_nGrowBy >= 0)
            grow = static_cast<size_t>(m_nGrowBy);
        else
            grow = m_nMaxSize / 2 < 4 ? 4 : m_nMaxSize / 2;
        size_t newMax = m_nMaxSize + grow;
        if (newMax < nNeeded || newMax < m_nMaxSize)
            newMax = nNeeded;
        Reallocate(newMax);
    }

    // Moves the elements into room for exactly newMax elements.
    void Reallocate(size_t newMax)
    {
        E* data = AllocateRaw(newMax);
        size_t moved = 0;
        try {
            for (; moved < m_nSize; ++moved)
                new (&data[moved]) E(std::move_if_noexcept(m_pData[moved]));
        } catch (...) {
            while (moved > 0)
                data[--moved].~E();
            FreeRaw(data);
            throw;
        }
        for (size_t i = 0; i < m_nSize; ++i)
            m_pData[i].~E();
        FreeRaw(m_pData);
        m_pData = data;
        m_nMaxSize = newMax;
    }

    // Moves the elements from iStart (below the size) up by nCount; returns the old size. In
    // the gap, the slots below the old size hold moved-from elements and the others are raw.
    size_t OpenGap(size_t iStart, size_t nCount)
    {
        const size_t oldSize = m_nSize;
        Reserve(CheckedSum(oldSize, nCount));
        for (size_t from = oldSize; from-- > iStart;) {
            const size_t to = from + nCount;
            if (to >= oldSize)
                new (&m_pData[to]) E(std::move(m_pData[from]));
            else
                m_pData[to] = std::move(m_pData[from]);
        }
        return oldSize;
    }

    template <typename Source>
    void FillGap(size_t iStart, size_t nCount, size_t oldSize, Source source)
    {
        for (size_t i = 0; i < nCount; ++i) {
            const size_t at = iStart + i;
            if (at < oldSize)
                m_pData[at] = source(i);
            else
                new (&m_pData[at]) E(source(i));
        }
        m_nSize = oldSize + nCount;
    }

    E* m_pData = nullptr;
    size_t m_nSize = 0;
    size_t m_nMaxSize = 0;
    int m_nGrowBy = -1;
};
