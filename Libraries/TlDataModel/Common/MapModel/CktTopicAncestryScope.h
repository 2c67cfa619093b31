// While a scope lives, what a topic's ancestors make of it (its org chart, its level in it) is
// kept once found, so that a pass over a deep tree asks each ancestor once, not once per
// descendant. Any change to a topic (attached, detached, a value modified) drops what was kept.
#pragma once

#include <cstdint>
#include <unordered_map>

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

    // Called by topics on every change.
    static void NoteChange() { ++s_changes; }
    static uint64_t GetChangeCount() { return s_changes; }

private:
    struct Kept {
        OrgChart orgChart;
        bool orgChartKnown = false;
        bool integral = false;
        bool integralKnown = false;
    };
    // The entry kept for the topic in the active scope; null when none is active.
    static Kept* Find(CktTopic* topic);

    static CktTopicAncestryScope* s_active;
    static uint64_t s_changes;
    std::unordered_map<const CktTopic*, Kept> m_kept;
    uint64_t m_changes = 0;
    bool m_outer = false;
};
