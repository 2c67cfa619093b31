// Adds a word to the dictionary: the spell-checker object learns it, and every open map ignores
// it in its topic texts (each map its own undo step; the running map's within this command).
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <cstdint>

class CktSpellChecker;

class CktAddToDictionaryCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktAddToDictionaryCommand)
public:
    CktAddToDictionaryCommand(const CString& word, const CString& dictionary, uint16_t language, CktSpellChecker* checker = nullptr);
    ~CktAddToDictionaryCommand() override;

    // The map whose command runs this one: its ignore step is part of that command.
    void SetCurrentDocument(CktDocument* document) { m_pCurrentDocument = document; }

    bool CanExecute() override { return true; }
    void Execute() override;

private:
    void IgnoreIn(CktDocument* document);

    CString m_word;
    CString m_dictionary;
    uint16_t m_language;
    CktSpellChecker* m_pChecker;
    CktDocument* m_pCurrentDocument = nullptr;
};
