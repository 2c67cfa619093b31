// Shows or hides a topic's business data in every map view of its document (the topic's
// data-container flag in each view). Hiding ends what each map view was doing.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktTopic;

class CktBusinessDataVisibilityCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktBusinessDataVisibilityCommand)
public:
    CktBusinessDataVisibilityCommand(CktDocument* document, CktTopic* topic);
    ~CktBusinessDataVisibilityCommand() override;

    // Whether the topic's business data shows in the active view now.
    bool IsShown() const { return m_show; }
    void SetShown(bool show) { m_show = show; }

    bool IsExecutable() override { return CanExecute(); }
    void Execute() override;
    // Only topics that hold business data.
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    bool m_show = true;
    // Some view's flag changed while executing.
    bool m_changed = false;
};
