/*
 * Checks how typed attributes turn text into values and back, for booleans, floats, doubles and
 * unsigned integers, and that a German locale alters none of it. A test makes an attribute, sets
 * its stored value directly through the value pointer, then calls ReadValue or WriteValue and
 * compares. Setting a value first separates a read that stored something from one that left the
 * old value alone. The attributes are deleted by hand at the end of each test.
 */
#include "CktXmlBooleanAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlDateTimeUtility.h"
#include "CktXmlDoubleAttribute.h"
#include "CktXmlDurationUtility.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlUnsignedByteAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "CktXmlUnsignedLongAttribute.h"
#include "CTime.h"
#include "ScopedEnvironment.h"
#include "TlXmlTestSupport.h"
#include "TlXmlValueTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace TlXmlTest {
namespace {

class CktXmlNumericValueTest : public XmlTest {
protected:
    // Gives direct access to the attribute's stored value, so tests can set it without parsing and
    // read it without formatting. The cast is unchecked: T must be the type the attribute really
    // stores, such as uint32_t for the unsigned int attribute.
    template <typename T>
    T& ValueOf(CktXmlTypedAttribute* attribute)
    {
        return *static_cast<T*>(attribute->GetValue());
    }
};

// The match is exact: case, surrounding spaces and extra characters all turn the text into false,
// and so does empty text.
TEST_F(CktXmlNumericValueTest, BooleanIsTrueOnlyForTrueAndOne)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlBooleanAttribute::xmlSchemaTypeMapCktXmlBooleanAttribute, m_pContext);
    EXPECT_FALSE(ValueOf<bool>(attribute));
    const struct {
        const char16_t* text;
        bool value;
    } cases[] = {{u"true", true},  {u"false", false}, {u"1", true},      {u"0", false},
                 {u"True", false}, {u"TRUE", false},  {u" true", false}, {u"true ", false},
                 {u"1 ", false},   {u"11", false},    {u"tru", false},   {u"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        // Starting from the opposite value makes a read that stores nothing fail. For "tru" the
        // value is set to true first and must come back false.
        ValueOf<bool>(attribute) = !c.value;
        attribute->ReadValue(c.text, m_pContext);
        EXPECT_EQ(ValueOf<bool>(attribute), c.value);
        EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), c.value ? "true" : "false");
    }
    attribute->DeleteNow();
}

TEST_F(CktXmlNumericValueTest, FloatWritesSixDecimalsAndKeepsItsValueOnUnreadableText)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlFloatAttribute::xmlSchemaTypeMapCktXmlFloatAttribute, m_pContext);
    // Six decimals lose small differences: 0.0000001 becomes "0.000000" and 2.0000005 becomes
    // "2.000000". FLT_MAX is written out in full with 39 digits before the point, so the text can
    // be 46 characters long.
    const struct {
        float value;
        const char* text;
    } writes[] = {{1.5f, "1.500000"}, {0.1f, "0.100000"}, {-2.0f, "-2.000000"}, {0.0000001f, "0.000000"},
                  {0.0f, "0.000000"}, {1234567.0f, "1234567.000000"}, {2.0000005f, "2.000000"},
                  {FLT_MAX, "340282346638528859811704183484516925440.000000"}};
    for (const auto& c : writes) {
        ValueOf<float>(attribute) = c.value;
        EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), c.text);
    }
    const struct {
        const char16_t* text;
        float value;
    } reads[] = {{u"2.5", 2.5f}, {u"-0.25", -0.25f}, {u"1.500000", 1.5f}, {u"100", 100.0f}};
    for (const auto& c : reads) {
        SCOPED_TRACE(Utf8(c.text));
        // No case expects 9, so a value left over from before cannot pass as a successful read.
        ValueOf<float>(attribute) = 9;
        attribute->ReadValue(c.text, m_pContext);
        EXPECT_EQ(ValueOf<float>(attribute), c.value);
    }
    // Text that does not begin with a number leaves the float as it was. The double attribute
    // differs here: it becomes 0.
    for (const char16_t* unreadable : {u"", u"abc", u"x1"}) {
        SCOPED_TRACE(Utf8(unreadable));
        ValueOf<float>(attribute) = 3.25f;
        attribute->ReadValue(unreadable, m_pContext);
        EXPECT_EQ(ValueOf<float>(attribute), 3.25f);
    }
    attribute->DeleteNow();
}

TEST_F(CktXmlNumericValueTest, DoubleWritesItsExactExpansionAndReadsItBack)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlDoubleAttribute::xmlSchemaTypeMapCktXmlDoubleAttribute, m_pContext);
    // The text is the exact decimal value of the binary number, not the shortest one that reads
    // back. 0.1 has no exact binary form, so it takes 55 decimals, while 1.5 and 1e22 are exact
    // and stay short.
    const struct {
        double value;
        const char* text;
    } writes[] = {{1.5, "1.5"},
                  {100, "100"},
                  {0.1, "0.1000000000000000055511151231257827021181583404541015625"},
                  {-2.75, "-2.75"},
                  {123456.789, "123456.789000000004307366907596588134765625"},
                  {1e22, "10000000000000000000000"}};
    for (const auto& c : writes) {
        SCOPED_TRACE(c.text);
        ValueOf<double>(attribute) = c.value;
        EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), c.text);
    }
    // Every value reads back exactly from its text, the extremes included.
    const double values[] = {0.1, 1.0 / 3.0, 1e300, 1e-300, 5e-324, DBL_MAX, DBL_MIN, -1e-5, 2.5e-7, M_PI, 0.0};
    // The smallest value, 5e-324, has 1074 decimals when written exactly, which still fits the
    // limit of 2048 checked below.
    for (double value : values) {
        SCOPED_TRACE(value);
        ValueOf<double>(attribute) = value;
        const CString text(attribute->WriteValue(m_pContext));
        const std::string written = Utf8(text);
        EXPECT_LT(written.size(), 2048u);
        // Overwriting the value makes sure that the comparison sees what ReadValue stored, not the
        // original number.
        ValueOf<double>(attribute) = 42;
        attribute->ReadValue(CString(written.c_str()).GetUTF16Ptr(), m_pContext);
        EXPECT_EQ(ValueOf<double>(attribute), value);
        // Equality treats 0.0 and -0.0 as the same, so the sign is compared separately.
        EXPECT_EQ(std::signbit(ValueOf<double>(attribute)), std::signbit(value));
    }
    // Exponents and a leading plus sign are accepted on reading. Unreadable and empty text store 0
    // in place of the 42 set before.
    const struct {
        const char16_t* text;
        double value;
    } reads[] = {{u"0.1000000000000000055511151231257827021181583404541015625", 0.1},
                 {u"2.5E3", 2500}, {u"-1e-2", -0.01}, {u"+4", 4}, {u"abc", 0}, {u"", 0}};
    for (const auto& c : reads) {
        SCOPED_TRACE(Utf8(c.text));
        ValueOf<double>(attribute) = 42;
        attribute->ReadValue(c.text, m_pContext);
        EXPECT_EQ(ValueOf<double>(attribute), c.value);
    }
    attribute->DeleteNow();
}

TEST_F(CktXmlNumericValueTest, UnsignedValuesWrapToTheirWidth)
{
    CktXmlTypedAttribute* byteAttribute =
        NewTypedAttribute(CktXmlUnsignedByteAttribute::xmlSchemaTypeMapCktXmlUnsignedByteAttribute, m_pContext);
    CktXmlTypedAttribute* intAttribute =
        NewTypedAttribute(CktXmlUnsignedIntAttribute::xmlSchemaTypeMapCktXmlUnsignedIntAttribute, m_pContext);
    CktXmlTypedAttribute* longAttribute =
        NewTypedAttribute(CktXmlUnsignedLongAttribute::xmlSchemaTypeMapCktXmlUnsignedLongAttribute, m_pContext);
    // Values too large for the type keep their low bits: 300 - 256 = 44 for the byte, and
    // 4294967297 - 4294967296 = 1 for the int. -1 becomes the largest value of each width.
    // Trailing letters are handled differently: "12px" gives 12 for the byte but 0 for the int.
    const struct {
        CktXmlTypedAttribute* attribute;
        const char16_t* text;
        const char* written;
    } cases[] = {{byteAttribute, u"300", "44"},
                 {byteAttribute, u"-1", "255"},
                 {byteAttribute, u"abc", "0"},
                 {byteAttribute, u"200", "200"},
                 {byteAttribute, u"12px", "12"},
                 {intAttribute, u"4294967296", "0"},
                 {intAttribute, u"4294967295", "4294967295"},
                 {intAttribute, u"-1", "4294967295"},
                 {intAttribute, u"4294967297", "1"},
                 {intAttribute, u"12px", "0"},
                 {longAttribute, u"-1", "18446744073709551615"},
                 {longAttribute, u"9223372036854775807", "9223372036854775807"},
                 {longAttribute, u"", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(ReadWrite(c.attribute, c.text, m_pContext), c.written);
    }
    // Setting the largest values directly tests writing apart from reading: a signed conversion
    // would print -1 here.
    ValueOf<uint64_t>(longAttribute) = UINT64_MAX;
    EXPECT_EQ(Utf8(longAttribute->WriteValue(m_pContext)), "18446744073709551615");
    ValueOf<uint32_t>(intAttribute) = UINT32_MAX;
    EXPECT_EQ(Utf8(intAttribute->WriteValue(m_pContext)), "4294967295");
    byteAttribute->DeleteNow();
    intAttribute->DeleteNow();
    longAttribute->DeleteNow();
}

// The user's locale (here with a decimal comma) changes no text and no reading.
TEST_F(CktXmlNumericValueTest, TextsDoNotDependOnTheUserLocale)
{
    ScopedEnvironment tz("TZ", "Europe/Berlin");
    ScopedLocale locale("de_DE.UTF-8");
    // The test needs this locale installed on the machine. Without it the checks below would run
    // with a decimal point and prove nothing.
    ASSERT_TRUE(locale.IsApplied());
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");  // the C library now writes a decimal comma

    CktXmlTypedAttribute* number =
        NewTypedAttribute(CktXmlFloatAttribute::xmlSchemaTypeMapCktXmlFloatAttribute, m_pContext);
    // A reader that followed the locale would stop at the point and get 2 from "2.5", and such a
    // writer would put a comma in the result.
    EXPECT_EQ(ReadWrite(number, u"2.5", m_pContext), "2.500000");
    *static_cast<float*>(number->GetValue()) = 1234.5f;
    EXPECT_EQ(Utf8(number->WriteValue(m_pContext)), "1234.500000");
    number->DeleteNow();

    CktXmlTypedAttribute* exact =
        NewTypedAttribute(CktXmlDoubleAttribute::xmlSchemaTypeMapCktXmlDoubleAttribute, m_pContext);
    // Both numbers are exact in binary, so the text written must equal the text read.
    EXPECT_EQ(ReadWrite(exact, u"0.5", m_pContext), "0.5");
    EXPECT_EQ(ReadWrite(exact, u"1234567.25", m_pContext), "1234567.25");
    exact->DeleteNow();

    CktXmlTypedAttribute* count =
        NewTypedAttribute(CktXmlUnsignedIntAttribute::xmlSchemaTypeMapCktXmlUnsignedIntAttribute, m_pContext);
    // German grouping would turn this into "1.234.567", so the bare digits show that no separators
    // are added.
    EXPECT_EQ(ReadWrite(count, u"1234567", m_pContext), "1234567");
    count->DeleteNow();
    CktXmlTypedAttribute* longCount =
        NewTypedAttribute(CktXmlUnsignedLongAttribute::xmlSchemaTypeMapCktXmlUnsignedLongAttribute, m_pContext);
    EXPECT_EQ(ReadWrite(longCount, u"1234567", m_pContext), "1234567");
    longCount->DeleteNow();
    CktXmlTypedAttribute* smallCount =
        NewTypedAttribute(CktXmlUnsignedByteAttribute::xmlSchemaTypeMapCktXmlUnsignedByteAttribute, m_pContext);
    EXPECT_EQ(ReadWrite(smallCount, u"255", m_pContext), "255");
    smallCount->DeleteNow();

    // The date is read and written under the Berlin time zone set above, and must come back with
    // the same hour.
    const CTime time = CktXmlDateTimeUtility::ReadDateTime(u"2006-05-14T09:05:03");
    EXPECT_EQ(Utf8(CktXmlDateTimeUtility::WriteDateTime(time)), "2006-05-14T09:05:03");
    EXPECT_EQ(Utf8(CktXmlDurationUtility::WriteDuration(CktXmlDurationUtility::ReadDuration(u"P1DT2H3M4S"))),
              "P1DT2H3M4S");
}

}  // namespace
}  // namespace TlXmlTest
