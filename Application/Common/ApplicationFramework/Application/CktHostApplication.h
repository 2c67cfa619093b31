// What the platform-neutral application needs of the window system: its documents, dialogs and
// the opening of web addresses. The platform application implements it.
#pragma once

#include "CString.h"

#include <cstdint>

class CktDocument;

class CktHostApplication {
public:
    // kOpenUrlNoApplication: no program is set to open the address (Launch Services' code).
    enum : int32_t { kOpenUrlSucceeded = 0, kOpenUrlFailed = 3, kOpenUrlNoApplication = -10814 };
    enum : uint32_t { kMessageBoxWarning = 48 };

    virtual ~CktHostApplication() = default;

    // The document at the URL, opened through the platform's document controller; null when it
    // could not be opened.
    virtual CktDocument* OpenDocument(const CString& url) = 0;
    virtual uint32_t GetDocumentCount() = 0;
    virtual CktDocument* GetDocument(uint32_t index) = 0;
    // A modal report of an error.
    virtual void ShowExceptionDialog(const CString& caption, const CString& description) = 0;
    // Flags 48: a warning with a single OK button.
    virtual int32_t MessageBox(const CString& text, uint32_t flags) = 0;
    // Opens a web address in the user's browser: kOpenUrlSucceeded, kOpenUrlNoApplication or
    // kOpenUrlFailed.
    virtual int32_t OpenUrl(const CString& url) = 0;
};
