// Copies the style's visibility style of an older map into the document group; runs once per
// document.
#pragma once

#include "CktCommand.h"

class CktUpdateVisibilityStyleCompatibilityCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateVisibilityStyleCompatibilityCommand)
public:
    explicit CktUpdateVisibilityStyleCompatibilityCommand(CktDocument* document);
    ~CktUpdateVisibilityStyleCompatibilityCommand() override;

    void Execute() override;

protected:
    virtual void Update();
};
