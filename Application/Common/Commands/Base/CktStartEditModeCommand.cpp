/*
 * Puts the active map view into inline text editing on the primary selected topic. CanExecute
 * wants a map view that is not editing yet and a topic in the selection. Execute selects the
 * primary topic, starts the editor, and then places the caret and anchor if a start was given.
 */
#include "CktStartEditModeCommand.h"

#include "CktDocument.h"
#include "CktInlineEditor.h"
#include "CktMapViewController.h"
#include "CktSelectionCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStartEditModeCommand, CktCommand)

CktStartEditModeCommand::CktStartEditModeCommand(CktDocument* document, long selectionStart, long selectionEnd)
    : CktCommand(document), m_selectionStart(static_cast<int32_t>(selectionStart)), m_selectionEnd(static_cast<int32_t>(selectionEnd))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_START_TEXT_EDITING"));
}

CktStartEditModeCommand::~CktStartEditModeCommand() = default;

bool CktStartEditModeCommand::CanExecute()
{
    if (m_pDocument == nullptr)
        return false;
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    if (controller == nullptr || controller->IsInlineEditing())
        return false;
    CktSelectionCommand selection(m_pDocument);
    return selection.HasTopic();
}

void CktStartEditModeCommand::Execute()
{
    if (m_pDocument == nullptr || m_pDocument->GetActiveView() == nullptr)
        return;
    CktSelectionCommand selection(m_pDocument);
    CktDataModelObject* topic = selection.GetPrimaryTopic();
    if (topic != nullptr) {
        // The selection changes at once; processing the command then brings the topic into view
        // before the editor opens.
        selection.SelectTopic(topic);
        CktCommand::Process(&selection);
    }
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    if (controller == nullptr)
        return;
    controller->StartEditMode();
    CktInlineEditor* editor = controller->GetInlineEditor();
    // A negative start skips both calls below, so the end is ignored as well. With start 0 and end
    // 5 the caret is set to 0 and the anchor to 5.
    if (m_selectionStart < 0 || editor == nullptr || !editor->IsActive())
        return;
    // Both ends are clamped to the text by the editor.
    editor->SetCaretPosition(m_selectionStart);
    editor->SetSelectionAnchor(m_selectionEnd);
}
