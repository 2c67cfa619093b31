/*
 * Checks character classes, name rules and string conversions of CktXmlUtilities against
 * independently written expectations. For the five character classes the expectation is the
 * production text itself: ParseProduction turns it into ranges, SetOf turns the ranges into a
 * bitset with one bit per UTF-16 unit, and two tests compare the functions with those bits, first
 * at the range edges and then over all 65536 units. Both tests read the constant table
 * kProductions, and the second also relies on its order. The later tests compare names,
 * replacements and URIs with hand-written results.
 */
#include "CString.h"
#include "CktXmlUtilities.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace xml_utilities_test {

// The character classes as XML 1.0 (second edition), Appendix B, publishes them.
const char* const kBaseCharProduction = R"(
[#x0041-#x005A] | [#x0061-#x007A] | [#x00C0-#x00D6] | [#x00D8-#x00F6] | [#x00F8-#x00FF] | [#x0100-#x0131]
| [#x0134-#x013E] | [#x0141-#x0148] | [#x014A-#x017E] | [#x0180-#x01C3] | [#x01CD-#x01F0] | [#x01F4-#x01F5]
| [#x01FA-#x0217] | [#x0250-#x02A8] | [#x02BB-#x02C1] | #x0386 | [#x0388-#x038A] | #x038C | [#x038E-#x03A1]
| [#x03A3-#x03CE] | [#x03D0-#x03D6] | #x03DA | #x03DC | #x03DE | #x03E0 | [#x03E2-#x03F3] | [#x0401-#x040C]
| [#x040E-#x044F] | [#x0451-#x045C] | [#x045E-#x0481] | [#x0490-#x04C4] | [#x04C7-#x04C8] | [#x04CB-#x04CC]
| [#x04D0-#x04EB] | [#x04EE-#x04F5] | [#x04F8-#x04F9] | [#x0531-#x0556] | #x0559 | [#x0561-#x0586]
| [#x05D0-#x05EA] | [#x05F0-#x05F2] | [#x0621-#x063A] | [#x0641-#x064A] | [#x0671-#x06B7] | [#x06BA-#x06BE]
| [#x06C0-#x06CE] | [#x06D0-#x06D3] | #x06D5 | [#x06E5-#x06E6] | [#x0905-#x0939] | #x093D | [#x0958-#x0961]
| [#x0985-#x098C] | [#x098F-#x0990] | [#x0993-#x09A8] | [#x09AA-#x09B0] | #x09B2 | [#x09B6-#x09B9]
| [#x09DC-#x09DD] | [#x09DF-#x09E1] | [#x09F0-#x09F1] | [#x0A05-#x0A0A] | [#x0A0F-#x0A10] | [#x0A13-#x0A28]
| [#x0A2A-#x0A30] | [#x0A32-#x0A33] | [#x0A35-#x0A36] | [#x0A38-#x0A39] | [#x0A59-#x0A5C] | #x0A5E
| [#x0A72-#x0A74] | [#x0A85-#x0A8B] | #x0A8D | [#x0A8F-#x0A91] | [#x0A93-#x0AA8] | [#x0AAA-#x0AB0]
| [#x0AB2-#x0AB3] | [#x0AB5-#x0AB9] | #x0ABD | #x0AE0 | [#x0B05-#x0B0C] | [#x0B0F-#x0B10] | [#x0B13-#x0B28]
| [#x0B2A-#x0B30] | [#x0B32-#x0B33] | [#x0B36-#x0B39] | #x0B3D | [#x0B5C-#x0B5D] | [#x0B5F-#x0B61]
| [#x0B85-#x0B8A] | [#x0B8E-#x0B90] | [#x0B92-#x0B95] | [#x0B99-#x0B9A] | #x0B9C | [#x0B9E-#x0B9F]
| [#x0BA3-#x0BA4] | [#x0BA8-#x0BAA] | [#x0BAE-#x0BB5] | [#x0BB7-#x0BB9] | [#x0C05-#x0C0C] | [#x0C0E-#x0C10]
| [#x0C12-#x0C28] | [#x0C2A-#x0C33] | [#x0C35-#x0C39] | [#x0C60-#x0C61] | [#x0C85-#x0C8C] | [#x0C8E-#x0C90]
| [#x0C92-#x0CA8] | [#x0CAA-#x0CB3] | [#x0CB5-#x0CB9] | #x0CDE | [#x0CE0-#x0CE1] | [#x0D05-#x0D0C]
| [#x0D0E-#x0D10] | [#x0D12-#x0D28] | [#x0D2A-#x0D39] | [#x0D60-#x0D61] | [#x0E01-#x0E2E] | #x0E30
| [#x0E32-#x0E33] | [#x0E40-#x0E45] | [#x0E81-#x0E82] | #x0E84 | [#x0E87-#x0E88] | #x0E8A | #x0E8D
| [#x0E94-#x0E97] | [#x0E99-#x0E9F] | [#x0EA1-#x0EA3] | #x0EA5 | #x0EA7 | [#x0EAA-#x0EAB] | [#x0EAD-#x0EAE]
| #x0EB0 | [#x0EB2-#x0EB3] | #x0EBD | [#x0EC0-#x0EC4] | [#x0F40-#x0F47] | [#x0F49-#x0F69] | [#x10A0-#x10C5]
| [#x10D0-#x10F6] | #x1100 | [#x1102-#x1103] | [#x1105-#x1107] | #x1109 | [#x110B-#x110C] | [#x110E-#x1112]
| #x113C | #x113E | #x1140 | #x114C | #x114E | #x1150 | [#x1154-#x1155] | #x1159 | [#x115F-#x1161] | #x1163
| #x1165 | #x1167 | #x1169 | [#x116D-#x116E] | [#x1172-#x1173] | #x1175 | #x119E | #x11A8 | #x11AB
| [#x11AE-#x11AF] | [#x11B7-#x11B8] | #x11BA | [#x11BC-#x11C2] | #x11EB | #x11F0 | #x11F9 | [#x1E00-#x1E9B]
| [#x1EA0-#x1EF9] | [#x1F00-#x1F15] | [#x1F18-#x1F1D] | [#x1F20-#x1F45] | [#x1F48-#x1F4D] | [#x1F50-#x1F57]
| #x1F59 | #x1F5B | #x1F5D | [#x1F5F-#x1F7D] | [#x1F80-#x1FB4] | [#x1FB6-#x1FBC] | #x1FBE | [#x1FC2-#x1FC4]
| [#x1FC6-#x1FCC] | [#x1FD0-#x1FD3] | [#x1FD6-#x1FDB] | [#x1FE0-#x1FEC] | [#x1FF2-#x1FF4] | [#x1FF6-#x1FFC]
| #x2126 | [#x212A-#x212B] | #x212E | [#x2180-#x2182] | [#x3041-#x3094] | [#x30A1-#x30FA] | [#x3105-#x312C]
| [#xAC00-#xD7A3])";

// The ranges need not be in ascending order, because SetOf only sets bits. IsLetter is expected to
// be the union of this class and BaseChar.
const char* const kIdeographicProduction = "[#x4E00-#x9FA5] | #x3007 | [#x3021-#x3029]";

// Some ranges here touch, such as 06D6-06DC, 06DD-06DF and 06E0-06E4. Joining them would leave the
// set unchanged but break the expected count of 95.
const char* const kCombiningCharProduction = R"(
[#x0300-#x0345] | [#x0360-#x0361] | [#x0483-#x0486] | [#x0591-#x05A1] | [#x05A3-#x05B9] | [#x05BB-#x05BD]
| #x05BF | [#x05C1-#x05C2] | #x05C4 | [#x064B-#x0652] | #x0670 | [#x06D6-#x06DC] | [#x06DD-#x06DF]
| [#x06E0-#x06E4] | [#x06E7-#x06E8] | [#x06EA-#x06ED] | [#x0901-#x0903] | #x093C | [#x093E-#x094C] | #x094D
| [#x0951-#x0954] | [#x0962-#x0963] | [#x0981-#x0983] | #x09BC | #x09BE | #x09BF | [#x09C0-#x09C4]
| [#x09C7-#x09C8] | [#x09CB-#x09CD] | #x09D7 | [#x09E2-#x09E3] | #x0A02 | #x0A3C | #x0A3E | #x0A3F
| [#x0A40-#x0A42] | [#x0A47-#x0A48] | [#x0A4B-#x0A4D] | [#x0A70-#x0A71] | [#x0A81-#x0A83] | #x0ABC
| [#x0ABE-#x0AC5] | [#x0AC7-#x0AC9] | [#x0ACB-#x0ACD] | [#x0B01-#x0B03] | #x0B3C | [#x0B3E-#x0B43]
| [#x0B47-#x0B48] | [#x0B4B-#x0B4D] | [#x0B56-#x0B57] | [#x0B82-#x0B83] | [#x0BBE-#x0BC2] | [#x0BC6-#x0BC8]
| [#x0BCA-#x0BCD] | #x0BD7 | [#x0C01-#x0C03] | [#x0C3E-#x0C44] | [#x0C46-#x0C48] | [#x0C4A-#x0C4D]
| [#x0C55-#x0C56] | [#x0C82-#x0C83] | [#x0CBE-#x0CC4] | [#x0CC6-#x0CC8] | [#x0CCA-#x0CCD] | [#x0CD5-#x0CD6]
| [#x0D02-#x0D03] | [#x0D3E-#x0D43] | [#x0D46-#x0D48] | [#x0D4A-#x0D4D] | #x0D57 | #x0E31 | [#x0E34-#x0E3A]
| [#x0E47-#x0E4E] | #x0EB1 | [#x0EB4-#x0EB9] | [#x0EBB-#x0EBC] | [#x0EC8-#x0ECD] | [#x0F18-#x0F19] | #x0F35
| #x0F37 | #x0F39 | #x0F3E | #x0F3F | [#x0F71-#x0F84] | [#x0F86-#x0F8B] | [#x0F90-#x0F95] | #x0F97
| [#x0F99-#x0FAD] | [#x0FB1-#x0FB7] | #x0FB9 | [#x20D0-#x20DC] | #x20E1 | [#x302A-#x302F] | #x3099 | #x309A)";

// The range at 0x0BE7 holds nine units where the others hold ten, so 0x0BE6 has to test false.
const char* const kDigitProduction = R"(
[#x0030-#x0039] | [#x0660-#x0669] | [#x06F0-#x06F9] | [#x0966-#x096F] | [#x09E6-#x09EF] | [#x0A66-#x0A6F]
| [#x0AE6-#x0AEF] | [#x0B66-#x0B6F] | [#x0BE7-#x0BEF] | [#x0C66-#x0C6F] | [#x0CE6-#x0CEF] | [#x0D66-#x0D6F]
| [#x0E50-#x0E59] | [#x0ED0-#x0ED9] | [#x0F20-#x0F29])";

// These units may continue a name but not start one, which the name tests below check with 0x00B7.
const char* const kExtenderProduction = R"(
#x00B7 | #x02D0 | #x02D1 | #x0387 | #x0640 | #x0E46 | #x0EC6 | #x3005 | [#x3031-#x3035] | [#x309D-#x309E]
| [#x30FC-#x30FE])";

// Both ends are inclusive, and a single character has first equal to last.
struct Range {
    unsigned first;
    unsigned last;
};

// The ranges of a production's text: "[#xAAAA-#xBBBB]" or "#xAAAA", separated by '|'.
std::vector<Range> ParseProduction(const char* text)
{
    std::vector<Range> ranges;
    std::string production(text);
    size_t pos = 0;
    // Searching for "#x" alone lets the loop pass over bars, blanks and line breaks without
    // parsing them. "[#x0660-#x0669] | #x3007" gives {0x0660, 0x0669} and {0x3007, 0x3007}.
    while ((pos = production.find("#x", pos)) != std::string::npos) {
        // Only a '[' directly before "#x" marks a range. The test of pos comes first because a
        // text may begin with "#x", and there is no character before index 0.
        const bool bracketed = pos > 0 && production[pos - 1] == '[';
        // The 2 skips "#x", and strtoul stops by itself at the '-', ']' or blank after the digits.
        unsigned first = static_cast<unsigned>(std::strtoul(production.c_str() + pos + 2, nullptr, 16));
        unsigned last = first;
        // Without this step the next find would return the same "#x" again.
        pos += 2;
        if (bracketed) {
            // A bracket must hold two numbers, since the result of this find is used without a
            // test for npos. Moving pos past the second number keeps the outer loop from reading
            // it as a range of its own.
            pos = production.find("#x", pos);
            last = static_cast<unsigned>(std::strtoul(production.c_str() + pos + 2, nullptr, 16));
            pos += 2;
        }
        ranges.push_back({first, last});
    }
    return ranges;
}

using UnitSet = std::bitset<0x10000>;

// Overlapping or repeated ranges do no harm, as setting a bit twice changes nothing. A value above
// 0xFFFF would make bitset::set throw std::out_of_range.
UnitSet SetOf(const std::vector<Range>& ranges)
{
    UnitSet set;
    // The counter is unsigned and not char16_t, so a range ending at 0xFFFF would still end the
    // loop instead of wrapping to 0.
    for (const Range& range : ranges)
        for (unsigned c = range.first; c <= range.last; ++c)
            set.set(c);
    return set;
}

std::string Hex(unsigned c)
{
    // Four digits are the minimum width, so 0x41 prints as "0041". The largest unit needs five
    // bytes with its terminator, which leaves room to spare.
    char text[8];
    std::snprintf(text, sizeof text, "%04X", c);
    return text;
}

// Ties the text of a production to the function that must agree with it.
struct Production {
    const char* name;
    const char* text;
    // Takes one UTF-16 unit, so characters beyond 0xFFFF cannot be asked about through it.
    bool (*test)(char16_t);
    // The number of ranges ParseProduction must find. The expected set comes from the same text,
    // so an entry lost from the text would otherwise show up as an error of the function under
    // test.
    size_t ranges;
};

// Keep this order: ClassesMatchTheProductionsOverEveryUnit picks its sets by index, 0 for BaseChar
// up to 4 for Extender. A new class goes at the end and also needs a place in the expressions
// there.
const Production kProductions[] = {
    {"BaseChar", kBaseCharProduction, &CktXmlUtilities::IsBaseChar, 202},
    {"Ideographic", kIdeographicProduction, &CktXmlUtilities::IsIdeographic, 3},
    {"CombiningChar", kCombiningCharProduction, &CktXmlUtilities::IsCombiningChar, 95},
    {"Digit", kDigitProduction, &CktXmlUtilities::IsDigit, 15},
    {"Extender", kExtenderProduction, &CktXmlUtilities::IsExtender, 11},
};

// Returning std::string makes EXPECT_EQ compare the characters with a literal, where two char
// pointers would be compared by address.
std::string U8(const CString& s)
{
    return s.GetUTF8();
}

// Errors in range tables tend to sit at the edges, so each range is tried at its first and last
// unit and one step beyond each. A failure here names the range, while the full sweep in the next
// test names only the unit.
TEST(CktXmlUtilitiesTest, EveryRangeOfEveryClassHasExactBoundaries)
{
    for (const Production& production : kProductions) {
        SCOPED_TRACE(production.name);
        const std::vector<Range> ranges = ParseProduction(production.text);
        // An assertion, not an expectation: with a wrong number of ranges the expected set is
        // unreliable, so the test ends here and skips the remaining classes too.
        ASSERT_EQ(ranges.size(), production.ranges);
        const UnitSet members = SetOf(ranges);
        for (const Range& range : ranges) {
            SCOPED_TRACE(Hex(range.first) + "-" + Hex(range.last));
            EXPECT_TRUE(production.test(static_cast<char16_t>(range.first)));
            EXPECT_TRUE(production.test(static_cast<char16_t>(range.last)));
            // Just outside: out of the class unless a neighbouring range of the production holds it.
            if (range.first > 0) {
                // For BaseChar, 0x0040 lies before 0x0041 and must be false. For CombiningChar,
                // 0x06DC lies before 0x06DD and must be true, because the preceding range ends
                // there.
                EXPECT_EQ(production.test(static_cast<char16_t>(range.first - 1)), members.test(range.first - 1));
            }
            // At 0xFFFF the next value would become unit 0 in the cast, and members.test(0x10000)
            // would throw.
            if (range.last < 0xFFFF) {
                EXPECT_EQ(production.test(static_cast<char16_t>(range.last + 1)), members.test(range.last + 1));
            }
        }
    }
}

// Covers what the edge test cannot, such as a stray unit far from any range, and checks the
// combined functions IsLetter, IsNCNameChar and IsNameChar against unions of the same sets.
TEST(CktXmlUtilitiesTest, ClassesMatchTheProductionsOverEveryUnit)
{
    // Parsed once before the sweep, so that each unit costs only bit lookups.
    UnitSet sets[std::size(kProductions)];
    for (size_t i = 0; i < std::size(kProductions); ++i)
        sets[i] = SetOf(ParseProduction(kProductions[i].text));
    // These names depend on the order of kProductions.
    const UnitSet& baseChar = sets[0];
    const UnitSet& ideographic = sets[1];
    const UnitSet& combining = sets[2];
    const UnitSet& digit = sets[3];
    const UnitSet& extender = sets[4];

    // The five classes are disjoint and hold only characters.
    for (size_t i = 0; i < std::size(sets); ++i)
        for (size_t j = i + 1; j < std::size(sets); ++j)
            EXPECT_TRUE((sets[i] & sets[j]).none()) << kProductions[i].name << " and " << kProductions[j].name;

    // The sweep stops after 20 bad units, so a wholly wrong class does not flood the log with
    // thousands of failures.
    size_t mismatches = 0;
    // An unsigned counter can pass 0xFFFF and end the loop; a char16_t would wrap to 0 and never
    // do so.
    for (unsigned c = 0; c <= 0xFFFF && mismatches < 20; ++c) {
        const char16_t unit = static_cast<char16_t>(c);
        const bool letter = baseChar.test(c) || ideographic.test(c);
        // The colon is left out here and added only for IsNameChar below, which is the whole
        // difference between the two functions.
        const bool ncNameChar = letter || digit.test(c) || c == '.' || c == '-' || c == '_' || combining.test(c) ||
                                extender.test(c);
        // Gathers the results of all the functions, so a unit is reported and counted once even if
        // several of them disagree.
        bool ok = true;
        for (size_t i = 0; i < std::size(kProductions); ++i)
            ok = ok && kProductions[i].test(unit) == sets[i].test(c);
        ok = ok && CktXmlUtilities::IsLetter(unit) == letter;
        ok = ok && CktXmlUtilities::IsNCNameChar(unit) == ncNameChar;
        ok = ok && CktXmlUtilities::IsNameChar(unit) == (ncNameChar || c == ':');
        // This holds in one direction only: a name character must be an XML character, but a space
        // is an XML character and not a name character.
        if (ncNameChar)
            ok = ok && CktXmlUtilities::IsChar(unit);
        if (!ok) {
            ++mismatches;
            ADD_FAILURE() << "unit " << Hex(c);
        }
    }
}

// Each change between allowed and forbidden is tried on both sides, for example 0xD7FF and 0xD800
// where the surrogates begin, and 0xFFFD and 0xFFFE near the top.
TEST(CktXmlUtilitiesTest, CharIsTheBmpPartOfTheCharProduction)
{
    const struct {
        char16_t unit;
        bool isChar;
    } cases[] = {
        {0x00, false}, {0x08, false}, {0x09, true},  {0x0A, true},   {0x0B, false},  {0x0C, false},
        {0x0D, true},  {0x0E, false}, {0x1F, false}, {0x20, true},   {0xD7FF, true}, {0xD800, false},
        {0xDBFF, false}, {0xDC00, false}, {0xDFFF, false}, {0xE000, true}, {0xFFFD, true}, {0xFFFE, false},
        {0xFFFF, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CktXmlUtilities::IsChar(test.unit), test.isChar) << Hex(test.unit);
}

TEST(CktXmlUtilitiesTest, LettersDigitsAndPunctuationOfNames)
{
    EXPECT_TRUE(CktXmlUtilities::IsLetter(0x00C0));
    // Falls in the one-unit gap between the BaseChar ranges 00C0-00D6 and 00D8-00F6.
    EXPECT_FALSE(CktXmlUtilities::IsLetter(0x00D7));  // multiplication sign
    EXPECT_TRUE(CktXmlUtilities::IsLetter(0x4E00));   // ideographic
    // An underscore may start a name, yet it is not a letter; the name checks have to allow it
    // separately.
    EXPECT_FALSE(CktXmlUtilities::IsLetter(u'_'));
    EXPECT_FALSE(CktXmlUtilities::IsLetter(u'1'));
    // The casts give all elements the type char16_t, which a braced list in a range-based for
    // needs to deduce its element type.
    for (char16_t c : {u'.', u'-', u'_', u'1', u'a', char16_t(0x00B7), char16_t(0x0300)})
        EXPECT_TRUE(CktXmlUtilities::IsNCNameChar(c)) << Hex(c);
    for (char16_t c : {u':', u' ', u'/', u'#', u'%', char16_t(0x00D7)})
        EXPECT_FALSE(CktXmlUtilities::IsNCNameChar(c)) << Hex(c);
    EXPECT_TRUE(CktXmlUtilities::IsNameChar(u':'));
    EXPECT_FALSE(CktXmlUtilities::IsNameChar(u' '));
}

TEST(CktXmlUtilitiesTest, ValidNamesAndNCNames)
{
    // The first unit has a stricter rule than the rest: "1abc" fails although "_1" passes. A colon
    // is accepted only by the Name check, even in first place. U+1F600 is stored as the surrogates
    // 0xD83D and 0xDE00, and neither is a name character.
    const struct {
        const char16_t* text;
        bool ncName;
        bool name;
    } cases[] = {
        {u"", false, false},
        {u"a", true, true},
        {u"_1", true, true},
        {u"1abc", false, false},
        {u"-a", false, false},
        {u".a", false, false},
        {u"a:b", false, true},
        {u":a", false, true},
        {u"a-b.c_d", true, true},
        {u"a b", false, false},
        {u"caf\u00E9", true, true},
        {u"e\u0301", true, true},   // a combining mark after the first unit
        {u"\u0301e", false, false},  // but not first
        {u"\u00B7a", false, false},  // nor an extender
        {u"\u3007", true, true},
        {u"a\U0001F600", false, false},
    };
    for (const auto& test : cases) {
        CString text(test.text);
        EXPECT_EQ(CktXmlUtilities::IsValidNCName(text), test.ncName) << U8(text);
        EXPECT_EQ(CktXmlUtilities::IsValidName(text), test.name) << U8(text);
    }
}

TEST(CktXmlUtilitiesTest, StringToNCNameAndName)
{
    // The replacement characters used here are all legal inside a name, which the validity checks
    // at the end of the loop depend on.
    const struct {
        const char16_t* text;
        char16_t replacement;
        // Decides what happens to a first unit that cannot start a name. With true, '_' goes in
        // front and the unit is then treated like any other, so "1st place" keeps its digit as
        // "_1st_place". With false, '_' takes its place, giving "_st_place"; it is '_' and not the
        // replacement, as " " with 'x' gives "_".
        bool insertUnderscore;
        const char* ncName;
        const char* name;
    } cases[] = {
        {u"1st place", u'_', true, "_1st_place", "_1st_place"},
        {u"1st place", u'_', false, "_st_place", "_st_place"},
        {u"good", u'-', true, "good", "good"},
        {u"a:b c", u'.', true, "a.b.c", "a:b.c"},
        {u":x", u'_', true, "__x", ":x"},
        {u":x", u'_', false, "_x", ":x"},
        {u"-", u'x', true, "_-", "_-"},
        {u" ", u'x', true, "_x", "_x"},
        {u" ", u'x', false, "_", "_"},
        {u"a\u00D7b", u'_', false, "a_b", "a_b"},
        {u"", u'_', true, "_", "_"},
    };
    for (const auto& test : cases) {
        CString text(test.text);
        SCOPED_TRACE(U8(text));
        CString ncName = CktXmlUtilities::StringToNCName(text, test.replacement, test.insertUnderscore);
        CString name = CktXmlUtilities::StringToName(text, test.replacement, test.insertUnderscore);
        EXPECT_EQ(U8(ncName), test.ncName);
        EXPECT_EQ(U8(name), test.name);
        // The result has to be a valid name even for empty text, which is why that row expects
        // "_".
        EXPECT_TRUE(CktXmlUtilities::IsValidNCName(ncName));
        EXPECT_TRUE(CktXmlUtilities::IsValidName(name));
    }
    // The text given is not changed.
    CString original(u"1 2");
    // The returned string is dropped on purpose, as only the argument matters here. This text
    // would need both an underscore and a replaced space, so a change made in place would show.
    CktXmlUtilities::StringToNCName(original, u'_', true);
    EXPECT_EQ(U8(original), "1 2");
}

TEST(CktXmlUtilitiesTest, StringToXmlStringReplacesNonCharacters)
{
    const char16_t text[] = {u'a', 0x01, u'\t', 0xFFFE, u'b', 0xD800, u'c', 0xDC00, 0};
    const char16_t expected[] = {u'a', u'?', u'\t', u'?', u'b', u'?', u'c', u'?', 0};
    EXPECT_TRUE(CktXmlUtilities::StringToXmlString(CString(text), u'?') == CString(expected));
    // A well-formed pair is a character beyond 0xFFFF and stays.
    EXPECT_EQ(U8(CktXmlUtilities::StringToXmlString(CString(u"x\U0001F600y"), u'?')), "x\xF0\x9F\x98\x80y");
    EXPECT_EQ(U8(CktXmlUtilities::StringToXmlString(CString(), u'?')), "");
}

// Only emptiness and the space U+0020 lead to a refusal here. Tab, line feed, '%' and angle
// brackets pass, so a true result does not mean that the text follows URI syntax.
TEST(CktXmlUtilitiesTest, UriIsAnyTextWithoutSpace)
{
    EXPECT_TRUE(CktXmlUtilities::IsValidUri(CString(u"http://schemas.thoughtloom.org/ThoughtLoom/Core/2003")));
    EXPECT_FALSE(CktXmlUtilities::IsValidUri(CString(u"has a space")));
    EXPECT_TRUE(CktXmlUtilities::IsValidUri(CString(u"%%<>no-uri")));
    EXPECT_TRUE(CktXmlUtilities::IsValidUri(CString(u"tab\tis\nallowed")));
    EXPECT_FALSE(CktXmlUtilities::IsValidUri(CString(u"trailing ")));
    EXPECT_FALSE(CktXmlUtilities::IsValidUri(CString()));
}

}  // namespace xml_utilities_test
