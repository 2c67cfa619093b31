// Steps a topic's task completion: 0, 10, 25, 35, 50, 65, 75, 90 and 100 percent in a cycle.
#pragma once

#include "CktToggleTaskValueCommand.h"

// The cycle runs over indexes rather than percentages, which lets unevenly spaced steps share the
// base's arithmetic.
class CktToggleTaskPercentageCommand : public CktToggleTaskValueCommand {
    DECLARE_RUNTIME_CLASS(CktToggleTaskPercentageCommand)
public:
    CktToggleTaskPercentageCommand(CktDocument* document, CktTopic* topic);
    ~CktToggleTaskPercentageCommand() override;

protected:
    // Index 0 stands for 0 percent and index 8 for 100, nine steps in all.
    int32_t GetFirst() const override { return 0; }
    int32_t GetLast() const override { return 8; }
    int32_t ReadValue(CktTopic* topic) override;
    void CollectLegendValues(CktMap* map, std::set<int32_t>& values) override;
    void WriteValue(CktTopic* topic, int32_t value) override;
};
