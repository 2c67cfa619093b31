// While a scope lives, what a topic's ancestors make of it (its org chart, its level in it, the
// style defaults it reads, the nearest ancestor that sets a default, its side and growth) is kept
// once found, so that a pass over a deep tree asks each ancestor once, not once per descendant. Any change to a topic
// (attached, detached, a value modified) drops what was kept.
#pragma once

#include <cstddef>
#include <cstdint>

class CktDataModelObject;
class CktDataModelValueProperty;
class CktTopic;

class CktTopicAncestryScope {
public:
    CktTopicAncestryScope();
    ~CktTopicAncestryScope();
    CktTopicAncestryScope(const CktTopicAncestryScope&) = delete;
    CktTopicAncestryScope& operator=(const CktTopicAncestryScope&) = delete;

    // The nearest ancestor that is an org-chart topic or a floating topic, and the number of
    // topics between; the ancestor is null when there is none, or when a floating topic comes
    // first.
    struct OrgChart {
        CktTopic* topic = nullptr;
        uint32_t level = 0;
    };
    static OrgChart FindOrgChart(CktTopic* topic);
    // Whether the nearest ancestor that is an integral org-chart topic or a floating topic is
    // an integral org-chart topic.
    static bool HasIntegralOrgChartAncestor(CktTopic* topic);

    // The defaults group of the style a topic reads (its kind and level); false when not kept.
    static bool FindStyleDefaults(const void* topic, uint32_t& kind, uint32_t& level);
    static void KeepStyleDefaults(const void* topic, uint32_t kind, uint32_t level);
    // A topic's own offset property, null for none; false when not kept.
    static bool FindOwnOffset(CktTopic* topic, CktDataModelValueProperty*& offset);
    static void KeepOwnOffset(CktTopic* topic, CktDataModelValueProperty* offset);
    // What the walk up the ancestors from a topic found for a default (named by key: its name
    // and how a value is accepted), null for nothing; false when not kept.
    static bool FindAncestorDefault(const void* topic, uint64_t key, CktDataModelValueProperty*& found);
    static void KeepAncestorDefault(const void* topic, uint64_t key, CktDataModelValueProperty* found);
    static bool IsActive() { return s_active != nullptr; }
    // What the topic and its ancestors hold that its stand-ins read (bits CktTopic defines);
    // false when not kept.
    static bool FindAncestryBits(CktTopic* topic, uint8_t& bits);
    static void KeepAncestryBits(CktTopic* topic, uint8_t bits);
    // A topic's side, growth and collapse-sign side (the numbers CktTopic gives); false when not kept.
    enum Answer : uint8_t { kSide, kGrowth, kCollapseSignSide, kAnswerCount };
    static bool FindAnswer(CktTopic* topic, Answer which, uint32_t& answer);
    static void KeepAnswer(CktTopic* topic, Answer which, uint32_t answer);

    // The slots of the kept tables looked at so far, over every pass (what a pass costs).
    static uint64_t GetTableProbeCount();

    // Called by topics on every change.
    static void NoteChange() { ++s_changes; }
    static uint64_t GetChangeCount() { return s_changes; }

private:
    struct Kept {
        OrgChart orgChart;
        CktDataModelValueProperty* ownOffset = nullptr;
        bool ownOffsetKnown = false;
        bool orgChartKnown = false;
        bool integral = false;
        bool integralKnown = false;
        uint8_t ancestryBits = 0;
        bool ancestryKnown = false;
        uint8_t answersKnown = 0;
        uint8_t answers[kAnswerCount] = {};
    };
    // The entry kept for the topic in the active scope; null when none is active.
    static Kept* Find(CktTopic* topic);
    // The active scope with what it keeps still valid; null when none is active. Asked on
    // every look-up: inline, with the dropping of what was kept apart.
    static inline CktTopicAncestryScope* Current();
    void Forget();

    static CktTopicAncestryScope* s_active;
    static uint64_t s_changes;
    // The entry Find gave last.
    const CktTopic* m_lastTopic = nullptr;
    Kept* m_lastKept = nullptr;
    uint64_t m_changes = 0;
    bool m_outer = false;
};
