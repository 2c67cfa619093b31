// Pastes the clipboard at the end of the selected topic's notes, through the notes editor, which
// writes the notes back to the topic.
#pragma once

#include "CktCommand.h"

class CktPasteNotesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktPasteNotesCommand)
public:
    explicit CktPasteNotesCommand(CktDocument* document);
    ~CktPasteNotesCommand() override;

    bool CanExecute() override;
    void Execute() override;
};
