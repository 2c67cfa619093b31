// Small file queries.
#pragma once

struct __CFString;

class CktObjectiveCUtilities {
public:
    // True when the path cannot be written: no write access, no such file, or a locked file
    // (no write permission for anyone, which holds for the superuser too).
    static bool IsFileReadOnly(const __CFString* path);
};
