// Event 27: a command's rollforward record was committed.
#pragma once

#include "CktEvent.h"

class CktDeltaCommand;
class CktDocument;

class CktTransactionCommittedEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktTransactionCommittedEvent)
public:
    CktTransactionCommittedEvent(CktDocument* document, CktDeltaCommand* record);
    ~CktTransactionCommittedEvent() override;

    CktDeltaCommand* GetRecord() const { return m_pRecord; }

private:
    // Not owned: the record must stay alive while the event is delivered, and holding the event
    // does not keep it alive.
    CktDeltaCommand* m_pRecord;
};
