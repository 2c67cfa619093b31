// Checks of the invariants the headers state. In a debug build a false condition reports the
// condition, file and line on standard error and aborts; a release build (NDEBUG) neither
// evaluates nor checks it, so a condition must have no effect the program relies on.
#pragma once

#ifdef NDEBUG
#define TL_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define TL_ASSERT(condition)                                                                   \
    ((condition) ? static_cast<void>(0) : CktAssertFailed(#condition, __FILE__, __LINE__))
#endif

[[noreturn]] void CktAssertFailed(const char* condition, const char* file, int line);
