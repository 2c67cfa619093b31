/*
 * Converts between dateTime text and CTime. Reading first finds the separators, then parses the
 * number after each one and checks the ranges before it builds a time. Writing formats into a
 * local char array and widens the result into one static buffer, whose data it returns.
 */
#include "CktXmlDateTimeUtility.h"

#include "CTime.h"
#include "CktXmlStringBuffer.h"
#include "TCharHelpers.h"

#include <cstdio>
#include <ctime>

CktXmlStringBuffer CktXmlDateTimeUtility::m_dateTimeValueBuffer;

namespace {

// The index of the first unit at or after start, or -1.
long CktXmlDateTimeFind(const char16_t* text, char16_t unit, long start)
{
    // Scans from index 0 even for a later start, so the terminator stops it in any case.
    for (long i = 0; text[i] != 0; ++i) {
        if (i >= start && text[i] == unit)
            return i;
    }
    return -1;
}

}  // namespace

CTime CktXmlDateTimeUtility::ReadDateTime(const char16_t* text)
{
    if (text == nullptr)
        return CTime();
    // A leading minus is a sign, not a separator. "-0005-03-01T00:00:00" gives firstDash 5 and
    // year -5, which the range check then turns down.
    const long firstDash = CktXmlDateTimeFind(text, u'-', text[0] == u'-' ? 1 : 0);
    if (firstDash < 0)
        return CTime();
    const long secondDash = CktXmlDateTimeFind(text, u'-', firstDash + 1);
    if (secondDash < 0)
        return CTime();
    const long timeMark = CktXmlDateTimeFind(text, u'T', 0);
    if (timeMark < 0)
        return CTime();
    const long firstColon = CktXmlDateTimeFind(text, u':', timeMark + 1);
    const long secondColon = firstColon < 0 ? -1 : CktXmlDateTimeFind(text, u':', firstColon + 1);

    // _ttoi stops at the first non-digit, so no field has to be cut out. "2024-03-15T10:20:30.5Z"
    // has dashes at 4 and 7, T at 10 and colons at 13 and 16, giving 2024, 3, 15, 10, 20 and 30.
    const int year = _ttoi(text);
    const int month = _ttoi(text + firstDash + 1);
    const int day = _ttoi(text + secondDash + 1);
    const int hour = firstColon >= 0 ? _ttoi(text + timeMark + 1) : 0;
    const int minute = secondColon >= 0 ? _ttoi(text + firstColon + 1) : 0;
    const int second = secondColon >= 0 ? _ttoi(text + secondColon + 1) : 0;
    if (year < 1970 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23
        || minute < 0 || minute > 59 || second < 0 || second > 59)
        return CTime();
    // The -1 lets the runtime work out whether daylight saving applies on that date.
    return CTime(year, month, day, hour, minute, second, -1);
}

const char16_t* CktXmlDateTimeUtility::WriteDateTime(const CTime& time)
{
    tm fields{};
    time.GetLocalTm(&fields);
    char text[96];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", fields.tm_year, fields.tm_mon,
                                     fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    m_dateTimeValueBuffer.Clear();
    // snprintf returns the length it wanted, which can exceed the array, so the second bound stops
    // before the terminator; a negative result copies nothing.
    for (int i = 0; i < length && i < static_cast<int>(sizeof text) - 1; ++i) {
        const char16_t unit = static_cast<char16_t>(text[i]);
        m_dateTimeValueBuffer.Append(&unit, 1);
    }
    return m_dateTimeValueBuffer.GetData();
}
