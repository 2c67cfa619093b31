/*
 * Runs the opening of a document as a command: a constructor fixes the path, the lock wish and the
 * host, and Execute hands them to the storage of the command's document. The host is either
 * borrowed from the caller or made and owned here. The storage gets m_bResult to fill in, and
 * GetResult gives it out after Execute.
 */
#include "CktOpenDocumentCommand.h"

#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktNewOpenCommandDocumentStorageHost.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktOpenDocumentCommand, CktCommand)

CktOpenDocumentCommand::CktOpenDocumentCommand(CktDocument* document, const CString& path, CktDocumentStorageHost* host,
                                               bool lock)
    : CktCommand(document), m_strPath(path), m_bLock(lock), m_pHost(host)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_DOCUMENT"));
}

CktOpenDocumentCommand::CktOpenDocumentCommand(CktDocument* document, const CString& path, bool lock, bool reportErrors,
                                               bool /*flag*/, bool interactive, const CString& password)
    : CktCommand(document),
      m_strPath(path),
      m_bLock(lock),
      m_pOwnHost(std::make_unique<CktNewOpenCommandDocumentStorageHost>(reportErrors, interactive, password, true))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_DOCUMENT"));
}

CktOpenDocumentCommand::~CktOpenDocumentCommand()
{
    m_pOwnHost.reset();
    m_pHost = nullptr;
}

void CktOpenDocumentCommand::Execute()
{
    // Each constructor sets just one of the two pointers; a borrowed host goes first.
    CktDocumentStorageHost* host = m_pHost != nullptr ? m_pHost : m_pOwnHost.get();
    m_bResult = false;
    if (host == nullptr)
        return;
    // Open needs the variable; its value is not passed on.
    bool transformed = false;
    m_pDocument->GetStorage()->Open(m_strPath, m_bLock, m_bResult, transformed, host);
}
