/*
 * Fades a map view or takes the fade away. The constructor picks the view, the active one for a
 * negative index, and copies its state into m_fade; Execute writes m_fade back only if the two
 * differ by then.
 */
#include "CktFadeMapCommand.h"

#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFadeMapCommand, CktCommand)

CktFadeMapCommand::CktFadeMapCommand(CktDocument* document, int32_t viewIndex) : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FADE_MAP"));
    if (document != nullptr)
        m_pView = viewIndex < 0 ? document->GetActiveView() : document->GetView(static_cast<uint32_t>(viewIndex));
    if (auto* controller = dynamic_cast<CktMapViewController*>(m_pView); controller != nullptr)
        m_fade = controller->IsFaded();
}

CktFadeMapCommand::~CktFadeMapCommand() = default;

bool CktFadeMapCommand::CanExecute()
{
    // The cast gives null for a missing view and for one that is no map view.
    return dynamic_cast<CktMapViewController*>(m_pView) != nullptr;
}

void CktFadeMapCommand::Execute()
{
    auto* controller = dynamic_cast<CktMapViewController*>(m_pView);
    if (controller != nullptr && controller->IsFaded() != m_fade)
        controller->SetFaded(m_fade);
}
