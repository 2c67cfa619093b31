// What the text sees of an ignore-spelling range without knowing its class.
#pragma once

#include <cstdint>

class CktIgnoreSpellingRangeInternal {
public:
    virtual ~CktIgnoreSpellingRangeInternal() = default;

    virtual void SetFrom(uint32_t from) = 0;
    virtual void SetTo(uint32_t to) = 0;
};
