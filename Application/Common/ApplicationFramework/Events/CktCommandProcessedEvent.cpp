/*
 * Wraps a processed command and its interim mark under one fixed event id.
 */
#include "CktCommandProcessedEvent.h"

#include "CktCommand.h"
#include "CktEventIds.h"

IMPLEMENT_RUNTIME_CLASS(CktCommandProcessedEvent, CktEvent)

CktCommandProcessedEvent::CktCommandProcessedEvent(CktCommand* command, bool interim)
    : CktEvent(kEventCommandProcessed, command), m_interim(interim)
{
}

CktCommandProcessedEvent::~CktCommandProcessedEvent() = default;

CktCommand* CktCommandProcessedEvent::GetCommand() const
{
    // The constructor takes only a CktCommand, so this unchecked downcast holds; null stays null.
    return static_cast<CktCommand*>(GetObject());
}
