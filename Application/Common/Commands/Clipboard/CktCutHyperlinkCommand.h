// Copies the hyperlink of the active view's primary topic to the clipboard, then removes it
// from the topic within this command's undo step.
#pragma once

#include "CktCommand.h"

class CktCutHyperlinkCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktCutHyperlinkCommand)
public:
    explicit CktCutHyperlinkCommand(CktDocument* document);
    ~CktCutHyperlinkCommand() override;

    bool CanExecute() override;
    void Execute() override;
};
