// An ordered map of an element's content-model markers by element name: a sorted array of
// pairs behind one pointer, allocated when the first marker is entered and sized to the
// type's markers.
#pragma once

#include "CktXmlName.h"
#include "CktXmlNameElementTraits.h"

#include <cstddef>
#include <cstdint>

class CktXmlContext;
class CktXmlMarker;

class CktXmlMarkerMap {
public:
    struct CPair {
        CktXmlName m_key;
        CktXmlMarker* m_value;
    };

    CktXmlMarkerMap() = default;
    ~CktXmlMarkerMap() { RemoveAll(); }
    CktXmlMarkerMap(const CktXmlMarkerMap&) = delete;
    CktXmlMarkerMap& operator=(const CktXmlMarkerMap&) = delete;

    size_t GetCount() const { return m_pBlock != nullptr ? m_pBlock->m_count : 0; }
    bool IsEmpty() const { return GetCount() == 0; }
    const CPair* Lookup(const CktXmlName& key) const;
    CPair* Lookup(const CktXmlName& key)
    {
        return const_cast<CPair*>(static_cast<const CktXmlMarkerMap*>(this)->Lookup(key));
    }
    // Entries in name order.
    const CPair& GetAt(size_t index) const { return m_pBlock->Pairs()[index]; }
    CPair& GetAt(size_t index) { return m_pBlock->Pairs()[index]; }

    // Room for count entries in all, so that as many insertions allocate no more.
    void Reserve(size_t count);
    // Enters or replaces the marker of a name.
    void SetAt(const CktXmlName& key, CktXmlMarker* value)
    {
        // A key after the last one (as a type's markers mostly come) goes to the end unsearched.
        CktBlock* block = m_pBlock;
        if (block != nullptr && block->m_count < block->m_capacity
            && (block->m_count == 0
                || CktXmlNameElementTraits::CompareElementsOrdered(block->Pairs()[block->m_count - 1].m_key, key) < 0)) {
            block->Pairs()[block->m_count++] = CPair{key, value};
            return;
        }
        Insert(key, value);
    }
    void RemoveAll();

    // The context of the first node held; null when empty.
    CktXmlContext* GetContext() const;

private:
    struct CktBlock {
        uint32_t m_count;
        uint32_t m_capacity;
        CPair* Pairs() { return reinterpret_cast<CPair*>(this + 1); }
    };
    static_assert(sizeof(CktBlock) % alignof(CPair) == 0);

    size_t LowerBound(const CktXmlName& key) const;
    // SetAt by a search of the key's place.
    void Insert(const CktXmlName& key, CktXmlMarker* value);

    CktBlock* m_pBlock = nullptr;
};
