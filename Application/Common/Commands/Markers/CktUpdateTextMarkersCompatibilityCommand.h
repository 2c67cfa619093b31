// Turns the task categories of an older map into a text-label marker group, with text labels
// on the topics whose tasks name them; runs once per document.
#pragma once

#include "CktCommand.h"

class CktUpdateTextMarkersCompatibilityCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateTextMarkersCompatibilityCommand)
public:
    explicit CktUpdateTextMarkersCompatibilityCommand(CktDocument* document);
    ~CktUpdateTextMarkersCompatibilityCommand() override;

    void Execute() override;

protected:
    virtual void Update();
};
