// Returns the topic layout, the sub-topics arrangement, the shapes and the growth of topics to
// their style defaults.
#pragma once

#include "CktObjectCollectionCommand.h"

class CktTopic;

class CktClearTopicLayoutCommand : public CktObjectCollectionCommand {
public:
    explicit CktClearTopicLayoutCommand(CktDocument* document);
    ~CktClearTopicLayoutCommand() override;

    void SetResetCentralTopicGrowth(bool on) { m_resetCentralTopicGrowth = on; }
    void SetIncludeOrgChartTopics(bool on) { m_includeOrgChartTopics = on; }
    void SetSkipLayoutReset(bool on) { m_skipLayoutReset = on; }

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    void ResetGrowth(CktTopic* topic);

    bool m_resetCentralTopicGrowth = true;
    bool m_includeOrgChartTopics = false;
    bool m_skipLayoutReset = false;
};
