// Paths of the program's bundled resources.
#pragma once

#include <string>

class OktResources {
public:
    // The file "<name>.<type>" in the resources' folder; empty when it is not there.
    static std::string Path(const char* name, const char* type, const char* folder);
};
