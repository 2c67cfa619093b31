// The answers of the style walks of one document: for a default's name, the kind and level the
// walk starts from, the typed value it accepts by and whether it matches array indexes, the value
// property the walk finds (or that it finds none); and, for several typed values of one property
// looked up together, all their answers under one key. Beside them the stand-ins of topics resolved
// once per complete key (what the lookups of a stand-in read; CktTopic makes the keys). Cleared on
// every change of the style; bounded, and dropped with its document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class CktDataModelGroupProperty;
class CktDataModelValueProperty;

// A stand-in's key: the lookup services, the style, the document's context, the stand-in's
// slot, the topic's kind and level, and what else of the topic the slot's lookups read: the
// nearest topic at or above it with a sub-topics shape of its own (null for none) with the count
// of the map's topic changes when the key was made, and inputs of the slot. A topic whose own
// shape holds growth values only is named by those values (shapeValues), the holder then being
// the nearest one above it.
struct CktStandInKey {
    const void* services = nullptr;
    const void* style = nullptr;
    const void* context = nullptr;
    const void* shapeHolder = nullptr;
    uint64_t shapeChanges = 0;
    uint64_t shapeValues = 0;
    uint64_t inputs = 0;
    uint32_t slot = 0;
    uint32_t kind = 0;
    uint32_t level = 0;

    bool operator==(const CktStandInKey& other) const;
};

class CktStyleDefaultsCache {
public:
    // What a walk starts from and how it accepts a default: the style, the default's name, the
    // kind and level, whether only own values count.
    struct CktWalkKey {
        const CktDataModelGroupProperty* style = nullptr;
        uint32_t namespaceIndex = 0;
        uint32_t localIndex = 0;
        uint32_t kind = 0;
        uint32_t level = 0;
        bool onlyIfSet = false;

        bool IsSameWalk(const CktWalkKey& other) const;
    };
    struct CktKey : CktWalkKey {
        uint32_t index = 0;
        uint32_t arrayIndex = 0;
        bool byArrayIndex = false;

        bool operator==(const CktKey& other) const;
    };
    // The answers of several typed values looked up together: the typed values' indexes, in the
    // order asked.
    static constexpr size_t kGroupMost = 8;
    struct CktGroupKey : CktWalkKey {
        uint32_t count = 0;
        uint32_t indexes[kGroupMost] = {};

        bool operator==(const CktGroupKey& other) const;
    };

    // A stand-in kept for a key, and the serial the stand-in pool gave it: the pool may have let
    // it go since.
    struct CktStandInEntry {
        CktDataModelValueProperty* standIn = nullptr;
        uint64_t serial = 0;
    };

    // Answers and stand-ins kept at most; a full table starts again empty.
    static constexpr size_t kCapacity = 8192;
    static constexpr size_t kStandInCapacity = 1024;
    static constexpr size_t kGroupCapacity = 1024;

    CktStyleDefaultsCache() = default;
    CktStyleDefaultsCache(const CktStyleDefaultsCache&) = delete;
    CktStyleDefaultsCache& operator=(const CktStyleDefaultsCache&) = delete;

    // Whether an answer is kept for the key; found is then that answer (null for none). The
    // answers of other lookup services than those in use when they were kept do not count.
    bool Find(const CktKey& key, const void* services, CktDataModelValueProperty*& found);
    void Keep(const CktKey& key, const void* services, CktDataModelValueProperty* found);
    // The same for the answers of several typed values: found holds key.count answers.
    bool FindGroup(const CktGroupKey& key, const void* services, CktDataModelValueProperty** found);
    void KeepGroup(const CktGroupKey& key, const void* services, CktDataModelValueProperty* const* found);
    void Clear()
    {
        m_answers.clear();
        m_groups.clear();
        m_standIns.clear();
    }
    size_t GetCount() const { return m_answers.size(); }
    size_t GetGroupCount() const { return m_groups.size(); }

    bool FindStandIn(const CktStandInKey& key, CktStandInEntry& found) const;
    void KeepStandIn(const CktStandInKey& key, const CktStandInEntry& standIn);
    size_t GetStandInCount() const { return m_standIns.size(); }

    // Process-wide: while off, no document keeps or finds an answer (tests compare with the
    // walks themselves).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

private:
    struct CktHash {
        size_t operator()(const CktKey& key) const;
        size_t operator()(const CktStandInKey& key) const;
        size_t operator()(const CktGroupKey& key) const;
    };
    struct CktGroupAnswer {
        CktDataModelValueProperty* found[kGroupMost] = {};
    };

    // Kept answers of other lookup services go.
    void TakeServices(const void* services);

    std::unordered_map<CktKey, CktDataModelValueProperty*, CktHash> m_answers;
    std::unordered_map<CktGroupKey, CktGroupAnswer, CktHash> m_groups;
    std::unordered_map<CktStandInKey, CktStandInEntry, CktHash> m_standIns;
    const void* m_pServices = nullptr;
};
