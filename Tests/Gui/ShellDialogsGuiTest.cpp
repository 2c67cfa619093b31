// The shell's dialogs on the real program: a map exported as a PNG picture and a PDF through the
// export dialog (the File menu's Export, Ctrl+Shift+E), each file then read by an outside tool;
// the page setup dialog changing the map's stored page setup, undone by Ctrl+Z; a password set
// through the File menu's security sheet; a background picture chosen in the background sheet; a
// preference changed in the preferences dialog; every dialog inside the screen; the start-up
// assistant of a first launch.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ShellDialogsGuiTest {

using GuiTest::GuiProgram;

class ShellDialogsGuiTest : public GuiTest::GuiFolderTest {
protected:
    ShellDialogsGuiTest() : GuiFolderTest("ThoughtLoomDialogs") {}
    void SetUp() override
    {
        GuiFolderTest::SetUp();
        std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", PathOf("Map.tlap"));
    }
    // The number of pages pdfinfo finds, or -1 when it cannot read the file.
    static int PdfPages(const std::string& path)
    {
        std::string info;
        if (GuiTest::RunCommand({"pdfinfo", path}, &info) != 0)
            return -1;
        const size_t at = info.find("Pages:");
        int pages = -1;
        if (at != std::string::npos)
            std::sscanf(info.c_str() + at, "Pages: %d", &pages);
        return pages;
    }
    // Names the file in the dialog that is up and accepts it.
    static void Answer(GuiProgram& program, const std::string& path)
    {
        program.Key("ctrl+a");
        program.Type(path);
        program.Key("Return");
    }
};

TEST_F(ShellDialogsGuiTest, ExportsAPictureAndAPdfThroughTheExportDialog)
{
    GuiProgram program(Home(), {PathOf("Map.tlap")});
    ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();

    // The format follows the typed extension.
    const std::string png = PathOf("Map.png");
    program.Key("ctrl+shift+e");
    ASSERT_TRUE(program.WaitForWindow("Export")) << Log();
    Answer(program, png);
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return std::filesystem::exists(png); })) << Log();
    const TestSupport::TestBitmap picture = TestSupport::ReadPng(png);
    EXPECT_GT(picture.width, 100);
    EXPECT_GT(picture.height, 50);

    // A name without an extension gets the one of the format offered (the last one chosen).
    program.Key("ctrl+shift+e");
    ASSERT_TRUE(program.WaitForWindow("Export")) << Log();
    Answer(program, PathOf("Copy"));
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return std::filesystem::exists(PathOf("Copy.png")); })) << Log();

    const std::string pdf = PathOf("Map.pdf");
    program.Key("ctrl+shift+e");
    ASSERT_TRUE(program.WaitForWindow("Export")) << Log();
    Answer(program, pdf);
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return std::filesystem::exists(pdf); })) << Log();
    EXPECT_EQ(1, PdfPages(pdf));

    // Exporting changed nothing: the map quits without asking to save.
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(ShellDialogsGuiTest, PageSetupChangesTheStoredPageSetupOfTheMap)
{
    const std::string map = PathOf("Map.tlap");
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();
    std::string xml;
    ASSERT_EQ(0, GuiTest::RunCommand({"unzip", "-p", map, "Document.xml"}, &xml));
    // The map holds no page setup: it reads as fitted to one page, which the dialog shows.
    EXPECT_EQ(std::string::npos, xml.find("FitToPage="));

    // Alt+F turns "Fit to one page" off; Return accepts.
    program.Key("ctrl+shift+p");
    ASSERT_TRUE(program.WaitForWindow("Page Setup")) << Log();
    program.FocusWindow("Page Setup");
    program.Key("alt+f");
    program.Key("Return");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Page Setup") == 0; })) << Log();
    program.FocusWindow("Map.tlap");
    program.Key("ctrl+s");
    ASSERT_TRUE(GuiTest::WaitUntil([&] {
        return GuiTest::RunCommand({"unzip", "-p", map, "Document.xml"}, &xml) == 0 && xml.find("FitToPage=\"false\"") != std::string::npos;
    })) << xml;
    // The page setup is one step: undone and saved, the map is fitted to one page again.
    program.Key("ctrl+z");
    program.Key("ctrl+s");
    EXPECT_TRUE(GuiTest::WaitUntil([&] {
        return GuiTest::RunCommand({"unzip", "-p", map, "Document.xml"}, &xml) == 0 && xml.find("FitToPage=\"false\"") == std::string::npos;
    })) << xml;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(ShellDialogsGuiTest, APasswordSetInTheSecuritySheetProtectsTheSavedMap)
{
    const std::string map = PathOf("Map.tlap");
    {
        GuiProgram program(Home(), {map});
        ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();
        // File, then Set Password through their mnemonics.
        program.Key("alt+f");
        program.Key("w");
        ASSERT_TRUE(program.WaitForWindow("Document Security")) << Log();
        program.FocusWindow("Document Security");
        program.Type("open-sesame");
        program.Key("Tab");
        program.Type("open-sesame");
        program.Key("Return");
        ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Document Security") == 0; })) << Log();
        program.FocusWindow("Map.tlap");
        program.Key("ctrl+s");
        std::string entries;
        EXPECT_TRUE(GuiTest::WaitUntil([&] {
            return GuiTest::RunCommand({"unzip", "-Z1", map}, &entries) == 0 && entries.find(".zencr") != std::string::npos;
        })) << entries;
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    }
    {
        // Opened again, the map asks for its password.
        GuiProgram program(Home(), {map});
        ASSERT_TRUE(program.WaitForWindow("ThoughtLoom")) << Log();
        program.FocusWindow("ThoughtLoom");
        EXPECT_EQ(0u, program.FindWindow("Map.tlap"));
        program.Type("open-sesame");
        program.Key("Return");
        ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    }
}

TEST_F(ShellDialogsGuiTest, ABackgroundPictureChosenInTheBackgroundSheetIsSavedWithTheMap)
{
    const std::string map = PathOf("Map.tlap");
    const std::string picture = TestFixturesDir() + "/Images/ExportedMap.png";
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();
    program.Key("alt+f");
    program.Key("b");
    ASSERT_TRUE(program.WaitForWindow("Background")) << Log();
    program.FocusWindow("Background");
    // Alt+H chooses a picture: its path typed into the file dialog.
    program.Key("alt+h");
    ASSERT_TRUE(program.WaitForWindow("Choose a Background Picture")) << Log();
    program.FocusWindow("Choose a Background Picture");
    // The location field first: typed straight into the list, a busy machine loses the first keys.
    ASSERT_TRUE(program.ChooseFile("Choose a Background Picture", picture)) << Log();
    // Return accepts once the keyboard left the Choose button: Alt+O goes to the opacity.
    program.FocusWindow("Background");
    program.Key("alt+o");
    program.Key("Return");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Background") == 0; })) << Log();
    program.FocusWindow("Map.tlap");
    program.Key("ctrl+s");
    std::string xml;
    EXPECT_TRUE(GuiTest::WaitUntil([&] {
        return GuiTest::RunCommand({"unzip", "-p", map, "Document.xml"}, &xml) == 0 && xml.find("<ap:BackgroundImageData") != std::string::npos;
    }));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(ShellDialogsGuiTest, APreferenceChangedInThePreferencesDialogIsSaved)
{
    GuiProgram program(Home(), {PathOf("Map.tlap")});
    ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();
    program.Key("ctrl+comma");
    ASSERT_TRUE(program.WaitForWindow("Preferences")) << Log();
    program.FocusWindow("Preferences");
    // Alt+N clears "Show undo hints", on by default; Return accepts.
    program.Key("alt+n");
    program.Key("Return");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Preferences") == 0; })) << Log();
    const auto preferences = [this] {
        std::ifstream in(Home() + "/config/ThoughtLoom/ThoughtLoom.conf");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return preferences().find("ShowUndoHints=0") != std::string::npos; })) << preferences();

    // A number typed into its field and accepted with Return at once, without leaving the field,
    // is the one kept.
    program.FocusWindow("Map.tlap");
    program.Key("ctrl+comma");
    ASSERT_TRUE(program.WaitForWindow("Preferences")) << Log();
    program.FocusWindow("Preferences");
    program.Key("alt+m");
    program.Key("ctrl+a");
    program.Type("17");
    program.Key("Return");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Preferences") == 0; })) << Log();
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return preferences().find("AutoRecoveryTimeout=17") != std::string::npos; }))
        << preferences();
    program.FocusWindow("Map.tlap");
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(ShellDialogsGuiTest, EveryDialogFitsOnTheScreen)
{
    GuiProgram program(Home(), {PathOf("Map.tlap")});
    ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();
    std::string size;
    ASSERT_EQ(0, GuiTest::RunCommand({"xdotool", "getdisplaygeometry"}, &size));
    int screenWidth = 0;
    int screenHeight = 0;
    ASSERT_EQ(2, std::sscanf(size.c_str(), "%d %d", &screenWidth, &screenHeight)) << size;
    // The keys that open each dialog, and its title. A picture of each goes into the folder
    // TL_DIALOG_SCREENSHOTS names, when it is set.
    const struct {
        std::vector<std::string> keys;
        const char* title;
    } dialogs[] = {
        {{"ctrl+shift+s"}, "Save As"},
        {{"ctrl+shift+e"}, "Export"},
        {{"ctrl+o"}, "Open"},
        {{"ctrl+shift+p"}, "Page Setup"},
        {{"ctrl+comma"}, "Preferences"},
        {{"alt+f", "w"}, "Document Security"},
        {{"alt+f", "b"}, "Background"},
        {{"alt+f", "t"}, "Author Information"},
        {{"alt+h", "h"}, "About ThoughtLoom"},
    };
    const char* pictures = std::getenv("TL_DIALOG_SCREENSHOTS");
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.title);
        program.FocusWindow("Map.tlap");
        for (const std::string& key : dialog.keys)
            program.Key(key);
        ASSERT_TRUE(program.WaitForWindow(dialog.title)) << Log();
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(program.WindowFrame(program.FindWindow(dialog.title), x, y, width, height));
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + width, screenWidth) << x << " + " << width;
        EXPECT_LE(y + height, screenHeight) << y << " + " << height;
        if (pictures != nullptr)
            program.Screenshot(std::string(pictures) + "/" + dialog.title + ".png");
        program.FocusWindow(dialog.title);
        program.Key("Escape");
        ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow(dialog.title) == 0; })) << Log();
    }
    program.FocusWindow("Map.tlap");
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(ShellDialogsGuiTest, AMapEditedWhenTheProgramWasKilledIsOfferedAtTheNextStart)
{
    // Recovery copies every minute, the shortest interval the preferences offer, here every two
    // seconds instead.
    std::filesystem::create_directories(Home() + "/config/ThoughtLoom");
    std::ofstream(Home() + "/config/ThoughtLoom/ThoughtLoom.conf") << "[Preferences]\nStartupDialogPolicy=2\nAutoRecoveryTimeout=1\n";
    const std::vector<std::string> quickCopies{"TL_AUTO_RECOVERY_SECONDS=2"};
    const std::filesystem::path kept = Home() + "/data/ThoughtLoom/Recovered Maps";
    const auto records = [&kept] {
        int count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(kept, error))
            count += entry.path().extension() == ".recovery" ? 1 : 0;
        return count;
    };
    {
        GuiProgram program(Home(), {}, false, quickCopies);
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        // A main topic under the central topic; then the program is killed once its copy is kept.
        program.Key("Insert");
        ASSERT_TRUE(GuiTest::WaitUntil([&] { return records() == 1; }, std::chrono::seconds(120))) << Log();
    }
    const std::string map = PathOf("Recovered.tlap");
    {
        GuiProgram program(Home(), {});
        ASSERT_TRUE(program.WaitForWindow("Recovered Maps")) << Log();
        if (const char* pictures = std::getenv("TL_DIALOG_SCREENSHOTS"))
            program.Screenshot(std::string(pictures) + "/Recovered Maps.png");
        program.FocusWindow("Recovered Maps");
        // Return: OK, with "Open recovered map" chosen.
        program.Key("Return");
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        program.FocusWindow("Untitled");
        program.Key("ctrl+s");
        ASSERT_TRUE(program.WaitForWindow("Save As")) << Log();
        Answer(program, map);
        ASSERT_TRUE(GuiTest::WaitUntil([&] { return std::filesystem::exists(map); })) << Log();
        // The map with its edit; the copy went with the save.
        EXPECT_EQ(2, GuiTest::TopicCount(map));
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return records() == 0; })) << Log();
        program.FocusWindow("Recovered.tlap");
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    }
    // Nothing is offered any more.
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    EXPECT_EQ(0u, program.FindWindow("Recovered Maps"));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(ShellDialogsGuiTest, TheStartUpAssistantStoresWhetherItShowsAgain)
{
    {
        GuiProgram program(Home(), {}, true);
        ASSERT_TRUE(program.WaitForWindow("Welcome to ThoughtLoom")) << Log();
        program.FocusWindow("Welcome to ThoughtLoom");
        // Alt+S clears "Show this assistant at start-up"; Return begins.
        program.Key("alt+s");
        program.Key("Return");
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    }
    std::ifstream in(Home() + "/config/ThoughtLoom/ThoughtLoom.conf");
    const std::string preferences((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, preferences.find("StartupDialogPolicy=1")) << preferences;
    {
        // The next launch goes straight to a map.
        GuiProgram program(Home(), {});
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        EXPECT_EQ(0u, program.FindWindow("Welcome to ThoughtLoom"));
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    }
}

// Return at once, as a new user presses it: the default button begins a map, and no tutorial
// takes the key.
TEST_F(ShellDialogsGuiTest, ReturnInTheStartUpAssistantBeginsAMap)
{
    GuiProgram program(Home(), {}, true);
    ASSERT_TRUE(program.WaitForWindow("Welcome to ThoughtLoom")) << Log();
    program.FocusWindow("Welcome to ThoughtLoom");
    program.Key("Return");
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    EXPECT_EQ(0u, program.FindWindow("Welcome to ThoughtLoom"));
    program.FocusWindow("Untitled");
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
    // The check box was left as it was: the assistant shows again.
    std::ifstream in(Home() + "/config/ThoughtLoom/ThoughtLoom.conf");
    const std::string preferences((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string::npos, preferences.find("StartupDialogPolicy=1")) << preferences;
}

// A file given at launch opens alone, with no untitled map beside it; the reminder to check for
// updates still comes at such a launch once its period is over, and its answer starts the
// period again.
TEST_F(ShellDialogsGuiTest, AFileGivenAtLaunchOpensAloneAndTheUpdateReminderStillComes)
{
    const std::string preferences = Home() + "/config/ThoughtLoom/ThoughtLoom.conf";
    std::filesystem::create_directories(Home() + "/config/ThoughtLoom");
    std::ofstream(preferences) << "[Preferences]\nStartupDialogPolicy=2\nAllowUpdateCheck=1\nUpdateCheck=1000\n";
    GuiProgram program(Home(), {PathOf("Map.tlap")});
    ASSERT_TRUE(program.WaitForWindow("Map.tlap")) << Log();
    ASSERT_TRUE(program.WaitForWindow("^ThoughtLoom$")) << Log();
    EXPECT_EQ(0u, program.FindWindow("Untitled"));
    // Escape: remind me later.
    program.FocusWindow("^ThoughtLoom$");
    program.Key("Escape");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("^ThoughtLoom$") == 0; })) << Log();
    std::ifstream in(preferences);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string::npos, text.find("UpdateCheck=1000\n")) << text;
    EXPECT_NE(std::string::npos, text.find("UpdateCheck=")) << text;
    EXPECT_EQ(0u, program.FindWindow("Untitled"));
    program.FocusWindow("Map.tlap");
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A file given at launch that cannot be opened: its error comes first and, once answered, the
// launch goes on with a new map; the program does not end.
TEST_F(ShellDialogsGuiTest, AFileThatFailsToOpenAtLaunchLeavesANewMap)
{
    GuiProgram program(Home(), {PathOf("Missing.tlap")});
    ASSERT_TRUE(program.WaitForWindow("File error")) << Log();
    EXPECT_EQ(0u, program.FindWindow("Untitled"));
    program.FocusWindow("File error");
    program.Key("Return");
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    EXPECT_EQ(0u, program.FindWindow("File error"));
    EXPECT_TRUE(program.IsRunning());
    program.FocusWindow("Untitled");
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The splash window shows at a launch with "DisplaySplash" on and goes by itself; it does not
// show with the option off, nor when maps kept by the auto-save were offered first.
TEST_F(ShellDialogsGuiTest, TheSplashShowsOnlyWhenAskedForAndNotAfterRecoveredMapsWereOffered)
{
    // The splash window has no title of its own: the desktop names it after the program.
    const std::string splashTitle = "^ThoughtLoom$";
    const std::string preferences = Home() + "/config/ThoughtLoom/ThoughtLoom.conf";
    std::filesystem::create_directories(Home() + "/config/ThoughtLoom");
    const auto preferSplash = [&](bool splash) {
        std::ofstream(preferences) << "[Preferences]\nStartupDialogPolicy=2\nDisplaySplash=" << (splash ? "1" : "0") << "\n";
    };
    const auto quit = [this](GuiProgram& program) {
        program.FocusWindow("Untitled");
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
    };
    {
        preferSplash(true);
        GuiProgram program(Home(), {});
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow(splashTitle) != 0; })) << Log();
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow(splashTitle) == 0; })) << Log();
        quit(program);
    }
    {
        preferSplash(false);
        GuiProgram program(Home(), {});
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        // A splash comes before the map's window and stays up for longer than a second: once that
        // window is up and the program idle, one that was never shown will not come.
        program.Settle();
        EXPECT_EQ(0u, program.FindWindow(splashTitle));
        quit(program);
    }
    // A copy kept for a program that no longer runs.
    preferSplash(true);
    const std::filesystem::path kept = Home() + "/data/ThoughtLoom/Recovered Maps";
    std::filesystem::create_directories(kept);
    std::filesystem::permissions(kept, std::filesystem::perms::owner_all);
    std::filesystem::copy_file(PathOf("Map.tlap"), kept / "kept.tlap");
    std::ofstream(kept / "kept.recovery") << "[Recovered Map]\nCopy=kept.tlap\nOriginal=\nTitle=Kept\nSaved=1000\nProcess=0\n";
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Recovered Maps")) << Log();
    EXPECT_EQ(0u, program.FindWindow(splashTitle));
    program.FocusWindow("Recovered Maps");
    program.Key("Escape");
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.Settle();
    EXPECT_EQ(0u, program.FindWindow(splashTitle));
    quit(program);
}

}  // namespace ShellDialogsGuiTest
