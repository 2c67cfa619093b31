/*
 * Pairs a document with its own copy of the path, under an id chosen by the caller or a derived
 * event.
 */
#include "CktDocumentStorageEvent.h"

#include "CktDocument.h"

IMPLEMENT_RUNTIME_CLASS(CktDocumentStorageEvent, CktEvent)

CktDocumentStorageEvent::CktDocumentStorageEvent(uint32_t id, CktDocument* document, const CString& path)
    : CktEvent(id, document), m_path(path)
{
}

CktDocumentStorageEvent::~CktDocumentStorageEvent() = default;

CktDocument* CktDocumentStorageEvent::GetDocument() const
{
    // Only a CktDocument can enter through the constructor, so no runtime check is needed.
    return static_cast<CktDocument*>(GetObject());
}
