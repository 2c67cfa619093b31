// The character attributes a rich-text command keeps for the inline editor's caret until
// characters are typed or selected: each value with a flag that says it was set.
#pragma once

#include "CString.h"
#include "CktCommandState.h"

#include <cstdint>

class CktRichTextCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktRichTextCommandState)
public:
    CktRichTextCommandState();
    ~CktRichTextCommandState() override;

    void ClearSetFlags();

    CString m_fontName;
    float m_fontSize = 0.0f;
    uint32_t m_fontColor = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    bool m_fontNameSet = false;
    bool m_fontSizeSet = false;
    bool m_fontColorSet = false;
    bool m_boldSet = false;
    bool m_italicSet = false;
    bool m_underlineSet = false;
    bool m_strikethroughSet = false;
};
