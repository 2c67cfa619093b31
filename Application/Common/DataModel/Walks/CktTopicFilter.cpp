/*
 * By default every topic is opened; derived filters decide what is reported.
 */
#include "CktTopicFilter.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicFilter, CObject)

CktTopicFilter::CktTopicFilter() = default;

CktTopicFilter::~CktTopicFilter() = default;

bool CktTopicFilter::AcceptSubTopics(CktTopic*)
{
    return true;
}
