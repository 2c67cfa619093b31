/*
 * Resolves the test folders from TL_SOURCE_DIR; an empty TL_FIXTURES_DIR counts as not set.
 */
#include "TestFixtures.h"

#include <cstdlib>

const char* TestSourceDir()
{
    return TL_SOURCE_DIR;
}

std::string TestFixturesDir()
{
    const char* overridden = std::getenv("TL_FIXTURES_DIR");
    return overridden && *overridden ? std::string(overridden) : std::string(TL_SOURCE_DIR) + "/Tests/Fixtures";
}
