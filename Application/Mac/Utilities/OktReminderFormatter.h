// A reminder interval held in seconds, shown as whole weeks, days, hours or minutes with the
// unit's word ("3 days"), and read back from a number and any beginning of a unit word ("2 h").
#pragma once

#include "CString.h"

#include <cstdint>
#include <vector>

class CTime;

class OktReminderFormatter {
public:
    // Remainders are dropped: 90 minutes is one hour.
    static CString StringForSeconds(uint32_t seconds);
    // A number of seconds, kept within 0 and the largest 32-bit count.
    static CString StringForNumber(double seconds);
    // Seconds since 1 January 2001.
    static CString StringForDate(const CTime& date);
    // A text as read below (0 when it cannot be read).
    static CString StringForText(const CString& text);
    // A whole number, then a unit word or its beginning (minutes without one). False, with the
    // value untouched, without a number.
    static bool GetSecondsForString(const CString& text, uint32_t& seconds);

    // The unit words in reading order: plural, then singular, of minutes, hours, days, weeks.
    static const std::vector<CString>& GetUnitWords();
    static uint32_t GetSecondsOfWord(size_t position);
};
