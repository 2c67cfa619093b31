// How often a pass looked up what it keeps, for tests that count a pass's work.
#pragma once

#include <cstdint>

namespace CktTopicAncestryLookups {
// The look-ups of a topic's side in the active scope since the start.
uint64_t SideLookups();
// The look-ups of what a walk up the ancestors found for a default, and of a topic's own offset.
uint64_t DefaultLookups();
}  // namespace CktTopicAncestryLookups
