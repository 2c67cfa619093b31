/*
 * Turns a count of seconds into a number with a unit word and back. Both directions rest on two
 * tables in step: each row of unit seconds has a plural and a singular word, at twice the row and
 * one after it. The number and date forms reduce to StringForSeconds, and StringForText first
 * parses with GetSecondsForString, so it rewrites typed text in the standard form.
 */
#include "OktReminderFormatter.h"

#include "CTime.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace OktReminderFormatterDetail {

const uint32_t kSecondsOfUnit[] = {60, 3600, 86400, 604800};

bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == 0x00A0;
}

}  // namespace OktReminderFormatterDetail

const std::vector<CString>& OktReminderFormatter::GetUnitWords()
{
    static const std::vector<CString> words = {
        CString::StringFromResource(CFSTR("IDS_MINUTES")), CString::StringFromResource(CFSTR("IDS_MINUTE")),
        CString::StringFromResource(CFSTR("IDS_HOURS")),   CString::StringFromResource(CFSTR("IDS_HOUR")),
        CString::StringFromResource(CFSTR("IDS_DAYS")),    CString::StringFromResource(CFSTR("IDS_DAY")),
        CString::StringFromResource(CFSTR("IDS_WEEKS")),   CString::StringFromResource(CFSTR("IDS_WEEK")),
    };
    return words;
}

uint32_t OktReminderFormatter::GetSecondsOfWord(size_t position)
{
    // Halving maps both forms of a word to one row: position 5, the singular day, gives row 2 and
    // 86400. Positions past the table count as weeks.
    return OktReminderFormatterDetail::kSecondsOfUnit[std::min<size_t>(position / 2, 3)];
}

CString OktReminderFormatter::StringForSeconds(uint32_t seconds)
{
    size_t row = 0;
    // The largest unit that fits at least once is chosen. 90000 seconds hold no week but one day,
    // so the row is 2 and the count 1. Below an hour the row stays 0, and 59 seconds show as a
    // count of 0 with the plural word.
    for (size_t candidate = 3; candidate > 0; --candidate)
        if (seconds / OktReminderFormatterDetail::kSecondsOfUnit[candidate] >= 1) {
            row = candidate;
            break;
        }
    const uint32_t count = seconds / OktReminderFormatterDetail::kSecondsOfUnit[row];
    const CString& word = GetUnitWords()[row * 2 + (count == 1 ? 1 : 0)];
    CString text(std::to_string(count).c_str());
    text += CString(u" ");
    text += word;
    return text;
}

CString OktReminderFormatter::StringForNumber(double seconds)
{
    // Written as a negation so that NaN also ends up here; converting it to an integer would be
    // undefined.
    if (!(seconds > 0))
        return StringForSeconds(0);
    return StringForSeconds(static_cast<uint32_t>(std::min<double>(std::floor(seconds), std::numeric_limits<uint32_t>::max())));
}

CString OktReminderFormatter::StringForDate(const CTime& date)
{
    return StringForNumber(date.GetCFAbsoluteTime());
}

CString OktReminderFormatter::StringForText(const CString& text)
{
    uint32_t seconds = 0;
    // The result can be ignored because a failed read leaves the initial 0 in place.
    GetSecondsForString(text, seconds);
    return StringForSeconds(seconds);
}

bool OktReminderFormatter::GetSecondsForString(const CString& text, uint32_t& seconds)
{
    namespace Detail = OktReminderFormatterDetail;
    const std::u16string s(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
    size_t at = 0;
    while (at < s.size() && Detail::IsBlank(s[at]))
        ++at;
    // A sign, including the Unicode minus, is skipped and does not affect the count.
    if (at < s.size() && (s[at] == u'-' || s[at] == u'+' || s[at] == 0x2212))
        ++at;
    const size_t digits = at;
    uint64_t count = 0;
    while (at < s.size() && s[at] >= u'0' && s[at] <= u'9') {
        // Capping after each digit keeps the next multiplication by ten, and the later one by the
        // unit's seconds, within 64 bits.
        count = std::min<uint64_t>(count * 10 + static_cast<uint64_t>(s[at] - u'0'), std::numeric_limits<uint32_t>::max());
        ++at;
    }
    if (at == digits)
        return false;
    while (at < s.size() && Detail::IsBlank(s[at]))
        ++at;
    const std::u16string rest = s.substr(at);
    // The word sharing the longest beginning with the rest; the earlier word on a tie.
    size_t best = 0;
    size_t bestLength = 0;
    const std::vector<CString>& words = GetUnitWords();
    for (size_t position = 0; position < words.size() && bestLength < rest.size(); ++position) {
        const std::u16string word(words[position].GetUTF16Ptr(), static_cast<size_t>(words[position].GetLength()));
        const size_t longest = std::min(word.size(), rest.size());
        // Starting one past the best length means that a later word must match strictly more to
        // win. With English words, "2 h" finds nothing in the minute words, matches one letter of
        // "hours" and gives 2 * 3600 = 7200.
        for (size_t length = bestLength + 1; length <= longest; ++length) {
            if (CString(word.data(), length).CompareNoCase(CString(rest.data(), length)) != 0)
                break;
            best = position;
            bestLength = length;
        }
    }
    const uint64_t total = count * GetSecondsOfWord(bestLength > 0 ? best : 0);
    seconds = static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
    return true;
}
