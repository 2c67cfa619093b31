// Text of the schema type duration: read leniently by designators (years count 365 days and
// months 30; fractions of seconds are dropped; negative spans, spans beyond 25000 days and
// time fields beyond their calendar range read as 0), written as PnDTnHnMnS.
#pragma once

class CTimeSpan;
class CktXmlStringBuffer;

class CktXmlDurationUtility {
public:
    static CktXmlStringBuffer m_durationValueBuffer;

    // 0 seconds for a text it cannot read.
    static CTimeSpan ReadDuration(const char16_t* text);
    // Valid until the utility writes again.
    static const char16_t* WriteDuration(const CTimeSpan& span);
};
