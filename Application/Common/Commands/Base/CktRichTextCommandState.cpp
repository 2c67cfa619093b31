/*
 * Lowers the seven flags and leaves the stored values alone; a value is meant to be read only
 * while its flag is set.
 */
#include "CktRichTextCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktRichTextCommandState, CktCommandState)

CktRichTextCommandState::CktRichTextCommandState() = default;

CktRichTextCommandState::~CktRichTextCommandState() = default;

void CktRichTextCommandState::ClearSetFlags()
{
    m_fontNameSet = false;
    m_fontSizeSet = false;
    m_fontColorSet = false;
    m_boldSet = false;
    m_italicSet = false;
    m_underlineSet = false;
    m_strikethroughSet = false;
}
