/*
 * Fills the command's document through its storage, which reports the outcome in m_bSucceeded.
 * Execute takes one of two ways, depending on whether a template path was given. A copy of a
 * template goes through the compatibility update before anything else touches it. The fields of
 * the central topic are replaced last, and only after the storage has succeeded.
 */
#include "CktNewDocumentCommand.h"

#include "CktCommandFactory.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktTemplateFieldUtilities.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktNewDocumentCommand, CktCommand)

CktNewDocumentCommand::CktNewDocumentCommand(CktDocument* document, const CString& templatePath, EktDocumentType type,
                                             bool reportErrors, bool interactive, const CString& password)
    : CktCommand(document),
      m_strTemplatePath(templatePath),
      m_nDocumentType(type),
      m_host(reportErrors, interactive, password, true)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_NEW_DOCUMENT"));
}

// Passes an empty template path, which Execute takes as the sign for an empty document.
CktNewDocumentCommand::CktNewDocumentCommand(CktDocument* document, EktDocumentType type, bool reportErrors,
                                             bool interactive, const CString& password)
    : CktNewDocumentCommand(document, CString(), type, reportErrors, interactive, password)
{
}

CktNewDocumentCommand::~CktNewDocumentCommand() = default;

void CktNewDocumentCommand::Execute()
{
    m_bSucceeded = false;
    CktDocumentStorage* storage = m_pDocument->GetStorage();
    if (m_strTemplatePath.IsEmpty()) {
        storage->NewDocument(m_nDocumentType, m_bSucceeded, &m_host);
    } else {
        storage->NewDocumentFromTemplate(m_strTemplatePath, m_nDocumentType, m_bSucceeded, &m_host);
        // Runs inside this command, so its changes are part of this command's record.
        if (m_bSucceeded) {
            CktCommand::Process(CktCommandFactory::Get()->CreateUpdateCompatibilityCommand(m_pDocument).get());
        }
    }
    if (m_bSucceeded)
        ReplaceCentralTopicFields();
}

void CktNewDocumentCommand::ReplaceCentralTopicFields()
{
    CktTopic* central = m_pDocument->GetCentralTopic();
    if (central == nullptr)
        return;
    CktTextProperty* textProperty = central->GetTextProperty();
    CString text = textProperty->GetPlainText();
    // When nothing was replaced the text is not written back, so the topic gets no needless
    // change.
    if (CktTemplateFieldUtilities::ReplaceFields(text, m_pDocument) <= 0)
        return;
    // Runs inside this command, so the change is part of its record.
    try {
        textProperty->SetPlainText(text);
    } catch (...) {
        // The exception ends here, and the caller learns of the failure only from GetSucceeded.
        m_bSucceeded = false;
    }
}
