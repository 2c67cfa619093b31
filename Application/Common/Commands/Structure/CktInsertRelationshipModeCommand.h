// Starts drawing a relationship between two objects in the active map view.
#pragma once

#include "CktCommand.h"

class CktInsertRelationshipModeCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktInsertRelationshipModeCommand)
public:
    explicit CktInsertRelationshipModeCommand(CktDocument* document);
    ~CktInsertRelationshipModeCommand() override;

    bool CanExecute() override;
    void Execute() override;
    // For the check mark of the menu item.
    bool IsModeActive();
};
