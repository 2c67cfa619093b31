// Opens a document file into its document through the document's storage.
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <memory>

class CktDocumentStorageHost;
class CktNewOpenCommandDocumentStorageHost;

class CktOpenDocumentCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktOpenDocumentCommand)
public:
    // With the given host (not owned; never null).
    CktOpenDocumentCommand(CktDocument* document, const CString& path, CktDocumentStorageHost* host, bool lock);
    // With a host of its own; flag is not used.
    CktOpenDocumentCommand(CktDocument* document, const CString& path, bool lock, bool reportErrors, bool flag,
                           bool interactive, const CString& password);
    ~CktOpenDocumentCommand() override;

    void Execute() override;
    bool GetResult() const { return m_bResult; }

private:
    CString m_strPath;
    bool m_bLock;
    bool m_bResult = false;
    std::unique_ptr<CktNewOpenCommandDocumentStorageHost> m_pOwnHost;
    CktDocumentStorageHost* m_pHost = nullptr;
};
