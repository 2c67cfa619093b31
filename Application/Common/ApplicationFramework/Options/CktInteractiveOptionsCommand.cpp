/*
 * Lets the preferences dialog edit an options command in place: the constructor makes the command,
 * and the dialog gets a pointer to it, so TransferFromDialog has nothing to copy back.
 */
#include "CktInteractiveOptionsCommand.h"

#include "CktOptionsCommand.h"

CktInteractiveOptionsCommand::CktInteractiveOptionsCommand()
    : CktInteractiveCommand<CktMacDialogWrapper>(nullptr, std::make_unique<CktMacDialogWrapper>(CString(u"OktPreferencesController")))
{
    m_name = CString(u"Modify Preferences");
    m_pResult = std::make_unique<CktOptionsCommand>();
}

CktInteractiveOptionsCommand::~CktInteractiveOptionsCommand() = default;

CktOptionsCommand* CktInteractiveOptionsCommand::GetOptionsCommand() const
{
    // Relies on the constructor, which put a CktOptionsCommand there.
    return static_cast<CktOptionsCommand*>(m_pResult.get());
}

void CktInteractiveOptionsCommand::TransferToDialog()
{
    m_pWrapper->GetData().m_pCommand = m_pResult.get();
}

bool CktInteractiveOptionsCommand::TransferFromDialog()
{
    return true;
}
