// A File Manager reference, on its own so that classes holding one need not see the whole
// File Manager.
#pragma once

#include <string>

// A reference to an existing file or folder: its absolute POSIX path in UTF-8.
struct FSRef {
    std::string path;
};
