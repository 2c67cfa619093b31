// Starts inserting a floating topic at the next click in the active map view.
#pragma once

#include "CktCommand.h"

class CktStartInsertFloatingTopicModeCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStartInsertFloatingTopicModeCommand)
public:
    explicit CktStartInsertFloatingTopicModeCommand(CktDocument* document);
    ~CktStartInsertFloatingTopicModeCommand() override;

    bool CanExecute() override;
    void Execute() override;
    // For the check mark of the menu item.
    bool IsModeActive();
};
