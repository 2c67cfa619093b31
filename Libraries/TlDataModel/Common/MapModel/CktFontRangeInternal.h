// What the text sees of a formatting run without knowing its class.
#pragma once

#include <cstdint>

class CktFontRange;

class CktFontRangeInternal {
public:
    virtual ~CktFontRangeInternal() = default;

    virtual CktFontRange* CloneRange(uint32_t from, uint32_t to) = 0;
    virtual void SetFrom(uint32_t from) = 0;
    virtual void SetTo(uint32_t to) = 0;
};
