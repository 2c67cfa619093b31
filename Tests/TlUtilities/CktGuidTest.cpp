/*
 * Checks how identifiers are written, read, compared and created. Fixed byte patterns pin the text
 * form in both directions, and text that cannot be read must give the null identifier instead of
 * an error. New identifiers are checked for their version bits and for repeats, within one process
 * and across a fork. The remaining tests cover equality byte by byte, the object's size and
 * independence from the locale.
 */
#include "CString.h"
#include "CktGuid.h"
#include "LocaleTestScope.h"

#include <CoreFoundation/CFUUID.h>
#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

namespace {

// Each byte holds its own index, so a swapped or skipped byte shows up at once in the text.
CFUUIDBytes GuidTestCountingBytes()
{
    CFUUIDBytes bytes;
    for (int i = 0; i < 16; ++i)
        bytes.bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

const char* const c_guidTestCountingText = "00010203-0405-0607-0809-0A0B0C0D0E0F";

}  // namespace

TEST(CktGuidTest, TextIsUpperCaseEightFourFourFourTwelve)
{
    const CktGuid guid(GuidTestCountingBytes());
    EXPECT_EQ(CString(c_guidTestCountingText), CktGuid::GuidToString(guid));
    EXPECT_EQ(CString(c_guidTestCountingText), static_cast<CString>(guid));
    EXPECT_EQ(CString("{00010203-0405-0607-0809-0A0B0C0D0E0F}"), CktGuid::GuidToStringWithBraces(guid));

    // Bytes from 0xF0 to 0xFF have the top bit set; each must still give exactly two digits, with
    // no sign extension.
    CFUUIDBytes high;
    for (int i = 0; i < 16; ++i)
        high.bytes[i] = static_cast<uint8_t>(0xF0 + i);
    EXPECT_EQ(CString("F0F1F2F3-F4F5-F6F7-F8F9-FAFBFCFDFEFF"), CktGuid::GuidToString(high));
    EXPECT_EQ(CString("00000000-0000-0000-0000-000000000000"), CktGuid::GuidToString(CktGuid::c_nullGuid));
}

TEST(CktGuidTest, TextReadsBackInEitherCaseWithOrWithoutBraces)
{
    const CktGuid expected(GuidTestCountingBytes());
    for (const char* text : {"00010203-0405-0607-0809-0A0B0C0D0E0F", "00010203-0405-0607-0809-0a0b0c0d0e0f",
                             "{00010203-0405-0607-0809-0A0B0C0D0E0F}", "{00010203-0405-0607-0809-0a0B0c0D0e0F}"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(CktGuid::AreGuidsEqual(expected, CktGuid::StringToGuid(CString(text))));
        EXPECT_TRUE(CktGuid::AreGuidsEqual(expected, CktGuid(CString(text))));
    }
    // The first and last characters go whenever the text opens with a brace.
    EXPECT_TRUE(CktGuid::AreGuidsEqual(expected, CktGuid::StringToGuid(CString("{00010203-0405-0607-0809-0A0B0C0D0E0Fx"))));
}

TEST(CktGuidTest, TextThatSpellsNoGuidGivesTheNullGuid)
{
    // Besides the empty and brace-only texts, the rows hold one digit too few, one too many, a
    // missing dash, a letter past F, an underscore in place of a dash and a leading space. Nothing
    // is trimmed or repaired except the braces.
    for (const char* text : {"", "{", "{}", "not a guid", "00010203-0405-0607-0809-0A0B0C0D0E0",
                             "00010203-0405-0607-0809-0A0B0C0D0E0F0", "000102030405-0607-0809-0A0B0C0D0E0F",
                             "00010203-0405-0607-0809-0A0B0C0D0E0G", "00010203_0405-0607-0809-0A0B0C0D0E0F",
                             " 00010203-0405-0607-0809-0A0B0C0D0E0F"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(CktGuid::StringToGuid(CString(text)).IsNull());
    }
}

TEST(CktGuidTest, NewGuidsAreRandomVersionFour)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const CktGuid guid;
        EXPECT_FALSE(guid.IsNull());
        EXPECT_FALSE(CktGuid::IsNullGuid(guid));
        const CFUUIDBytes& bytes = guid.GetBytes();
        // The high half of byte 6 holds the version, 4. The top two bits of byte 8 hold the
        // variant, binary 10, so that byte lies between 0x80 and 0xBF.
        EXPECT_EQ(0x40, bytes.bytes[6] & 0xF0);
        EXPECT_EQ(0x80, bytes.bytes[8] & 0xC0);
        const CString text = CktGuid::GuidToString(guid);
        // insert reports false in second when the text is already in the set, which makes a repeat
        // fail here.
        EXPECT_TRUE(seen.insert(text.GetUTF8()).second);
        EXPECT_TRUE(CktGuid::AreGuidsEqual(guid, CktGuid::StringToGuid(text)));
    }
    EXPECT_FALSE(CktGuid::AreGuidsEqual(CktGuid::CreateGuid(), CktGuid::CreateGuid()));
}

// Identifiers come from a pool of random bytes: a child made by fork draws its own, never the
// ones its parent hands out next.
TEST(CktGuidTest, AForkedChildMakesOtherGuidsThanItsParent)
{
    const CktGuid first;  // the pool now holds bytes for the next ones
    int channel[2];
    ASSERT_EQ(0, pipe(channel));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        close(channel[0]);
        for (int i = 0; i < 40; ++i) {
            // A line is 36 characters and a newline, 37 bytes, so the parent can split the stream
            // again at the newlines.
            const std::string text = CktGuid::GuidToString(CktGuid()).GetUTF8() + "\n";
            if (write(channel[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                _exit(1);
        }
        // _exit skips the exit handlers and buffered output inherited from the parent; a normal
        // return would go on running the test program in the child as well.
        _exit(0);
    }
    // read reports the end of the data only when no write end is open, so the parent has to close
    // its own copy or the loop below would wait forever.
    close(channel[1]);
    std::set<std::string> seen;
    // The parent draws its 40 from the pool state the child inherited. If the child used the same
    // bytes, its texts would already be in this set.
    for (int i = 0; i < 40; ++i)
        seen.insert(CktGuid::GuidToString(CktGuid()).GetUTF8());
    std::string fromChild;
    char buffer[512];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        fromChild.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    // The child is waited for after the pipe has been drained, so it cannot be stuck on a full
    // pipe at this point.
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    size_t count = 0;
    // The set still holds the parent's texts, so an insert fails both for a match with the parent
    // and for a repeat within the child's own output.
    for (size_t at = 0, end; (end = fromChild.find('\n', at)) != std::string::npos; at = end + 1, ++count)
        EXPECT_TRUE(seen.insert(fromChild.substr(at, end - at)).second) << fromChild.substr(at, end - at);
    // Without this count, a child that wrote nothing would pass the loop above.
    EXPECT_EQ(40u, count);
}

TEST(CktGuidTest, NullAndEquality)
{
    EXPECT_TRUE(CktGuid::c_nullGuid.IsNull());
    EXPECT_TRUE(CktGuid::IsNullGuid(CFUUIDBytes{}));

    CFUUIDBytes bytes = GuidTestCountingBytes();
    const CktGuid guid(bytes);
    const CktGuid copy(guid);
    EXPECT_TRUE(CktGuid::AreGuidsEqual(guid, copy));
    EXPECT_TRUE(CktGuid::AreGuidsEqual(guid, bytes));
    EXPECT_FALSE(guid.IsNull());
    // Changes one byte at a time, so a comparison or null check that skipped any of the 16
    // positions would fail.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        CFUUIDBytes other = bytes;
        other.bytes[i] ^= 0x80;
        EXPECT_FALSE(CktGuid::AreGuidsEqual(guid, other));
        CFUUIDBytes single{};
        single.bytes[i] = 1;
        EXPECT_FALSE(CktGuid::IsNullGuid(single));
    }
    CktGuid assigned;
    assigned = guid;
    EXPECT_TRUE(CktGuid::AreGuidsEqual(guid, assigned));
    // The object is as large as the raw bytes: an added field or a virtual method would break
    // this.
    EXPECT_EQ(16u, sizeof(CktGuid));
}

TEST(CktGuidTest, TextDoesNotDependOnTheLocale)
{
    LocaleTestScope locale("tr_TR.UTF-8", true);
    // If the C library did not take the Turkish locale, the checks below would prove nothing, so
    // the test stops here.
    ASSERT_TRUE(locale.CLocaleSet());
    const CktGuid guid(GuidTestCountingBytes());
    EXPECT_EQ(CString(c_guidTestCountingText), CktGuid::GuidToString(guid));
    EXPECT_TRUE(CktGuid::AreGuidsEqual(guid, CktGuid::StringToGuid(CString("00010203-0405-0607-0809-0a0b0c0d0e0f"))));
}
