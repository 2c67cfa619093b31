#include "CktTopicAncestryScope.h"

#include "CktTopicAncestryLookups.h"

#include "CktTopic.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace CktAncestryKeptTables {
// A default looked up from an object, by the object and the default's key.
struct ObjectAndKey {
    const void* object = nullptr;
    uint64_t key = 0;
    bool operator==(const ObjectAndKey& other) const { return object == other.object && key == other.key; }
};

// The slots the tables have looked at.
uint64_t g_probes = 0;

// The high bits of the product: the low bits of addresses repeat with the allocator's strides.
inline uint64_t Mixed(const void* object)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) * 0x9e3779b97f4a7c15ull;
}

inline uint64_t Mixed(const ObjectAndKey& key)
{
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key.object)) ^ (key.key * 0xc2b2ae3d27d4eb4full)) * 0x9e3779b97f4a7c15ull;
}

// What a pass keeps, by topic (or another key): open addressing over a power-of-two number of
// slots. A slot of another generation is empty, so clearing is a step of the generation, and a
// pass over a large map neither allocates nor frees per topic. One table serves the scopes one
// after the other. Each pass starts again on the first slots of those held and spreads over more
// as it grows: a small pass after a large one touches a few pages, not all of the large one's.
template <class TKept, class TKey = const CktTopic*>
struct Table {
    struct Slot {
        TKey key{};
        uint32_t generation = 0;
        TKept kept;
    };
    static constexpr size_t kFirstSize = 1024;
    std::vector<Slot> slots;
    // The slots the pass uses, the first of those held.
    size_t size = 0;
    size_t used = 0;
    // 64 less the bits of an index.
    unsigned shift = 64;
    uint32_t generation = 1;

    void Clear()
    {
        used = 0;
        Use(std::min(slots.size(), kFirstSize));
        if (++generation != 0)
            return;
        // The generation wrapped: no slot may look current.
        for (Slot& slot : slots)
            slot.generation = 0;
        generation = 1;
    }
    void Use(size_t count)
    {
        size = count;
        shift = 64;
        for (size_t at = count; at > 1; at >>= 1)
            --shift;
    }
    // The key's entry, made when absent; entries move when the table grows.
    TKept& At(const TKey& key)
    {
        if ((used + 1) * 4 > size * 3)
            Grow();
        const size_t mask = size - 1;
        for (size_t index = static_cast<size_t>(Mixed(key) >> shift);; index = (index + 1) & mask) {
            Slot& slot = slots[index];
            ++g_probes;
            if (slot.generation != generation) {
                slot = Slot{key, generation, TKept{}};
                ++used;
                return slot.kept;
            }
            if (slot.key == key)
                return slot.kept;
        }
    }
    // The key's entry; null when absent.
    const TKept* Get(const TKey& key) const
    {
        if (used == 0)
            return nullptr;
        const size_t mask = size - 1;
        for (size_t index = static_cast<size_t>(Mixed(key) >> shift);; index = (index + 1) & mask) {
            const Slot& slot = slots[index];
            ++g_probes;
            if (slot.generation != generation)
                return nullptr;
            if (slot.key == key)
                return &slot.kept;
        }
    }
    void Grow()
    {
        const size_t next = size == 0 ? kFirstSize : size * 2;
        std::vector<Slot> current;
        if (next > slots.size()) {
            current.swap(slots);
            slots.assign(next, Slot{});
        } else {
            // Within the slots held: the pass's entries are taken out and put back over more of
            // them. The slots beyond those used hold older generations only.
            current.reserve(used);
            for (size_t index = 0; index < size; ++index) {
                if (slots[index].generation == generation) {
                    current.push_back(slots[index]);
                    slots[index].generation = 0;
                }
            }
        }
        Use(next);
        used = 0;
        for (const Slot& slot : current) {
            if (slot.generation == generation)
                At(slot.key) = slot.kept;
        }
    }
};

// What a pass keeps by topic, in the order of the first asks: each topic holds the place of its
// entry, so that finding it reads the topic, which the asker has just read, and no table.
template <class TKept>
struct ByTopic {
    struct Entry {
        const CktTopic* topic = nullptr;
        TKept kept;
    };
    std::vector<Entry> entries;

    void Clear() { entries.clear(); }
    // The topic's entry, made when absent; entries move when the list grows.
    TKept& At(CktTopic* topic)
    {
        const uint32_t place = topic->GetAncestryPlace();
        if (place < entries.size() && entries[place].topic == topic)
            return entries[place].kept;
        topic->SetAncestryPlace(static_cast<uint32_t>(entries.size()));
        entries.push_back(Entry{topic, TKept{}});
        return entries.back().kept;
    }
};

// The topics a walk up passed whose answers are not kept yet: most walks stop within a few
// levels, and those take no allocation.
class Walked {
public:
    void Add(CktTopic* topic)
    {
        if (m_count < kInline)
            m_inline[m_count] = topic;
        else
            m_more.push_back(topic);
        ++m_count;
    }
    size_t Size() const { return m_count; }
    CktTopic* operator[](size_t index) const { return index < kInline ? m_inline[index] : m_more[index - kInline]; }

private:
    static constexpr size_t kInline = 16;
    CktTopic* m_inline[kInline] = {};
    std::vector<CktTopic*> m_more;
    size_t m_count = 0;
};

// Made before any code runs, so asked for without a guard.
template <class TKept, class TKey = const CktTopic*>
constinit Table<TKept, TKey> g_shared;

template <class TKept, class TKey = const CktTopic*>
[[gnu::always_inline]] inline Table<TKept, TKey>& Shared()
{
    return g_shared<TKept, TKey>;
}

template <class TKept>
constinit ByTopic<TKept> g_byTopic;

template <class TKept>
[[gnu::always_inline]] inline ByTopic<TKept>& KeptByTopic()
{
    return g_byTopic<TKept>;
}

// The defaults group of the style an object reads.
struct StyleDefaults {
    uint32_t kind = 0;
    uint32_t level = 0;
};

inline Table<StyleDefaults, const void*>& StyleDefaultsKept()
{
    return Shared<StyleDefaults, const void*>();
}

// What the walk up from an object found for a default; a slot's null is a null found.
inline Table<CktDataModelValueProperty*, ObjectAndKey>& AncestorDefaultsKept()
{
    return Shared<CktDataModelValueProperty*, ObjectAndKey>();
}

void ForgetDefaults()
{
    StyleDefaultsKept().Clear();
    AncestorDefaultsKept().Clear();
}
}  // namespace CktAncestryKeptTables

CktTopicAncestryScope* CktTopicAncestryScope::s_active = nullptr;
uint64_t CktTopicAncestryScope::s_changes = 0;

CktTopicAncestryScope::CktTopicAncestryScope()
{
    // An inner scope leaves the outer one in charge.
    if (s_active == nullptr) {
        s_active = this;
        m_outer = true;
        m_changes = s_changes;
        CktAncestryKeptTables::KeptByTopic<Kept>().Clear();
        CktAncestryKeptTables::ForgetDefaults();
    }
}

CktTopicAncestryScope::~CktTopicAncestryScope()
{
    if (m_outer) {
        s_active = nullptr;
        CktAncestryKeptTables::KeptByTopic<Kept>().Clear();
        CktAncestryKeptTables::ForgetDefaults();
    }
}

CktTopicAncestryScope* CktTopicAncestryScope::Current()
{
    CktTopicAncestryScope* scope = s_active;
    if (scope != nullptr && scope->m_changes != s_changes)
        scope->Forget();
    return scope;
}

void CktTopicAncestryScope::Forget()
{
    CktAncestryKeptTables::KeptByTopic<Kept>().Clear();
    CktAncestryKeptTables::ForgetDefaults();
    m_lastTopic = nullptr;
    m_lastKept = nullptr;
    m_changes = s_changes;
}

CktTopicAncestryScope::Kept* CktTopicAncestryScope::Find(CktTopic* topic)
{
    CktTopicAncestryScope* scope = Current();
    if (scope == nullptr)
        return nullptr;
    // A pass asks about the same topic many times in a row. The entry is read or written before
    // the next call, which may move the entries.
    if (scope->m_lastTopic != topic) {
        scope->m_lastKept = &CktAncestryKeptTables::KeptByTopic<Kept>().At(topic);
        scope->m_lastTopic = topic;
    }
    return scope->m_lastKept;
}

namespace {
uint64_t g_sideLookups = 0;
uint64_t g_defaultLookups = 0;
}  // namespace

uint64_t CktTopicAncestryLookups::DefaultLookups()
{
    return g_defaultLookups;
}

uint64_t CktTopicAncestryLookups::SideLookups()
{
    return g_sideLookups;
}

uint64_t CktTopicAncestryScope::GetTableProbeCount()
{
    return CktAncestryKeptTables::g_probes;
}

bool CktTopicAncestryScope::FindStyleDefaults(const void* topic, uint32_t& kind, uint32_t& level)
{
    if (Current() == nullptr)
        return false;
    const CktAncestryKeptTables::StyleDefaults* kept = CktAncestryKeptTables::StyleDefaultsKept().Get(topic);
    if (kept == nullptr)
        return false;
    kind = kept->kind;
    level = kept->level;
    return true;
}

void CktTopicAncestryScope::KeepStyleDefaults(const void* topic, uint32_t kind, uint32_t level)
{
    if (Current() != nullptr)
        CktAncestryKeptTables::StyleDefaultsKept().At(topic) = CktAncestryKeptTables::StyleDefaults{kind, level};
}

bool CktTopicAncestryScope::FindOwnOffset(CktTopic* topic, CktDataModelValueProperty*& offset)
{
    ++g_defaultLookups;
    const Kept* kept = Find(topic);
    if (kept == nullptr || !kept->ownOffsetKnown)
        return false;
    offset = kept->ownOffset;
    return true;
}

void CktTopicAncestryScope::KeepOwnOffset(CktTopic* topic, CktDataModelValueProperty* offset)
{
    if (Kept* kept = Find(topic)) {
        kept->ownOffset = offset;
        kept->ownOffsetKnown = true;
    }
}

bool CktTopicAncestryScope::FindAncestorDefault(const void* topic, uint64_t key, CktDataModelValueProperty*& found)
{
    ++g_defaultLookups;
    if (Current() == nullptr)
        return false;
    CktDataModelValueProperty* const* kept = CktAncestryKeptTables::AncestorDefaultsKept().Get({topic, key});
    if (kept == nullptr)
        return false;
    found = *kept;
    return true;
}

void CktTopicAncestryScope::KeepAncestorDefault(const void* topic, uint64_t key, CktDataModelValueProperty* found)
{
    if (Current() != nullptr)
        CktAncestryKeptTables::AncestorDefaultsKept().At({topic, key}) = found;
}

// The answers are asked for many times a pass: the look-up is inlined into them.
[[gnu::flatten]] bool CktTopicAncestryScope::FindAncestryBits(CktTopic* topic, uint8_t& bits)
{
    const Kept* kept = Find(topic);
    if (kept == nullptr || !kept->ancestryKnown)
        return false;
    bits = kept->ancestryBits;
    return true;
}

[[gnu::flatten]] void CktTopicAncestryScope::KeepAncestryBits(CktTopic* topic, uint8_t bits)
{
    if (Kept* kept = Find(topic)) {
        kept->ancestryBits = bits;
        kept->ancestryKnown = true;
    }
}

[[gnu::flatten]] bool CktTopicAncestryScope::FindAnswer(CktTopic* topic, Answer which, uint32_t& answer)
{
    if (which == kSide)
        ++g_sideLookups;
    const Kept* kept = Find(topic);
    if (kept == nullptr || (kept->answersKnown & (1u << which)) == 0)
        return false;
    answer = kept->answers[which];
    return true;
}

[[gnu::flatten]] void CktTopicAncestryScope::KeepAnswer(CktTopic* topic, Answer which, uint32_t answer)
{
    // Sides and growths are small numbers; a larger one is not kept.
    if (answer > UINT8_MAX)
        return;
    if (Kept* kept = Find(topic)) {
        kept->answers[which] = static_cast<uint8_t>(answer);
        kept->answersKnown = static_cast<uint8_t>(kept->answersKnown | (1u << which));
    }
}

CktTopicAncestryScope::OrgChart CktTopicAncestryScope::FindOrgChart(CktTopic* topic)
{
    // The topics whose answer is not known yet, from the topic up.
    CktAncestryKeptTables::Walked unknown;
    OrgChart found;
    for (CktTopic* at = topic;;) {
        const Kept* kept = Find(at);
        if (kept != nullptr && kept->orgChartKnown) {
            found = kept->orgChart;
            if (found.topic != nullptr && unknown.Size() != 0)
                ++found.level;
            break;
        }
        if (kept != nullptr)
            unknown.Add(at);
        CktTopic* parent = at->GetParentTopic();
        if (parent == nullptr || parent->IsFloatingTopic() || parent->IsOrgChartTopic()) {
            found.topic = parent != nullptr && parent->IsOrgChartTopic() ? parent : nullptr;
            break;
        }
        // Without a scope the walk only counts.
        if (kept == nullptr)
            ++found.level;
        at = parent;
    }
    if (found.topic == nullptr)
        found.level = 0;
    // Down again, one level more for each topic above the one asked about.
    for (size_t i = unknown.Size(); i-- > 0;) {
        Kept* kept = Find(unknown[i]);
        kept->orgChart = found;
        kept->orgChartKnown = true;
        if (found.topic != nullptr && i != 0)
            ++found.level;
    }
    return found;
}

bool CktTopicAncestryScope::HasIntegralOrgChartAncestor(CktTopic* topic)
{
    CktAncestryKeptTables::Walked unknown;
    bool integral = false;
    for (CktTopic* at = topic;;) {
        const Kept* kept = Find(at);
        if (kept != nullptr && kept->integralKnown) {
            integral = kept->integral;
            break;
        }
        if (kept != nullptr)
            unknown.Add(at);
        CktTopic* parent = at->GetParentTopic();
        if (parent == nullptr)
            break;
        if (parent->IsOrgChartIntegralTopic()) {
            integral = true;
            break;
        }
        if (parent->IsFloatingTopic())
            break;
        at = parent;
    }
    for (size_t i = 0; i < unknown.Size(); ++i) {
        Kept* kept = Find(unknown[i]);
        kept->integral = integral;
        kept->integralKnown = true;
    }
    return integral;
}
