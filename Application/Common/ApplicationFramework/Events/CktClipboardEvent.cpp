/*
 * The caller chooses the id, so one class serves several clipboard events about a document.
 */
#include "CktClipboardEvent.h"

#include "CktDocument.h"

IMPLEMENT_RUNTIME_CLASS(CktClipboardEvent, CktEvent)

CktClipboardEvent::CktClipboardEvent(uint32_t id, CktDocument* document) : CktEvent(id, document)
{
}

CktClipboardEvent::~CktClipboardEvent() = default;
