// Writes a document to a file through the document's storage; what a store changes in the
// document (its refreshed properties) is not recorded for undo.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktNewOpenCommandDocumentStorageHost.h"

class CktStoreDocumentCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStoreDocumentCommand)
public:
    // flag is not used.
    CktStoreDocumentCommand(CktDocument* document, const CString& path, bool flag, bool reportErrors,
                            bool storeDocumentPath);
    ~CktStoreDocumentCommand() override;

    bool EmitsRollforwardDeltas() override { return false; }
    bool EmitsRollbackDeltas() override { return false; }
    void Execute() override;
    bool GetResult() const { return m_bResult; }
    // Writes the document as it stands, its properties not refreshed: a copy taken aside.
    void KeepDocumentProperties() { m_host.SetDocumentPropertiesRefreshed(false); }

private:
    CString m_strPath;
    bool m_bFlag;
    bool m_bResult = false;
    CktNewOpenCommandDocumentStorageHost m_host;
};
