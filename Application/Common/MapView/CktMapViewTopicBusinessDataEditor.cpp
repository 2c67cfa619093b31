/*
 * Holds the editor object of a running edit between Begin and End. End releases it and then runs a
 * command on the document that turns the fade off for this controller's view.
 */
#include "CktMapViewTopicBusinessDataEditor.h"

#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktFadeMapCommand.h"
#include "CktMapViewController.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewTopicBusinessDataEditor, CObject)

CktMapViewTopicBusinessDataEditor::CktMapViewTopicBusinessDataEditor(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewTopicBusinessDataEditor::~CktMapViewTopicBusinessDataEditor() = default;

void CktMapViewTopicBusinessDataEditor::Begin(CObject* editor)
{
    // Takes ownership of the editor, so the caller must not delete it.
    m_pEditor.reset(editor);
    m_active = true;
}

void CktMapViewTopicBusinessDataEditor::End()
{
    m_active = false;
    m_pEditor.reset();
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    // The edit has already ended here; without a document or processor only the fade command is
    // dropped.
    if (document == nullptr || document->GetCommandProcessor() == nullptr)
        return;
    CktFadeMapCommand command(document, static_cast<int32_t>(m_pController->GetViewIndex()));
    command.SetFade(false);
    // A busy processor is not handed a second command; the fade is then processed directly in the
    // document.
    if (document->GetCommandProcessor()->IsBusy())
        CktCommand::ProcessInDocument(&command);
    else
        document->GetCommandProcessor()->ProcessCommand(&command);
}
