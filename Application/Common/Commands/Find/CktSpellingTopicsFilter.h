// Visible topics of one family of a spelling walk: 1 the main tree (the central topic, sub-topics,
// callouts, summary topics), 2 the floating labels and their sub-topics; any other family none.
#pragma once

#include "CktFindAndReplaceTopicsFilter.h"

#include <cstdint>

class CktSpellingTopicsFilter : public CktFindAndReplaceTopicsFilter {
    DECLARE_RUNTIME_CLASS(CktSpellingTopicsFilter)
public:
    enum : int32_t { kFamilyMainTree = 1, kFamilyFloatingLabels = 2 };

    CktSpellingTopicsFilter(CktView* view, int32_t family, bool searchCollapsed);
    ~CktSpellingTopicsFilter() override;

    int32_t GetFamily() const { return m_family; }
    void SetFamily(int32_t family);

private:
    static uint32_t PhasesOf(int32_t family);

    int32_t m_family;
};
