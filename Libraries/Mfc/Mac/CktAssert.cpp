/*
 * Reports a broken invariant on standard error and ends the process, flushing first because abort
 * need not flush streams.
 */
#include "CktAssert.h"

#include <cstdio>
#include <cstdlib>

void CktAssertFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
