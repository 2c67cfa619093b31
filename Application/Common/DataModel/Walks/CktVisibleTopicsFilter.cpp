/*
 * Asks the view about visibility and collapsing on each call and keeps no answers, so the view
 * must outlive the filter.
 */
#include "CktVisibleTopicsFilter.h"

#include "CktTopic.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktVisibleTopicsFilter, CktTopicFilter)

CktVisibleTopicsFilter::CktVisibleTopicsFilter(CktView* view, bool ignoreCollapsed) : m_pView(view), m_ignoreCollapsed(ignoreCollapsed)
{
}

CktVisibleTopicsFilter::~CktVisibleTopicsFilter() = default;

bool CktVisibleTopicsFilter::AcceptTopic(CktTopic* topic)
{
    return m_pView->IsObjectVisible(topic, m_ignoreCollapsed);
}

bool CktVisibleTopicsFilter::AcceptSubTopics(CktTopic* topic)
{
    // For other topics being hidden closes the subtree; the root skips this test but still heeds
    // collapsing.
    if ((topic->GetTopicKind() & TopicKindRoot) == 0 && !AcceptTopic(topic))
        return false;
    return m_ignoreCollapsed || !m_pView->IsTopicCollapsedInView(topic);
}
