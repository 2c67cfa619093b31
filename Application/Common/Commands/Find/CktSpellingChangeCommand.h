// The change answer of the spelling check: replaces the word shown (in the topic's text through
// the inline editor, or in the notes) when the document still shows it as found, then looks for
// the next misspelled word.
#pragma once

#include "CktSpellingCommand.h"

class CktSpellingChangeCommand : public CktSpellingCommand {
    DECLARE_RUNTIME_CLASS(CktSpellingChangeCommand)
public:
    CktSpellingChangeCommand(CktDocument* document, CktSpellChecker* checker, int32_t lastResultKind, CktTopic* restrictTopic = nullptr);
    ~CktSpellingChangeCommand() override;

    void Execute() override;

private:
    bool ReplaceInText();
    bool ReplaceInNotes();
    // The replacement moved the end of the found word.
    void MoveFoundEnd();

    int32_t m_lastResultKind;
};
