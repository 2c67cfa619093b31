// Registered as the application's current document creation context for as long as it lives:
// around one open or new-document call. A nested context replaces the outer one and clears
// the slot when it ends.
#pragma once

#include "CObject.h"
#include "CString.h"

class CktApplication;

class CktDocumentCreationContext : public CObject {
public:
    CktDocumentCreationContext(CktApplication* application, bool first, const CString& text, bool second, bool third,
                               bool fourth, bool fifth);
    ~CktDocumentCreationContext() override;
    CktDocumentCreationContext(const CktDocumentCreationContext&) = delete;
    CktDocumentCreationContext& operator=(const CktDocumentCreationContext&) = delete;

    // The registered context, or null.
    static CktDocumentCreationContext* GetCurrent();

    CktApplication* GetApplication() const { return m_application; }
    const CString& GetText() const { return m_text; }
    bool GetFlag(int index) const { return index >= 0 && index < 5 ? m_flags[index] : false; }

private:
    CktApplication* m_application;
    bool m_flags[5];
    CString m_text;
};
