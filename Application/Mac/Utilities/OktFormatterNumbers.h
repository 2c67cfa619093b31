// Numbers of the formatters in the user's locale through a decimal pattern.
#pragma once

#include "CString.h"

class OktFormatterNumbers {
public:
    static CString Format(double value, const CString& pattern);
    // The whole text must be a number; false when it is not.
    static bool Read(const CString& text, const CString& pattern, double& value);
};
