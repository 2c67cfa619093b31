/*
 * Puts user interaction in front of the attachment commands. The open and insert commands build
 * their result command in the constructor and keep it in m_pResult. Opening overrides Execute to
 * read the file name, decide on the warning and run the result. Inserting supplies only
 * TransferFromDialog, which carries the chosen names into its result, and leaves Execute to the
 * base. Editing has neither dialog nor result and calls a function pointer.
 */
#include "CktInteractiveAttachmentCommands.h"

#include "CktAddAttachmentFromFileCommand.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataModelLibUtilities.h"
#include "CktModifyAttachmentCommand.h"
#include "CktOpenAttachmentCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveOpenAttachmentCommand, CktCommand)
IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveInsertAttachmentCommand, CktCommand)
IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveEditAttachmentCommand, CktCommand)

const char16_t CktInteractiveOpenAttachmentCommand::DialogControllerName[] = u"OktAttachmentWarningController";
const char16_t CktInteractiveInsertAttachmentCommand::DialogControllerName[] = u"OktAddAttachmentController";

CktInteractiveOpenAttachmentCommand::CktInteractiveOpenAttachmentCommand(CktDocument* document, uint32_t index)
    : CktInteractiveCommand(document, std::make_unique<CktMacDialogWrapper>(CString(DialogControllerName))), m_index(index)
{
    // Kept under its own type until the title is read, since m_pResult has to be cast back to
    // reach such methods.
    auto result = std::make_unique<CktOpenAttachmentCommand>(document, index);
    // Without an attachment to open there is no title.
    if (result->CanExecute())
        m_name = result->GetOpenTitle(true);
    m_pResult = std::move(result);
}

CktInteractiveOpenAttachmentCommand::~CktInteractiveOpenAttachmentCommand() = default;

bool CktInteractiveOpenAttachmentCommand::NeedsWarning() const
{
    // Missing options count as the warning being switched on.
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options != nullptr && !options->GetShowAttachmentsWarning())
        return false;
    // Maps, templates, map parts, styles and marker sets open in this program; plain XML does not.
    return CktDataModelLibUtilities::GetDocumentTypeFromFileName(m_fileName) <= 1;
}

void CktInteractiveOpenAttachmentCommand::TransferToDialog()
{
    // The cast holds because the constructor puts a CktOpenAttachmentCommand into m_pResult.
    auto* open = static_cast<CktOpenAttachmentCommand*>(m_pResult.get());
    CktModifyAttachmentCommand reader(m_pDocument, open->GetLastTopic(), m_index);
    m_fileName = reader.GetFileName();
    // The dialog gets a bare pointer; m_pResult remains the owner.
    m_pWrapper->GetData().m_pCommand = open;
}

void CktInteractiveOpenAttachmentCommand::Execute()
{
    if (m_pWrapper == nullptr || m_pResult == nullptr)
        return;
    // Must come before NeedsWarning, which judges the file by the name stored here.
    TransferToDialog();
    if (NeedsWarning()) {
        m_pWrapper->UpdateData(false);
        // Any result other than 1 returns before the attachment is opened.
        if (m_pWrapper->DoModal() != 1)
            return;
        m_pWrapper->UpdateData(true);
    }
    CktCommand::Process(m_pResult.get());
}

CktInteractiveInsertAttachmentCommand::CktInteractiveInsertAttachmentCommand(CktDocument* document)
    : CktInteractiveCommand(document, std::make_unique<CktMacDialogWrapper>(CString(DialogControllerName)))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_ATTACHMENT"));
    m_pResult = std::make_unique<CktAddAttachmentFromFileCommand>(document);
}

CktInteractiveInsertAttachmentCommand::~CktInteractiveInsertAttachmentCommand() = default;

bool CktInteractiveInsertAttachmentCommand::TransferFromDialog()
{
    const std::vector<CString>& names = m_pWrapper->GetData().m_fileNames;
    // With no file chosen the add command is left untouched.
    if (names.empty())
        return false;
    auto* add = static_cast<CktAddAttachmentFromFileCommand*>(m_pResult.get());
    // The add command looks at its single path first and uses the list only when that is empty, so
    // several names must not set the single path.
    if (names.size() == 1)
        add->SetFilePath(names.front());
    else
        add->SetFilePaths(names);
    // The add command is silent by default; here a user is waiting and should see the failure
    // message.
    add->SetShowErrors(true);
    return true;
}

// While this is null, Execute of the edit command does nothing.
void (*CktInteractiveEditAttachmentCommand::s_showAttachments)() = nullptr;

// The null wrapper means there is no dialog to run, which is why Execute is overridden.
CktInteractiveEditAttachmentCommand::CktInteractiveEditAttachmentCommand(CktDocument* document, CktTopic* topic)
    : CktInteractiveCommand(document, nullptr), m_topic(topic)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_EDIT_ATTACHMENTS"));
}

CktInteractiveEditAttachmentCommand::~CktInteractiveEditAttachmentCommand() = default;

void CktInteractiveEditAttachmentCommand::Execute()
{
    if (s_showAttachments != nullptr)
        s_showAttachments();
}
