// How many topics the layout's invalidations kept in their tables to walk each subtree once, for
// tests that count the work of a change.
#pragma once

#include <cstdint>

namespace CktLayoutInvalidationEntries {
// The entries since the start.
uint64_t Count();
}  // namespace CktLayoutInvalidationEntries
