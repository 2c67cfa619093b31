// Places the two sample floating topics of the style editor's preview map by their growth.
#pragma once

#include "CktCommand.h"

class CktTopic;

class CktUpdateStyleEditorFloatingTopicPositionCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateStyleEditorFloatingTopicPositionCommand)
public:
    explicit CktUpdateStyleEditorFloatingTopicPositionCommand(CktDocument* document);
    ~CktUpdateStyleEditorFloatingTopicPositionCommand() override;

    void Execute() override;

private:
    void Place(CktTopic* topic, bool first);
};
