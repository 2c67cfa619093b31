/*
 * Passes the document on as the event's object and keeps the record as a bare pointer, which the
 * destructor leaves alone.
 */
#include "CktTransactionCommittedEvent.h"

#include "CktDocument.h"
#include "CktEventIds.h"

IMPLEMENT_RUNTIME_CLASS(CktTransactionCommittedEvent, CktEvent)

CktTransactionCommittedEvent::CktTransactionCommittedEvent(CktDocument* document, CktDeltaCommand* record)
    : CktEvent(kEventTransactionCommitted, document), m_pRecord(record)
{
}

CktTransactionCommittedEvent::~CktTransactionCommittedEvent() = default;
