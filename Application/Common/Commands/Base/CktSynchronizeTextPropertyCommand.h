// Commits the working copy of a topic's text that the inline editor changed, as one undoable
// change.
#pragma once

#include "CktCommand.h"

class CktTextProperty;

class CktSynchronizeTextPropertyCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktSynchronizeTextPropertyCommand)
public:
    CktSynchronizeTextPropertyCommand(CktDocument* document, CktTextProperty* text);
    ~CktSynchronizeTextPropertyCommand() override;

    void Execute() override;

private:
    CktTextProperty* m_pText;
};
