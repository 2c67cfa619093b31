/*
 * Hands redo to the document's command processor, which keeps the records, then runs a follow-up
 * command that unselects hidden objects. The title is built on demand from the same processor.
 */
#include "CktRedoCommand.h"

#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"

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
    CktCommand::ProcessInDocument(CktCommandFactory::Get()->CreateUnselectHiddenObjectsCommand(m_pDocument).get());
}

CString CktRedoCommand::GetTitle()
{
    CString title = m_name;
    // GetRedoRecord's result is dereferenced without a null test, so CanExecute has to be asked
    // first.
    if (CanExecute()) {
        title += CString(u" ");
        title += m_pDocument->GetCommandProcessor()->GetRedoRecord()->GetName();
    }
    return title;
}
