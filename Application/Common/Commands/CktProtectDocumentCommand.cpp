/*
 * Holds up to two password changes and applies them to the document's storage when the command
 * runs. Each setter stores its text together with a given flag, because an empty text can itself
 * be a request and so cannot stand for "not set". Execute treats the two passwords independently
 * of each other and then resets texts and flags, so a second run does nothing until a setter is
 * called again.
 */
#include "CktProtectDocumentCommand.h"

#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktDataModelLibUtilities.h"
#include "CktHostDocument.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktProtectDocumentCommand, CktCommand)

CktProtectDocumentCommand::CktProtectDocumentCommand(CktDocument* document, const CString& openPassword,
                                                     const CString& modifyPassword)
    : CktProtectDocumentCommand(document)
{
    // Going through the setters raises both flags, so an empty argument asks for no password
    // rather than for the present one to stay.
    SetOpenPassword(openPassword);
    SetModifyPassword(modifyPassword);
}

CktProtectDocumentCommand::CktProtectDocumentCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STORE_DOCUMENT"));
}

CktProtectDocumentCommand::~CktProtectDocumentCommand()
{
    m_openPassword.Empty();
    m_modifyPassword.Empty();
}

void CktProtectDocumentCommand::SetOpenPassword(const CString& password)
{
    m_openPassword = password;
    m_openPasswordGiven = true;
}

void CktProtectDocumentCommand::SetModifyPassword(const CString& password)
{
    m_modifyPassword = password;
    m_modifyPasswordGiven = true;
}

bool CktProtectDocumentCommand::CanExecute()
{
    if (m_pDocument == nullptr || m_pDocument->GetStorage() == nullptr)
        return false;
    const uint32_t type = m_pDocument->GetStorage()->GetDocumentType();
    return type != kDocumentTypeMapPartArchive && type != kDocumentTypeMapPartRaw;
}

void CktProtectDocumentCommand::Execute()
{
    CktDocumentStorage* storage = m_pDocument != nullptr ? m_pDocument->GetStorage() : nullptr;
    if (storage == nullptr)
        return;
    CktHostDocument* host = m_pDocument->GetHostDocument();
    if (m_openPasswordGiven && !storage->IsOpenPassword(m_openPassword)) {
        // The host document may be null; the password is then still changed, just without a
        // modified mark.
        if (host != nullptr)
            host->SetModified(true);
        if (m_openPassword.IsEmpty())
            storage->ClearPassword();
        else
            storage->SetPassword(m_openPassword);
    }
    if (m_modifyPasswordGiven && !storage->IsModifyPassword(m_modifyPassword)) {
        if (host != nullptr)
            host->SetModified(true);
        // Runs the document-property command that stores the hash, and keeps the storage in step.
        storage->SetModifyPassword(m_modifyPassword);
    }
    // The flags must fall together with the texts: an empty open password whose flag stayed up
    // would clear the password at the next run.
    m_openPassword.Empty();
    m_modifyPassword.Empty();
    m_openPasswordGiven = false;
    m_modifyPasswordGiven = false;
}
