// A time of day as display text in the user's short time style (the date utilities give none).
#pragma once

class CString;
class CTime;

class CktDisplayTimeText {
public:
    static CString ShortTime(const CTime& time);
};
