/*
 * Fixes the id and leaves the document and path to the storage event base, adding the write
 * parameter and two flags as plain copies. None of them has a setter, so listeners can read these
 * values but not change them through the event.
 */
#include "CktBeforeDocumentStoredEvent.h"

#include "CktEventIds.h"

IMPLEMENT_RUNTIME_CLASS(CktBeforeDocumentStoredEvent, CktDocumentStorageEvent)

CktBeforeDocumentStoredEvent::CktBeforeDocumentStoredEvent(CktDocument* document, const CString& path,
                                                           int32_t writeParameter, bool firstFlag, bool secondFlag)
    : CktDocumentStorageEvent(kEventBeforeDocumentStored, document, path),
      m_writeParameter(writeParameter),
      m_firstFlag(firstFlag),
      m_secondFlag(secondFlag)
{
}

CktBeforeDocumentStoredEvent::~CktBeforeDocumentStoredEvent() = default;
