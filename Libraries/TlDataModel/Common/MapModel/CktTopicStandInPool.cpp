#include "CktTopicStandInPool.h"

#include "CktDataModelHost.h"
#include "CktDataModelValueProperty.h"
#include "CktTopic.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct CktStandInEntry {
    CktDataModelValueProperty* m_pStandIn;
    const CktDataModelHost* m_pHost;
    const CktXmlContext* m_pContext;
    uint32_t m_level;
    uint16_t m_kind;
    // Share enters it as 1; a later match in Share or a Hold adds one, and Release takes one away.
    // The entry goes when it reaches 0.
    uint32_t m_holders;
    // The counter is raised before it is used, so the first serial is 1 and 0 stays free to mean
    // "not held" in GetSerial.
    uint64_t m_serial;
    std::vector<const CktDataModelDirectValueBase*> m_sources;
};

// Entries by the hash of their key and reading; stand-ins by their hash.
struct CktStandInTables {
    std::unordered_multimap<size_t, CktStandInEntry> m_entries;
    std::unordered_map<const CktDataModelValueProperty*, size_t> m_hashes;
    size_t m_made = 0;
    uint64_t m_serials = 0;
};

// Never destroyed: topics may let their stand-ins go while the process ends.
CktStandInTables& StandInTables()
{
    static CktStandInTables* tables = new CktStandInTables;
    return *tables;
}

// Equal hashes only pick the candidates, and Share still compares them. The sources are mixed in
// by order, as their index tells which default each belongs to.
size_t StandInHash(CktDataModelValueProperty* standIn, CktTopic* topic, const std::vector<const CktDataModelDirectValueBase*>& sources)
{
    size_t hash = standIn->GetReadHash(false);
    for (const CktDataModelDirectValueBase* source : sources)
        hash = hash * 31u ^ reinterpret_cast<size_t>(source);
    const size_t parts[] = {reinterpret_cast<size_t>(standIn->GetRuntimeClass()), reinterpret_cast<size_t>(standIn->GetHost()),
                            reinterpret_cast<size_t>(standIn->GetContext()), topic->GetLevel(), topic->GetTopicKind()};
    for (size_t part : parts)
        hash = hash * 1000003u ^ part;
    return hash;
}

// The entry of a stand-in held, or null.
CktStandInEntry* FindEntry(const CktDataModelValueProperty* standIn)
{
    CktStandInTables& tables = StandInTables();
    auto found = tables.m_hashes.find(standIn);
    if (found == tables.m_hashes.end())
        return nullptr;
    auto [first, last] = tables.m_entries.equal_range(found->second);
    for (auto it = first; it != last; ++it) {
        if (it->second.m_pStandIn == standIn)
            return &it->second;
    }
    return nullptr;
}

}  // namespace

CktDataModelValueProperty* CktTopicStandInPool::Share(CktDataModelValueProperty* made, CktTopic* topic,
                                                      std::vector<const CktDataModelDirectValueBase*> sources)
{
    CktStandInTables& tables = StandInTables();
    ++tables.m_made;
    const size_t hash = StandInHash(made, topic, sources);
    auto [first, last] = tables.m_entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        CktStandInEntry& entry = it->second;
        if (entry.m_pHost == made->GetHost() && entry.m_pContext == made->GetContext() && entry.m_level == topic->GetLevel()
            && entry.m_kind == topic->GetTopicKind() && entry.m_sources == sources && entry.m_pStandIn->ReadsAsSameAs(made, false)) {
            // From here the caller may use only the returned pointer, because the object it passed
            // in is deleted.
            ++entry.m_holders;
            made->Delete();
            return entry.m_pStandIn;
        }
    }
    tables.m_entries.emplace(hash, CktStandInEntry{made, made->GetHost(), made->GetContext(), topic->GetLevel(), topic->GetTopicKind(), 1,
                                                   ++tables.m_serials, std::move(sources)});
    tables.m_hashes.emplace(made, hash);
    return made;
}

bool CktTopicStandInPool::Hold(CktDataModelValueProperty* standIn)
{
    CktStandInEntry* entry = FindEntry(standIn);
    if (entry == nullptr)
        return false;
    ++entry->m_holders;
    return true;
}

void CktTopicStandInPool::Release(CktDataModelValueProperty* standIn, CktTopic* topic)
{
    CktStandInTables& tables = StandInTables();
    auto found = tables.m_hashes.find(standIn);
    if (found == tables.m_hashes.end())
        return;
    if (standIn->GetStandInObject() == topic)
        standIn->RetargetStandInProperty(nullptr);
    auto [first, last] = tables.m_entries.equal_range(found->second);
    for (auto it = first; it != last; ++it) {
        if (it->second.m_pStandIn != standIn)
            continue;
        // With two holders the first Release only leaves 1. The second reaches 0, and the entry
        // leaves both tables before the object is deleted, so neither table keeps a dead address.
        if (--it->second.m_holders == 0) {
            tables.m_entries.erase(it);
            tables.m_hashes.erase(found);
            standIn->Delete();
        }
        return;
    }
}

bool CktTopicStandInPool::Hold(CktDataModelValueProperty* standIn, uint64_t serial)
{
    CktStandInEntry* entry = FindEntry(standIn);
    if (entry == nullptr || entry->m_serial != serial)
        return false;
    ++entry->m_holders;
    return true;
}

uint64_t CktTopicStandInPool::GetSerial(const CktDataModelValueProperty* standIn)
{
    CktStandInEntry* entry = FindEntry(standIn);
    return entry != nullptr ? entry->m_serial : 0;
}

size_t CktTopicStandInPool::GetCount()
{
    return StandInTables().m_hashes.size();
}

size_t CktTopicStandInPool::GetHolderCount(const CktDataModelValueProperty* standIn)
{
    CktStandInEntry* entry = FindEntry(standIn);
    return entry != nullptr ? entry->m_holders : 0;
}

size_t CktTopicStandInPool::GetMadeCount()
{
    return StandInTables().m_made;
}
