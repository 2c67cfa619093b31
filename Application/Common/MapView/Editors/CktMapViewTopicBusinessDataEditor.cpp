/*
 * Owns the object that edits a topic's business data while the edit is active, and on ending
 * destroys it and sends a command that turns off the map's fading for this view.
 */
#include "CktMapViewTopicBusinessDataEditor.h"

#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktMapViewController.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewTopicBusinessDataEditor, CObject)

CktMapViewTopicBusinessDataEditor::CktMapViewTopicBusinessDataEditor(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewTopicBusinessDataEditor::~CktMapViewTopicBusinessDataEditor() = default;

void CktMapViewTopicBusinessDataEditor::Begin(CObject* editor)
{
    // Takes ownership and destroys an editor still held from an earlier Begin.
    m_pEditor.reset(editor);
    m_active = true;
}

void CktMapViewTopicBusinessDataEditor::End()
{
    m_active = false;
    m_pEditor.reset();
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (document == nullptr || document->GetCommandProcessor() == nullptr)
        return;
    std::unique_ptr<CktCommand> command =
        CktCommandFactory::Get()->CreateFadeMapCommand(document, static_cast<int32_t>(m_pController->GetViewIndex()), false);
    // A processor already busy with a command is not handed a second one; the command is then run
    // through ProcessInDocument instead.
    if (document->GetCommandProcessor()->IsBusy())
        CktCommand::ProcessInDocument(command.get());
    else
        document->GetCommandProcessor()->ProcessCommand(command.get());
}
