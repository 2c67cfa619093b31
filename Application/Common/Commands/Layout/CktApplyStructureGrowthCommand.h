// Moves main topics between the sides of the central topic to match the map's growth direction.
#pragma once

#include "CktCommand.h"

class CktTopic;

class CktApplyStructureGrowthCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktApplyStructureGrowthCommand)
public:
    explicit CktApplyStructureGrowthCommand(CktDocument* document);
    ~CktApplyStructureGrowthCommand() override;

    void Execute() override;

    // The step between main topics stacked on one side.
    static constexpr float kStackStep = 10.0f;

private:
    void Move(CktTopic* topic, float x, float y);
};
