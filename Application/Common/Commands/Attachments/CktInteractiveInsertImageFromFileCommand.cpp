/*
 * Runs the open dialog and hands the chosen picture file to an inner insert command, which the
 * constructor makes and TransferFromDialog fills in.
 */
#include "CktInteractiveInsertImageFromFileCommand.h"

#include "CktInsertImageFromFileCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveInsertImageFromFileCommand, CktCommand)

const char16_t CktInteractiveInsertImageFromFileCommand::DialogControllerName[] = u"OktInsertImageDialogController";

CktInteractiveInsertImageFromFileCommand::CktInteractiveInsertImageFromFileCommand(CktDocument* document)
    : CktInteractiveCommand(document, std::make_unique<CktMacDialogWrapper>(CString(DialogControllerName)))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE"));
    m_pResult = std::make_unique<CktInsertImageFromFileCommand>(document);
}

CktInteractiveInsertImageFromFileCommand::~CktInteractiveInsertImageFromFileCommand() = default;

bool CktInteractiveInsertImageFromFileCommand::TransferFromDialog()
{
    const CktDialogData& data = m_pWrapper->GetData();
    // An empty choice returns false before the inner command gets a path.
    if (data.m_fileNames.empty())
        return false;
    // The cast relies on the constructor having made m_pResult as this very type. Of several
    // chosen files, only the first is used.
    static_cast<CktInsertImageFromFileCommand*>(m_pResult.get())->SetPath(data.m_fileNames.front());
    return true;
}
