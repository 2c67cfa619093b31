// Visible topics for Tab and Shift-Tab: the tree of an anchor topic, or the rows of topics
// that have sub-topics of their own.
#pragma once

#include "CktVisibleTopicsFilter.h"

#include <cstdint>

class CktAdvanceTopicFilter : public CktVisibleTopicsFilter {
    DECLARE_RUNTIME_CLASS(CktAdvanceTopicFilter)
public:
    enum : uint32_t { kTree = 0, kRows = 1 };

    CktAdvanceTopicFilter(CktView* view, CktTopic* anchor, CktTopic* start, bool ignoreCollapsed, uint32_t rule);
    ~CktAdvanceTopicFilter() override;

    bool AcceptTopic(CktTopic* topic) override;
    bool AcceptSubTopics(CktTopic* topic) override;

    // A floating, summary or callout topic.
    static bool IsTreeRootKind(const CktTopic* topic);

private:
    bool IsExcluded(CktTopic* topic);
    bool IsExcludedByRows(CktTopic* topic);
    bool IsLeafRowTopic(CktTopic* topic);
    bool IsAboveAnchor(CktTopic* topic);

    CktTopic* m_pAnchor;
    CktTopic* m_pStart;
    uint32_t m_rule;
};
