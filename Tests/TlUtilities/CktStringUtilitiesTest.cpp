/*
 * Pins down the behaviour of the CktStringUtilities functions with fixed inputs and expected
 * results. Larger groups of inputs sit in local tables that a loop walks row by row, using EXPECT
 * checks so that one failing row does not hide the rest. Some functions return their result, while
 * others rewrite a CString passed to them, so those tests make a local string first and inspect it
 * after the call. Text results mostly pass through one UTF-8 helper before they are compared with
 * narrow literals. The tests share a fixture that fixes the locale variable, and tests that need
 * other process state set it up themselves.
 */
#include "CString.h"
#include "CktStringUtilities.h"

#include <gtest/gtest.h>

#include "ScopedEnvironment.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace string_utilities_test {

// Turns a CString into a std::string, so that EXPECT_EQ compares contents and prints readable text
// on failure.
std::string U8(const CString& s)
{
    return s.GetUTF8();
}

// Case mapping follows the user's locale: pin it.
class CktStringUtilitiesTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so this is set again before each
    // test body starts.
    ScopedEnvironment m_locale{"LC_ALL", "en_US.UTF-8"};
};

TEST_F(CktStringUtilitiesTest, FindSubstringWithCaseAndWholeWordOptions)
{
    // A start below zero searches from the beginning, and one past the end finds nothing.
    // Whole-word matching tests both neighbours of a candidate and moves on when one is
    // alphanumeric: in "catcat cat" the match at 0 is followed by 'c', the one at 3 follows 't',
    // and 7 is accepted. Null text, a null pattern and an empty pattern all give -1.
    const struct {
        const char16_t* text;
        const char16_t* pattern;
        bool caseSensitive;
        bool wholeWord;
        int start;
        int found;
    } cases[] = {
        {u"concatenate", u"CAT", false, true, 0, -1},
        {u"concatenate", u"CAT", false, false, 0, 3},
        {u"concatenate", u"CAT", true, false, 0, -1},
        {u"the cat sat", u"cat", false, true, 0, 4},
        {u"the cat sat", u"cat", true, true, 0, 4},
        {u"Cat cat", u"cat", true, false, 0, 4},
        {u"Cat cat", u"cat", false, false, 0, 0},
        {u"cats cat", u"cat", false, true, 0, 5},       // a match that ends inside a word is skipped
        {u"scat cat", u"cat", false, true, 0, 5},       // so is one that starts inside a word
        {u"catcat cat", u"cat", false, true, 0, 7},     // the second "cat" follows a 't'
        {u"cat catcat", u"cat", false, true, 1, -1},
        {u"xcat", u"cat", false, true, 1, 1},           // a match at start counts as a word start
        {u"cat_dog", u"cat", false, true, 0, 0},        // '_' is not alphanumeric
        {u"\u00E9cat cat", u"cat", false, true, 0, 5},  // 'é' is
        {u"cat", u"cat", false, true, 0, 0},
        {u"cat", u"cat", false, true, 1, -1},
        {u"a cat", u"cat", false, true, 9, -1},
        {u"a cat", u"cat", false, true, -3, 2},
        {u"a cat", u"", false, true, 0, -1},
        {u"", u"cat", false, false, 0, -1},
        {nullptr, u"cat", false, false, 0, -1},
        {u"cat", nullptr, false, true, 0, -1},
    };
    for (const auto& test : cases) {
        // Null rows are shown as "(null)", so no null pointer reaches the CString constructor
        // here.
        SCOPED_TRACE(U8(CString(test.text ? test.text : u"(null)")) + " / " + U8(CString(test.pattern ? test.pattern : u"(null)")));
        EXPECT_EQ(CktStringUtilities::FindSubstring(test.text, test.pattern, test.caseSensitive, test.wholeWord, test.start),
                  test.found);
        // FindInString takes CString objects, so the null rows apply only to the pointer version
        // above. Its answer must agree with "index is not -1"; a match at index 0, as in "Cat cat"
        // without case, still counts as found.
        if (test.text && test.pattern) {
            EXPECT_EQ(CktStringUtilities::FindInString(CString(test.text), CString(test.pattern), test.caseSensitive,
                                                       test.wholeWord, test.start),
                      test.found != -1);
        }
    }
}

TEST_F(CktStringUtilitiesTest, ReverseFindOneOfAndCountOccurrences)
{
    // The second argument is a set of characters, not a substring. In "a,b;c" the comma is at 1
    // and the semicolon at 3, so the last hit is 3. An empty set matches nothing.
    EXPECT_EQ(CktStringUtilities::ReverseFindOneOf(CString(u"a,b;c"), CString(u",;")), 3);
    EXPECT_EQ(CktStringUtilities::ReverseFindOneOf(CString(u"a,b;c"), CString(u"x")), -1);
    EXPECT_EQ(CktStringUtilities::ReverseFindOneOf(CString(u"abc"), CString()), -1);
    EXPECT_EQ(CktStringUtilities::ReverseFindOneOf(CString(), CString(u"a")), -1);

    // Counting is case-sensitive: "banana" has three 'a' and no 'A'.
    EXPECT_EQ(CktStringUtilities::CountOccurrences(CString(u"banana"), u'a'), 3);
    EXPECT_EQ(CktStringUtilities::CountOccurrences(CString(u"banana"), u'A'), 0);
    EXPECT_EQ(CktStringUtilities::CountOccurrences(CString(), u'a'), 0);
}

TEST_F(CktStringUtilitiesTest, CleaningNotesAndTooltips)
{
    // The literals are split after some hex escapes because an escape takes in every hex digit
    // that follows; "\x01b" would be one character. Tab, LF and CR survive, while the other
    // control characters, including 0x7F, are dropped without a replacement.
    CString notes(u"a\x01" u"b\tc\nd\re\x7F\x1F" u"f\x0C");
    CktStringUtilities::RemoveInvalidNotesCharacters(notes);
    EXPECT_EQ(U8(notes), "ab\tc\nd\ref");

    // Here 0x18 becomes a space, a tab becomes four spaces, and both "<br>" and CRLF become a
    // single LF. 0x01 is simply removed.
    CString tooltip(u"a\x18" u"b\tc<br>d\r\ne\x01" u"f");
    CktStringUtilities::RemoveInvalidTooltipCharacters(tooltip);
    EXPECT_EQ(U8(tooltip), "a b    c\nd\nef");

    // Each '<' is doubled. The five spaces in the result are one for 0x18 and four for the tab.
    CString unformatted(u"<b>\x18\t</b>");
    CktStringUtilities::FixInvalidUnformattedTooltipCharacters(unformatted);
    EXPECT_EQ(U8(unformatted), "<<b>     <</b>");

    // Text with nothing to remove must come back unchanged.
    CString clean(u"nothing to do");
    CktStringUtilities::RemoveInvalidNotesCharacters(clean);
    EXPECT_EQ(U8(clean), "nothing to do");
}

TEST_F(CktStringUtilitiesTest, ReplaceInvalidTopicTextCharacters)
{
    // Unlike the notes cleaning, this puts a space where 0x01 and 0x7F stood, and turns a form
    // feed into CRLF. Tab, LF and CR stay as they are.
    EXPECT_EQ(U8(CktStringUtilities::ReplaceInvalidTopicTextCharacters(CString(u"a\x01" u"b\x0C" u"c\x7F" u"d\te\nf\rg"))),
              "a b\r\nc d\te\nf\rg");
    // Units that are no XML character become spaces; a well-formed surrogate pair is kept.
    const char16_t odd[] = {u'x', 0xFFFE, 0xD800, u'y', 0xDC00, 0xFFFF, 0};
    // 0xD800 is followed by 'y' and 0xDC00 has no high surrogate before it, so both are unpaired.
    // With 0xFFFE and 0xFFFF that makes four spaces, two after each letter.
    EXPECT_EQ(U8(CktStringUtilities::ReplaceInvalidTopicTextCharacters(CString(odd))), "x  y  ");
    EXPECT_EQ(U8(CktStringUtilities::ReplaceInvalidTopicTextCharacters(CString(u"ok \U0001F600"))), "ok \xF0\x9F\x98\x80");
}

TEST_F(CktStringUtilitiesTest, LineBreaks)
{
    // A CRLF between words becomes one space, not two, and a line break at the end leaves no
    // trailing space.
    EXPECT_EQ(U8(CktStringUtilities::RemoveCRLF(CString(u"a\r\nb"))), "a b");
    EXPECT_EQ(U8(CktStringUtilities::RemoveCRLF(CString(u"a\n"))), "a");

    // Only an LF without a CR before it gains one, so existing pairs are not doubled. In "\n\n"
    // the second LF follows another LF and gets its own CR. A lone CR is left alone.
    const struct {
        const char16_t* text;
        const char* converted;
    } cases[] = {
        {u"a\r\nb\nc", "a\r\nb\r\nc"},
        {u"\n\n", "\r\n\r\n"},
        {u"a\r", "a\r"},
        {u"plain", "plain"},
        {u"", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(U8(CktStringUtilities::ConvertLFsToCRLFPairs(CString(test.text))), test.converted);

    // These counts fit one rule: CR and LF each end a line, and counting stops at the first empty
    // line. In "a\r\nb" the CR ends "a" and the LF then ends an empty line, giving 1; "\na" starts
    // with an empty line and gives 0.
    const struct {
        const char16_t* text;
        int lines;
    } counts[] = {
        {u"a\nb\nc", 3}, {u"a\r\nb", 1}, {u"", 0},      {u"a", 1},
        {u"a\n", 1},     {u"\na", 0},    {u"a\rb\rc", 3}, {u"a\n\nb", 1},
    };
    for (const auto& test : counts)
        EXPECT_EQ(CktStringUtilities::GetLinesCount(CString(test.text)), test.lines) << U8(CString(test.text));
}

TEST_F(CktStringUtilitiesTest, CondenseShortenAndRemovePrefix)
{
    // The text is cut at the first space, tab or line break and "..." is added; a single word is
    // returned without it.
    EXPECT_EQ(U8(CktStringUtilities::CondenseString(CString(u"word"))), "word");
    EXPECT_EQ(U8(CktStringUtilities::CondenseString(CString(u"two words"))), "two...");
    EXPECT_EQ(U8(CktStringUtilities::CondenseString(CString(u"tab\there"))), "tab...");
    EXPECT_EQ(U8(CktStringUtilities::CondenseString(CString(u"line\r\nnext"))), "line...");
    EXPECT_EQ(U8(CktStringUtilities::CondenseString(CString(u""))), "");

    // The limit includes the three dots, so 8 leaves five characters of text. Limits below 3 still
    // give "...", which means the result can be longer than the limit.
    EXPECT_EQ(U8(CktStringUtilities::ShortenString(CString(u"0123456789"), 8)), "01234...");
    EXPECT_EQ(U8(CktStringUtilities::ShortenString(CString(u"0123456789"), 10)), "0123456789");
    EXPECT_EQ(U8(CktStringUtilities::ShortenString(CString(u"0123456789"), 3)), "...");
    EXPECT_EQ(U8(CktStringUtilities::ShortenString(CString(u"0123456789"), 1)), "...");

    // The prefix is removed only when all of it matches at the start, with the same case. A prefix
    // longer than the text, or one found further in, changes nothing.
    EXPECT_EQ(U8(CktStringUtilities::RemovePrefix(CString(u"file://x"), CString(u"file://"))), "x");
    EXPECT_EQ(U8(CktStringUtilities::RemovePrefix(CString(u"abc"), CString(u"abcd"))), "abc");
    EXPECT_EQ(U8(CktStringUtilities::RemovePrefix(CString(u"abc"), CString(u"b"))), "abc");
    EXPECT_EQ(U8(CktStringUtilities::RemovePrefix(CString(u"abc"), CString(u"ABC"))), "abc");
    EXPECT_EQ(U8(CktStringUtilities::RemovePrefix(CString(u"abc"), CString())), "abc");
    EXPECT_EQ(U8(CktStringUtilities::RemovePrefix(CString(), CString())), "");
}

TEST_F(CktStringUtilitiesTest, InsertLineSeparators)
{
    // For "abcdefghij" with width 4, the first line takes "abcd". The second loses one unit to its
    // separator and takes "efg"; as it is the last allowed line and text remains, the dots go
    // before the 'g', giving "ef...g". In "a\nb\n  \n" only blanks remain after the last line, so
    // no dots appear.
    const struct {
        const char16_t* text;
        const char16_t* separator;
        int width;
        int maxLines;
        const char* wrapped;
    } cases[] = {
        // Wrapped after the last space within the width; lines after the first count their separator.
        {u"hello world foo", u"\n", 8, 3, "hello \nworld \nfoo"},
        // On the last allowed line "..." goes before the break.
        {u"hello world foo", u"\n", 8, 2, "hello \nworld..."},
        // Lines that fit get the separator before their line feed.
        {u"a\nb\nc", u"<br>", 10, 5, "a<br>\nb<br>\nc"},
        {u"a\nb\nc", u"|", 10, 2, "a|\nb...|"},
        {u"a\nb\n  \n", u"|", 10, 2, "a|\nb|"},
        // Without a space the line is cut at the width; "..." goes one unit before the cut.
        {u"abcdefghij", u"\n", 4, 2, "abcd\nef...g"},
        // Leading blank lines are dropped; a blank result is empty.
        {u"  \n\t\nabc", u"\n", 10, 1, "abc"},
        {u"   ", u"\n", 10, 3, ""},
        {u"abc", u"\n", 10, 0, ""},
        {u"", u"\n", 10, 3, ""},
    };
    for (const auto& test : cases) {
        CString text(test.text);
        // The trace message is built here, before the call below rewrites the string, so a failure
        // reports the original input.
        SCOPED_TRACE(U8(text));
        CktStringUtilities::InsertLineSeparators(&text, CString(test.separator), test.width, test.maxLines);
        EXPECT_EQ(U8(text), test.wrapped);
    }
}

TEST_F(CktStringUtilitiesTest, Utf8Conversions)
{
    CString text(u"h\u00E9llo \U0001F600");
    // The result must compare equal to its source, including the accented letter and the surrogate
    // pair.
    EXPECT_TRUE(CktStringUtilities::UnicodeToUtf8(text) == text);
    EXPECT_EQ(CktStringUtilities::UnicodeToUtf8(CString()).GetLength(), 0);

    // The flag decides what happens to a leading byte order mark: with true it is dropped and
    // "abc" has length 3, with false it stays as one unit and the length is 4. In "\xC3\x28" the
    // second byte is no continuation byte, and such malformed input gives an empty string rather
    // than a partial one.
    EXPECT_EQ(U8(CktStringUtilities::Utf8ToUnicode("h\xC3\xA9", false)), "h\xC3\xA9");
    EXPECT_EQ(CktStringUtilities::Utf8ToUnicode("\xEF\xBB\xBF" "abc", true).GetLength(), 3);
    EXPECT_EQ(CktStringUtilities::Utf8ToUnicode("\xEF\xBB\xBF" "abc", false).GetLength(), 4);
    EXPECT_TRUE(CktStringUtilities::Utf8ToUnicode("\xC3\x28", false).IsEmpty());
    EXPECT_TRUE(CktStringUtilities::Utf8ToUnicode(nullptr, false).IsEmpty());
}

TEST_F(CktStringUtilitiesTest, AppendInt)
{
    // INT_MIN is the edge case because its magnitude does not fit in an int, so negating it before
    // formatting would overflow.
    EXPECT_EQ(U8(CktStringUtilities::AppendInt(u"n=", -42)), "n=-42");
    EXPECT_EQ(U8(CktStringUtilities::AppendInt(u"", 0)), "0");
    EXPECT_EQ(U8(CktStringUtilities::AppendInt(u"x", INT_MIN)), "x-2147483648");
    // The result does not refer to the caller's buffer.
    char16_t buffer[] = u"id";
    CString appended = CktStringUtilities::AppendInt(buffer, 7);
    buffer[0] = u'X';
    EXPECT_EQ(U8(appended), "id7");
}

TEST_F(CktStringUtilitiesTest, FindEnvironmentVariable)
{
    // The same token is passed to all three calls to show when it is written. Without any '%' it
    // keeps its old value, with a single '%' it is emptied, and with a pair it receives the name
    // including both percent signs. The return value is the index of the opening '%'.
    CString token(u"keep");
    EXPECT_EQ(CktStringUtilities::FindEnvironmentVariable(CString(u"abc"), &token), -1);
    EXPECT_EQ(U8(token), "keep");
    EXPECT_EQ(CktStringUtilities::FindEnvironmentVariable(CString(u"50% off"), &token), -1);
    EXPECT_EQ(U8(token), "");
    EXPECT_EQ(CktStringUtilities::FindEnvironmentVariable(CString(u"a%B%c%D%"), &token), 1);
    EXPECT_EQ(U8(token), "%B%");
}

TEST_F(CktStringUtilitiesTest, ReplaceEnvironmentVariables)
{
    ScopedEnvironment home("HOME", "/Users/u");
    ScopedEnvironment unset("TL_TEST_UNSET", nullptr);
    ScopedEnvironment value("TL_TEST_VALUE", "v");
    // Values that refer to themselves, to each other or hold a lone '%'.
    ScopedEnvironment self("TL_TEST_SELF", "<%TL_TEST_SELF%>");
    ScopedEnvironment ping("TL_TEST_PING", "%TL_TEST_PONG%");
    ScopedEnvironment pong("TL_TEST_PONG", "%TL_TEST_PING%");
    ScopedEnvironment percent("TL_TEST_PERCENT", "100%");

    // Inserted values are not scanned again. Otherwise the self-referring value would grow without
    // end and the ping and pong values would replace each other forever. In the last row, the '%'
    // that ends "100%" would also pair with the one that opens %HOME%. A variable set up with null
    // expands to nothing.
    const struct {
        const char16_t* text;
        const char* expanded;
    } cases[] = {
        {u"%HOME%/x", "/Users/u/x"},
        {u"a%TL_TEST_UNSET%b", "ab"},
        {u"%TL_TEST_VALUE%+%TL_TEST_VALUE%", "v+v"},
        {u"no variables", "no variables"},
        {u"one % only", "one % only"},
        {u"x%TL_TEST_SELF%y", "x<%TL_TEST_SELF%>y"},
        {u"%TL_TEST_PING%", "%TL_TEST_PONG%"},
        {u"%TL_TEST_PERCENT% of %HOME%", "100% of /Users/u"},
    };
    for (const auto& test : cases) {
        CString text(test.text);
        CktStringUtilities::ReplaceEnvironmentVariables(&text);
        EXPECT_EQ(U8(text), test.expanded) << U8(CString(test.text));
    }

    CString text(u"%TL_TEST_VALUE%-%TL_TEST_VALUE%-%HOME%");
    // The name is passed with its percent signs. Both occurrences are replaced, and the other
    // variable is left in place.
    CktStringUtilities::ReplaceEnvironmentVariable(&text, CString(u"%TL_TEST_VALUE%"));
    EXPECT_EQ(U8(text), "v-v-%HOME%");
}

TEST_F(CktStringUtilitiesTest, TestsAndNumbers)
{
    // Empty text and control characters count as blank, but a no-break space does not.
    EXPECT_TRUE(CktStringUtilities::IsBlank(CString()));
    EXPECT_TRUE(CktStringUtilities::IsBlank(CString(u" \t\r\n\x01")));
    EXPECT_FALSE(CktStringUtilities::IsBlank(CString(u" a")));
    EXPECT_FALSE(CktStringUtilities::IsBlank(CString(u"\u00A0")));

    // The values sit on both sides of each boundary: 32 to 126 are printable, 127 is not, and 128
    // is again.
    EXPECT_FALSE(CktStringUtilities::IsCharPrintable(31));
    EXPECT_TRUE(CktStringUtilities::IsCharPrintable(32));
    EXPECT_TRUE(CktStringUtilities::IsCharPrintable(126));
    EXPECT_FALSE(CktStringUtilities::IsCharPrintable(127));
    EXPECT_TRUE(CktStringUtilities::IsCharPrintable(128));

    // Number parsing skips leading spaces and stops at the first character that does not fit, so "
    // -42x" gives -42. Truth means a non-zero number or the word "true" in any case; that word is
    // not accepted after a leading space.
    const struct {
        const char16_t* text;
        long number;
        bool truth;
    } cases[] = {
        {u"  -42x", -42, true}, {u"x", 0, false},  {u"+7", 7, true},     {u"", 0, false},
        {u"TRUE", 0, true},     {u"True", 0, true}, {u"2", 2, true},      {u"yes", 0, false},
        {u"0", 0, false},       {u" true", 0, false}, {u"-1", -1, true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CktStringUtilities::StringToLong(CString(test.text)), test.number) << U8(CString(test.text));
        EXPECT_EQ(CktStringUtilities::StringToBool(CString(test.text)), test.truth) << U8(CString(test.text));
    }
}

TEST_F(CktStringUtilitiesTest, StringSerializeSize)
{
    // Each size is two bytes per unit plus an overhead that grows with the length: 254 * 2 + 4 =
    // 512, 255 * 2 + 6 = 516, and 65534 * 2 + 10 = 131078. The rows lie on either side of the two
    // steps, at 255 and 65534.
    const struct {
        int length;
        unsigned long size;
    } cases[] = {{0, 4}, {254, 512}, {255, 516}, {65533, 131072}, {65534, 131078}};
    for (const auto& test : cases) {
        std::u16string units(static_cast<size_t>(test.length), u'x');
        EXPECT_EQ(CktStringUtilities::StringSerializeSize(CString(units.c_str())), test.size) << test.length;
    }
}

TEST_F(CktStringUtilitiesTest, MakeByteString)
{
    // The unit changes at 1000 of the smaller one although units are multiples of 1024, so 1000
    // bytes is 1000 / 1024 = 0.976 and prints as "0.97 KB". Digits are cut, not rounded, to keep
    // at most three. From one tera upwards the tested result is empty.
    const uint64_t kilo = 1024, mega = kilo * kilo, giga = mega * kilo, tera = giga * kilo;
    const struct {
        uint64_t count;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {999, "999 bytes"},
        {1000, "0.97 KB"},
        {1023, "0.99 KB"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {102400, "100 KB"},
        {kilo * 999, "999 KB"},
        {kilo * 1000, "0.97 MB"},
        {10 * mega, "10.0 MB"},
        {mega * 1000 - 1, "999 MB"},
        {mega * 1000, "0.97 GB"},
        {giga, "1.00 GB"},
        {4294967295u, "4.00 GB"},  // six decimals round up before the cut
        {giga * 999, "999 GB"},
        {giga * 1000, "0.97 TB"},
        {tera - giga, "0.99 TB"},
        {tera, ""},
    };
    // The decimal point is '.' whatever the user's locale.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    // A German locale writes a decimal comma, so locale-dependent formatting would show up as
    // "1,50 KB". The previous name was copied into a std::string first, because a later setlocale
    // call may overwrite the buffer it returned.
    const bool commaLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    for (const auto& test : cases)
        EXPECT_EQ(U8(CktStringUtilities::MakeByteString(test.count)), test.text) << test.count;
    // The C locale belongs to the whole process and must be put back for later tests. The loop
    // uses EXPECT_EQ, which carries on after a failure; an ASSERT would return before this line.
    std::setlocale(LC_ALL, oldLocale.c_str());
    // A failed setlocale call leaves the locale unchanged, so the rows were still checked, but not
    // against a decimal comma.
    if (!commaLocale)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; checked in the current locale only";
}

}  // namespace string_utilities_test
