// Starts inserting a floating picture at the next click in the active map view.
#pragma once

#include "CktCommand.h"

class CktStartInsertFloatingImageModeCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStartInsertFloatingImageModeCommand)
public:
    explicit CktStartInsertFloatingImageModeCommand(CktDocument* document);
    ~CktStartInsertFloatingImageModeCommand() override;

    bool CanExecute() override;
    void Execute() override;
    // For the check mark of the menu item.
    bool IsModeActive();
};
