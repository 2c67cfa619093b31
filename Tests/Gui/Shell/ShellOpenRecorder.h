// A host application that records what it is asked to open instead of launching it; everything
// else goes to the host it stands in front of.
#pragma once

#include "CktHostApplication.h"

#include <string>
#include <vector>

namespace ShellTest {

class OpenRecordingHost : public CktHostApplication {
public:
    explicit OpenRecordingHost(CktHostApplication* host) : m_host(host) {}
    CktDocument* OpenDocument(const CString& url) override { return m_host->OpenDocument(url); }
    uint32_t GetDocumentCount() override { return m_host->GetDocumentCount(); }
    CktDocument* GetDocument(uint32_t index) override { return m_host->GetDocument(index); }
    void ShowExceptionDialog(const CString& caption, const CString& description) override { m_host->ShowExceptionDialog(caption, description); }
    int32_t MessageBox(const CString& text, uint32_t flags) override { return m_host->MessageBox(text, flags); }
    int32_t OpenUrl(const CString& url) override
    {
        m_opened.push_back(url.GetUTF8());
        return kOpenUrlSucceeded;
    }
    CktHostApplication* m_host;
    std::vector<std::string> m_opened;
};

}  // namespace ShellTest
