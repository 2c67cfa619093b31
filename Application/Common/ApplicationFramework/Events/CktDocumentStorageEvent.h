// Events of opening, creating and writing a document (4, 7, 8, 10 to 13, 18, 19): the document
// and a copy of its path (empty for documents made from a resource or from nothing).
#pragma once

#include "CString.h"
#include "CktEvent.h"

class CktDocument;

class CktDocumentStorageEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktDocumentStorageEvent)
public:
    CktDocumentStorageEvent(uint32_t id, CktDocument* document, const CString& path);
    ~CktDocumentStorageEvent() override;

    CktDocument* GetDocument() const;
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
};
