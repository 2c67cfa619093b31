/*
 * Counts values by linear search with OktProxyValues::Equal. Adding a, b, a leaves the entries (a,
 * 2) and (b, 1); a value that was not added counts 0.
 */
#include "OktCountedSet.h"

void OktCountedSet::Add(const OktProxyValue& value)
{
    for (auto& entry : m_entries) {
        if (OktProxyValues::Equal(entry.first, value)) {
            ++entry.second;
            return;
        }
    }
    m_entries.emplace_back(value, 1);
}

bool OktCountedSet::Contains(const OktProxyValue& value) const
{
    return CountOf(value) != 0;
}

uint32_t OktCountedSet::CountOf(const OktProxyValue& value) const
{
    for (const auto& entry : m_entries) {
        if (OktProxyValues::Equal(entry.first, value))
            return entry.second;
    }
    return 0;
}
