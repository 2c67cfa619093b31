#include "CktStyleDefaultsCache.h"

#include <algorithm>
#include <functional>

namespace CktStyleDefaultsCacheDetail {

// Switching this off hides the kept entries without dropping them, so they can be found again once
// it is back on.
bool g_enabled = true;

// The hash of a pointer mixed with numbers.
class CktMixedHash {
public:
    explicit CktMixedHash(const void* first) : m_hash(std::hash<const void*>()(first)) {}
    // The hash so far takes part in each step, so the same values mixed in another order generally
    // give another hash.
    void Mix(uint64_t value) { m_hash ^= std::hash<uint64_t>()(value) + 0x9e3779b97f4a7c15ull + (m_hash << 6) + (m_hash >> 2); }
    size_t Get() const { return m_hash; }

private:
    size_t m_hash;
};

}  // namespace CktStyleDefaultsCacheDetail

bool CktStyleDefaultsCache::CktWalkKey::IsSameWalk(const CktWalkKey& other) const
{
    return style == other.style && namespaceIndex == other.namespaceIndex && localIndex == other.localIndex && kind == other.kind
           && level == other.level && onlyIfSet == other.onlyIfSet;
}

bool CktStyleDefaultsCache::CktKey::operator==(const CktKey& other) const
{
    return IsSameWalk(other) && index == other.index && arrayIndex == other.arrayIndex && byArrayIndex == other.byArrayIndex;
}

bool CktStyleDefaultsCache::CktGroupKey::operator==(const CktGroupKey& other) const
{
    // The counts are compared before the indexes, so both keys use equally many, and the unused
    // tail plays no part. The order counts: indexes 1, 2 and 2, 1 are different groups.
    return IsSameWalk(other) && count == other.count && std::equal(indexes, indexes + count, other.indexes);
}

namespace CktStyleDefaultsCacheDetail {

CktMixedHash HashOfWalk(const CktStyleDefaultsCache::CktWalkKey& key)
{
    CktMixedHash hash(key.style);
    // Two 32-bit numbers share one word without overlapping: namespace index 2 and local index 5
    // give 0x0000000200000005.
    hash.Mix((static_cast<uint64_t>(key.namespaceIndex) << 32) | key.localIndex);
    hash.Mix((static_cast<uint64_t>(key.kind) << 32) | key.level);
    hash.Mix(key.onlyIfSet ? 1u : 0u);
    return hash;
}

}  // namespace CktStyleDefaultsCacheDetail

size_t CktStyleDefaultsCache::CktHash::operator()(const CktKey& key) const
{
    CktStyleDefaultsCacheDetail::CktMixedHash hash = CktStyleDefaultsCacheDetail::HashOfWalk(key);
    hash.Mix((static_cast<uint64_t>(key.index) << 32) | key.arrayIndex);
    hash.Mix(key.byArrayIndex ? 1u : 0u);
    return hash.Get();
}

size_t CktStyleDefaultsCache::CktHash::operator()(const CktGroupKey& key) const
{
    CktStyleDefaultsCacheDetail::CktMixedHash hash = CktStyleDefaultsCacheDetail::HashOfWalk(key);
    hash.Mix(key.count);
    for (uint32_t i = 0; i < key.count; ++i)
        hash.Mix(key.indexes[i]);
    return hash.Get();
}

bool CktStandInKey::operator==(const CktStandInKey& other) const
{
    return services == other.services && style == other.style && context == other.context && shapeHolder == other.shapeHolder
           && shapeChanges == other.shapeChanges && shapeValues == other.shapeValues && inputs == other.inputs && slot == other.slot && kind == other.kind
           && level == other.level;
}

size_t CktStyleDefaultsCache::CktHash::operator()(const CktStandInKey& key) const
{
    CktStyleDefaultsCacheDetail::CktMixedHash hash(key.style);
    // The shift keeps two equal pointers from cancelling out to zero.
    hash.Mix(reinterpret_cast<uintptr_t>(key.services) ^ (reinterpret_cast<uintptr_t>(key.context) << 1));
    hash.Mix(key.inputs);
    hash.Mix(reinterpret_cast<uintptr_t>(key.shapeHolder) ^ (key.shapeChanges << 1));
    hash.Mix(key.shapeValues);
    // Slot 2, kind 1 and level 3 give 0x0002000100000003. A kind above 16 bits would overlap the
    // slot, which could only cause a collision, since equality compares the fields separately.
    hash.Mix((static_cast<uint64_t>(key.slot) << 48) ^ (static_cast<uint64_t>(key.kind) << 32) ^ key.level);
    return hash.Get();
}

bool CktStyleDefaultsCache::Find(const CktKey& key, const void* services, CktDataModelValueProperty*& found)
{
    // Other services only cause a miss here; the tables are emptied when an answer is next kept
    // for them.
    if (!CktStyleDefaultsCacheDetail::g_enabled || services != m_pServices)
        return false;
    const auto at = m_answers.find(key);
    if (at == m_answers.end())
        return false;
    // May be null, meaning that the walk is known to find nothing; the return value alone tells a
    // hit from a miss.
    found = at->second;
    return true;
}

void CktStyleDefaultsCache::Keep(const CktKey& key, const void* services, CktDataModelValueProperty* found)
{
    if (!CktStyleDefaultsCacheDetail::g_enabled)
        return;
    TakeServices(services);
    // With 8192 answers kept, the next call empties the table and leaves one, even if its key was
    // already there.
    if (m_answers.size() >= kCapacity)
        m_answers.clear();
    m_answers[key] = found;
}

bool CktStyleDefaultsCache::FindGroup(const CktGroupKey& key, const void* services, CktDataModelValueProperty** found)
{
    if (!CktStyleDefaultsCacheDetail::g_enabled || services != m_pServices)
        return false;
    const auto at = m_groups.find(key);
    if (at == m_groups.end())
        return false;
    std::copy(at->second.found, at->second.found + key.count, found);
    return true;
}

void CktStyleDefaultsCache::KeepGroup(const CktGroupKey& key, const void* services, CktDataModelValueProperty* const* found)
{
    // A larger group would not fit the fixed array of the answer, so it is left out and must be
    // looked up anew each time.
    if (!CktStyleDefaultsCacheDetail::g_enabled || key.count > kGroupMost)
        return;
    TakeServices(services);
    if (m_groups.size() >= kGroupCapacity)
        m_groups.clear();
    // Taken after the possible clear, which would leave an earlier reference dangling.
    CktGroupAnswer& answer = m_groups[key];
    std::copy(found, found + key.count, answer.found);
}

void CktStyleDefaultsCache::TakeServices(const void* services)
{
    if (services == m_pServices)
        return;
    m_answers.clear();
    m_groups.clear();
    m_pServices = services;
}

bool CktStyleDefaultsCache::FindStandIn(const CktStandInKey& key, CktStandInEntry& found) const
{
    if (!CktStyleDefaultsCacheDetail::g_enabled)
        return false;
    const auto at = m_standIns.find(key);
    if (at == m_standIns.end())
        return false;
    found = at->second;
    return true;
}

void CktStyleDefaultsCache::KeepStandIn(const CktStandInKey& key, const CktStandInEntry& standIn)
{
    if (!CktStyleDefaultsCacheDetail::g_enabled)
        return;
    if (m_standIns.size() >= kStandInCapacity)
        m_standIns.clear();
    m_standIns[key] = standIn;
}

void CktStyleDefaultsCache::SetEnabled(bool enabled)
{
    CktStyleDefaultsCacheDetail::g_enabled = enabled;
}

bool CktStyleDefaultsCache::IsEnabled()
{
    return CktStyleDefaultsCacheDetail::g_enabled;
}
