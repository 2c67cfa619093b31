#include "CCmdUI.h"

CCmdUI::CCmdUI(void* menuItem) : m_nIndex(0), m_pMenuItem(menuItem), m_enabled(true) {}

void CCmdUI::Enable(bool on)
{
    m_enabled = on;
}

void CCmdUI::SetCheck(int state)
{
    m_checkState = state == 1 ? kCheckOn : (state == 2 ? kCheckMixed : kCheckOff);
}

void CCmdUI::SetRadio(bool on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char16_t* text)
{
    // The caller's text may not outlive the call: keep a copy.
    m_text.Empty();
    m_text.Append(CString(text ? text : u""));
    m_hasText = true;
}
