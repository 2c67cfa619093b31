/*
 * Gives commands their defaults and hands each one to a processor. By default a command can
 * execute, emits deltas both ways and does nothing before or after execution. Process chooses the
 * document's processor when the command has a document and the application's otherwise.
 */
#include "CktCommand.h"

#include "CktApplication.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"

IMPLEMENT_RUNTIME_CLASS(CktCommand, CObject)

namespace CktCommandSerials {
// The serial number of the next command; main thread only.
uint32_t s_next = 1;
}  // namespace CktCommandSerials

// Numbers follow the order of construction, not of execution, and a command that is never
// processed still uses one up.
CktCommand::CktCommand(CktDocument* document)
    : m_pDocument(document), m_serialNumber(CktCommandSerials::s_next++)
{
}

CktCommand::~CktCommand() = default;

bool CktCommand::CanExecute()
{
    return true;
}

bool CktCommand::EmitsRollforwardDeltas()
{
    return true;
}

bool CktCommand::EmitsRollbackDeltas()
{
    return true;
}

void CktCommand::OnBeforeExecute()
{
}

void CktCommand::OnAfterExecute()
{
}

void CktCommand::ExecuteInternal()
{
    Execute();
}

// The command must have a document, because the pointer is used unchecked; Process tests it first.
void CktCommand::ProcessInDocument(CktCommand* command)
{
    command->GetDocument()->GetCommandProcessor()->ProcessCommand(command);
}

void CktCommand::Process(CktCommand* command)
{
    if (command->GetDocument() != nullptr)
        ProcessInDocument(command);
    else
        ProcessInApplication(command);
}

void CktCommand::ProcessInApplication(CktCommand* command)
{
    CktApplication::GetApplication()->GetCommandProcessor()->ProcessCommand(command);
}
