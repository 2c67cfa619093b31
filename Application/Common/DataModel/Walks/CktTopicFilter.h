// Decides which topics a topic walk reports and into which it descends.
#pragma once

#include "CObject.h"

class CktTopic;

class CktTopicFilter : public CObject {
    DECLARE_RUNTIME_CLASS(CktTopicFilter)
public:
    CktTopicFilter();
    ~CktTopicFilter() override;

    // Whether the topic is reported.
    virtual bool AcceptTopic(CktTopic* topic) = 0;
    // Whether the walk may go into the topic's sub-topics.
    virtual bool AcceptSubTopics(CktTopic* topic);
};
