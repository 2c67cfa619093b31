/*
 * Runs the remove-comments command for a map view and enables its menu item by the same CanExecute
 * test, building a new command on the document for each call.
 */
#include "CktCommentsCommandBinder.h"

#include "CCmdUI.h"
#include "CktMapViewCommandBinder.h"
#include "CktRemoveCommentsCommand.h"

IMPLEMENT_RUNTIME_CLASS(CktCommentsCommandBinder, CktDocumentCommandBinderBase)

CktCommentsCommandBinder::CktCommentsCommandBinder(CktMapViewCommandBinder* parent, CktDocument* document)
    : CktDocumentCommandBinderBase(document), m_pParent(parent)
{
}

CktCommentsCommandBinder::~CktCommentsCommandBinder() = default;

CktCommandProcessor* CktCommentsCommandBinder::GetCommandProcessor()
{
    // The parent must outlive this binder, since the pointer is not owned here.
    return m_pParent->GetCommandProcessor();
}

void CktCommentsCommandBinder::OnRemoveComment()
{
    CktRemoveCommentsCommand command(m_pDocument);
    if (command.CanExecute())
        ProcessCommand(&command);
}

void CktCommentsCommandBinder::OnUpdateRemoveComment(CCmdUI* commandUi)
{
    CktRemoveCommentsCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}
