// Event 3: a document is about to be written, with the storage's write parameter and flags.
#pragma once

#include "CktDocumentStorageEvent.h"

class CktBeforeDocumentStoredEvent : public CktDocumentStorageEvent {
    DECLARE_RUNTIME_CLASS(CktBeforeDocumentStoredEvent)
public:
    CktBeforeDocumentStoredEvent(CktDocument* document, const CString& path, int32_t writeParameter, bool firstFlag,
                                 bool secondFlag);
    ~CktBeforeDocumentStoredEvent() override;

    int32_t GetWriteParameter() const { return m_writeParameter; }
    bool GetFirstFlag() const { return m_firstFlag; }
    bool GetSecondFlag() const { return m_secondFlag; }

private:
    int32_t m_writeParameter;
    bool m_firstFlag;
    bool m_secondFlag;
};
