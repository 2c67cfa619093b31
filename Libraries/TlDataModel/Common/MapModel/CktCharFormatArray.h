// An array of character formats; when it owns them it deletes them with itself.
#pragma once

#include "CAtlArray.h"

class CktCharFormat;

class CktCharFormatArray : public CAtlArray<CktCharFormat*> {
public:
    explicit CktCharFormatArray(bool ownsElements);
    ~CktCharFormatArray();
    CktCharFormatArray(const CktCharFormatArray&) = delete;
    CktCharFormatArray& operator=(const CktCharFormatArray&) = delete;

private:
    bool m_ownsElements;
};
