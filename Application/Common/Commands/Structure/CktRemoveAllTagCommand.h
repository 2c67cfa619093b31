// Untags every topic of the document.
#pragma once

#include "CktCommand.h"

class CktRemoveAllTagCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveAllTagCommand)
public:
    explicit CktRemoveAllTagCommand(CktDocument* document);
    ~CktRemoveAllTagCommand() override;

    // Execute does not call this; it tests each topic for a tag itself.
    bool CanExecute() override;
    void Execute() override;
};
