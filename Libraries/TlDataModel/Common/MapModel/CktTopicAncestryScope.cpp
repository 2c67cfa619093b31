#include "CktTopicAncestryScope.h"

#include "CktTopic.h"

#include <vector>

CktTopicAncestryScope* CktTopicAncestryScope::s_active = nullptr;
uint64_t CktTopicAncestryScope::s_changes = 0;

CktTopicAncestryScope::CktTopicAncestryScope()
{
    // An inner scope leaves the outer one in charge.
    if (s_active == nullptr) {
        s_active = this;
        m_outer = true;
        m_changes = s_changes;
    }
}

CktTopicAncestryScope::~CktTopicAncestryScope()
{
    if (m_outer)
        s_active = nullptr;
}

CktTopicAncestryScope::Kept* CktTopicAncestryScope::Find(CktTopic* topic)
{
    if (s_active == nullptr)
        return nullptr;
    if (s_active->m_changes != s_changes) {
        s_active->m_kept.clear();
        s_active->m_changes = s_changes;
    }
    return &s_active->m_kept[topic];
}

CktTopicAncestryScope::OrgChart CktTopicAncestryScope::FindOrgChart(CktTopic* topic)
{
    // The topics whose answer is not known yet, from the topic up.
    std::vector<CktTopic*> unknown;
    OrgChart found;
    for (CktTopic* at = topic;;) {
        const Kept* kept = Find(at);
        if (kept != nullptr && kept->orgChartKnown) {
            found = kept->orgChart;
            if (found.topic != nullptr && !unknown.empty())
                ++found.level;
            break;
        }
        if (kept != nullptr)
            unknown.push_back(at);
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
    for (auto it = unknown.rbegin(); it != unknown.rend(); ++it) {
        Kept* kept = Find(*it);
        kept->orgChart = found;
        kept->orgChartKnown = true;
        if (found.topic != nullptr && it + 1 != unknown.rend())
            ++found.level;
    }
    return found;
}

bool CktTopicAncestryScope::HasIntegralOrgChartAncestor(CktTopic* topic)
{
    std::vector<CktTopic*> unknown;
    bool integral = false;
    for (CktTopic* at = topic;;) {
        const Kept* kept = Find(at);
        if (kept != nullptr && kept->integralKnown) {
            integral = kept->integral;
            break;
        }
        if (kept != nullptr)
            unknown.push_back(at);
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
    for (CktTopic* at : unknown) {
        Kept* kept = Find(at);
        kept->integral = integral;
        kept->integralKnown = true;
    }
    return integral;
}
