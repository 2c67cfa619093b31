/*
 * Ends inline editing in one map view, settled at construction: the view passed in, or else the
 * view active at that moment. Execute repeats the CanExecute test, so running it with no editing
 * in progress does nothing.
 */
#include "CktStopEditModeCommand.h"

#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktSelectionCommand.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStopEditModeCommand, CktCommand)

CktStopEditModeCommand::CktStopEditModeCommand(CktDocument* document, CktView* view) : CktCommand(document), m_pView(view)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STOP_TEXT_EDITING"));
    if (m_pView == nullptr && document != nullptr)
        m_pView = document->GetActiveView();
}

CktStopEditModeCommand::~CktStopEditModeCommand() = default;

bool CktStopEditModeCommand::CanExecute()
{
    auto* controller = dynamic_cast<CktMapViewController*>(m_pView);
    if (controller == nullptr || !controller->IsInlineEditing())
        return false;
    CktSelectionCommand selection(m_pDocument);
    return selection.HasTopic();
}

void CktStopEditModeCommand::Execute()
{
    // CanExecute has proved by dynamic_cast that the view is a map view controller, so static_cast
    // is enough.
    if (CanExecute())
        static_cast<CktMapViewController*>(m_pView)->StopEditMode();
}
