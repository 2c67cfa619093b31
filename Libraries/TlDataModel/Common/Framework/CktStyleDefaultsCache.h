// The answers of the style walks of one document: for a default's name, the kind and level the
// walk starts from, the typed value it accepts by and whether it matches array indexes, the value
// property the walk finds (or that it finds none). Cleared on every change of the style; bounded,
// and dropped with its document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class CktDataModelGroupProperty;
class CktDataModelValueProperty;

class CktStyleDefaultsCache {
public:
    struct CktKey {
        const CktDataModelGroupProperty* style = nullptr;
        uint32_t namespaceIndex = 0;
        uint32_t localIndex = 0;
        uint32_t kind = 0;
        uint32_t level = 0;
        uint32_t index = 0;
        uint32_t arrayIndex = 0;
        bool onlyIfSet = false;
        bool byArrayIndex = false;

        bool operator==(const CktKey& other) const;
    };

    // Answers kept at most; a full cache starts again empty.
    static constexpr size_t kCapacity = 8192;

    CktStyleDefaultsCache() = default;
    CktStyleDefaultsCache(const CktStyleDefaultsCache&) = delete;
    CktStyleDefaultsCache& operator=(const CktStyleDefaultsCache&) = delete;

    // Whether an answer is kept for the key; found is then that answer (null for none). The
    // answers of other lookup services than those in use when they were kept do not count.
    bool Find(const CktKey& key, const void* services, CktDataModelValueProperty*& found);
    void Keep(const CktKey& key, const void* services, CktDataModelValueProperty* found);
    void Clear() { m_answers.clear(); }
    size_t GetCount() const { return m_answers.size(); }

    // Process-wide: while off, no document keeps or finds an answer (tests compare with the
    // walks themselves).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

private:
    struct CktHash {
        size_t operator()(const CktKey& key) const;
    };

    std::unordered_map<CktKey, CktDataModelValueProperty*, CktHash> m_answers;
    const void* m_pServices = nullptr;
};
