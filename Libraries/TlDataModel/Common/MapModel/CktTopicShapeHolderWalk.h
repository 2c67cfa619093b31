// The walk up from a topic to the nearest one holding a sub-topics shape of its own, which the
// keys of stand-ins name.
#pragma once
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include <cstdint>

// The nearest topic from `from` up that holds a sub-topics shape of its own (null when none),
// looking `reach` topics above `from` at most; false beyond.
template <class HoldsShape>
inline bool FindShapeHolderAbove(CktTopic* from, int reach, CktTopic*& holder, const HoldsShape& holdsShape)
{
    // Siblings walk the same way: during a pass without changes the last walk is kept.
    struct LastWalk {
        CktTopic* from = nullptr;
        int reach = 0;
        uint64_t changes = 0;
        CktTopic* holder = nullptr;
        bool found = false;
    };
    thread_local LastWalk last;
    const bool keep = CktTopicAncestryScope::IsActive();
    const uint64_t changes = CktTopicAncestryScope::GetChangeCount();
    if (keep && last.from == from && from != nullptr && last.reach == reach && last.changes == changes) {
        holder = last.holder;
        return last.found;
    }
    CktTopic* at = from;
    bool found = true;
    for (int steps = 0; at != nullptr && !holdsShape(at); ++steps) {
        if (steps == reach) {
            found = false;
            break;
        }
        at = at->GetParentTopic();
    }
    if (keep)
        last = LastWalk{from, reach, changes, at, found};
    holder = at;
    return found;
}
