// Text search of find and replace with positions in the searched text itself: without match case
// the letters are compared case-insensitively without rewriting the text, so a character whose
// other case has another length shifts no position.
#pragma once

#include <cstdint>

class CString;

struct CktTextMatch {
    int32_t start = -1;
    int32_t end = -1;
    bool IsFound() const { return start >= 0; }
};

class CktFindTextMatcher {
public:
    // Forwards: the first match starting at or after from. Backwards: the last match ending at or
    // before from (a negative from: the end of the text). With whole words the units before and
    // after the match must not be letters or digits; going forwards a match that starts at from
    // itself counts as starting a word unless originIsBoundary is false.
    static CktTextMatch Find(const CString& text, const CString& pattern, bool matchCase, bool wholeWords,
                             int32_t from, bool backwards = false, bool originIsBoundary = true);
    static bool Contains(const CString& text, const CString& pattern, bool matchCase, bool wholeWords);
    // Replaces every match (word boundaries tested strictly), searching on after each inserted replacement; the count of replacements.
    static int32_t ReplaceAll(CString& text, const CString& pattern, const CString& replacement, bool matchCase,
                              bool wholeWords);
};
