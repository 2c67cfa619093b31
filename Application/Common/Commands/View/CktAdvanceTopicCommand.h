// Finds the next or previous topic of a walk over the map (Tab and Shift-Tab, find) and
// selects it. The walk mode picks the filter, where the walk starts and how it steps.
#pragma once

#include "CktCommand.h"

#include <cstdint>
#include <memory>

class CktTopic;
class CktTopicFilter;
class CktTopicIterator;
class CktTopicIteratorOptions;
class CktView;

class CktAdvanceTopicCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktAdvanceTopicCommand)
public:
    enum : uint32_t {
        kTreeOfStart = 0,
        kTopicRows = 1,
        kIntegralIgnoringCollapsed = 2,
        kIntegral = 3,
        kFindIgnoringCollapsed = 4,
        kFind = 5,
        kVisibleIgnoringCollapsed = 6,
        kVisible = 7
    };

    CktAdvanceTopicCommand(CktDocument* document, bool forward);
    ~CktAdvanceTopicCommand() override;

    void SetWalkMode(uint32_t mode);
    void SetStartTopic(CktTopic* topic);
    void SetCurrentTopic(CktTopic* topic);
    void SetMayReturnToStart(bool mayReturn);

    // The next topic, the walk moved to it; null when there is none.
    CktTopic* Advance();
    // The answer Advance would give, without moving.
    CktTopic* GetNextTopic();

    CktTopic* GetStartTopic() const;
    CktTopic* GetCurrentTopic() const;
    CktTopic* GetAnchorTopic() const;

    bool CanExecute() override;
    void Execute() override;

private:
    struct Walk;

    // Forgets the walk; the next step or anchor asked for walks the map again (once).
    void BuildWalk();
    void EnsureWalk() const;
    // Takes the walk the view keeps when it was worked out for the same walk, else keeps this one.
    void KeepOrTakeWalk(CktTopic* first) const;
    CktTopic* FindAnchor(CktTopic* start, bool rows) const;
    CktTopic* StepCyclic();
    CktTopic* StepTwoPhases();
    CktTopic* StepReturning();

    CktView* m_pView = nullptr;
    std::unique_ptr<Walk> m_pWalk;
};
