// Steps the selection of the active view to the next (or previous) visible topic with a topic
// tag, wrapping around at the end of the map.
#pragma once

#include "CktCommand.h"

#include <cstdint>
#include <vector>

class CktTopic;
class CktView;

class CktNavigateTopicTagCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktNavigateTopicTagCommand)
public:
    enum : uint32_t { kBackwards = 0, kForwards = 1 };

    explicit CktNavigateTopicTagCommand(CktDocument* document);
    ~CktNavigateTopicTagCommand() override;

    // The topics the view shows, in the walk order of the whole map with every floating topic.
    static std::vector<CktTopic*> CollectVisibleTopics(CktView* view, CktTopic* central);

    // None when no other topic has a tag.
    CktTopic* FindTarget();
    bool CanExecute() override;
    void Execute() override;

    uint32_t m_direction = kForwards;
    bool m_selectAndCenter = true;

private:
    CktView* m_pView = nullptr;
    CktTopic* m_pStart = nullptr;
};
