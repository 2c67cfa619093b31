// A field of decimal digits only: an edit that brings in anything else is undone, and an empty
// or unreadable text reads as 0.
#pragma once

#include "CString.h"

#include <cstdint>

class OktNumberFormatter {
public:
    struct Range {
        int32_t location = 0;
        int32_t length = 0;
    };

    // Accepts the edit that turned the original text into the partial one, or undoes it: the
    // partial text and proposed selection become the original ones.
    static bool IsPartialStringValid(CString& partial, Range& proposed, const CString& original, const Range& originalSelection);
    static double GetValueForString(const CString& text);
};
