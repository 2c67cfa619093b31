#include "CktDocumentCommandBinder.h"

#include "CCmdUI.h"
#include "CktDeleteCommandHandler.h"
#include "CktApplyFilterCommand.h"
#include "CktDocument.h"
#include "CktFilterOptionsCommand.h"
#include "CktRedoCommand.h"
#include "CktRemoveAllTagCommand.h"
#include "CktRemoveNotesCommand.h"
#include "CktRemoveTopicCommand.h"
#include "CktReverseSelectionCommand.h"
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

void CktDocumentCommandBinder::OnDelete()
{
    CktDeleteCommandHandler handler(m_pDocument);
    handler.Execute();
}

void CktDocumentCommandBinder::OnUpdateDelete(CCmdUI* commandUi)
{
    CktDeleteCommandHandler handler(m_pDocument);
    handler.Update(commandUi);
}

void CktDocumentCommandBinder::OnRemoveTopic()
{
    CktRemoveTopicCommand command(m_pDocument, true);
    ProcessCommand(&command);
}

void CktDocumentCommandBinder::OnUpdateRemoveTopic(CCmdUI* commandUi)
{
    CktRemoveTopicCommand command(m_pDocument, true);
    commandUi->Enable(command.CanExecute());
}

void CktDocumentCommandBinder::OnInvertSelection()
{
    CktReverseSelectionCommand command(m_pDocument);
    ProcessCommand(&command);
}

void CktDocumentCommandBinder::OnUpdateInvertSelection(CCmdUI* commandUi)
{
    commandUi->Enable(true);
}

void CktDocumentCommandBinder::OnRemoveAllTags()
{
    CktRemoveAllTagCommand command(m_pDocument);
    ProcessCommand(&command);
}

void CktDocumentCommandBinder::OnUpdateRemoveAllTags(CCmdUI* commandUi)
{
    CktRemoveAllTagCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktDocumentCommandBinder::OnRemoveNotes()
{
    CktRemoveNotesCommand command(m_pDocument);
    ProcessCommand(&command);
}

void CktDocumentCommandBinder::OnUpdateRemoveNotes(CCmdUI* commandUi)
{
    CktRemoveNotesCommand command(m_pDocument);
    commandUi->Enable(command.CanExecute());
}

void CktDocumentCommandBinder::Filter(int kind)
{
    const uint32_t mode = kind == 2 ? CktApplyFilterCommand::kModeShowAll : CktApplyFilterCommand::kModeApply;
    {
        CktApplyFilterCommand probe(m_pDocument, true);
        probe.SetMode(mode);
        if (!probe.CanExecute())
            return;
    }
    if (kind != 2) {
        CktFilterOptionsCommand options(m_pDocument);
        options.SetShowSelected(kind == 1);
        if (!options.CanExecute())
            return;
        ProcessCommand(&options);
    }
    // Built after the options so that it applies them.
    CktApplyFilterCommand command(m_pDocument, true);
    command.SetMode(mode);
    ProcessCommand(&command);
}

void CktDocumentCommandBinder::UpdateFilter(CCmdUI* commandUi, int kind)
{
    CktApplyFilterCommand command(m_pDocument, true);
    command.SetMode(kind == 2 ? CktApplyFilterCommand::kModeShowAll : CktApplyFilterCommand::kModeApply);
    bool enable = command.CanExecute();
    if (enable && kind != 2) {
        CktFilterOptionsCommand options(m_pDocument);
        options.SetShowSelected(kind == 1);
        enable = options.CanExecute();
    }
    commandUi->Enable(enable);
}
