// Brings a document made from an older template up to date: the map's growth direction becomes
// the central topic's default growth, then the task categories and the visibility style are
// converted once each.
#pragma once

#include "CktCommand.h"

class CktUpdateCompatibilityCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateCompatibilityCommand)
public:
    explicit CktUpdateCompatibilityCommand(CktDocument* document);
    ~CktUpdateCompatibilityCommand() override;

    void Execute() override;

protected:
    virtual void Update();
};
