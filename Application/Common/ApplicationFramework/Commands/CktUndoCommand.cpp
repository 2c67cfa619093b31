/*
 * Hands undo to the document's command processor, which keeps the records, then runs a follow-up
 * command that unselects hidden objects. The title is built on demand from the same processor.
 */
#include "CktUndoCommand.h"

#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktUndoCommand, CktCommand)

CktUndoCommand::CktUndoCommand(CktDocument* document) : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_UNDO"));
}

CktUndoCommand::~CktUndoCommand() = default;

bool CktUndoCommand::CanExecute()
{
    return m_pDocument->GetCommandProcessor()->CanUndo();
}

void CktUndoCommand::Execute()
{
    m_pDocument->GetCommandProcessor()->Undo();
}

void CktUndoCommand::OnAfterExecute()
{
    CktCommand::ProcessInDocument(CktCommandFactory::Get()->CreateUnselectHiddenObjectsCommand(m_pDocument).get());
}

bool CktUndoCommand::IsExecutable()
{
    // Stricter than CanExecute: a record may be waiting while the processor is still busy.
    return CanExecute() && !m_pDocument->GetCommandProcessor()->IsBusy();
}

CString CktUndoCommand::GetTitle()
{
    CString title = m_name;
    // GetUndoRecord's result is dereferenced without a null test, hence this check.
    if (CanExecute()) {
        title += CString(u" ");
        title += m_pDocument->GetCommandProcessor()->GetUndoRecord()->GetName();
    }
    return title;
}
