// Reports the topics a view shows and does not go below topics collapsed in it (unless
// collapsing is ignored).
#pragma once

#include "CktTopicFilter.h"

class CktView;

class CktVisibleTopicsFilter : public CktTopicFilter {
    DECLARE_RUNTIME_CLASS(CktVisibleTopicsFilter)
public:
    CktVisibleTopicsFilter(CktView* view, bool ignoreCollapsed);
    ~CktVisibleTopicsFilter() override;

    bool AcceptTopic(CktTopic* topic) override;
    // The central topic's sub-topics are walked even when it is not shown.
    bool AcceptSubTopics(CktTopic* topic) override;

private:
    CktView* m_pView;
    bool m_ignoreCollapsed;
};
