// Marks every occurrence of a word (same case, as a whole word) in the topic texts of a map as
// not to be checked for spelling; notes are left as they are.
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <cstdint>
#include <vector>

class CktSpellChecker;

class CktIgnoreAllCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktIgnoreAllCommand)
public:
    // A null checker is the application's.
    CktIgnoreAllCommand(CktDocument* document, const CString& word, CktSpellChecker* checker = nullptr);
    ~CktIgnoreAllCommand() override;

    bool CanExecute() override { return true; }
    void Execute() override;

    // The starts of the word's whole-word occurrences in a text.
    static std::vector<int32_t> FindWholeWords(const CString& text, const CString& word);

private:
    void* m_reserved = nullptr;
    CString m_word;
    CktSpellChecker* m_pChecker;
};
