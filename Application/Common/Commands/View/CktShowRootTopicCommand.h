// Shows or hides the root topic of a map in one view; a recorded change of the document.
#pragma once

#include "CktCommand.h"

class CktTopic;
class CktView;

class CktShowRootTopicCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktShowRootTopicCommand)
public:
    // Without a view, the document's active view. Show starts as the root topic's state there.
    CktShowRootTopicCommand(CktDocument* document, CktView* view);
    ~CktShowRootTopicCommand() override;

    bool GetShow() const { return m_show; }
    void SetShow(bool show) { m_show = show; }
    // Whether the view shows its root topic now.
    bool IsRootTopicShown() const;

    void Execute() override;

private:
    CktTopic* GetRootTopic() const;

    bool m_show = true;
    CktView* m_pView = nullptr;
};
