// Turns the look of the selected topics, boundaries or relationships into the style's defaults,
// then clears their own formatting so that they follow the style (boundaries keep their colours).
#pragma once

#include "CktCommand.h"
#include "EktStyleDefaults.h"

#include <cstdint>

class CktTopic;

class CktMakeSelectionStyleDefaultCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMakeSelectionStyleDefaultCommand)
public:
    explicit CktMakeSelectionStyleDefaultCommand(CktDocument* document);
    ~CktMakeSelectionStyleDefaultCommand() override;

    bool CanExecute() override;
    void Execute() override;

    // The defaults group that a topic takes its look from; kind 0 for none.
    static void GetStyleDefaultsOfTopic(CktTopic* topic, EktStyleDefaults& kind, uint32_t& level);

private:
    void MakeTopicsDefault();
    void MakeBoundariesDefault();
    void MakeRelationshipsDefault();
};
