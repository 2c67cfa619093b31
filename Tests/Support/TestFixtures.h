// Where the tests' fixture files are.
#pragma once

#include <string>

// The source tree's root. Defined in one file only, so that no other test object carries the
// checkout's path and a build in another checkout can reuse them from the compiler cache.
const char* TestSourceDir();

// The fixtures folder: TL_FIXTURES_DIR when it is set, else the source tree's own.
std::string TestFixturesDir();
