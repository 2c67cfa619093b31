// The size of a case that feeds the program far more than a person would: small enough for
// every test run, or, with TL_HOSTILE_FULL=1 (tools/hostile-maps.sh), the full size of the
// crafted file the case stands for.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

inline size_t HostileSize(size_t everyRun, size_t full)
{
    const char* value = std::getenv("TL_HOSTILE_FULL");
    return value != nullptr && std::strcmp(value, "1") == 0 ? full : everyRun;
}
