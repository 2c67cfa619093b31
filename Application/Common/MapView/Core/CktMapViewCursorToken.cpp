/*
 * Shows a cursor temporarily and later puts back the one it first replaced.
 */
#include "CktMapViewCursorToken.h"

#include "CktHostView.h"
#include "CktView.h"

void CktMapViewCursorToken::Show(CktView* view, int32_t cursorId)
{
    CktHostView* host = view != nullptr ? view->GetHostView() : nullptr;
    if (host == nullptr || host->SetCursor(-1) == cursorId)
        return;
    const int32_t previous = host->SetCursor(cursorId);
    // Only the first replacement is saved: from 3, showing 5 then 7 still restores 3.
    if (!m_saved) {
        m_saved = true;
        m_cursorId = previous;
    }
}

void CktMapViewCursorToken::Restore(CktView* view)
{
    CktHostView* host = view != nullptr ? view->GetHostView() : nullptr;
    // A saved -1 would leave the cursor unchanged, so 0 is passed.
    if (m_saved && host != nullptr)
        host->SetCursor(m_cursorId >= 0 ? m_cursorId : 0);
    m_saved = false;
}
