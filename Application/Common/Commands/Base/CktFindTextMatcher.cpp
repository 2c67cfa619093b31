/*
 * Finds and replaces text by UTF-16 positions, leaving the comparison to CFStringFindWithOptions
 * and testing word boundaries here. Find returns the first acceptable match in either direction,
 * and Contains is a forward search from 0. ReplaceAll drives Find without its whole-word test and
 * applies its own, because the unit before a match may by then be replaced text.
 */
#include "CktFindTextMatcher.h"

#include "CString.h"
#include "TCharHelpers.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <string>

namespace {

bool FindTextMatcherIsWordUnit(const CString& text, int32_t index)
{
    // Positions outside the text are not word units, so both ends of the text act as boundaries.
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
            // In "xcat" with from 1, "cat" starts at the origin and is accepted as a whole word;
            // with originIsBoundary false the "x" before it rejects it.
            const bool before = (start != origin || !originIsBoundary) && FindTextMatcherIsWordUnit(text, start - 1);
            if (!wholeWords || (!before && !FindTextMatcherIsWordUnit(text, end)))
                return {start, end};
            // Moves one unit on, not past the match, so overlapping candidates are still tried.
            // The origin stays put, so these get the strict test.
            first = start + 1;
        }
        return match;
    }
    options |= kCFCompareBackwards;
    // A from of 0 leaves nothing to search and gives no match.
    for (int32_t limit = from < 0 ? length : std::min(from, length); limit > 0;) {
        CFRange found;
        if (!CFStringFindWithOptions(text.GetNativeString(), pattern.GetNativeString(), CFRangeMake(0, limit), options,
                                     &found))
            return match;
        const int32_t start = static_cast<int32_t>(found.location);
        const int32_t end = start + static_cast<int32_t>(found.length);
        if (!wholeWords || (!FindTextMatcherIsWordUnit(text, start - 1) && !FindTextMatcherIsWordUnit(text, end)))
            return {start, end};
        // The next candidate must end before this one does, though it may overlap it.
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
    // The text is made in one pass: the part after the last replacement is the original's, and
    // the unit before a match there is the original's too, or the replacement's last one.
    const int32_t length = text.GetLength();
    // Points into the text's own buffer, so text is not assigned until the last piece has been
    // copied.
    const char16_t* units = text.GetUTF16Ptr();
    std::u16string changed;
    int32_t count = 0;
    int32_t at = 0;
    for (int32_t first = 0;;) {
        const CktTextMatch match = Find(text, pattern, matchCase, false, first);
        if (!match.IsFound())
            break;
        if (wholeWords) {
            // Replacing "-a" as whole words in "-a-a" shows the rule: with "b" the second match
            // now follows a letter and stays, giving "b-a"; with "+" both go, giving "++".
            const bool before = match.start > at ? FindTextMatcherIsWordUnit(text, match.start - 1)
                                                 : !changed.empty() && IsCharAlphaNumeric(changed.back());
            if (before || FindTextMatcherIsWordUnit(text, match.end)) {
                // Only the search position moves; at stays, so the rejected text is copied with
                // the next gap.
                first = match.start + 1;
                continue;
            }
        }
        changed.append(units + at, static_cast<size_t>(match.start - at));
        if (!replacement.IsEmpty())
            changed.append(replacement.GetUTF16Ptr(), static_cast<size_t>(replacement.GetLength()));
        at = first = match.end;
        ++count;
    }
    if (count == 0)
        return 0;
    changed.append(units + at, static_cast<size_t>(length - at));
    text = CString(changed.data(), changed.size());
    return count;
}
