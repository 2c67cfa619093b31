// Copies the whole notes text of the selected topic to the clipboard, through the notes editor.
#pragma once

#include "CktCommand.h"

class CktTopic;

class CktCopyNotesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktCopyNotesCommand)
public:
    explicit CktCopyNotesCommand(CktDocument* document);
    ~CktCopyNotesCommand() override;

    // The primary selected topic has notes and a notes editor is there to copy them.
    bool CanExecute() override;
    void Execute() override;

    // The primary selected topic; null when the primary object is no topic.
    static CktTopic* GetSelectedTopic(CktDocument* document);
};
