/*
 * Checks the options command, the update-check timing and the folder and first-run settings of the
 * application options. Preferences go through a store under a per-test folder: the helpers write
 * and read raw numbers there, and a freshly loaded options object shows what was really stored.
 * The command test instead works on the options object the whole application shares, so it takes a
 * snapshot first and runs it last to put the old values back. A log subscribed to the modified
 * event records what listeners can see at the moment it arrives.
 */
#include "ApplicationTestSupport.h"

#include "CTime.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommandProcessor.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktOptionsCommand.h"
#include "CktVersionInfo.h"
#include "ScopedEnvironment.h"

#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

#include <memory>

namespace ThoughtLoomTest {
namespace OptionsCommandTest {

// A preferences store of the test's own.
class CktOptionsCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The redirect has to come before the first StoreNumber, or that write would go to the
        // preferences in use outside the test. Permission for update checks is then set to 1, the
        // one value under which the due tests can answer true.
        m_config = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", MakeTestFolder("options-config").c_str());
        StoreNumber("AllowUpdateCheck", 1);
    }
    void TearDown() override { m_config.reset(); }

    // Synchronizes after setting, so an options object loaded afterwards finds the value in the
    // store. Both objects come from Create functions and are owned here; the preferences keep
    // their own reference, so releasing them at once is fine.
    static void StoreNumber(const char* key, int32_t value)
    {
        CFStringRef name = CFStringCreateWithCString(key, kCFStringEncodingUTF8);
        CFNumberRef number = CFNumberCreate(kCFNumberSInt32Type, &value);
        CFPreferencesSetAppValue(name, number, kCFPreferencesCurrentApplication);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
        CFRelease(number);
        CFRelease(name);
    }
    // Returns false both for a missing key and for a value that is no number, and leaves *value
    // untouched in either case. Synchronizing first picks up what an options object has written.
    static bool ReadNumber(const char* key, int32_t* value)
    {
        CFStringRef name = CFStringCreateWithCString(key, kCFStringEncodingUTF8);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
        CFPropertyListRef stored = CFPreferencesCopyAppValue(name, kCFPreferencesCurrentApplication);
        // Released ahead of the null check so that the early return does not leak it.
        CFRelease(name);
        if (stored == nullptr)
            return false;
        // A stored property list can be of another type, so the type is checked before the cast to
        // a number.
        const bool isNumber = CFGetTypeID(stored) == CFNumberGetTypeID();
        if (isNumber)
            CFNumberGetValue(static_cast<CFNumberRef>(stored), kCFNumberSInt32Type, value);
        CFRelease(stored);
        return isNumber;
    }
    // Seconds since 1970, narrowed to the 32 bits StoreNumber takes; this fits until 2038.
    static int32_t Now() { return static_cast<int32_t>(CTime::GetCurrentTime().GetTime()); }
    // Builds a new object on each call, so values stored since the last call are seen. The
    // registry root is set before Load reads from it.
    std::unique_ptr<CktApplicationOptions> Loaded()
    {
        auto options = std::make_unique<CktApplicationOptions>();
        options->InitializeRegistryRoot(CktVersionInfo());
        options->Load();
        return options;
    }

    std::unique_ptr<ScopedEnvironment> m_config;
};

// What the options held when event 60 arrived.
struct ModifiedLog {
    int count = 0;
    std::string userName;
    uint32_t policy = 0;
    // Starts as true, the opposite of what the command sets, so a false later proves that the
    // callback ran.
    bool undoHints = true;
    CObject* object = nullptr;

    // Reads the application's options rather than anything in the event, which shows that the new
    // values are already in place when listeners are told.
    static void OnModified(CktEvent* event, void* context)
    {
        auto* log = static_cast<ModifiedLog*>(context);
        const CktApplicationOptions* options = CktApplication::GetOptions();
        ++log->count;
        log->object = event->GetObject();
        log->userName = Utf8(options->GetUserName());
        log->policy = options->GetStartupDialogPolicy();
        log->undoHints = options->GetShowUndoHints();
    }
};

TEST_F(CktOptionsCommandTest, RunningCopiesTheValuesBackAndPublishesOneEvent)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // Holds the values from before any change. It must be built before the other command runs,
    // since it is what restores the shared options at the end.
    CktOptionsCommand original;
    EXPECT_EQ(Utf8(options->GetUserEMail()), Utf8(original.GetUserEMail()));
    EXPECT_EQ("Change Preferences", Utf8(original.GetName()));
    EXPECT_EQ(nullptr, original.GetDocument());

    ModifiedLog log;
    CktEventPublisher* publisher = CktApplication::GetApplication()->GetEventPublisher();
    // The publisher is given the address of a local, so the matching Unsubscribe has to happen
    // before the log goes out of scope.
    publisher->Subscribe(&log, &ModifiedLog::OnModified, kEventApplicationOptionsModified);
    {
        CktOptionsCommand command;
        command.SetUserName(CString(u"Ada Lovelace"));
        command.SetStartupDialogPolicy(2);
        command.SetShowUndoHints(false);
        // The snapshot is not the options: nothing changes before the command runs.
        EXPECT_NE("Ada Lovelace", Utf8(options->GetUserName()));
        CktCommand::ProcessInApplication(&command);
    }
    EXPECT_EQ(1, log.count);
    EXPECT_EQ(options, log.object);
    EXPECT_EQ("Ada Lovelace", log.userName);
    EXPECT_EQ(2u, log.policy);
    EXPECT_FALSE(log.undoHints);
    // A new command starts from the changed options.
    EXPECT_EQ("Ada Lovelace", Utf8(CktOptionsCommand().GetUserName()));

    // Runs while the log is still subscribed, which is why the count reaches 2.
    CktCommand::ProcessInApplication(&original);
    publisher->Unsubscribe(&log, &ModifiedLog::OnModified);
    EXPECT_EQ(2, log.count);
    EXPECT_EQ(Utf8(original.GetUserName()), Utf8(options->GetUserName()));
    EXPECT_TRUE(options->GetShowUndoHints());
}

TEST_F(CktOptionsCommandTest, UpdateCheckIsDueAfterTheWholePeriod)
{
    // No stamp: not due, and the stamp is written.
    auto options = Loaded();
    EXPECT_TRUE(options->CanUserUpdate());
    EXPECT_FALSE(options->IsUpdateCheckDue());
    int32_t stamp = 0;
    ASSERT_TRUE(ReadNumber("UpdateCheck", &stamp));
    EXPECT_NEAR(Now(), stamp, 5);

    struct Case {
        int32_t ageDays;
        int32_t period;
        bool due;
    };
    // With period 30, an age of 29 days is 2505660 seconds including the extra minute, short of
    // 2592000, so not due; 30 days is 2592060 and due.
    const Case cases[] = {{29, 30, false}, {30, 30, true}, {31, 30, true}, {0, 1, false}, {1, 1, true}};
    for (const Case& c : cases) {
        StoreNumber("CheckForUpdatesDuration", c.period);
        // The extra 60 seconds put the age just past a whole number of days, so the equal cases do
        // not hang on an exact second.
        StoreNumber("UpdateCheck", Now() - c.ageDays * 86400 - 60);
        EXPECT_EQ(c.due, Loaded()->IsUpdateCheckDue()) << c.ageDays << " days, period " << c.period;
    }
    // The last case left a stamp 86460 seconds old, so a value within 5 seconds of now can't be
    // that one.
    options->WriteUpdateCheckTime();
    ASSERT_TRUE(ReadNumber("UpdateCheck", &stamp));
    EXPECT_NEAR(Now(), stamp, 5);
}

TEST_F(CktOptionsCommandTest, OnlyAllowUpdateCheckOneLetsTheUserUpdate)
{
    // 2 asks for the update right, which is never granted here.
    for (int32_t allow : {0, 2}) {
        StoreNumber("AllowUpdateCheck", allow);
        // The stamp is 400 days old, so a recent check can't be the reason for the refusal.
        StoreNumber("UpdateCheck", Now() - 400 * 86400);
        auto options = Loaded();
        EXPECT_FALSE(options->CanUserUpdate()) << allow;
        EXPECT_FALSE(options->IsUpdateCheckDue()) << allow;
    }
    // A refused check writes no stamp.
    StoreNumber("AllowUpdateCheck", 0);
    // Setting a null value removes the key. With permission 1 a missing stamp gets written; here
    // it must stay missing.
    CFPreferencesSetAppValue(CFSTR("UpdateCheck"), nullptr, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    EXPECT_FALSE(Loaded()->IsUpdateCheckDue());
    int32_t stamp = 0;
    EXPECT_FALSE(ReadNumber("UpdateCheck", &stamp));
}

TEST_F(CktOptionsCommandTest, LibraryFoldersAndTheFirstRunFlag)
{
    auto options = Loaded();
    const std::string library = Utf8(options->GetLibraryDirectory());
    EXPECT_EQ(library + "Templates/", Utf8(options->GetTemplatesDirectory()));
    EXPECT_EQ(library + "Styles/", Utf8(options->GetStylesDirectory()));
    EXPECT_EQ(library + "Map Parts/", Utf8(options->GetMapPartsDirectory()));
    EXPECT_EQ(library + "Background Images/", Utf8(options->GetBackgroundImagesDirectory()));
    // The name is appended straight to the templates folder, which already ends in a slash, and
    // gets the .tlat extension.
    EXPECT_EQ(library + "Templates/Weekly.tlat", Utf8(options->GetTemplateFilePath(CString(u"Weekly"))));

    EXPECT_FALSE(options->IsInstallUserDataInProgress());
    options->SetInstallUserDataInProgress(true);
    // A second object sees the flag without any explicit save, so the setter itself writes to the
    // store.
    EXPECT_TRUE(Loaded()->IsInstallUserDataInProgress());
    options->SetInstallUserDataInProgress(false);
    EXPECT_FALSE(options->IsInstallUserDataInProgress());
}

}  // namespace OptionsCommandTest
}  // namespace ThoughtLoomTest
