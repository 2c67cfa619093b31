// How often views looked up the visibility they keep for a pass, for tests that count a pass's
// work.
#pragma once

#include <cstdint>

namespace CktViewVisibilityLookups {
// The look-ups since the start.
uint64_t Count();
// The blocks of memory the kept visibility took since the start.
uint64_t Allocations();
}  // namespace CktViewVisibilityLookups
