/*
 * Runs the storing of a document as a command: Execute clears the result and has the document's
 * storage write to the path, with the command's own host, which is non-interactive and has no
 * preset password, for questions and error reports.
 */
#include "CktStoreDocumentCommand.h"

#include "CktDocument.h"
#include "CktDocumentStorage.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktStoreDocumentCommand, CktCommand)

CktStoreDocumentCommand::CktStoreDocumentCommand(CktDocument* document, const CString& path, bool flag, bool reportErrors,
                                                 bool storeDocumentPath)
    : CktCommand(document), m_strPath(path), m_bFlag(flag), m_host(reportErrors, false, CString(), storeDocumentPath)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STORE_DOCUMENT"));
}

CktStoreDocumentCommand::~CktStoreDocumentCommand() = default;

void CktStoreDocumentCommand::Execute()
{
    m_bResult = false;
    m_pDocument->GetStorage()->Store(m_strPath, m_bResult, &m_host);
}
