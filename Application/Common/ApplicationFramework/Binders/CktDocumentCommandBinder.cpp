#include "CktDocumentCommandBinder.h"

#include "CCmdUI.h"
#include "CktApplyFilterCommand.h"
#include "CktCommandFactory.h"
#include "CktDocument.h"
#include "CktFilterOptionsCommand.h"
#include "CktRedoCommand.h"
#include "CktUiCommandHandler.h"
#include "CktUndoCommand.h"

#include <memory>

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
    CktCommandFactory::Get()->CreateDeleteCommandHandler(m_pDocument)->Execute();
}

void CktDocumentCommandBinder::OnUpdateDelete(CCmdUI* commandUi)
{
    CktCommandFactory::Get()->CreateDeleteCommandHandler(m_pDocument)->Update(commandUi);
}

void CktDocumentCommandBinder::OnRemoveTopic()
{
    ProcessCommand(CktCommandFactory::Get()->CreateRemoveTopicCommand(m_pDocument, true).get());
}

void CktDocumentCommandBinder::OnUpdateRemoveTopic(CCmdUI* commandUi)
{
    commandUi->Enable(CktCommandFactory::Get()->CreateRemoveTopicCommand(m_pDocument, true)->CanExecute());
}

void CktDocumentCommandBinder::OnInvertSelection()
{
    ProcessCommand(CktCommandFactory::Get()->CreateReverseSelectionCommand(m_pDocument).get());
}

void CktDocumentCommandBinder::OnUpdateInvertSelection(CCmdUI* commandUi)
{
    commandUi->Enable(true);
}

void CktDocumentCommandBinder::OnRemoveAllTags()
{
    ProcessCommand(CktCommandFactory::Get()->CreateRemoveAllTagCommand(m_pDocument).get());
}

void CktDocumentCommandBinder::OnUpdateRemoveAllTags(CCmdUI* commandUi)
{
    commandUi->Enable(CktCommandFactory::Get()->CreateRemoveAllTagCommand(m_pDocument)->CanExecute());
}

void CktDocumentCommandBinder::OnRemoveNotes()
{
    ProcessCommand(CktCommandFactory::Get()->CreateRemoveNotesCommand(m_pDocument).get());
}

void CktDocumentCommandBinder::OnUpdateRemoveNotes(CCmdUI* commandUi)
{
    commandUi->Enable(CktCommandFactory::Get()->CreateRemoveNotesCommand(m_pDocument)->CanExecute());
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
