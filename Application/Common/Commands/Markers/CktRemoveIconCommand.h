// Takes the icon at an index off a topic (a custom icon's picture goes with it).
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTopic;

class CktRemoveIconCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveIconCommand)
public:
    CktRemoveIconCommand(CktDocument* document, CktTopic* topic, int32_t index);
    ~CktRemoveIconCommand() override;

    // Needs a topic and the index of one of its icons.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktTopic* m_pTopic;
    int32_t m_index;
};
