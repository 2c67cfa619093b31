// An ordered map of an element's content-model markers by element name: a sorted array of
// pairs behind one pointer, allocated when the first marker is entered and sized to the
// type's markers.
#pragma once

#include "CktXmlName.h"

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
    void SetAt(const CktXmlName& key, CktXmlMarker* value);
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

    CktBlock* m_pBlock = nullptr;
};
