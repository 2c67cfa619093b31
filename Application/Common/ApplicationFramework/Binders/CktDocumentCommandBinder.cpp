/*
 * Turns a document's menu actions into commands and runs or validates them. The binder keeps only
 * the document pointer: commands are built when an action or a menu update arrives, and none is
 * stored between the two. Undo and redo commands are built directly, the others come from the
 * shared factory. Commands go through ProcessCommand to the document's processor, while delete and
 * find go through a handler's Execute and Update. Filtering can run two commands in a row.
 */
#include "CktDocumentCommandBinder.h"

#include "CCmdUI.h"
#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktDocument.h"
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
    // This command is only asked for its state and title and is never processed.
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
    // Execute and Update each ask the factory for a handler, so neither relies on a pointer kept
    // in the binder.
    CktCommandFactory::Get()->CreateDeleteCommandHandler(m_pDocument)->Execute();
}

void CktDocumentCommandBinder::OnUpdateDelete(CCmdUI* commandUi)
{
    CktCommandFactory::Get()->CreateDeleteCommandHandler(m_pDocument)->Update(commandUi);
}

void CktDocumentCommandBinder::OnFindCommand()
{
    CktCommandFactory::Get()->CreateFindCommandHandler(m_pDocument)->Execute();
}

void CktDocumentCommandBinder::OnUpdateFindCommand(CCmdUI* commandUi)
{
    CktCommandFactory::Get()->CreateFindCommandHandler(m_pDocument)->Update(commandUi);
}

void CktDocumentCommandBinder::OnRemoveTopic()
{
    // The temporary owner lives until this statement ends, so the raw pointer is valid during
    // ProcessCommand but not afterwards.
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

void CktDocumentCommandBinder::OnMapPaste()
{
    std::unique_ptr<CktCommand> paste = CktCommandFactory::Get()->CreateMapPasteCommand(m_pDocument);
    // ProcessCommand in the binder makes no such test, so a paste that is no longer possible is
    // dropped here.
    if (paste->CanExecute())
        ProcessCommand(paste.get());
}

void CktDocumentCommandBinder::OnUpdateMapPaste(CCmdUI* commandUi)
{
    commandUi->Enable(CktCommandFactory::Get()->CreateMapPasteCommand(m_pDocument)->CanExecute());
}

// Kind 1, for example, checks the apply command, runs the options command made with true, then
// runs a new apply command. Kind 2 skips the options and only applies.
void CktDocumentCommandBinder::Filter(int kind)
{
    CktCommandFactory* factory = CktCommandFactory::Get();
    const bool showAll = kind == 2;
    // Tested before the options command runs, so that it does not run for a filter that cannot be
    // applied.
    if (!factory->CreateApplyFilterCommand(m_pDocument, showAll)->CanExecute())
        return;
    if (!showAll) {
        std::unique_ptr<CktCommand> options = factory->CreateFilterOptionsCommand(m_pDocument, kind == 1);
        if (!options->CanExecute())
            return;
        ProcessCommand(options.get());
    }
    // Made after the options so that it applies them.
    ProcessCommand(factory->CreateApplyFilterCommand(m_pDocument, showAll).get());
}

// Repeats the tests of Filter without running anything; the two must change together, or an
// enabled item could do nothing.
void CktDocumentCommandBinder::UpdateFilter(CCmdUI* commandUi, int kind)
{
    CktCommandFactory* factory = CktCommandFactory::Get();
    bool enable = factory->CreateApplyFilterCommand(m_pDocument, kind == 2)->CanExecute();
    if (enable && kind != 2)
        enable = factory->CreateFilterOptionsCommand(m_pDocument, kind == 1)->CanExecute();
    commandUi->Enable(enable);
}
