#include "CktStyleDefaultsCache.h"

#include <functional>

namespace CktStyleDefaultsCacheDetail {

bool g_enabled = true;

}  // namespace CktStyleDefaultsCacheDetail

bool CktStyleDefaultsCache::CktKey::operator==(const CktKey& other) const
{
    return style == other.style && namespaceIndex == other.namespaceIndex && localIndex == other.localIndex && kind == other.kind
           && level == other.level && index == other.index && arrayIndex == other.arrayIndex && onlyIfSet == other.onlyIfSet
           && byArrayIndex == other.byArrayIndex;
}

size_t CktStyleDefaultsCache::CktHash::operator()(const CktKey& key) const
{
    size_t hash = std::hash<const void*>()(key.style);
    const auto mix = [&hash](uint64_t value) { hash ^= std::hash<uint64_t>()(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix((static_cast<uint64_t>(key.namespaceIndex) << 32) | key.localIndex);
    mix((static_cast<uint64_t>(key.kind) << 32) | key.level);
    mix((static_cast<uint64_t>(key.index) << 32) | key.arrayIndex);
    mix((key.onlyIfSet ? 1u : 0u) | (key.byArrayIndex ? 2u : 0u));
    return hash;
}

bool CktStyleDefaultsCache::Find(const CktKey& key, const void* services, CktDataModelValueProperty*& found)
{
    if (!CktStyleDefaultsCacheDetail::g_enabled || services != m_pServices)
        return false;
    const auto at = m_answers.find(key);
    if (at == m_answers.end())
        return false;
    found = at->second;
    return true;
}

void CktStyleDefaultsCache::Keep(const CktKey& key, const void* services, CktDataModelValueProperty* found)
{
    if (!CktStyleDefaultsCacheDetail::g_enabled)
        return;
    if (services != m_pServices || m_answers.size() >= kCapacity) {
        m_answers.clear();
        m_pServices = services;
    }
    m_answers[key] = found;
}

void CktStyleDefaultsCache::SetEnabled(bool enabled)
{
    CktStyleDefaultsCacheDetail::g_enabled = enabled;
}

bool CktStyleDefaultsCache::IsEnabled()
{
    return CktStyleDefaultsCacheDetail::g_enabled;
}
