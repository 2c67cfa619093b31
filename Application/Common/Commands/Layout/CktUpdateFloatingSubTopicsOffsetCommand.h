// Re-applies growth to every free-floating topic after a style change.
#pragma once

#include "CktCommand.h"

class CktUpdateFloatingSubTopicsOffsetCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateFloatingSubTopicsOffsetCommand)
public:
    explicit CktUpdateFloatingSubTopicsOffsetCommand(CktDocument* document);
    ~CktUpdateFloatingSubTopicsOffsetCommand() override;

    void Execute() override;
};
