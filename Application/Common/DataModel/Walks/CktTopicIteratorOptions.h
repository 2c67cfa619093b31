// How a topic walk goes: which floating topics it visits besides the sub-topics, the filter,
// the deepest level it enters and how it finds siblings.
#pragma once

#include <cstdint>

class CktTopicFilter;

class CktTopicIteratorOptions {
public:
    enum : uint32_t {
        FloatingTopics = 1,              // the callouts and label topics of each topic
        RelationshipFloatingTopics = 2,  // the callouts of the relationships met
        SummaryTopics = 4,               // the summary topics of the boundaries met
        AllFloatingTopics = 7
    };
    static constexpr uint32_t UnlimitedDepth = 0xFFFFFFFF;

    explicit CktTopicIteratorOptions(uint32_t flags = 0, CktTopicFilter* filter = nullptr, uint32_t maxDepth = UnlimitedDepth,
                                     bool siblingMode = false)
        : m_pFilter(filter), m_maxDepth(maxDepth), m_siblingMode(siblingMode), m_flags(flags)
    {
    }
    virtual ~CktTopicIteratorOptions() = default;
    CktTopicIteratorOptions(const CktTopicIteratorOptions&) = default;
    CktTopicIteratorOptions& operator=(const CktTopicIteratorOptions&) = default;

    CktTopicFilter* m_pFilter;  // not owned; null accepts everything
    uint32_t m_maxDepth;
    bool m_siblingMode;  // siblings through the topics' own lists instead of kept positions
    uint32_t m_flags;
};
