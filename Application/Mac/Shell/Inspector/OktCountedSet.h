// The values gathered for one inspector member: each distinct value once, with how often it was
// added.
#pragma once

#include "OktProxyValue.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class OktCountedSet {
public:
    void Add(const OktProxyValue& value);
    // Distinct values.
    size_t Count() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    bool Contains(const OktProxyValue& value) const;
    uint32_t CountOf(const OktProxyValue& value) const;
    // The first value added; the set must not be empty.
    const OktProxyValue& AnyObject() const { return m_entries.front().first; }
    const std::vector<std::pair<OktProxyValue, uint32_t>>& Entries() const { return m_entries; }

private:
    // Few distinct values even for large selections: a list is searched faster than a tree.
    std::vector<std::pair<OktProxyValue, uint32_t>> m_entries;
};
