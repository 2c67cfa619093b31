// Visible topics for a find walk, one phase at a time: the main tree, or the floating trees.
#pragma once

#include "CktVisibleTopicsFilter.h"

#include <cstdint>

class CktFindAndReplaceTopicsFilter : public CktVisibleTopicsFilter {
    DECLARE_RUNTIME_CLASS(CktFindAndReplaceTopicsFilter)
public:
    enum : uint32_t { kMainTree = 1, kFloatingTrees = 2 };

    CktFindAndReplaceTopicsFilter(CktView* view, uint32_t phases, bool ignoreCollapsed);
    ~CktFindAndReplaceTopicsFilter() override;

    bool AcceptTopic(CktTopic* topic) override;
    bool AcceptSubTopics(CktTopic* topic) override;

    uint32_t GetPhases() const { return m_phases; }
    void SetPhases(uint32_t phases) { m_phases = phases; }

private:
    // The central topic, or in a map part document the first topic the view shows.
    bool IsRoot(CktTopic* topic);

    CktView* m_pFilterView;
    uint32_t m_phases;
};
