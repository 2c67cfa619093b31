// Clears the offset priority of every main topic.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktResetAllPreferredOffsetsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktResetAllPreferredOffsetsCommand)
public:
    explicit CktResetAllPreferredOffsetsCommand(CktDocument* document);
    ~CktResetAllPreferredOffsetsCommand() override;

    // Map and map template documents only.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }
};
