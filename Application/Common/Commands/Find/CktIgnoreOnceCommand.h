// Marks one range of a topic's text as not to be checked for spelling (the editor's working
// copy while the topic is edited).
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktTopic;

class CktIgnoreOnceCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktIgnoreOnceCommand)
public:
    CktIgnoreOnceCommand(CktDocument* document, CktTopic* topic, int32_t start, int32_t length);
    ~CktIgnoreOnceCommand() override;

    bool CanExecute() override { return m_pTopic != nullptr; }
    void Execute() override;

private:
    CktTopic* m_pTopic;
    int32_t m_start;
    int32_t m_length;
};
