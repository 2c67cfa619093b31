/*
 * Converts between date text and CTime, with the day standing for local midnight. Reading needs
 * two dashes and in-range numbers, or it gives time 0. Writing reuses one static buffer for its
 * result.
 */
#include "CktXmlDateUtility.h"

#include "CTime.h"
#include "CktXmlStringBuffer.h"
#include "TCharHelpers.h"

#include <cstdio>
#include <ctime>

CktXmlStringBuffer CktXmlDateUtility::m_dateValueBuffer;

namespace {

// The index of the first unit at or after start, or -1.
long CktXmlDateFind(const char16_t* text, char16_t unit, long start)
{
    for (long i = 0; text[i] != 0; ++i) {
        if (i >= start && text[i] == unit)
            return i;
    }
    return -1;
}

}  // namespace

CTime CktXmlDateUtility::ReadDate(const char16_t* text)
{
    if (text == nullptr)
        return CTime();
    // Skips a leading minus so that it is not taken for the dash after the year.
    const long firstDash = CktXmlDateFind(text, u'-', text[0] == u'-' ? 1 : 0);
    if (firstDash < 0)
        return CTime();
    const long secondDash = CktXmlDateFind(text, u'-', firstDash + 1);
    if (secondDash < 0)
        return CTime();
    // Each number ends at the first non-digit: "2024-03-15+02:00" has dashes at 4 and 7 and gives
    // 2024, 3 and 15.
    const int year = _ttoi(text);
    const int month = _ttoi(text + firstDash + 1);
    const int day = _ttoi(text + secondDash + 1);
    // Also catches fields without digits, which _ttoi reads as 0: "2024-xx-15" fails on month 0.
    if (year < 1970 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31)
        return CTime();
    return CTime(year, month, day, 0, 0, 0, -1);
}

const char16_t* CktXmlDateUtility::WriteDate(const CTime& time)
{
    tm fields{};
    time.GetLocalTm(&fields);
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", fields.tm_year, fields.tm_mon, fields.tm_mday);
    m_dateValueBuffer.Clear();
    for (int i = 0; i < length && i < static_cast<int>(sizeof text) - 1; ++i) {
        // The formatted text is plain ASCII, so a cast widens each char correctly to UTF-16.
        const char16_t unit = static_cast<char16_t>(text[i]);
        m_dateValueBuffer.Append(&unit, 1);
    }
    return m_dateValueBuffer.GetData();
}
