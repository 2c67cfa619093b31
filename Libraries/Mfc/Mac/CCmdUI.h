// The state of one menu or toolbar item while command binders validate it. The window layer
// reads the state back and applies it to its item.
#pragma once

#include "CString.h"

class CCmdUI {
public:
    enum { kCheckOff = 0, kCheckOn = 1, kCheckMixed = -1 };

    explicit CCmdUI(void* menuItem = nullptr);
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on);
    // 1 on, 2 mixed, any other value off.
    virtual void SetCheck(int state);
    virtual void SetRadio(bool on);
    virtual void SetText(const char16_t* text);

    void* GetMenuItem() const { return m_pMenuItem; }
    bool IsEnabled() const { return m_enabled; }
    int GetCheckState() const { return m_checkState; }
    bool HasText() const { return m_hasText; }
    const CString& GetText() const { return m_text; }

    int32_t m_nIndex;
    // The command id the platform derived for the item (from its tag), 0 without one.
    int32_t m_nID = 0;
    void* m_pMenuItem;
    bool m_enabled;

private:
    int m_checkState = kCheckOff;
    bool m_hasText = false;
    CString m_text;
};
