/*
 * Lets the user choose a picture file before a floating picture topic is inserted. The constructor
 * creates the inserting command and keeps it in m_pResult; SetPosition and TransferFromDialog both
 * write straight into that command.
 */
#include "CktInteractiveInsertFloatingImageFromFileCommand.h"

#include "CktInsertFloatingImageFromFileCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveInsertFloatingImageFromFileCommand, CktCommand)

const char16_t CktInteractiveInsertFloatingImageFromFileCommand::DialogControllerName[] = u"OktInsertImageDialogController";

CktInteractiveInsertFloatingImageFromFileCommand::CktInteractiveInsertFloatingImageFromFileCommand(CktDocument* document)
    : CktInteractiveCommand(document, std::make_unique<CktMacDialogWrapper>(CString(DialogControllerName)))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE"));
    m_pResult = std::make_unique<CktInsertFloatingImageFromFileCommand>(document);
}

CktInteractiveInsertFloatingImageFromFileCommand::~CktInteractiveInsertFloatingImageFromFileCommand() = default;

void CktInteractiveInsertFloatingImageFromFileCommand::SetPosition(float x, float y)
{
    // The cast relies on the type created in the constructor. The position has to be set before
    // the command runs to have an effect.
    static_cast<CktInsertFloatingImageFromFileCommand*>(m_pResult.get())->SetPosition(x, y);
}

bool CktInteractiveInsertFloatingImageFromFileCommand::TransferFromDialog()
{
    const CktDialogData& data = m_pWrapper->GetData();
    if (data.m_fileNames.empty())
        return false;
    // Only the first chosen file is used; further names are ignored.
    static_cast<CktInsertFloatingImageFromFileCommand*>(m_pResult.get())->SetPath(data.m_fileNames.front());
    return true;
}
