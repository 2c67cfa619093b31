// Text of the schema type dateTime in local time: read leniently field by field (fractions
// and time-zone designators are skipped), written as YYYY-MM-DDThh:mm:ss without a zone.
#pragma once

class CTime;
class CktXmlStringBuffer;

class CktXmlDateTimeUtility {
public:
    static CktXmlStringBuffer m_dateTimeValueBuffer;

    // No time (0) for a text it cannot read.
    static CTime ReadDateTime(const char16_t* text);
    // Valid until the utility writes again.
    static const char16_t* WriteDateTime(const CTime& time);
};
