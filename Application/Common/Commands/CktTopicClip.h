// A private clip of topics that a command takes out of the map and puts back elsewhere: each
// topic is copied with its subtree and its identities, then deleted; inserting puts the copies
// back, so that the topics keep their ids (never pointers) across the move.
#pragma once

#include <vector>

class CktTopic;
class CktTopicsProperty;

class CktTopicClip {
public:
    CktTopicClip() = default;
    ~CktTopicClip();
    CktTopicClip(const CktTopicClip&) = delete;
    CktTopicClip& operator=(const CktTopicClip&) = delete;

    // Copies the topic into the clip and deletes it from the map.
    void Take(CktTopic* topic);
    bool IsEmpty() const { return m_topics.empty(); }
    // Inserts the copies into the list before the sibling (at the end without one), in the order
    // they were taken; answers the topics inserted. The clip is empty afterwards.
    std::vector<CktTopic*> InsertInto(CktTopicsProperty* list, CktTopic* before);

private:
    std::vector<CktTopic*> m_topics;
};
