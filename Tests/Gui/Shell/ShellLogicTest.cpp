// What the shell decides without a window: key values, message-box answers, the command line,
// the wheel's zoom, file-name extensions, cursor records, the Quartz context over Cairo and the
// spell checker.
#include "CObject.h"
#include "CTime.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCursorRecord.h"
#include "CktMacApplication.h"
#include "CorvaneNSDataAdditions.h"
#include "OktObject.h"
#include "CktMessageBox.h"
#include "OktApplicationDelegate.h"
#include "OktMapView.h"

#include <AppKit/TlAlert.h>
#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>
#include <AppKit/TlKeyMap.h>
#include <AppKit/TlSpellChecker.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>
#include <cairo.h>
#include <gdk/gdk.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ShellLogicTests {

TEST(TlKeyMapTest, GdkKeyValuesBecomeTheMapViewsKeys)
{
    struct Case {
        unsigned keyValue;
        unsigned state;
        uint16_t key;
    };
    const Case cases[] = {
        {GDK_KEY_Tab, 0, 9},
        {GDK_KEY_Tab, GDK_SHIFT_MASK, 0x19},
        {GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK, 0x19},
        {GDK_KEY_Return, 0, 13},
        {GDK_KEY_KP_Enter, 0, 3},
        {GDK_KEY_Escape, 0, 27},
        {GDK_KEY_BackSpace, 0, 0x7F},
        {GDK_KEY_Delete, 0, 0xF728},
        {GDK_KEY_Up, 0, 0xF700},
        {GDK_KEY_Down, 0, 0xF701},
        {GDK_KEY_Left, 0, 0xF702},
        {GDK_KEY_KP_Right, 0, 0xF703},
        {GDK_KEY_F1, 0, 0xF704},
        {GDK_KEY_F2, 0, 0xF705},
        {GDK_KEY_Home, 0, 0xF729},
        {GDK_KEY_End, 0, 0xF72B},
        {GDK_KEY_Page_Up, 0, 0xF72C},
        {GDK_KEY_Page_Down, 0, 0xF72D},
        {GDK_KEY_a, 0, u'a'},
        {GDK_KEY_A, GDK_SHIFT_MASK, u'A'},
        {GDK_KEY_space, 0, u' '},
        {GDK_KEY_eacute, 0, 0xE9},
        {GDK_KEY_Shift_L, GDK_SHIFT_MASK, 0xFFFF},
        {GDK_KEY_Control_L, 0, 0xFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, TlKeyMap::KeyFromKeyValue(c.keyValue, c.state)) << gdk_keyval_name(c.keyValue);
}

TEST(TlKeyMapTest, CtrlIsTheCommandKeyAndAltTheOptionKey)
{
    EXPECT_EQ(0u, TlKeyMap::ModifiersFromState(0));
    EXPECT_EQ(0x20000u, TlKeyMap::ModifiersFromState(GDK_SHIFT_MASK));
    EXPECT_EQ(0x100000u, TlKeyMap::ModifiersFromState(GDK_CONTROL_MASK));
    EXPECT_EQ(0x80000u, TlKeyMap::ModifiersFromState(GDK_MOD1_MASK));
    EXPECT_EQ(0x120000u, TlKeyMap::ModifiersFromState(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
}

class CktMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = CktMessageBox::s_run;
        s_buttons.clear();
        CktMessageBox::s_run = [](uint32_t, const std::string&, const std::vector<std::string>& buttons) {
            s_buttons = buttons;
            return s_answer;
        };
    }
    void TearDown() override { CktMessageBox::s_run = m_saved; }

    static inline std::vector<std::string> s_buttons;
    static inline int s_answer = 0;
    int (*m_saved)(uint32_t, const std::string&, const std::vector<std::string>&) = nullptr;
};

TEST_F(CktMessageBoxTest, FlagsGiveTheirButtonsAndAnswers)
{
    struct Case {
        uint32_t flags;
        std::vector<std::string> buttons;
        std::vector<int32_t> answers;  // per button index, then for a closed alert
    };
    const Case cases[] = {
        {0x30, {"OK"}, {1, 1}},
        {0x01, {"OK", "Cancel"}, {1, 2, 2}},
        {0x23, {"Yes", "No", "Cancel"}, {6, 7, 2, 2}},
        {0x04, {"Yes", "No"}, {6, 7, 7}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.answers.size(); ++i) {
            s_answer = i + 1 < c.answers.size() ? static_cast<int>(i) : -1;
            EXPECT_EQ(c.answers[i], CktMessageBox::Show(CString(u"Question"), c.flags)) << c.flags << " " << i;
            // Every button is offered, each with its text.
            EXPECT_EQ(c.buttons, s_buttons) << c.flags;
        }
    }
}

TEST_F(CktMessageBoxTest, GivenTitlesNameTheButtonsAndTheAlertsAnswerComesBackForOtherFlags)
{
    struct Case {
        uint32_t flags;
        const char16_t* titles[3];
        std::vector<std::string> buttons;
        std::vector<int32_t> answers;  // per button index, then for a closed alert
    };
    const Case cases[] = {
        // The flags' buttons with titles of their own keep the flags' answers.
        {0x04, {u"Replace", u"Keep", nullptr}, {"Replace", "Keep"}, {6, 7, 7}},
        {0x03, {u"Save", u"Discard", u"Back"}, {"Save", "Discard", "Back"}, {6, 7, 2, 2}},
        {0x01, {u"Go", u"Stop", nullptr}, {"Go", "Stop"}, {1, 2, 2}},
        // Any other flags answer as the alert does: default 1, alternate 0, other -1.
        {0x00, {u"One", u"Two", u"Three"}, {"One", "Two", "Three"}, {1, 0, -1, 1}},
        {0x02, {u"One", nullptr, u"Three"}, {"One", "Three"}, {1, -1, 1}},
        // An empty first title is none: the flags' titles replace the others too.
        {0x01, {u"", u"Later", nullptr}, {"OK", "Cancel"}, {1, 2, 2}},
        // Flags without buttons of their own and no titles: a lone OK.
        {0x02, {nullptr, nullptr, nullptr}, {"OK"}, {1, 1}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.answers.size(); ++i) {
            s_answer = i + 1 < c.answers.size() ? static_cast<int>(i) : -1;
            EXPECT_EQ(c.answers[i], CktMessageBox::Show(CString(u"Question"), c.flags, 0, c.titles[0], c.titles[1], c.titles[2]))
                << c.flags << " " << i;
            EXPECT_EQ(c.buttons, s_buttons) << c.flags;
        }
    }
}

TEST(CktMessageBoxStyleTest, StopIsCriticalQuestionAndInformationAreInformationalTheRestWarn)
{
    const std::pair<uint32_t, int> cases[] = {
        {0x10, TlAlert::kError},       {0x20, TlAlert::kInformation}, {0x40, TlAlert::kInformation},
        {0x00, TlAlert::kWarning},     {0x30, TlAlert::kWarning},     {0x50, TlAlert::kWarning},
        {0x14, TlAlert::kError},       {0x43, TlAlert::kInformation},
    };
    for (const auto& [flags, style] : cases)
        EXPECT_EQ(style, CktMessageBox::AlertStyle(flags)) << flags;
}

// An address whose scheme no program handles answers "no application"; a missing file only
// fails, so that the user hears of the one and not of the other.
TEST(CktMacApplicationTest, AnAddressNoProgramHandlesIsToldFromOtherFailures)
{
    CktMacApplication host(nullptr);
    EXPECT_EQ(CktHostApplication::kOpenUrlNoApplication, host.OpenUrl(CString(u"tl-no-such-scheme://example.org/a")));
    EXPECT_EQ(CktHostApplication::kOpenUrlFailed, host.OpenUrl(CString(u"file:///nonexistent-tl-folder/missing.txt")));
}

TEST(OktApplicationDelegateTest, CommandLineTableConsumesValuesByPrefix)
{
    std::vector<std::string> calls;
    const std::vector<OktApplicationDelegate::Argument> table{
        {"-t", "--runtests", OktApplicationDelegate::Argument::kValueOptional,
         [&](const char* value) { calls.push_back(value != nullptr ? value : "(nil)"); }},
        {"-r", "--required", OktApplicationDelegate::Argument::kValueRequired,
         [&](const char* value) { calls.push_back(std::string("r:") + value); }}};
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> calls;
        std::vector<std::string> remaining;
    };
    const Case cases[] = {
        {{"tl", "-t", "suite", "map.tlap"}, {"suite"}, {"tl", "map.tlap"}},
        {{"tl", "-t", "-x", "map.tlap"}, {"(nil)"}, {"tl", "-x", "map.tlap"}},
        {{"tl", "--runtests"}, {"(nil)"}, {"tl"}},
        {{"tl", "-tall", "x"}, {"x"}, {"tl"}},
        {{"tl", "-r"}, {}, {"tl"}},
        {{"tl", "-r", "v", "-t"}, {"r:v", "(nil)"}, {"tl"}},
        {{"tl", "a.tlap", "b.tlap"}, {}, {"tl", "a.tlap", "b.tlap"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(c.remaining, OktApplicationDelegate::ParseCommandLineArgs(c.arguments, table)) << c.arguments[1];
        EXPECT_EQ(c.calls, calls) << c.arguments[1];
    }
}

TEST(OktMapViewZoomTest, WheelMovesAlongThePowerCurveWithinItsLimits)
{
    // One step of 50 moves the curve position by 1: from 100 % to 400 % and back to 10 %.
    EXPECT_NEAR(4.0f, OktMapView::WheelZoom(1.0f, 50.0f), 1e-4f);
    EXPECT_NEAR(0.1f, OktMapView::WheelZoom(1.0f, -50.0f), 1e-6f);
    // At the limits a further step changes nothing.
    EXPECT_EQ(OktMapView::WheelZoom(4.0f, 0.0f), OktMapView::WheelZoom(4.0f, 3.0f));
    EXPECT_FLOAT_EQ(0.1f, OktMapView::WheelZoom(0.1f, -3.0f));
    // Position 1 is 100 %; a small step up zooms in by the curve's slope.
    const float k = static_cast<float>(std::log(4.3333335) / std::log(2.0));
    EXPECT_NEAR(0.1f + 0.9f * std::pow(1.02f, k), OktMapView::WheelZoom(1.0f, 1.0f), 1e-5f);
    EXPECT_LT(OktMapView::WheelZoom(1.0f, -1.0f), 1.0f);
}

TEST(TlFileDialogTest, ANameGetsTheFormatsFirstExtensionUnlessItHasOne)
{
    const TlFileDialog::Format map{"Map", {"tlap", "xtlap"}};
    EXPECT_EQ("Plans.tlap", TlFileDialog::WithExtension("Plans", map));
    EXPECT_EQ("Plans.tlap", TlFileDialog::WithExtension("Plans.tlap", map));
    EXPECT_EQ("Plans.XTLAP", TlFileDialog::WithExtension("Plans.XTLAP", map));
    EXPECT_EQ("Plans.txt.tlap", TlFileDialog::WithExtension("Plans.txt", map));
    EXPECT_EQ(".tlap.tlap", TlFileDialog::WithExtension(".tlap", map));
    EXPECT_EQ("Plans", TlFileDialog::WithExtension("Plans", TlFileDialog::Format{"Any", {}}));
}

TEST(TlFileDialogTest, PickingAFormatRenamesAKnownExtensionOnly)
{
    const std::vector<TlFileDialog::Format> formats{{"Text", {"txt"}}, {"PNG", {"png"}}, {"Map", {"tlap", "xtlap"}}, {"Any", {}}};
    struct Case {
        const char* name;
        size_t format;
        const char* shown;
    } cases[] = {
        {"Untitled.txt", 1, "Untitled.png"},
        {"Plans.XTLAP", 0, "Plans.txt"},
        {"Plans.v2.png", 2, "Plans.v2.tlap"},
        {"Plans", 1, "Plans"},
        {"Plans.doc", 1, "Plans.doc"},
        {".txt", 1, ".txt"},
        {"Untitled.txt", 3, "Untitled.txt"},
        {"Untitled.txt", 9, "Untitled.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, TlFileDialog::SwapExtension(c.name, formats, c.format)) << c.name << " → " << c.format;
}

TEST(CktCursorRecordTest, RecordsAreKeptPerIdAndIllegalIdsGiveAnArrow)
{
    CktCursorRecord* arrow = CktCursorRecord::GetCursor(CktCursorRecord::kArrow);
    ASSERT_NE(nullptr, arrow);
    EXPECT_EQ(arrow, CktCursorRecord::GetCursor(0));
    EXPECT_NE(nullptr, CktCursorRecord::GetCursor(CktCursorRecord::kClosedHand)->GetCursorObject().GetGdkCursor());
    // Picture cursors come from the bundle's pictures; ids that share a picture share it.
    const std::string picture = CktCursorRecord::GetCursor(24)->GetCursorObject().GetName();
    EXPECT_NE(std::string::npos, picture.find("Images/CursorNewPicture.png")) << picture;
    EXPECT_NE(nullptr, CktCursorRecord::GetCursor(24)->GetCursorObject().GetGdkCursor());
    EXPECT_EQ(CktCursorRecord::GetCursor(19)->GetCursorObject().GetName(), CktCursorRecord::GetCursor(25)->GetCursorObject().GetName());
    testing::internal::CaptureStdout();
    CktCursorRecord* illegal = CktCursorRecord::GetCursor(26);
    EXPECT_EQ("illegal cursor type 26\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(26, illegal->GetId());
    EXPECT_EQ("default", illegal->GetCursorObject().GetName());
}

TEST(QuartzCairoTest, AContextOverCairoDrawsInDevicePixelsWithinTheCallersClip)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    // The caller's user space is offset by (10, 0) and clipped to its left 10 points.
    cairo_translate(cr, 10.0, 0.0);
    cairo_rectangle(cr, 0.0, 0.0, 10.0, 40.0);
    cairo_clip(cr);
    CGContextRef context = CGContextCreateWithCairo(cr, 2.0f);
    ASSERT_NE(nullptr, context);
    // A device scale of 2: (0, 0, 10, 10) in device pixels is 5 by 5 of the caller's points.
    CGContextSetRGBFillColor(context, 1.0f, 0.0f, 0.0f, 1.0f);
    CGContextFillRect(context, CGRectMake(0.0f, 0.0f, 40.0f, 10.0f));
    CGContextRelease(context);
    cairo_surface_flush(surface);
    auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
    };
    EXPECT_EQ(0xFFFF0000u, pixel(12, 2));  // inside: y grows downwards from the top
    EXPECT_EQ(0u, pixel(12, 6));           // below the 5 points
    EXPECT_EQ(0u, pixel(25, 2));           // beyond the clip
    EXPECT_EQ(0u, pixel(5, 2));            // left of the caller's origin
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace ShellLogicTests

namespace ShellLogicTests {

TEST(CorvaneNSDataAdditionsTest, BytesRoundTripThroughHexText)
{
    const std::vector<uint8_t> bytes{0x00, 0xAB, 0x10};
    EXPECT_EQ("00ab10", CorvaneNSDataAdditions::HexStringRepresentation(bytes));
    EXPECT_EQ(bytes, CorvaneNSDataAdditions::DataWithHexString("00ab10"));
    EXPECT_EQ(bytes, CorvaneNSDataAdditions::DataWithHexString("00AB10"));
    // An odd digit and anything after a broken pair are left out.
    EXPECT_EQ((std::vector<uint8_t>{0x12}), CorvaneNSDataAdditions::DataWithHexString("123"));
    EXPECT_EQ((std::vector<uint8_t>{0x12}), CorvaneNSDataAdditions::DataWithHexString("12zz34"));
    EXPECT_TRUE(CorvaneNSDataAdditions::HexStringRepresentation({}).empty());
}

// Counts its instances, to see which holder deletes what.
class CountedObject : public CObject {
public:
    CountedObject() { ++s_live; }
    ~CountedObject() override { --s_live; }
    static inline int s_live = 0;
};

TEST(OktObjectTest, AnOwningHolderDeletesItsObjectAndAPointingOneDoesNot)
{
    CountedObject kept;
    {
        std::unique_ptr<OktObject> owning(OktObject::ObjectWithObject(new CountedObject));
        std::unique_ptr<OktObject> pointing(OktObject::StaticObjectWithObject(&kept));
        EXPECT_EQ(2, CountedObject::s_live);
        // Replacing an owned object deletes it; setting the same one again keeps it.
        CObject* second = new CountedObject;
        owning->SetObject(second, true);
        EXPECT_EQ(2, CountedObject::s_live);
        owning->SetObject(second, true);
        EXPECT_EQ(second, owning->GetObject());
    }
    EXPECT_EQ(1, CountedObject::s_live);
}

// The desktop's checker with its English dictionary: the first unknown word, counted in UTF-16
// units past characters outside the basic plane, and guesses for it.
TEST(TlSpellCheckerTest, FindsTheFirstUnknownWordAndItsGuesses)
{
    TlSpellChecker checker("en_US");
    ASSERT_TRUE(checker.IsAvailable());
    struct Case {
        std::u16string text;
        int32_t location;
        int32_t length;
    };
    const Case cases[] = {
        {u"in teh box", 3, 3},
        {u"don't stop", -1, 0},
        {u"a wrold, a worlld", 2, 5},
        {u"\U0001F600 teh", 3, 3},
        {u"\U0001F600\U0001F600", -1, 0},
        {u"12 34 -- !!", -1, 0},
        {u"", -1, 0},
        // Digits keep a word unchecked; hyphens part words; the curly apostrophe is one.
        {u"mp3 teh", 4, 3},
        {u"well-knwon", 5, 5},
        {u"it\u2019s fine", -1, 0},
        {u"don't'", -1, 0},
        // Other scripts are not judged by an English dictionary.
        {u"\u65E5\u672C\u8A9E teh", 4, 3},
        {u"\u041F\u0440\u0438\u0432\u0435\u0442 wrold", 7, 5},
    };
    for (const Case& c : cases) {
        int32_t location = -1;
        int32_t length = 0;
        const bool found = checker.FindFirstMisspelled(c.text, location, length);
        EXPECT_EQ(c.location >= 0, found) << c.location;
        if (found) {
            EXPECT_EQ(c.location, location);
            EXPECT_EQ(c.length, length);
        }
    }
    // From a position, and only in the language asked for.
    int32_t location = -1;
    int32_t length = 0;
    ASSERT_TRUE(checker.FindMisspelled(u"teh teh", 1, location, length));
    EXPECT_EQ(4, location);
    EXPECT_EQ("en_US", checker.GetLanguage());
    EXPECT_EQ("en_US", TlSpellChecker("en", true).GetLanguage());
    EXPECT_EQ("en_US", TlSpellChecker("en-us", true).GetLanguage());
    EXPECT_FALSE(TlSpellChecker("xx-yy", true).IsAvailable());
    EXPECT_FALSE(TlSpellChecker("", true).IsAvailable());
    const std::vector<std::u16string> guesses = checker.Guesses(u"teh");
    EXPECT_NE(guesses.end(), std::find(guesses.begin(), guesses.end(), u"the"));
}

// A word another program adds to the personal word list (Enchant's, in a folder of the test's
// own) is known once the main loop has been idle: the answers kept meanwhile go then, also when
// their checker went first.
TEST(TlSpellCheckerTest, AWordAddedToThePersonalListIsKnownOnceTheMainLoopWasIdle)
{
    char folderName[] = "/tmp/TlSpellCheckerTest-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folderName));
    const std::filesystem::path folder(folderName);
    const char* kept = std::getenv("ENCHANT_CONFIG_DIR");
    const std::string before = kept != nullptr ? kept : "";
    setenv("ENCHANT_CONFIG_DIR", folderName, 1);
    const auto idle = [] {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    };
    idle();
    {
        TlSpellChecker checker("en_US", true);
        ASSERT_TRUE(checker.IsAvailable());
        const std::u16string text = u"a zorblaxian word";
        int32_t location = -1, length = 0;
        ASSERT_TRUE(checker.FindFirstMisspelled(text, location, length));
        EXPECT_EQ(2, location);
        // Another program adds the word; the list's time changes by whole seconds.
        const std::filesystem::path list = folder / "en_US.dic";
        std::ofstream(list, std::ios::app) << "zorblaxian\n";
        std::filesystem::last_write_time(list, std::filesystem::last_write_time(list) - std::chrono::hours(1));
        // The answer of this burst of work stands until the loop is idle.
        EXPECT_TRUE(checker.FindFirstMisspelled(text, location, length));
        idle();
        EXPECT_FALSE(checker.FindFirstMisspelled(text, location, length)) << location;
        EXPECT_TRUE(checker.FindFirstMisspelled(u"zorblaxians wrold", location, length));
        EXPECT_EQ(0, location);
    }
    // A checker gone before the loop was idle leaves nothing for it to forget.
    {
        TlSpellChecker gone("en_US", true);
        int32_t location = -1, length = 0;
        EXPECT_TRUE(gone.FindFirstMisspelled(u"teh", location, length));
    }
    idle();
    if (kept != nullptr)
        setenv("ENCHANT_CONFIG_DIR", before.c_str(), 1);
    else
        unsetenv("ENCHANT_CONFIG_DIR");
    std::filesystem::remove_all(folder);
}

// The stamp of the last reminder, as the preferences hold it.
void StoreUpdateStamp(int32_t seconds)
{
    CFNumberRef number = CFNumberCreate(kCFNumberSInt32Type, &seconds);
    CFPreferencesSetAppValue(CFSTR("UpdateCheck"), number, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    CFRelease(number);
}

TEST(UpdateReminderTest, AsksOnlyWhenAllowedAndDueAndEachAnswerStartsThePeriodAgain)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    const uint32_t allow = options->GetNumber(kOptionNumberAllowUpdateCheck);
    const auto ask = OktApplicationDelegate::s_askToCheckForUpdates;
    static std::vector<std::string> asked;
    static int answer = -1;
    OktApplicationDelegate::s_askToCheckForUpdates = [](const std::string& message, const std::string& information,
                                                        const std::vector<std::string>& buttons) {
        asked = buttons;
        asked.insert(asked.begin(), {message, information});
        return answer;
    };
    const int32_t now = static_cast<int32_t>(CTime::GetCurrentTime().GetTime());
    const int32_t longAgo = now - 400 * 86400;
    // By default the update right decides, and it is never granted here: no question, however
    // long ago the last one was.
    options->SetNumber(kOptionNumberAllowUpdateCheck, 2);
    StoreUpdateStamp(longAgo);
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_TRUE(asked.empty());

    options->SetNumber(kOptionNumberAllowUpdateCheck, 1);
    options->SetNumber(kOptionNumberCheckForUpdatesDuration, 30);
    answer = 1;
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_EQ((std::vector<std::string>{"Check for a newer version of ThoughtLoom?",
                                        "This reminder comes every 30 days. Checking opens the updates page in your web browser.",
                                        "Check Now", "Remind Me Later", "Don\u2019t Remind Me"}),
              asked);
    // Later: asked again only after the period.
    asked.clear();
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_TRUE(asked.empty());
    StoreUpdateStamp(now - 29 * 86400 - 60);
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_TRUE(asked.empty());
    StoreUpdateStamp(now - 30 * 86400 - 60);
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_FALSE(asked.empty());
    // Closed without an answer counts as later too.
    asked.clear();
    answer = -1;
    StoreUpdateStamp(longAgo);
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_FALSE(asked.empty());
    asked.clear();
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_TRUE(asked.empty());
    // Never again: the reminders stop.
    answer = 2;
    StoreUpdateStamp(longAgo);
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_FALSE(asked.empty());
    EXPECT_FALSE(options->GetFlag(kOptionFlagShowCheckForUpdates));
    asked.clear();
    StoreUpdateStamp(longAgo);
    OktApplicationDelegate::AutomaticCheckForUpdates();
    EXPECT_TRUE(asked.empty());

    options->SetFlag(kOptionFlagShowCheckForUpdates, true);
    options->SetNumber(kOptionNumberAllowUpdateCheck, allow);
    OktApplicationDelegate::s_askToCheckForUpdates = ask;
}

}  // namespace ShellLogicTests
