// Where the tests' fixture files are.
#pragma once

#include <cstdlib>
#include <string>

inline std::string TestFixturesDir()
{
    const char* overridden = std::getenv("TL_FIXTURES_DIR");
    return overridden && *overridden ? overridden : TL_FIXTURES_DIR_DEFAULT;
}
