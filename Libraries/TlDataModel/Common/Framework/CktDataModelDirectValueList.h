// The typed values of one value property, in the order they were registered. Every object of
// a class registers the same members in the same order, so the list keeps each value as its
// offset from the property and shares the offsets with every property of its class: a property
// holds no list of its own. A property whose values differ from its class's (a value outside
// it, another order, a removal) keeps its own array of addresses instead. Values of an element
// the property keeps in a member (a text's font) are shared as well, as their offset in that
// element together with the offset of the member's element pointer (see CktHeldElementScope).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct CRuntimeClass;
class CktDataModelDirectValueBase;

class CktDataModelDirectValueList {
public:
    CktDataModelDirectValueList() = default;
    ~CktDataModelDirectValueList() { RemoveAll(); }
    CktDataModelDirectValueList(const CktDataModelDirectValueList&) = delete;
    CktDataModelDirectValueList& operator=(const CktDataModelDirectValueList&) = delete;

    // While it lives, the values this thread registers that lie in the element whose pointer
    // the property keeps at the slot are kept as "offset in the element kept there".
    class CktHeldElementScope {
    public:
        explicit CktHeldElementScope(const void* slot);
        ~CktHeldElementScope();
        CktHeldElementScope(const CktHeldElementScope&) = delete;
        CktHeldElementScope& operator=(const CktHeldElementScope&) = delete;

    private:
        const void* m_pOuter;
    };

    uint32_t GetCount() const { return m_count; }
    // The value at the index (below the count) of the property at owner.
    CktDataModelDirectValueBase* GetAt(const void* owner, uint32_t index) const
    {
        if (m_pOwn != nullptr)
            return m_pOwn[index];
        return reinterpret_cast<CktDataModelDirectValueBase*>(Decode(owner, (*m_pShared)[index]));
    }
    // Appends the value of the property at owner, whose class is given; the value's index.
    uint32_t Add(const void* owner, const CRuntimeClass* ownerClass, CktDataModelDirectValueBase* value);
    void RemoveAt(const void* owner, uint32_t index);
    void RemoveAll();

private:
    // An even entry is the value's offset from the property; an odd one holds the offset of
    // the slot of the element pointer in its upper half and the value's offset in that
    // element, shifted by one, in its lower half.
    static char* Decode(const void* owner, ptrdiff_t entry)
    {
        char* base = const_cast<char*>(static_cast<const char*>(owner));
        if ((entry & 1) == 0)
            return base + entry;
        std::memcpy(&base, base + (entry >> 32), sizeof(base));
        return base + ((entry & 0xFFFFFFFF) >> 1);
    }
    // The entry for a value of the property at owner.
    static ptrdiff_t Encode(const void* owner, const CktDataModelDirectValueBase* value);
    // Keeps the values as addresses of the property's own from here on.
    void MakeOwn(const void* owner, uint32_t capacity);

    std::vector<ptrdiff_t>* m_pShared = nullptr;    // the class's offsets, while the values follow them
    CktDataModelDirectValueBase** m_pOwn = nullptr;  // else the property's own addresses
    uint32_t m_count = 0;
    uint32_t m_ownCapacity = 0;
};
