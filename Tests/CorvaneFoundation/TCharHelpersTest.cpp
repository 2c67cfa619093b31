/*
 * Fixes the edge behaviour of the UTF-16 text helpers, which differs from the C functions they
 * resemble in accepting null, in padding and in number parsing. A last test follows the state of
 * one CCmdUI item through its setters.
 */
#include "CCmdUI.h"
#include "TCharHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(TCharHelpersTest, LengthSearchCopy)
{
    EXPECT_EQ(_tcslen(nullptr), 0u);
    EXPECT_EQ(_tcslen(u""), 0u);
    EXPECT_EQ(_tcslen(u"abc"), 3u);
    const char16_t* abc = u"abc";
    EXPECT_EQ(_tcschr(abc, u'b'), abc + 1);
    EXPECT_EQ(_tcschr(abc, 0), abc + 3);
    EXPECT_EQ(_tcschr(abc, u'z'), nullptr);
    EXPECT_EQ(_tcschr(static_cast<const char16_t*>(nullptr), u'a'), nullptr);

    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    _tcsncpy(buffer, u"abc", 5);
    // A count of 5 writes three letters, two zeros of padding and one more terminator, so the
    // buffer needs room for count + 1 units. The # marks show where writing stops.
    EXPECT_EQ(std::u16string(buffer, 7), std::u16string(u"abc\0\0\0#", 7));
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    _tcsncpy(buffer, u"abcdef", 2);
    EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"ab\0#", 4));
    EXPECT_EQ(std::u16string(_tcscpy(buffer, u"xyz")), u"xyz");
}

TEST(TCharHelpersTest, CompareIsLiteral)
{
    EXPECT_EQ(_tcscmp(u"a", u"B"), 1);
    EXPECT_EQ(_tcscmp(u"B", u"a"), -1);
    EXPECT_EQ(_tcscmp(u"abc", u"abc"), 0);
    // Code units are compared without normalization, so the composed and decomposed forms of the
    // same letter differ.
    EXPECT_NE(_tcscmp(u"\u00E9", u"e\u0301"), 0);
    EXPECT_EQ(_tcscmp(nullptr, u"x"), 0);
}

TEST(TCharHelpersTest, NumberTexts)
{
    struct Case {
        const char16_t* text;
        int value;
    } ints[] = {{u"  -42x", -42}, {u"x", 0}, {u"+7", 7}, {u"", 0}, {u"99999999999", 2147483647}};
    for (const Case& c : ints)
        EXPECT_EQ(_ttoi(c.text), c.value);
    // Stricter than _ttoi, which stops at the first non-digit and clamps: here trailing characters
    // or overflow give 0.
    EXPECT_EQ(_ttoi64(u"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(_ttoi64(u"123"), 123);
    EXPECT_EQ(_ttoi64(u"12x"), 0);
    EXPECT_EQ(_ttoi64(u"9223372036854775808"), 0);

    // Room for the longest results, 20 units, plus the terminator.
    char16_t buffer[21];
    // The radix is ignored: 16 still gives decimal text.
    EXPECT_EQ(std::u16string(_itot(-5, buffer, 16)), u"-5");
    EXPECT_EQ(std::u16string(_itot(0, buffer, 10)), u"0");
    EXPECT_EQ(std::u16string(_itot(INT32_MIN, buffer, 10)), u"-2147483648");
    EXPECT_EQ(std::u16string(_i64tot(1000000007, buffer, 10)), u"1000000007");
    EXPECT_EQ(std::u16string(_ui64tot(0, buffer, 10)), u"0");
    EXPECT_EQ(std::u16string(_i64tot(INT64_MIN, buffer, 10)), u"-9223372036854775808");
    EXPECT_EQ(_tcslen(buffer), 20u);
    EXPECT_EQ(std::u16string(_ui64tot(UINT64_MAX, buffer, 10)), u"18446744073709551615");
    EXPECT_EQ(_tcslen(buffer), 20u);
}

TEST(TCharHelpersTest, AlphaNumeric)
{
    EXPECT_TRUE(IsCharAlphaNumeric(u'a'));
    EXPECT_TRUE(IsCharAlphaNumeric(u'7'));
    EXPECT_TRUE(IsCharAlphaNumeric(u'\u00E9'));
    EXPECT_FALSE(IsCharAlphaNumeric(u' '));
    EXPECT_FALSE(IsCharAlphaNumeric(u'-'));
}

TEST(CCmdUITest, StateOfOneItem)
{
    CCmdUI ui;
    EXPECT_TRUE(ui.IsEnabled());
    ui.Enable(false);
    EXPECT_FALSE(ui.IsEnabled());
    ui.SetCheck(2);
    EXPECT_EQ(ui.GetCheckState(), CCmdUI::kCheckMixed);
    // Values outside the known states count as off.
    ui.SetCheck(7);
    EXPECT_EQ(ui.GetCheckState(), CCmdUI::kCheckOff);
    ui.SetRadio(true);
    EXPECT_EQ(ui.GetCheckState(), CCmdUI::kCheckOn);
    {
        // The source string is gone before GetText runs, so the item must keep its own copy.
        std::u16string title = u"Title";
        ui.SetText(title.c_str());
    }
    EXPECT_TRUE(ui.HasText());
    EXPECT_EQ(ui.GetText(), CString(u"Title"));
}

}  // namespace
