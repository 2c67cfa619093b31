// Starts inserting a floating topic at the next click in the active map view.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktStartInsertFloatingTopicModeCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStartInsertFloatingTopicModeCommand)
public:
    explicit CktStartInsertFloatingTopicModeCommand(CktDocument* document);
    ~CktStartInsertFloatingTopicModeCommand() override;

    bool CanExecute() override;
    void Execute() override;
    // For the check mark of the menu item.
    bool IsModeActive();

    // Shared with the picture insertion mode: floating topics shown and not a map part.
    static bool CanInsertFloatingTopics(CktDocument* document);
    // The active map view's pending insertion is of the kind (1 floating topic, 2 picture).
    static bool IsInsertKindPending(CktDocument* document, int32_t kind);
};
