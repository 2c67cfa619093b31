// Moves a topic with its subtree to another place of the map: a sub-topic of a target topic or
// of its parent before or after it, or a floating topic or callout of a topic or relationship.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTopic;

class CktMoveTopicCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktMoveTopicCommand)
public:
    // Modes: 0 last sub-topic of the target; 1 and 2 sub-topic of the target's parent before and
    // after the target; 3 floating topic (callout) of the target topic or relationship; 4 and
    // 5 floating topic of the target's parent before and after the target.
    enum : uint32_t {
        kModeLastSubTopic = 0,
        kModeSubTopicBefore = 1,
        kModeSubTopicAfter = 2,
        kModeFloating = 3,
        kModeFloatingBefore = 4,
        kModeFloatingAfter = 5
    };

    CktMoveTopicCommand(CktDocument* document, CktDataModelObject* topic, CktDataModelObject* target, bool);
    ~CktMoveTopicCommand() override;

    void SetMode(uint32_t mode) { m_mode = mode; }
    // The topic at its new place, after the command ran.
    CktTopic* GetMovedTopic() const { return m_pMovedTopic; }

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    // Puts the moved topic on the side its new neighbours are on.
    void FixSide(CktTopic* topic);

    CktDataModelObject* m_pTarget;
    uint32_t m_mode = kModeLastSubTopic;
    CktTopic* m_pMovedTopic = nullptr;
};
