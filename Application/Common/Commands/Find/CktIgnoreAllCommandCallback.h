// Follows an ignore-all command's undo and redo on the spell-checker object: undo stops ignoring
// the word where the object ignores it, redo ignores it again.
#pragma once

#include "CString.h"
#include "CktCommandCallback.h"

#include <cstdint>

class CktSpellChecker;

class CktIgnoreAllCommandCallback : public CktCommandCallback {
    DECLARE_RUNTIME_CLASS(CktIgnoreAllCommandCallback)
public:
    CktIgnoreAllCommandCallback(const CString& word, uint16_t language, CktSpellChecker* checker);
    ~CktIgnoreAllCommandCallback() override;

    void OnBeforeUndo() override;
    void OnBeforeRedo() override;

private:
    CString m_word;
    uint16_t m_language;
    CktSpellChecker* m_pChecker;
};
