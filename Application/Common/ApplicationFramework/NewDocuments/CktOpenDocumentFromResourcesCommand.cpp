/*
 * Hands the resource name to the document's storage when the command runs, and keeps the outcome
 * that the storage writes into m_bSucceeded for the caller to ask afterwards.
 */
#include "CktOpenDocumentFromResourcesCommand.h"

#include "CktDocument.h"
#include "CktDocumentStorage.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktOpenDocumentFromResourcesCommand, CktCommand)

CktOpenDocumentFromResourcesCommand::CktOpenDocumentFromResourcesCommand(CktDocument* document,
                                                                         const CString& resourceName,
                                                                         bool reportErrors)
    : CktCommand(document), m_strResourceName(resourceName), m_host(reportErrors, false, CString(), true)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_DOCUMENT"));
}

CktOpenDocumentFromResourcesCommand::~CktOpenDocumentFromResourcesCommand() = default;

void CktOpenDocumentFromResourcesCommand::Execute()
{
    // Cleared first, so that a success from an earlier run cannot stand if this one ends early.
    m_bSucceeded = false;
    m_pDocument->GetStorage()->OpenFromResource(m_strResourceName, m_bSucceeded, &m_host);
}
