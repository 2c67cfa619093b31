// A private clip of topics that a command takes out of the map and puts back elsewhere: each
// topic is copied with its subtree and its identities, then deleted; inserting puts the copies
// back, so that the topics keep their ids (never pointers) across the move. The relationships
// the delete takes with the topics are kept too, and put back once their ends are back.
#pragma once

#include <cstdint>
#include <vector>

class CktDataModelObject;
class CktMap;
class CktRelationship;
class CktTopic;
class CktTopicsProperty;

class CktTopicClip {
public:
    CktTopicClip() = default;
    ~CktTopicClip();
    CktTopicClip(const CktTopicClip&) = delete;
    CktTopicClip& operator=(const CktTopicClip&) = delete;

    // Copies the topic and the relationships connected to its subtree into the clip, and deletes
    // the topic from the map.
    void Take(CktTopic* topic);
    bool IsEmpty() const { return m_topics.empty(); }
    // Inserts the copies into the list before the sibling (at the end without one), in the order
    // they were taken, then puts back the kept relationships whose ends are both in the map;
    // answers the topics inserted. The clip is empty of topics afterwards.
    std::vector<CktTopic*> InsertInto(CktTopicsProperty* list, CktTopic* before);
    // Puts back the kept relationships whose ends are both in the map again, at their old places
    // in the list; those that cannot connect are dropped. A command with several clips calls it
    // once all its topics are back.
    void RestoreRelationships();

private:
    struct KeptRelationship {
        CktRelationship* copy;
        uint32_t index;
    };
    void KeepRelationships(CktDataModelObject* object);

    std::vector<CktTopic*> m_topics;
    CktMap* m_pMap = nullptr;
    std::vector<KeptRelationship> m_relationships;
};
