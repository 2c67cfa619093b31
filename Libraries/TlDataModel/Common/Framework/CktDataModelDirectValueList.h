// The typed values of one value property, in the order they were registered. Every object of
// a class registers the same members in the same order, so the list keeps each value as its
// offset from the property and shares the offsets with every property of its class: a property
// holds no list of its own. A property whose values differ from its class's (a value outside
// it, another order, a removal) keeps its own array of addresses instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CRuntimeClass;
class CktDataModelDirectValueBase;

class CktDataModelDirectValueList {
public:
    CktDataModelDirectValueList() = default;
    ~CktDataModelDirectValueList() { RemoveAll(); }
    CktDataModelDirectValueList(const CktDataModelDirectValueList&) = delete;
    CktDataModelDirectValueList& operator=(const CktDataModelDirectValueList&) = delete;

    uint32_t GetCount() const { return m_count; }
    // The value at the index (below the count) of the property at owner.
    CktDataModelDirectValueBase* GetAt(const void* owner, uint32_t index) const
    {
        if (m_pOwn != nullptr)
            return m_pOwn[index];
        return reinterpret_cast<CktDataModelDirectValueBase*>(const_cast<char*>(static_cast<const char*>(owner))
                                                             + (*m_pShared)[index]);
    }
    // Appends the value of the property at owner, whose class is given; the value's index.
    uint32_t Add(const void* owner, const CRuntimeClass* ownerClass, CktDataModelDirectValueBase* value);
    void RemoveAt(const void* owner, uint32_t index);
    void RemoveAll();

private:
    // Keeps the values as addresses of the property's own from here on.
    void MakeOwn(const void* owner, uint32_t capacity);

    std::vector<ptrdiff_t>* m_pShared = nullptr;    // the class's offsets, while the values follow them
    CktDataModelDirectValueBase** m_pOwn = nullptr;  // else the property's own addresses
    uint32_t m_count = 0;
    uint32_t m_ownCapacity = 0;
};
