/*
 * Checks how the application options are loaded from the preferences store and saved back to it.
 * Tests put raw values into the store through CFPreferences, load a new options object and compare
 * what it reports, or change options, save, and read the raw values again. Both the value and its
 * stored type matter, since a flag may be kept as a number or as a boolean. The environment has to
 * point to the test's folders before the store is touched, which SetUp takes care of.
 */
#include "ApplicationTestSupport.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplicationOptionsModifiedEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktSpellingCheckerOptions.h"
#include "CktVersionInfo.h"
#include "ScopedEnvironment.h"

#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ThoughtLoomTest {
namespace {

// Each test has a preferences store of its own, in a new configuration folder.
class CktApplicationOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the first store call below, which would otherwise write to the preferences of
        // the account running the tests.
        m_config = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", MakeTestFolder("config").c_str());
        m_data = std::make_unique<ScopedEnvironment>("XDG_DATA_HOME", MakeTestFolder("data").c_str());
        // An identity is stored, so the account's name is not taken into the store.
        StoreString("UserEMail", "tester@example.org");
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp.
        m_data.reset();
        m_config.reset();
    }

    // The caller owns the returned string and has to release it. StoreString also uses this to
    // make values, not just keys.
    static CFStringRef Key(const char* key) { return CFStringCreateWithCString(key, kCFStringEncodingUTF8); }
    // Writes one value and synchronizes at once, so that a later load finds it in the store. A
    // null value removes the key. The value stays owned by the caller.
    static void Store(const char* key, CFPropertyListRef value)
    {
        CFStringRef name = Key(key);
        CFPreferencesSetAppValue(name, value, kCFPreferencesCurrentApplication);
        CFRelease(name);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    }
    static void StoreNumber(const char* key, int32_t value)
    {
        CFNumberRef number = CFNumberCreate(kCFNumberSInt32Type, &value);
        Store(key, number);
        CFRelease(number);
    }
    static void StoreString(const char* key, const char* value)
    {
        CFStringRef text = Key(value);
        Store(key, text);
        CFRelease(text);
    }
    // The two boolean constants are shared objects, so unlike the number and the string they are
    // not released.
    static void StoreBool(const char* key, bool value) { Store(key, value ? kCFBooleanTrue : kCFBooleanFalse); }

    // What the store holds for the key: a number, a boolean, a string or nothing.
    using Stored = std::variant<std::monostate, int32_t, bool, std::string>;
    // Returns the value together with its type, so that a comparison with Stored(false) fails for
    // a stored number 0. A missing key gives the empty alternative, and so does a value of some
    // other type.
    static Stored Read(const char* key)
    {
        CFStringRef name = Key(key);
        // Synchronized first, so that the value read is the one in the store.
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
        CFPropertyListRef value = CFPreferencesCopyAppValue(name, kCFPreferencesCurrentApplication);
        CFRelease(name);
        Stored result;
        if (value == nullptr)
            return result;
        if (CFGetTypeID(value) == CFNumberGetTypeID()) {
            int32_t number = 0;
            CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &number);
            result = number;
        } else if (CFGetTypeID(value) == CFBooleanGetTypeID()) {
            // CFBooleanGetValue returns an unsigned char. Without the cast the variant would take
            // it as a number, and booleans could not be told from numbers.
            result = static_cast<bool>(CFBooleanGetValue(static_cast<CFBooleanRef>(value)));
        } else if (CFGetTypeID(value) == CFStringGetTypeID()) {
            result = Utf8(CString(static_cast<CFStringRef>(value)));
        }
        // The value came from a Copy function, so it is released here, after its content has been
        // taken over.
        CFRelease(value);
        return result;
    }

    // Makes a new object on each call, so that the values can come only from the store and not
    // from an earlier object. The registry root is set before Load reads through it.
    std::unique_ptr<CktApplicationOptions> Loaded()
    {
        auto options = std::make_unique<CktApplicationOptions>();
        options->InitializeRegistryRoot(CktVersionInfo());
        options->Load();
        return options;
    }

    std::unique_ptr<ScopedEnvironment> m_config;
    std::unique_ptr<ScopedEnvironment> m_data;
};

TEST_F(CktApplicationOptionsTest, EmptyStoreGivesTheDefaultsOfTheTable)
{
    auto options = Loaded();
    // Not loaded, so it holds the built-in defaults with which the loaded object is compared.
    CktApplicationOptions defaults;
    for (uint32_t i = 0; i < kOptionFlagCount; ++i)
        EXPECT_EQ(defaults.GetFlag(EktOptionFlag(i)), options->GetFlag(EktOptionFlag(i))) << Utf8(CString(CktApplicationOptions::GetFlagKey(EktOptionFlag(i))));
    for (uint32_t i = 0; i < kOptionNumberCount; ++i)
        EXPECT_EQ(defaults.GetNumber(EktOptionNumber(i)), options->GetNumber(EktOptionNumber(i))) << Utf8(CString(CktApplicationOptions::GetNumberKey(EktOptionNumber(i))));
    EXPECT_TRUE(options->GetShowCheckForUpdates());
    EXPECT_EQ(2u, options->GetAllowUpdateCheck());
    EXPECT_EQ(0u, options->GetStartupDialogPolicy());
    EXPECT_EQ(1000u, options->GetMaxUndoCount());
    EXPECT_EQ(0xFFFFFFFFu, options->GetReviewTopicFillColor());
    EXPECT_EQ("tlap", Utf8(options->GetFileExtension()));
    // The source tells a default from a stored value even where the two are equal.
    EXPECT_EQ(CktApplicationOptions::kSourceDefault, options->GetFlagSource(kOptionFlagSaveWorkspace));
    EXPECT_EQ(CktApplicationOptions::kSourceDefault, options->GetStringSource(kOptionStringDocumentDirectory));
    // The document folder defaults to the Documents folder, with a slash.
    const std::string documents = Utf8(options->GetDocumentDirectory());
    EXPECT_EQ('/', documents.back());
    EXPECT_NE(std::string::npos, documents.find("Documents"));
    EXPECT_EQ("tester@example.org", Utf8(options->GetUserEMail()));
    // The stored address alone counts as an identity, so the name stays empty instead of being
    // filled from the account.
    EXPECT_EQ("", Utf8(options->GetUserName()));
    EXPECT_EQ("UTF-8", Utf8(CString(options->GetSaveEncoding())));
    const CktSpellingCheckerOptions* spelling = options->GetSpellingCheckerSettings();
    EXPECT_TRUE(spelling->m_checkSpellingAsYouType);
    EXPECT_FALSE(spelling->m_suggestFromMainDictionaryOnly);
    EXPECT_TRUE(spelling->m_germanPostReformRules);
}

TEST_F(CktApplicationOptionsTest, NumbersOutsideTheirRangeGiveTheDefault)
{
    struct Case {
        const char* key;
        int32_t stored;
        EktOptionNumber number;
        uint32_t loaded;
    };
    // MaxUndoCount accepts 10000 but not 10001, 0 or -5, which all give the default of 1000.
    // Colours use all 32 bits, so a negative number is kept as its bit pattern: the smallest
    // int32_t loads as 0x80000000. It is written as a subtraction because 2147483648 does not fit
    // an int.
    const Case cases[] = {
        {"MaxUndoCount", 0, kOptionNumberMaxUndoCount, 1000},
        {"MaxUndoCount", 10001, kOptionNumberMaxUndoCount, 1000},
        {"MaxUndoCount", 10000, kOptionNumberMaxUndoCount, 10000},
        {"MaxUndoCount", -5, kOptionNumberMaxUndoCount, 1000},
        {"ReviewTopicFillColor", -2147483647 - 1, kOptionNumberReviewTopicFillColor, 0x80000000u},
        {"ReviewTopicFillColor", 0x00FF8800, kOptionNumberReviewTopicFillColor, 0x00FF8800u},
        {"MapPageSelection", -1, kOptionNumberMapPageSelection, 0},
        {"EncodingOnSave", 2, kOptionNumberEncodingOnSave, 2},
    };
    for (const Case& c : cases) {
        StoreNumber(c.key, c.stored);
        auto options = Loaded();
        EXPECT_EQ(c.loaded, options->GetNumber(c.number)) << c.key << " stored as " << c.stored;
        // The source is the store even when the number was out of range and the default took its
        // place. A flag of the wrong type is reported differently, as the default.
        EXPECT_EQ(CktApplicationOptions::kSourceStore, options->GetNumberSource(c.number));
    }
    // The last case left EncodingOnSave at 2, and that number selects this encoding.
    EXPECT_EQ("ISO-8859-1", Utf8(CString(Loaded()->GetSaveEncoding())));
}

TEST_F(CktApplicationOptionsTest, FlagsAndStringsAreReadByTheirStoredType)
{
    // Flags are accepted as numbers or as booleans: 0 is false, and 2 is as true as 1. A string
    // option does not convert a number, so the prefix stored as 7 loads as empty.
    StoreNumber("DisplaySplash", 0);
    StoreNumber("BrowseMode", 2);
    StoreString("SaveWorkspace", "false");
    StoreBool("DoBackup", true);
    StoreNumber("ReviewTopicPrefix", 7);
    StoreString("FileExtension", "TLAP");
    auto options = Loaded();
    EXPECT_FALSE(options->GetDisplaySplash());
    EXPECT_TRUE(options->GetBrowseMode());
    // A flag stored as a string is no flag: the default, reported as such.
    EXPECT_TRUE(options->GetSaveWorkspace());
    EXPECT_EQ(CktApplicationOptions::kSourceDefault, options->GetFlagSource(kOptionFlagSaveWorkspace));
    EXPECT_TRUE(options->GetDoBackup());
    EXPECT_EQ(CktApplicationOptions::kSourceStore, options->GetFlagSource(kOptionFlagDoBackup));
    EXPECT_EQ("", Utf8(options->GetReviewTopicPrefix()));
    EXPECT_EQ("tlap", Utf8(options->GetFileExtension()));
    StoreString("FileExtension", "");
    EXPECT_EQ("tlap", Utf8(Loaded()->GetFileExtension()));
}

TEST_F(CktApplicationOptionsTest, DerivedFlagsFollowTheirValues)
{
    // Only 1 means left-handed. The value 2 does not, although it would be true for an ordinary
    // flag such as BrowseMode.
    for (int32_t value : {0, 1, 2}) {
        StoreNumber("LeftHandedMenusAndTaskPanes", value);
        EXPECT_EQ(value == 1, Loaded()->IsLeftHanded()) << value;
    }
    StoreBool("ShowPenViewOnStartup", true);
    EXPECT_TRUE(Loaded()->IsPenViewShown());
    StoreBool("OnlineHelpEnabled", true);
    // Online help needs the connection as well, so the flag stored as true above has no effect
    // here. The icons of hyperlinks are off for the same reason.
    StoreBool("InternetConnectionEnabled", false);
    auto options = Loaded();
    EXPECT_FALSE(options->IsOnlineHelpEnabled());
    EXPECT_FALSE(options->GetShowHyperlinkFavIconsEnabled());
}

TEST_F(CktApplicationOptionsTest, HiddenUpdateCheckIsNeitherReadNorSaved)
{
    // While the option is hidden, the stored 1 is not loaded and the flag reads false. Saving must
    // not write that false over the stored 1, or the user's choice would be lost once the option
    // is shown again.
    StoreBool("DisableShowCheckForUpdates", true);
    StoreNumber("ShowCheckForUpdates", 1);
    auto options = Loaded();
    EXPECT_FALSE(options->GetShowCheckForUpdates());
    options->Save();
    EXPECT_EQ(Stored(int32_t(1)), Read("ShowCheckForUpdates"));
    // With the option shown again the stored 1 takes effect, and a change is saved, as a number
    // and not as a boolean.
    StoreBool("DisableShowCheckForUpdates", false);
    options = Loaded();
    EXPECT_TRUE(options->GetShowCheckForUpdates());
    options->SetFlag(kOptionFlagShowCheckForUpdates, false);
    options->Save();
    EXPECT_EQ(Stored(int32_t(0)), Read("ShowCheckForUpdates"));
}

TEST_F(CktApplicationOptionsTest, SaveWritesWhatItOwnsWithTheTypesOfTheTable)
{
    auto options = Loaded();
    options->SetFlag(kOptionFlagShowUndoHints, false);
    options->SetFlag(kOptionFlagUseAutoRecovery, false);
    options->SetNumber(kOptionNumberMaxUndoCount, 50);
    options->SetString(kOptionStringReviewTopicPrefix, CString(u"R:"));
    options->Save();
    // Each option keeps its own stored type: ShowUndoHints is written as the number 0,
    // UseAutoRecovery as the boolean false. Options that were not changed are written too, such as
    // SelectAllIncludeStandardTopics.
    EXPECT_EQ(Stored(int32_t(0)), Read("ShowUndoHints"));
    EXPECT_EQ(Stored(false), Read("UseAutoRecovery"));
    EXPECT_EQ(Stored(true), Read("SelectAllIncludeStandardTopics"));
    EXPECT_EQ(Stored(int32_t(50)), Read("MaxUndoCount"));
    // The unsigned colour 0xFFFFFFFF is stored as a signed 32-bit number and therefore reads back
    // as -1.
    EXPECT_EQ(Stored(int32_t(-1)), Read("ReviewNotesFontColor"));
    EXPECT_EQ(Stored(std::string("R:")), Read("ReviewTopicPrefix"));
    EXPECT_EQ(Stored(Utf8(options->GetDocumentDirectory())), Read("DocumentDirectory"));
    // Values the options only read are never written.
    for (const char* key : {"ShowSetupWizard", "FileExtension", "WorkbookMode", "DebugBitset", "InternetConnectionEnabled",
                            "ReplaceTextAsYouType"})
        EXPECT_EQ(Stored(), Read(key)) << key;
    // Read back, the values are the same.
    auto reloaded = Loaded();
    EXPECT_FALSE(reloaded->GetShowUndoHints());
    EXPECT_FALSE(reloaded->GetUseAutoRecovery());
    EXPECT_EQ(50u, reloaded->GetMaxUndoCount());
    EXPECT_EQ("R:", Utf8(reloaded->GetReviewTopicPrefix()));
    EXPECT_EQ(Utf8(options->GetUserDataDirectory()), Utf8(reloaded->GetUserDataDirectory()));
    EXPECT_EQ(Utf8(options->GetLibraryDirectory()), Utf8(reloaded->GetLibraryDirectory()));
}

TEST_F(CktApplicationOptionsTest, TaskDatesAndTheTemplateSurviveASaveAndLoad)
{
    auto options = Loaded();
    // Arguments are the index of the pair, the start and the end. The first pair is complete; the
    // second has no end, so it is left out as a whole and its start of 3000 loads as 0.
    options->SetTaskDates(0, 1000, 2000);
    options->SetTaskDates(1, 3000, 0);
    options->SetNewDocTemplate(CString(u"Weekly Plan"));
    options->Save();
    // The times are stored as decimal strings, not as numbers.
    EXPECT_EQ(Stored(std::string("1000")), Read("DateFrom0"));
    EXPECT_EQ(Stored(std::string("2000")), Read("DateTo0"));
    // A pair with a zero time is not written.
    EXPECT_EQ(Stored(), Read("DateFrom1"));
    EXPECT_EQ(Stored(std::string("Weekly Plan")), Read("English.NewDocTemplate"));
    auto reloaded = Loaded();
    EXPECT_EQ(1000, reloaded->GetTaskDateFrom(0));
    EXPECT_EQ(2000, reloaded->GetTaskDateTo(0));
    EXPECT_EQ(0, reloaded->GetTaskDateFrom(1));
    EXPECT_EQ("Weekly Plan", Utf8(reloaded->GetNewDocTemplate()));
    // A string that is not a number to its end gives 0, not the 12 it starts with.
    StoreString("DateFrom2", "12x");
    EXPECT_EQ(0, Loaded()->GetTaskDateFrom(2));
}

TEST_F(CktApplicationOptionsTest, FoldersThatCannotBeMadeFallBackAndAreNotSaved)
{
    // Two ways for a stored folder to be unusable: no folder can be made under /proc, and the
    // second path is not absolute.
    StoreString("English.LocalUserDataDirectory", "/proc/nowhere/data");
    StoreString("English.LocalLibraryDirectory", "relative/library");
    auto options = Loaded();
    EXPECT_TRUE(options->IsUserDataDirectoryDefaulted());
    EXPECT_TRUE(options->IsLibraryDirectoryDefaulted());
    // A position of 0 means that the path starts with the test's home folder.
    EXPECT_EQ(0u, Utf8(options->GetUserDataDirectory()).find(TestHome()));
    EXPECT_EQ("/", Utf8(options->GetLibraryDirectory()).substr(0, 1));
    options->Save();
    // The stored paths are still there after the save. If the fallback were written instead, a
    // folder that is unavailable for a while would be forgotten for good.
    EXPECT_EQ(Stored(std::string("/proc/nowhere/data")), Read("English.LocalUserDataDirectory"));
    EXPECT_EQ(Stored(std::string("relative/library")), Read("English.LocalLibraryDirectory"));
}

TEST_F(CktApplicationOptionsTest, IdentityComesFromTheAccountOnlyWhenNoneIsStored)
{
    // A store with only the address keeps the other two empty.
    auto options = Loaded();
    EXPECT_EQ("", Utf8(options->GetUserCompanyName()));
    // A store without any identity asks the account once and keeps what it found.
    StoreString("UserEMail", "");
    // Null removes the key, so that no identity is stored any more. SetUp had put the address
    // there.
    Store("UserEMail", nullptr);
    ScopedEnvironment email("EMAIL", "me@example.org");
    options = Loaded();
    EXPECT_EQ("me@example.org", Utf8(options->GetUserEMail()));
    // Save was not called, so it was the load that wrote the address it found.
    EXPECT_EQ(Stored(std::string("me@example.org")), Read("UserEMail"));
}

TEST_F(CktApplicationOptionsTest, OptionsModifiedEventSavesThroughItsSubscriber)
{
    auto options = Loaded();
    // A static member gives the plain function pointer that Subscribe takes, without leaving the
    // test's scope. The callback finds the options through the event's object.
    struct Saver {
        static void Callback(CktEvent* event, void*)
        {
            static_cast<CktApplicationOptions*>(event->GetObject())->Save();
        }
    };
    CktEventPublisher* publisher = CktApplication::GetApplication()->GetEventPublisher();
    publisher->Subscribe(nullptr, &Saver::Callback, kEventApplicationOptionsModified);
    options->SetFlag(kOptionFlagShowUndoHints, false);
    // The event refers to the options object, which has to exist until Publish returns.
    CktApplicationOptionsModifiedEvent modified(options.get());
    CktApplication::GetApplication()->Publish(&modified);
    // The publisher belongs to the application and outlives this test. Left subscribed, the
    // callback would also run for events of later tests.
    publisher->Unsubscribe(nullptr, &Saver::Callback);
    // The test does not call Save itself, so the stored 0 shows that the callback ran before
    // Publish returned.
    EXPECT_EQ(Stored(int32_t(0)), Read("ShowUndoHints"));
}

}  // namespace
}  // namespace ThoughtLoomTest
