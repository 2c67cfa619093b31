// Gives new topics and relationships their first place: main topics a side of the central topic
// (by default, by balance or by their neighbours), floating topics a fixed offset, relationships
// default control points.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <cstdint>
#include <unordered_set>

class CktArrangeOffsetCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktArrangeOffsetCommand)
public:
    enum : uint32_t { kArrangeTopics = 1, kArrangeRelationships = 2, kArrangeBoundaries = 4 };

    CktArrangeOffsetCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    CktArrangeOffsetCommand(CktDocument* document, CktDataModelObject* object);
    ~CktArrangeOffsetCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;

    bool m_defaultRight = true;
    bool m_defaultUp = true;
    bool m_neighbour = false;
    bool m_balance = false;
    uint32_t m_arrange = kArrangeTopics | kArrangeRelationships | kArrangeBoundaries;

private:
    void Initialize();
    // The visible main topics on each side, counted once, for a balancing placement only.
    void CountSides();
    void PlaceMainTopic(CktTopic* topic);
    // Whether a main topic is placed already: outside the collection or processed before.
    bool IsSettled(CktTopic* topic) const;

    std::unordered_set<CktDataModelObject*> m_members;
    std::unordered_set<CktDataModelObject*> m_processed;
    bool m_counted = false;
    int32_t m_rightCount = 0;
    int32_t m_rightHalf = 0;
    int32_t m_upCount = 0;
    int32_t m_upHalf = 0;
};
