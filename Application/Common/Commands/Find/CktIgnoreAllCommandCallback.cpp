/*
 * Both hooks run the base class first, then ask the checker for the word's present state, so a
 * change that is already in place isn't made twice. The checker is held as a plain pointer and has
 * to outlive the callback.
 */
#include "CktIgnoreAllCommandCallback.h"

#include "CktSpellChecker.h"

IMPLEMENT_RUNTIME_CLASS(CktIgnoreAllCommandCallback, CktCommandCallback)

CktIgnoreAllCommandCallback::CktIgnoreAllCommandCallback(const CString& word, uint16_t language, CktSpellChecker* checker)
    : m_word(word), m_language(language), m_pChecker(checker)
{
}

CktIgnoreAllCommandCallback::~CktIgnoreAllCommandCallback() = default;

void CktIgnoreAllCommandCallback::OnBeforeUndo()
{
    CktCommandCallback::OnBeforeUndo();
    if (m_pChecker->IsIgnoredWord(m_word, m_language))
        m_pChecker->UnignoreWord(m_word, m_language);
}

void CktIgnoreAllCommandCallback::OnBeforeRedo()
{
    CktCommandCallback::OnBeforeRedo();
    if (!m_pChecker->IsIgnoredWord(m_word, m_language))
        m_pChecker->IgnoreWord(m_word, m_language);
}
