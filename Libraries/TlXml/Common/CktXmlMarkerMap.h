// An ordered map of an element's content-model markers by element name: a sorted array of
// pairs, allocated when the first marker is entered and sized to the type's markers.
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

    size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    const CPair* Lookup(const CktXmlName& key) const;
    CPair* Lookup(const CktXmlName& key)
    {
        return const_cast<CPair*>(static_cast<const CktXmlMarkerMap*>(this)->Lookup(key));
    }
    // Entries in name order.
    const CPair& GetAt(size_t index) const { return m_pPairs[index]; }
    CPair& GetAt(size_t index) { return m_pPairs[index]; }

    // Room for count entries in all, so that as many insertions allocate no more.
    void Reserve(size_t count);
    // Enters or replaces the marker of a name.
    void SetAt(const CktXmlName& key, CktXmlMarker* value);
    void RemoveAll();

    // The context of the first node held; null when empty.
    CktXmlContext* GetContext() const;

private:
    size_t LowerBound(const CktXmlName& key) const;

    CPair* m_pPairs = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};
