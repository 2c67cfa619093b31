// Event 1: a command was processed; interim while an interactive command commits part of its
// work and goes on.
#pragma once

#include "CktEvent.h"

class CktCommand;

class CktCommandProcessedEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktCommandProcessedEvent)
public:
    CktCommandProcessedEvent(CktCommand* command, bool interim);
    ~CktCommandProcessedEvent() override;

    CktCommand* GetCommand() const;
    bool IsInterim() const { return m_interim; }

private:
    bool m_interim;
};
