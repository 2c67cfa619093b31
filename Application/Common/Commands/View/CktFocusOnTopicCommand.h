// Focuses a map view on the selection's last topic: collapses everything else, shows levels
// below the topic (-2: as many as fit the window), adjusts the zoom and scrolls to the topic.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktMapViewController;

class CktFocusOnTopicCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktFocusOnTopicCommand)
public:
    explicit CktFocusOnTopicCommand(CktDocument* document);
    ~CktFocusOnTopicCommand() override;

    bool CanExecute() override { return GetLastTopic() != nullptr; }
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject*) override {}
    bool IsExecutable() override { return CanExecute(); }

    int32_t m_level = -1;
    bool m_collapseOthers = true;
    bool m_centre = false;
    int32_t m_scrollMode = 0;

private:
    void RunLevel(CktDataModelObject* object, int32_t level, bool unselectHidden);
    void CollapseShown(CktTopic* topic);
    void FitLevels(CktMapViewController* controller, CktTopic* topic);
    // How much larger than the visible part the topic's bounds are.
    float Overflow(CktMapViewController* controller, CktTopic* topic);
};
