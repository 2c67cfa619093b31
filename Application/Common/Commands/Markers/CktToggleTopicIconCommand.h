// Steps one icon of a topic to the next icon of its group in the map's marker legend, or the
// previous one backwards (both wrap round the group). An icon of no group stays.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktTopic;

class CktToggleTopicIconCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktToggleTopicIconCommand)
public:
    CktToggleTopicIconCommand(CktDocument* document, CktTopic* topic, int32_t iconIndex);
    ~CktToggleTopicIconCommand() override;

    void SetBackwards(bool backwards) { m_backwards = backwards; }
    // The topic has an icon at the index.
    bool CanExecute() override;
    void Execute() override;

private:
    CktTopic* m_pTopic;
    int32_t m_iconIndex;
    bool m_backwards = false;
};
