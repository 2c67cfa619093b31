/*
 * Puts one test in front of the inherited visibility filter and uses it for topics and their
 * subtopics alike, so a floating branch is shut out at both points.
 */
#include "CktIntegralTopicsFilter.h"

#include "CktAppDataModelUtilities.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktIntegralTopicsFilter, CktVisibleTopicsFilter)

CktIntegralTopicsFilter::CktIntegralTopicsFilter(CktView* view, bool ignoreCollapsed) : CktVisibleTopicsFilter(view, ignoreCollapsed)
{
}

CktIntegralTopicsFilter::~CktIntegralTopicsFilter() = default;

bool CktIntegralTopicsFilter::AcceptTopic(CktTopic* topic)
{
    // A topic with the root flag skips the floating-tree test and is judged by the base filter
    // alone.
    if ((topic->GetTopicKind() & TopicKindRoot) == 0 && CktAppDataModelUtilities::IsInFloatingTopicTree(topic))
        return false;
    return CktVisibleTopicsFilter::AcceptTopic(topic);
}

bool CktIntegralTopicsFilter::AcceptSubTopics(CktTopic* topic)
{
    if ((topic->GetTopicKind() & TopicKindRoot) == 0 && CktAppDataModelUtilities::IsInFloatingTopicTree(topic))
        return false;
    return CktVisibleTopicsFilter::AcceptSubTopics(topic);
}
