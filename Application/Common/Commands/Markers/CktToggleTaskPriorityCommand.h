// Steps a topic's task priority: 1 to 9 in a cycle; a topic without a priority does not step.
#pragma once

#include "CktToggleTaskValueCommand.h"

class CktToggleTaskPriorityCommand : public CktToggleTaskValueCommand {
    DECLARE_RUNTIME_CLASS(CktToggleTaskPriorityCommand)
public:
    CktToggleTaskPriorityCommand(CktDocument* document, CktTopic* topic);
    ~CktToggleTaskPriorityCommand() override;

protected:
    int32_t GetFirst() const override { return 1; }
    int32_t GetLast() const override { return 9; }
    int32_t ReadValue(CktTopic* topic) override;
    void CollectLegendValues(CktMap* map, std::set<int32_t>& values) override;
    void WriteValue(CktTopic* topic, int32_t value) override;
};
