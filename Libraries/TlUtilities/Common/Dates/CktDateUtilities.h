// Dates as display text in the user's locale. The formatters are made on the first call, for
// the locale and time zone of that moment; later changes of either are not seen.
#pragma once

class CString;
class CTime;

class CktDateUtilities {
public:
    static CString ShortDateString(const CTime& time);
    static CString LongDateString(const CTime& time);
    static CString CurrentShortDateString();

    // Empty texts.
    static CString ShortTimeString(const CTime& time);
    static CString CurrentShortTimeString();
    static CString ShortTimeFormat();

    // No effect.
    static void InitNullDate();
};
