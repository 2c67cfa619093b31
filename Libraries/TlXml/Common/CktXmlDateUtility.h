// Text of the schema type date in local time: YYYY-MM-DD read leniently (whatever follows
// the day, such as a time zone, is ignored) as midnight, and written without a zone.
#pragma once

class CTime;
class CktXmlStringBuffer;

class CktXmlDateUtility {
public:
    static CktXmlStringBuffer m_dateValueBuffer;

    // No time (0) for a text it cannot read.
    static CTime ReadDate(const char16_t* text);
    // Valid until the utility writes again.
    static const char16_t* WriteDate(const CTime& time);
};
