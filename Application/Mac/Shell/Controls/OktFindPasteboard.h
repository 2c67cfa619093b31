// The find pasteboard: the text last searched for, shared by every window of the program.
#pragma once

#include <string>

class OktFindPasteboard {
public:
    static const std::string& GetString();
    // Declares plain text as the only type and writes it.
    static void SetString(const std::string& text);
    // How many times it was written (tests follow writes by it).
    static unsigned GetChangeCount();
};
