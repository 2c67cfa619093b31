// Moves the sub-topics of topics so that they match the topic's growth: stacked on one side,
// or balanced between two sides. With the reset flag the central topic's main topics first lose
// their preferred positions.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <vector>

class CktApplyTopicGrowthCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktApplyTopicGrowthCommand)
public:
    explicit CktApplyTopicGrowthCommand(CktDocument* document);
    CktApplyTopicGrowthCommand(CktDocument* document, CktDataModelObject* object);
    ~CktApplyTopicGrowthCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;

    // The parent distance and the sibling distance of a topic's sub-topics (the horizontal or
    // the vertical attribute, as the topic's sub-topics use).
    static float GetParentDistance(CktTopic* topic);
    static float GetSiblingDistance(CktTopic* topic);

    bool m_resetMainTopics = true;

private:
    void Move(CktTopic* topic, float x, float y);
    void StackOnOneSide(CktTopic* topic, uint32_t growth, float d, float s);
    void Balance(CktTopic* topic, bool vertical, float d);
};
