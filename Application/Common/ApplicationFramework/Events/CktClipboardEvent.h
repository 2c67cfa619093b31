// Events 28 to 33: the clipboard of a document acted.
#pragma once

#include "CktEvent.h"

class CktDocument;

class CktClipboardEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktClipboardEvent)
public:
    CktClipboardEvent(uint32_t id, CktDocument* document);
    ~CktClipboardEvent() override;
};
