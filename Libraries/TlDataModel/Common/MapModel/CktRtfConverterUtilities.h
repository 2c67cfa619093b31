// Rich-text helpers. Only the RTF test does real work: the application converts between RTF
// and character formats through the platform's text system.
#pragma once

#include "CString.h"

class CktCharFormat;
class CktCharFormatArray;

class CktRtfConverterUtilities {
public:
    // The text is not empty and starts with "{\rtf1".
    static bool IsRtfText(const CString& text);
    // Each answers "TO_BE_PORTED" and touches none of its arguments.
    static CString ConvertFromRtfToCharFormats(const CString& rtf, CktCharFormatArray* formats);
    static CString ConvertFromRtfToPlainText(const CString& rtf);
    static CString ConvertFromCharFormatsToRtf(const CString& text, CktCharFormatArray* formats, CktCharFormat* baseFormat, bool flag);
    // Does nothing.
    static void AppendFromCharFormatsToRtf(CString& rtf, const CString& text, CktCharFormatArray* formats, unsigned long index);
};
