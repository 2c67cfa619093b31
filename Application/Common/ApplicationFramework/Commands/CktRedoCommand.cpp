#include "CktRedoCommand.h"

#include "CktCommandProcessor.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktUnselectHiddenObjectsCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktRedoCommand, CktCommand)

CktRedoCommand::CktRedoCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REDO"));
}

CktRedoCommand::~CktRedoCommand() = default;

bool CktRedoCommand::CanExecute()
{
    return m_pDocument->GetCommandProcessor()->CanRedo();
}

void CktRedoCommand::Execute()
{
    m_pDocument->GetCommandProcessor()->Redo();
}

void CktRedoCommand::OnAfterExecute()
{
    CktUnselectHiddenObjectsCommand unselect(m_pDocument);
    CktCommand::ProcessInDocument(&unselect);
}

CString CktRedoCommand::GetTitle()
{
    CString title = m_name;
    if (CanExecute()) {
        title += CString(u" ");
        title += m_pDocument->GetCommandProcessor()->GetRedoRecord()->GetName();
    }
    return title;
}
