/*
 * Checks the reading and writing of XML dates, date-times and durations, first through the utility
 * functions with tables of texts and then through the attributes that use them. The fixture fixes
 * the time zone, because the expected times are built from local fields. Unreadable or
 * out-of-range texts mostly give a zero time or span instead of an error, so the tables compare
 * plain numbers.
 */
#include "CTime.h"
#include "CTimeSpan.h"
#include "CktXmlContext.h"
#include "CktXmlDateAttribute.h"
#include "CktXmlDateTimeAttribute.h"
#include "CktXmlDateTimeUtility.h"
#include "CktXmlDateUtility.h"
#include "CktXmlDurationAttribute.h"
#include "CktXmlDurationUtility.h"
#include "ScopedEnvironment.h"
#include "TlXmlTestSupport.h"
#include "TlXmlValueTestSupport.h"

#include <gtest/gtest.h>

namespace TlXmlTest {
namespace {

class CktXmlDateValueTest : public XmlTest {
protected:
    // Set while the fixture is constructed, so the zone is in force before a test body builds its
    // first CTime.
    ScopedEnvironment m_tz{"TZ", "Europe/Berlin"};
};

TEST_F(CktXmlDateValueTest, DateTimeReadsLocalFieldsAndIgnoresFractionsAndZones)
{
    // The -1 leaves it to the C library whether daylight saving applies. In Berlin on 14 May it
    // does, so this is 07:05:03 UTC.
    const CTime expected(2006, 5, 14, 9, 5, 3, -1);
    // A time that is cut short loses its last field: "T09" reads as midnight and "T09:05" as nine
    // o'clock. Without any "T" the text is no date-time. Years run from 1970 to 3000, both
    // included, and 60 seconds are refused.
    const struct {
        const char16_t* text;
        CTime time;
    } cases[] = {
        {u"2006-05-14T09:05:03", expected},
        {u"2006-05-14T09:05:03.25+02:00", expected},
        {u"2006-05-14T09:05:03Z", expected},
        {u"2006-05-14T09:05:03-11:00", expected},
        {u"2006-05-14", CTime()},
        {u"2006-05-14T09", CTime(2006, 5, 14, 0, 0, 0, -1)},
        {u"2006-05-14T09:05", CTime(2006, 5, 14, 9, 0, 0, -1)},
        {u"1970-01-01T00:00:00", CTime(1970, 1, 1, 0, 0, 0, -1)},
        {u"3000-12-31T23:59:59", CTime(3000, 12, 31, 23, 59, 59, -1)},
        {u"1969-05-14T09:05:03", CTime()},
        {u"3001-05-14T09:05:03", CTime()},
        {u"2006-13-14T09:05:03", CTime()},
        {u"2006-05-32T09:05:03", CTime()},
        {u"2006-05-00T09:05:03", CTime()},
        {u"2006-05-14T24:05:03", CTime()},
        {u"2006-05-14T09:60:03", CTime()},
        {u"2006-05-14T09:05:60", CTime()},
        {u"-2006-05-14T09:05:03", CTime()},
        {u"2006/05/14T09:05:03", CTime()},
        {u"", CTime()},
        // The day is not checked against the month: the calendar rejects it.
        {u"2006-02-30T09:05:03", CTime(CTime::IllegalTime)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(CktXmlDateTimeUtility::ReadDateTime(c.text).GetTime(), c.time.GetTime());
    }
    EXPECT_EQ(Utf8(CktXmlDateTimeUtility::WriteDateTime(expected)), "2006-05-14T09:05:03");
    EXPECT_EQ(Utf8(CktXmlDateTimeUtility::WriteDateTime(CTime(2007, 1, 5, 23, 0, 59, -1))), "2007-01-05T23:00:59");

    // Written from the local fields of the time zone in force.
    ScopedEnvironment newYork("TZ", "America/New_York");
    // The instant stays the same and its local fields change: 07:05:03 UTC is 03:05:03 in New
    // York, which is four hours behind in May.
    EXPECT_EQ(Utf8(CktXmlDateTimeUtility::WriteDateTime(expected)), "2006-05-14T03:05:03");
}

TEST_F(CktXmlDateValueTest, DateReadsMidnightAndWritesTheLocalDay)
{
    const CTime midnight(2006, 5, 14, 0, 0, 0, -1);
    // Whatever follows the day is ignored, so "+05:00" does not shift the result and a time of day
    // is dropped. The day itself must be present.
    const struct {
        const char16_t* text;
        CTime time;
    } cases[] = {{u"2006-05-14", midnight},      {u"2006-05-14Z", midnight}, {u"2006-05-14+05:00", midnight},
                 {u"2006-05-14T09:05:03", midnight}, {u"2006-05", CTime()},  {u"1969-12-31", CTime()},
                 {u"2006-00-14", CTime()},       {u"-2006-05-14", CTime()}, {u"", CTime()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(CktXmlDateUtility::ReadDate(c.text).GetTime(), c.time.GetTime());
    }
    EXPECT_EQ(Utf8(CktXmlDateUtility::WriteDate(CTime(2007, 1, 5, 0, 0, 0, -1))), "2007-01-05");
    EXPECT_EQ(Utf8(CktXmlDateUtility::WriteDate(CTime(2007, 1, 5, 23, 59, 0, -1))), "2007-01-05");
}

TEST_F(CktXmlDateValueTest, DurationReadsByDesignatorsWithinRange)
{
    // A year counts 365 days and a month 30, so P1Y2M3D is 365 + 60 + 3 = 428 days. M means months
    // before the T and minutes after it. Hours must stay below 24, and minutes and seconds below
    // 60. The total may reach 25000 days: P68Y181D is 24820 + 181 = 25001 and gives 0. A value out
    // of range voids the whole duration and is not clamped.
    const struct {
        const char16_t* text;
        double seconds;
    } cases[] = {{u"P1DT2H3M4S", 93784},
                 {u"PT30M", 1800},
                 {u"P1M", 30 * 86400.0},
                 {u"P1Y2M3D", 428 * 86400.0},
                 {u"P1Y", 365 * 86400.0},
                 {u"P2DT5M", 2 * 86400.0 + 300},
                 {u"PT1H30S", 3630},
                 {u"PT1.5S", 1},
                 {u"P25000D", 25000 * 86400.0},
                 {u"P0DT0H0M0S", 0},
                 {u"-P1D", 0},
                 {u"P25001D", 0},
                 {u"P68Y181D", 0},
                 {u"PT24H", 0},
                 {u"PT36H", 0},
                 {u"PT90M", 0},
                 {u"PT60S", 0},
                 {u"P1Y99999999999999999999D", 0},
                 {u"1D", 0},
                 {u"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(CktXmlDurationUtility::ReadDuration(c.text).GetTimeSpan(), c.seconds);
    }
    EXPECT_EQ(Utf8(CktXmlDurationUtility::WriteDuration(CTimeSpan(93784.0))), "P1DT2H3M4S");
    EXPECT_EQ(Utf8(CktXmlDurationUtility::WriteDuration(CTimeSpan())), "P0DT0H0M0S");
    // Years and months are not written, so a duration read from P1Y2M3D comes back as the same
    // span under another text.
    EXPECT_EQ(Utf8(CktXmlDurationUtility::WriteDuration(CTimeSpan(428 * 86400.0))), "P428DT0H0M0S");
}

TEST_F(CktXmlDateValueTest, AttributesIgnoreAnEmptyTextAndConvertThroughTheUtilities)
{
    CktXmlTypedAttribute* date =
        NewTypedAttribute(CktXmlDateAttribute::xmlSchemaTypeMapCktXmlDateAttribute, m_pContext);
    CktXmlTypedAttribute* dateTime =
        NewTypedAttribute(CktXmlDateTimeAttribute::xmlSchemaTypeMapCktXmlDateTimeAttribute, m_pContext);
    CktXmlTypedAttribute* duration =
        NewTypedAttribute(CktXmlDurationAttribute::xmlSchemaTypeMapCktXmlDurationAttribute, m_pContext);
    // An attribute that has read nothing already offers a value object, holding zero.
    EXPECT_EQ(static_cast<CTime*>(date->GetValue())->GetTime(), 0);
    EXPECT_EQ(static_cast<CTimeSpan*>(duration->GetValue())->GetTimeSpan(), 0);

    EXPECT_EQ(ReadWrite(date, u"2006-05-14", m_pContext), "2006-05-14");
    EXPECT_EQ(ReadWrite(dateTime, u"2006-05-14T09:05:03", m_pContext), "2006-05-14T09:05:03");
    EXPECT_EQ(ReadWrite(duration, u"P1DT2H3M4S", m_pContext), "P1DT2H3M4S");
    // Relies on the reads just above: an empty text leaves the earlier value in place.
    EXPECT_EQ(ReadWrite(date, u"", m_pContext), "2006-05-14");
    EXPECT_EQ(ReadWrite(dateTime, u"", m_pContext), "2006-05-14T09:05:03");
    EXPECT_EQ(ReadWrite(duration, u"", m_pContext), "P1DT2H3M4S");
    // A text that cannot be read is no time.
    dateTime->ReadValue(u"yesterday", m_pContext);
    // Unlike an empty text, an unreadable one replaces the earlier value, with zero.
    EXPECT_EQ(static_cast<CTime*>(dateTime->GetValue())->GetTime(), 0);
    date->DeleteNow();
    dateTime->DeleteNow();
    duration->DeleteNow();
}

}  // namespace
}  // namespace TlXmlTest
