// The host application of the platform-neutral application: its documents, error reports,
// message boxes and the opening of web addresses.
#pragma once

#include "CktHostApplication.h"

class OktDocumentController;

class CktMacApplication : public CktHostApplication {
public:
    explicit CktMacApplication(OktDocumentController* controller) : m_controller(controller) {}

    CktDocument* OpenDocument(const CString& url) override;
    uint32_t GetDocumentCount() override;
    CktDocument* GetDocument(uint32_t index) override;
    void ShowExceptionDialog(const CString& caption, const CString& description) override;
    int32_t MessageBox(const CString& text, uint32_t flags) override;
    // Through the desktop's handler of the address, never through a shell.
    int32_t OpenUrl(const CString& url) override;

private:
    OktDocumentController* m_controller;
};
