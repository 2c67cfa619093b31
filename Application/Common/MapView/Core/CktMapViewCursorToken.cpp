#include "CktMapViewCursorToken.h"

#include "CktHostView.h"
#include "CktMapViewController.h"

void CktMapViewCursorToken::Show(CktMapViewController* controller, int32_t cursorId)
{
    CktHostView* host = controller != nullptr ? controller->GetHostView() : nullptr;
    if (host == nullptr || host->SetCursor(-1) == cursorId)
        return;
    const int32_t previous = host->SetCursor(cursorId);
    if (!m_saved) {
        m_saved = true;
        m_cursorId = previous;
    }
}

void CktMapViewCursorToken::Restore(CktMapViewController* controller)
{
    CktHostView* host = controller != nullptr ? controller->GetHostView() : nullptr;
    if (m_saved && host != nullptr)
        host->SetCursor(m_cursorId >= 0 ? m_cursorId : 0);
    m_saved = false;
}
