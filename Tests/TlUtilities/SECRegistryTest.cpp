/*
 * Checks a registry-style interface whose values live in CoreFoundation preferences, kept in one
 * key file for the user and another for all users. A value is found by name alone: the key path
 * plays no part, and the user's store is searched before the shared one. User values reach their
 * file on Close or on an explicit synchronise, so tests close the registry before reading the
 * file. The folders come from environment variables and the file name from the application name,
 * both of which are process state that the tests redirect.
 */
#include "CString.h"
#include "SECRegistry.h"
#include "ScopedTestHome.h"

#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace registry_test {

// A file that cannot be opened gives an empty string, so a check that some text is absent also
// passes when there is no file.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, since a test may write the file before the store has made
// them. Existing content is replaced.
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class SECRegistryTest : public ::testing::Test {
protected:
    // The file is named after the application while the folder stays the same, as the test with
    // another application name shows.
    std::string UserFile() const { return m_home.Path("config/ThoughtLoom/ThoughtLoom.conf"); }
    std::string AllUsersFile() const { return m_home.Path("system/ThoughtLoom/ThoughtLoom.conf"); }

    ScopedTestHome m_home;
};

TEST_F(SECRegistryTest, ValueWrittenByOneInstanceIsReadByAnotherOnAnyKeyPath)
{
    SECRegistry writer;
    ASSERT_TRUE(writer.Connect(0));
    ASSERT_TRUE(writer.Open(_T("Software\\ThoughtLoom\\Options"), 0x20006));
    // The cast selects the overload: a plain int would convert equally well to uint32_t and to
    // bool.
    EXPECT_TRUE(writer.SetValue(_T("MaxUndoCount"), uint32_t(25)));
    EXPECT_TRUE(writer.SetValue(_T("UserName"), CString(_T("Ann"))));
    EXPECT_TRUE(writer.SetValue(_T("ShowGrid"), true));
    EXPECT_TRUE(writer.Close());

    SECRegistry reader;
    // Neither the instance nor the key path matches the writer's, so what is read below must have
    // been stored by name only.
    ASSERT_TRUE(reader.Open(_T("Some\\Other\\Path"), 0x20019));
    uint32_t count = 0;
    CString name;
    bool grid = false;
    EXPECT_TRUE(reader.GetValue(_T("MaxUndoCount"), count));
    EXPECT_EQ(count, 25u);
    EXPECT_TRUE(reader.GetValue(_T("UserName"), name));
    EXPECT_EQ(name.GetUTF8(), "Ann");
    EXPECT_TRUE(reader.GetValue(_T("ShowGrid"), grid));
    EXPECT_TRUE(grid);

    // Close wrote the typed values to the user's file; no temporary file is left beside it.
    std::string text = ReadText(UserFile());
    // The type is carried by the notation: bare digits for a number, single quotes for text, a
    // word for a boolean. Reading relies on it to decide which getters answer.
    EXPECT_NE(text.find("[Preferences]"), std::string::npos);
    EXPECT_NE(text.find("MaxUndoCount=25"), std::string::npos);
    EXPECT_NE(text.find("UserName='Ann'"), std::string::npos);
    EXPECT_NE(text.find("ShowGrid=true"), std::string::npos);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_home.Path("config/ThoughtLoom"))) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(SECRegistryTest, ReadsFollowTheTypeRules)
{
    WriteText(UserFile(), "[Preferences]\n"
                          "Text='hello'\n"
                          "Positive=7\n"
                          "Negative=-3\n"
                          "Zero=0\n"
                          "Yes=true\n"
                          "No=false\n"
                          "Real=2.5\n"
                          "Broken='unterminated\n");
    SECRegistry registry;

    struct Case {
        const char16_t* name;
        bool readsString;
        bool readsNumber;
        bool readsBoolean;
        uint32_t number;
        bool boolean;
    };
    // Numbers also read as booleans, non-zero being true, but booleans do not read as numbers, and
    // text reads as neither. -3 comes back as 2^32 - 3 = 0xFFFFFFFD because the getter hands out
    // the 32 bits as unsigned.
    const Case cases[] = {
        {u"Text", true, false, false, 0, false},
        {u"Positive", false, true, true, 7, true},
        {u"Negative", false, true, true, 0xFFFFFFFDu, true},  // a negative number reads as true
        {u"Zero", false, true, true, 0, false},
        {u"Yes", false, false, true, 0, true},
        {u"No", false, false, true, 0, false},
        {u"Real", false, false, false, 0, false},    // a type that is not kept
        {u"Broken", false, false, false, 0, false},  // not a value at all
        {u"Missing", false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.name).GetUTF8());
        CString text(_T("unchanged"));
        uint32_t number = 12345;
        // Starts as the opposite of the expected value, so a getter that reports success without
        // writing is caught. After a failed read the same value shows that the output was left
        // alone.
        bool boolean = !c.boolean;
        EXPECT_EQ(registry.GetStringValue(c.name, text), c.readsString);
        EXPECT_EQ(registry.GetDoubleWordValue(c.name, number), c.readsNumber);
        EXPECT_EQ(registry.GetValue(c.name, boolean), c.readsBoolean);
        if (c.readsString)
            EXPECT_EQ(text.GetUTF8(), "hello");
        else
            EXPECT_EQ(text.GetUTF8(), "unchanged");
        EXPECT_EQ(number, c.readsNumber ? c.number : 12345u);
        EXPECT_EQ(boolean, c.readsBoolean ? c.boolean : !c.boolean);
    }
}

TEST_F(SECRegistryTest, GetValueFromSystemAnswersTheRequestedTypeOnly)
{
    SECRegistry registry;
    registry.SetValue(_T("Count"), uint32_t(3));
    const void* asNumber = registry.GetValueFromSystem(_T("Count"), CFNumberGetTypeID());
    ASSERT_NE(asNumber, nullptr);
    EXPECT_EQ(CFGetTypeID(asNumber), CFNumberGetTypeID());
    // The returned object belongs to the caller, who has to release it.
    CFRelease(asNumber);
    EXPECT_EQ(registry.GetValueFromSystem(_T("Count"), CFStringGetTypeID()), nullptr);
    // A number asked for as a boolean is converted, and 3 gives the constant true object, whereas
    // asking for a string gives null.
    EXPECT_EQ(registry.GetValueFromSystem(_T("Count"), CFBooleanGetTypeID()), kCFBooleanTrue);
}

TEST_F(SECRegistryTest, TextsAndNamesSurviveTheFile)
{
    // Chosen to collide with the file's own syntax: quotes, line breaks, backslashes, a group
    // header and a comment mark. U+1F600 takes two char16_t units, so a conversion working unit by
    // unit would break it.
    const char16_t* texts[] = {u"", u"it's \"quoted\"", u"two\nlines\tand\\back", u"caf\u00e9 \U0001F600",
                               u"=[Group]\n#comment"};
    // Names need escaping too, as a raw "=", "[" or leading "#" would change how the line is
    // parsed.
    const char16_t* names[] = {u"Plain", u"with space", u"a=b[c]", u"Caf\u00e9", u"#hash"};
    {
        SECRegistry registry;
        for (size_t i = 0; i < std::size(texts); ++i)
            registry.SetStringValue(names[i], CString(texts[i]));
        registry.Close();
    }
    // A fresh store reads the file back: point the user folder elsewhere and back again.
    std::filesystem::copy(m_home.Path("config"), m_home.Path("config2"), std::filesystem::copy_options::recursive);
    // The copy has the same content under a new path, so the values found next cannot be ones
    // remembered for the old file.
    m_home.Set("XDG_CONFIG_HOME", m_home.Path("config2"));
    SECRegistry registry;
    for (size_t i = 0; i < std::size(texts); ++i) {
        CString value;
        ASSERT_TRUE(registry.GetStringValue(names[i], value)) << CString(names[i]).GetUTF8();
        EXPECT_EQ(value, CString(texts[i]));
    }
}

TEST_F(SECRegistryTest, KeysAreFlatAndCannotBeEnumeratedOrDeleted)
{
    SECRegistry registry;
    registry.SetValue(_T("Name"), CString(_T("x")));
    CString name(_T("unchanged"));
    EXPECT_FALSE(registry.EnumerateKeys(0, name));
    EXPECT_EQ(name.GetUTF8(), "unchanged");
    EXPECT_TRUE(registry.Create(_T("Software\\New"), nullptr, 0, 0xF003F, nullptr));
    // Both delete calls answer true without removing anything; the value is still readable below.
    // Callers cannot take the result as proof of removal.
    EXPECT_TRUE(registry.DeleteKey(_T("Software\\New"), true));
    EXPECT_TRUE(registry.DeleteValue(_T("Name")));
    EXPECT_TRUE(registry.GetValue(_T("Name"), name));
    EXPECT_EQ(name.GetUTF8(), "x");

    char16_t buffer[] = u"Volatile";
    CString full = registry.GetFullKey(buffer);
    // Changing the buffer afterwards shows that the returned string holds its own copy of the
    // text.
    buffer[0] = u'X';
    EXPECT_EQ(full.GetUTF8(), "Volatile");
}

TEST_F(SECRegistryTest, RootOneWritesTheAllUsersValuesWhenAllowed)
{
    SECRegistry registry;
    // Root 1 directs writes to the all-users store, while root 0 stands for the user's.
    registry.Connect(1);
    registry.SetValue(_T("SiteLicense"), CString(_T("ACME")));
    // Stored and synchronised at once, in the all-users file only.
    EXPECT_NE(ReadText(AllUsersFile()).find("SiteLicense='ACME'"), std::string::npos);
    registry.Close();
    EXPECT_EQ(ReadText(UserFile()).find("SiteLicense"), std::string::npos);

    SECRegistry user;
    CString value;
    // The user has no value of this name yet, so the lookup goes on to the all-users store.
    EXPECT_TRUE(user.GetValue(_T("SiteLicense"), value));
    EXPECT_EQ(value.GetUTF8(), "ACME");
    // The user's own value comes first.
    user.SetValue(_T("SiteLicense"), CString(_T("Mine")));
    EXPECT_TRUE(user.GetValue(_T("SiteLicense"), value));
    EXPECT_EQ(value.GetUTF8(), "Mine");
}

TEST_F(SECRegistryTest, RootOneFallsBackToTheUserWhenTheAllUsersStoreCannotBeWritten)
{
    // A regular file where a folder is needed: not writable even for the superuser.
    WriteText(m_home.Path("blocked"), "");
    // "blocked" is a file, so a folder "xdg" cannot be created below it.
    m_home.Set("XDG_CONFIG_DIRS", m_home.Path("blocked/xdg"));
    SECRegistry registry;
    registry.Connect(1);
    registry.Open(_T("Software\\ThoughtLoom"), 0x2001F);
    // Still true, because the value lands in the user's store instead; the caller gets no sign of
    // the change.
    EXPECT_TRUE(registry.SetValue(_T("AutoSave"), uint32_t(10)));
    registry.Close();

    EXPECT_NE(ReadText(UserFile()).find("AutoSave=10"), std::string::npos);
    SECRegistry reader;
    uint32_t value = 0;
    EXPECT_TRUE(reader.GetValue(_T("AutoSave"), value));
    EXPECT_EQ(value, 10u);
}

TEST_F(SECRegistryTest, SynchroniseKeepsWhatOthersWroteAndNeverWritesOverAnUnreadableFile)
{
    SECRegistry registry;
    registry.SetValue(_T("Mine"), uint32_t(1));
    registry.Close();
    // Another process adds a value, with a comment.
    WriteText(UserFile(), ReadText(UserFile()) + "# kept\nTheirs=2\n");
    // Saving has to merge: the file is read again and the new value added to what it holds.
    // Writing out remembered values alone would lose "Theirs" and the comment.
    registry.SetValue(_T("Later"), uint32_t(3));
    registry.Close();
    std::string text = ReadText(UserFile());
    EXPECT_NE(text.find("Mine=1"), std::string::npos);
    EXPECT_NE(text.find("Theirs=2"), std::string::npos);
    EXPECT_NE(text.find("Later=3"), std::string::npos);
    EXPECT_NE(text.find("# kept"), std::string::npos);
    uint32_t theirs = 0;
    EXPECT_TRUE(registry.GetValue(_T("Theirs"), theirs));
    EXPECT_EQ(theirs, 2u);

    // A folder where the file should be cannot be read: synchronising fails and changes nothing.
    std::filesystem::remove(UserFile());
    std::filesystem::create_directory(UserFile());
    // Uses the preferences calls directly so that the result of synchronising can be checked.
    CFPreferencesSetAppValue(CFSTR("Blocked"), kCFBooleanTrue, kCFPreferencesCurrentApplication);
    EXPECT_FALSE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    EXPECT_TRUE(std::filesystem::is_directory(UserFile()));
}

TEST_F(SECRegistryTest, ADamagedFileReadsAsEmptyAndIsReplacedOnWrite)
{
    WriteText(UserFile(), "this is [not a key file\n\x01\x02");
    SECRegistry registry;
    uint32_t value = 0;
    EXPECT_FALSE(registry.GetValue(_T("Anything"), value));
    // A file that opens but does not parse gives way to the new content, in contrast with an
    // unreadable path, where nothing is written.
    registry.SetValue(_T("Fresh"), uint32_t(4));
    registry.Close();
    EXPECT_NE(ReadText(UserFile()).find("Fresh=4"), std::string::npos);
}

TEST_F(SECRegistryTest, RemovingAUserValueUncoversTheAllUsersValue)
{
    WriteText(AllUsersFile(), "[Preferences]\nZoom=100\n");
    WriteText(UserFile(), "[Preferences]\nZoom=150\n");
    SECRegistry registry;
    uint32_t zoom = 0;
    EXPECT_TRUE(registry.GetValue(_T("Zoom"), zoom));
    EXPECT_EQ(zoom, 150u);
    // A null value removes the user's entry. The lookup sees that at once and falls through from
    // 150 to the shared 100, before the file has been touched.
    CFPreferencesSetAppValue(CFSTR("Zoom"), nullptr, kCFPreferencesCurrentApplication);
    EXPECT_TRUE(registry.GetValue(_T("Zoom"), zoom));
    EXPECT_EQ(zoom, 100u);
    EXPECT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    // Synchronising carries the removal into the file; otherwise 150 would return on the next
    // load.
    EXPECT_EQ(ReadText(UserFile()).find("Zoom"), std::string::npos);
}

TEST_F(SECRegistryTest, TheApplicationNameNamesTheFile)
{
    CFPreferencesSetCurrentApplicationName(CFSTR("OtherApp"));
    SECRegistry registry;
    registry.SetValue(_T("Flag"), false);
    registry.Close();
    // Restores the default name, and must come after Close so that the value is saved under the
    // other one.
    CFPreferencesSetCurrentApplicationName(nullptr);
    EXPECT_NE(ReadText(m_home.Path("config/ThoughtLoom/OtherApp.conf")).find("Flag=false"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(UserFile()));
    bool flag = true;
    // The same registry object no longer finds the value, so the name is looked up at the time of
    // the call and not fixed at construction.
    EXPECT_FALSE(registry.GetValue(_T("Flag"), flag));

    // Names that are not file names have no store.
    CFPreferencesSetAppValue(CFSTR("X"), kCFBooleanTrue, CFSTR("../escape"));
    // A name with a separator and ".." would lead out of the settings folder, so synchronising
    // fails and the value set above cannot be read back.
    EXPECT_FALSE(CFPreferencesAppSynchronize(CFSTR("../escape")));
    EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("X"), CFSTR("../escape")), nullptr);
}

}  // namespace registry_test
