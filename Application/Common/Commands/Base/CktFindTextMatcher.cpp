#include "CktFindTextMatcher.h"

#include "CString.h"
#include "TCharHelpers.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

namespace {

bool FindTextMatcherIsWordUnit(const CString& text, int32_t index)
{
    return index >= 0 && index < text.GetLength() && IsCharAlphaNumeric(text.GetAt(index));
}

}  // namespace

CktTextMatch CktFindTextMatcher::Find(const CString& text, const CString& pattern, bool matchCase, bool wholeWords,
                                      int32_t from, bool backwards, bool originIsBoundary)
{
    CktTextMatch match;
    const int32_t length = text.GetLength();
    if (pattern.IsEmpty() || length == 0)
        return match;
    CFStringCompareFlags options = matchCase ? static_cast<CFStringCompareFlags>(0) : static_cast<CFStringCompareFlags>(kCFCompareCaseInsensitive);
    if (!backwards) {
        const int32_t origin = std::clamp<int32_t>(from, 0, length);
        for (int32_t first = origin; first < length;) {
            CFRange found;
            if (!CFStringFindWithOptions(text.GetNativeString(), pattern.GetNativeString(), CFRangeMake(first, length - first),
                                         options, &found))
                return match;
            const int32_t start = static_cast<int32_t>(found.location);
            const int32_t end = start + static_cast<int32_t>(found.length);
            const bool before = (start != origin || !originIsBoundary) && FindTextMatcherIsWordUnit(text, start - 1);
            if (!wholeWords || (!before && !FindTextMatcherIsWordUnit(text, end)))
                return {start, end};
            first = start + 1;
        }
        return match;
    }
    options |= kCFCompareBackwards;
    for (int32_t limit = from < 0 ? length : std::min(from, length); limit > 0;) {
        CFRange found;
        if (!CFStringFindWithOptions(text.GetNativeString(), pattern.GetNativeString(), CFRangeMake(0, limit), options,
                                     &found))
            return match;
        const int32_t start = static_cast<int32_t>(found.location);
        const int32_t end = start + static_cast<int32_t>(found.length);
        if (!wholeWords || (!FindTextMatcherIsWordUnit(text, start - 1) && !FindTextMatcherIsWordUnit(text, end)))
            return {start, end};
        limit = end - 1;
    }
    return match;
}

bool CktFindTextMatcher::Contains(const CString& text, const CString& pattern, bool matchCase, bool wholeWords)
{
    return Find(text, pattern, matchCase, wholeWords, 0).IsFound();
}

int32_t CktFindTextMatcher::ReplaceAll(CString& text, const CString& pattern, const CString& replacement, bool matchCase,
                                       bool wholeWords)
{
    int32_t count = 0;
    for (int32_t from = 0;;) {
        const CktTextMatch match = Find(text, pattern, matchCase, wholeWords, from, false, false);
        if (!match.IsFound())
            return count;
        text = text.Left(static_cast<unsigned>(match.start)) + replacement + text.Mid(static_cast<unsigned>(match.end));
        from = match.start + replacement.GetLength();
        ++count;
    }
}
