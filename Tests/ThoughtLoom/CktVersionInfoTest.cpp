/*
 * Checks the version information read from the bundle, the exception self-test and the choice of
 * the user interface language. The language tests run against a preferences folder of their own
 * and compare ids with those the XML language attribute gives for a code. Together they fix the
 * order of sources: a stored AppleLanguages value decides alone, even when it is unusable, and the
 * environment counts only when nothing is stored.
 */
#include "ApplicationTestSupport.h"

#include "CktVersionInfo.h"
#include "CktXmlLanguageAttribute.h"
#include "ScopedEnvironment.h"

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace ThoughtLoomTest {
namespace {

TEST(CktVersionInfoTest, AnswersFromTheBundlesInformationValues)
{
    CktVersionInfo info;
    EXPECT_EQ("Corvane", Utf8(info.GetCompanyName()));
    EXPECT_EQ("ThoughtLoom", Utf8(info.GetProductName()));
    EXPECT_EQ("1.0.0", Utf8(info.GetFileVersion()));
    EXPECT_EQ(Utf8(info.GetFileVersion()), Utf8(info.GetProductVersion()));
    EXPECT_EQ("1", Utf8(info.GetMajorVersion()));
    EXPECT_FALSE(info.GetCopyright().IsEmpty());
    EXPECT_EQ("ThoughtLoom Help", Utf8(info.GetHelpBookName()));
    // Starts non-empty to show that a failed lookup clears the output instead of leaving the old
    // text.
    CString missing(u"x");
    EXPECT_FALSE(CktVersionInfo::GetInfoValue(CString(u"NoSuchKey"), missing));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(CktVersionInfoTest, MajorVersionIsTheTextBeforeTheFirstDot)
{
    // Without a dot the whole text is the answer, so "12" stays "12"; in ".3" the dot comes first
    // and nothing is left before it.
    const std::pair<const char16_t*, const char*> cases[] = {{u"5.2.1", "5"}, {u"12", "12"}, {u"", ""}, {u".3", ""}};
    for (const auto& [version, major] : cases)
        EXPECT_EQ(major, Utf8(CktVersionInfo::MajorVersionOf(CString(version)))) << Utf8(CString(version));
}

TEST(CktVersionInfoTest, SelfTestCatchesWhatItThrowsAndPrintsNothing)
{
    // The argument picks what is thrown: 2 and 3 come back as the file and zip results, while 1
    // ends in a normal return.
    EXPECT_EQ(CktVersionInfo::kCaughtFileException, CktVersionInfo::CatchTestException(2));
    EXPECT_EQ(CktVersionInfo::kCaughtZipException, CktVersionInfo::CatchTestException(3));
    EXPECT_EQ(CktVersionInfo::kNormalReturn, CktVersionInfo::CatchTestException(1));
    EXPECT_STREQ("global catch", CktVersionInfo::GetSelfTestText(0));
    EXPECT_STREQ("CktZipException", CktVersionInfo::GetSelfTestText(3));
    ::testing::internal::CaptureStderr();
    CktVersionInfo::RunZipExceptionSelfTest();
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
}

// Each case in a store of its own.
class CktLanguageIdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", MakeTestFolder("language").c_str());
    }
    std::unique_ptr<ScopedEnvironment> m_config;
};

// The variables are tried in the order LANGUAGE, LC_MESSAGES, LANG, and each step takes one away
// to reach the next. From "de_DE.UTF-8:fr" only the first entry counts, without its encoding and
// with a hyphen, giving de-DE.
TEST_F(CktLanguageIdTest, FallsBackOnTheEnvironmentWhenNoListIsStored)
{
    ScopedEnvironment language("LANGUAGE", "de_DE.UTF-8:fr");
    EXPECT_EQ(CktXmlLanguageAttribute::LangIDFromISO639Code(CString(u"de-DE")), CktVersionInfo::GetUserInterfaceLanguageId());
    // Rules out that the comparison above passed merely because both sides were 0.
    EXPECT_NE(0, CktVersionInfo::GetUserInterfaceLanguageId());
    ScopedEnvironment noLanguage("LANGUAGE", nullptr);
    ScopedEnvironment messages("LC_MESSAGES", "fr_FR");
    EXPECT_EQ(CktXmlLanguageAttribute::LangIDFromISO639Code(CString(u"fr-FR")), CktVersionInfo::GetUserInterfaceLanguageId());
    ScopedEnvironment noMessages("LC_MESSAGES", nullptr);
    // The plain "C" locale names no language, so the result is 0.
    ScopedEnvironment lang("LANG", "C");
    EXPECT_EQ(0, CktVersionInfo::GetUserInterfaceLanguageId());
}

TEST_F(CktLanguageIdTest, FirstEntryOfTheStoredListWins)
{
    // Names a different language from the list's first entry, so the result tells which source was
    // used.
    ScopedEnvironment language("LANGUAGE", "de_DE");
    const void* entries[] = {CFSTR("fr"), CFSTR("de")};
    CFArrayRef list = CFArrayCreate(nullptr, entries, 2, &kCFTypeArrayCallBacks);
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), list, kCFPreferencesCurrentApplication);
    CFRelease(list);
    EXPECT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    EXPECT_EQ(CktXmlLanguageAttribute::LangIDFromISO639Code(CString(u"fr")), CktVersionInfo::GetUserInterfaceLanguageId());
    // A list whose first entry is a number gives 0.
    int32_t number = 12;
    CFNumberRef first = CFNumberCreate(kCFNumberSInt32Type, &number);
    const void* mixed[] = {first, CFSTR("de")};
    list = CFArrayCreate(nullptr, mixed, 2, &kCFTypeArrayCallBacks);
    // The array holds its own reference through the CFType callbacks, so the number outlives this
    // release.
    CFRelease(first);
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), list, kCFPreferencesCurrentApplication);
    CFRelease(list);
    // Neither the "de" behind the number nor LANGUAGE is used as a substitute.
    EXPECT_EQ(0, CktVersionInfo::GetUserInterfaceLanguageId());
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), nullptr, kCFPreferencesCurrentApplication);
}

TEST_F(CktLanguageIdTest, ListWrittenByHandIsRead)
{
    // getenv can't return null here because SetUp has set the variable.
    const std::string folder = std::getenv("XDG_CONFIG_HOME") + std::string("/ThoughtLoom");
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the language is read. The list uses single-quoted entries in square brackets.
    std::ofstream(folder + "/ThoughtLoom.conf") << "[Preferences]\nAppleLanguages=['de', 'en']\n";
    EXPECT_EQ(CktXmlLanguageAttribute::LangIDFromISO639Code(CString(u"de")), CktVersionInfo::GetUserInterfaceLanguageId());
}

TEST_F(CktLanguageIdTest, StoredValueThatIsNoListGivesZero)
{
    ScopedEnvironment language("LANGUAGE", "de_DE");
    int32_t number = 7;
    CFNumberRef value = CFNumberCreate(kCFNumberSInt32Type, &number);
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), value, kCFPreferencesCurrentApplication);
    CFRelease(value);
    // A bare number blocks the environment too: de_DE is set, yet the answer is 0.
    EXPECT_EQ(0, CktVersionInfo::GetUserInterfaceLanguageId());
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), nullptr, kCFPreferencesCurrentApplication);
}

}  // namespace
}  // namespace ThoughtLoomTest
