#include "CktDocumentCommandBinder.h"

#include "CCmdUI.h"
#include "CktDocument.h"
#include "CktRedoCommand.h"
#include "CktUndoCommand.h"

IMPLEMENT_RUNTIME_CLASS(CktDocumentCommandBinder, CktCommandBinder)

CktDocumentCommandBinder::CktDocumentCommandBinder(CktDocument* document) : m_pDocument(document)
{
}

CktDocumentCommandBinder::~CktDocumentCommandBinder() = default;

CktCommandProcessor* CktDocumentCommandBinder::GetCommandProcessor()
{
    return m_pDocument->GetCommandProcessor();
}

void CktDocumentCommandBinder::OnUndo()
{
    CktUndoCommand command(m_pDocument);
    ProcessCommand(&command);
}

void CktDocumentCommandBinder::OnRedo()
{
    CktRedoCommand command(m_pDocument);
    ProcessCommand(&command);
}

void CktDocumentCommandBinder::OnUpdateUndo(CCmdUI* commandUi)
{
    CktUndoCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
    commandUi->SetText(command.GetTitle().GetUTF16Ptr());
}

void CktDocumentCommandBinder::OnUpdateRedo(CCmdUI* commandUi)
{
    CktRedoCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
    commandUi->SetText(command.GetTitle().GetUTF16Ptr());
}
