// Steps a topic's task value (completion or priority) to the next value in its cycle, or the
// previous one backwards, skipping values that neither the map's marker legend holds nor any
// topic of the map uses. The task command that writes it runs inside this one.
#pragma once

#include "CktCommand.h"

#include <cstdint>
#include <set>

class CktMap;
class CktTopic;

class CktToggleTaskValueCommand : public CktCommand {
public:
    ~CktToggleTaskValueCommand() override;

    void SetBackwards(bool backwards) { m_backwards = backwards; }
    // The topic has a task value.
    bool CanExecute() override;
    void Execute() override;

    // The next value after the current one in the cycle of values first to last (the first
    // value follows the last), or before it backwards, among the values taken; the current value
    // when no other is taken.
    static int32_t Step(int32_t current, int32_t first, int32_t last, bool backwards, const std::set<int32_t>& taken);

protected:
    CktToggleTaskValueCommand(CktDocument* document, CktTopic* topic);

    // The values of the cycle, and the topic's value in it (-1 when it does not step).
    virtual int32_t GetFirst() const = 0;
    virtual int32_t GetLast() const = 0;
    virtual int32_t ReadValue(CktTopic* topic) = 0;
    // The values the legend has markers for.
    virtual void CollectLegendValues(CktMap* map, std::set<int32_t>& values) = 0;
    virtual void WriteValue(CktTopic* topic, int32_t value) = 0;

    CktTopic* m_pTopic;
    bool m_backwards = false;
};
