// The main road of a person at the keyboard, on the real program in its window: a new map,
// topics inserted and navigated with keys, undo and redo, zoom and scroll, saving through the
// save dialog, closing with the save prompt, the saved map opened again from the command line,
// pictured and compared with its golden picture, then topics selected with a click and a
// rubber band and deleted.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ThoughtLoomGuiTest {

using GuiTest::GuiProgram;
using GuiTest::TopicCount;

class ThoughtLoomWindowTest : public GuiTest::GuiFolderTest {
protected:
    ThoughtLoomWindowTest() : GuiFolderTest("ThoughtLoomGui") {}
    // Ctrl+S on an untitled map, the path typed into the save dialog; true once the file is there.
    static bool SaveUntitledAs(GuiProgram& program, const std::string& path)
    {
        program.Key("ctrl+s");
        if (!program.AnswerSaveAs(path))
            return false;
        return GuiTest::WaitUntil([&] { return std::filesystem::exists(path); });
    }
    // Waits until the pointer over the point shows another cursor than over the background: a
    // busy program has then taken the clicks before and shows the handle there.
    static bool WaitForHandle(GuiProgram& program, int x, int y)
    {
        program.MoveTo(20, 300);
        const std::string background = program.Cursor();
        return !background.empty() && GuiTest::WaitUntil([&] {
            program.MoveTo(x, y);
            return program.Cursor() != background;
        });
    }

    // Places in the window of the map with its toolbar and bottom bar.
    static constexpr int kFindFieldX = 90, kFindFieldY = 580;
    static constexpr int kTopicPopUpX = 22, kTopicPopUpY = 48;
    static constexpr int kSubtopicItemX = 60, kSubtopicItemY = 100;
    static constexpr int kFontsItemX = 674, kFontsItemY = 55;
    static constexpr int kCalloutItemX = 268, kCalloutItemY = 55;
    static constexpr int kBoldBoxX = 22, kBoldBoxY = 100;
    static constexpr int kApplyX = 315, kApplyY = 174;
    // A map large enough to keep the program busy for well over the busy cursor's delay on a quick
    // machine too, and a place of its window's background: on a quiet core Select All over 8,000
    // topics ended too soon for the busy cursor, over 14,000 not. The address sanitizer slows the
    // program a few times over even with the product optimised: there 4,000 were enough.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kLargeMainTopics = 40, kLargeSubTopics = 300;
#else
    static constexpr int kLargeMainTopics = 40, kLargeSubTopics = 1000;
#endif
    static constexpr int kBackgroundX = 60, kBackgroundY = 300;
    // The texts of the two main topics of a map of Centre, Alpha and Bravo.
    static constexpr int kAlphaX = 445, kAlphaY = 307, kCentreX = 365, kCentreY = 313;
    // Alpha's sub-topic in the map of Centre, Alpha with Delta, and Bravo.
    static constexpr int kDeltaX = 482, kDeltaY = 301, kCentreTextX = 338;

    // How the screen differs from a golden picture; empty when it matches. A loaded machine may
    // show a frame late: the picture is taken until it matches or the time is up.
    std::string ScreenDifference(GuiProgram& program, const char* picture, const char* golden) const
    {
        const std::string path = PathOf(picture);
        const std::string goldenPath = TestFixturesDir() + "/Images/" + golden;
        std::string difference = "no picture";
        GuiTest::WaitUntil([&] {
            if (!program.Screenshot(path))
                return false;
            const TestSupport::TestBitmap shown = TestSupport::ReadPng(path);
            difference = shown.width > 0 ? TestSupport::CompareWithGolden(shown, goldenPath, 24, shown.width * shown.height / 500)
                                         : "unreadable picture";
            return difference.empty();
        });
        return difference;
    }

    // A map file of a central topic "Centre" with the main topics given as XML; its path.
    std::string WriteCentreMap(const std::string& name, const std::string& mainTopics) const
    {
        const std::string map = PathOf((name + ".xtlap").c_str());
        std::ofstream(map) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"><ap:OneTopic><ap:Topic>"
                              "<ap:Text PlainText=\"Centre\"><ap:Font/></ap:Text><ap:SubTopics>"
                           << mainTopics << "</ap:SubTopics></ap:Topic></ap:OneTopic></ap:Map>";
        return map;
    }
    static constexpr const char* kAlphaAndBravo = "<ap:Topic><ap:Text PlainText=\"Alpha\"><ap:Font/></ap:Text></ap:Topic>"
                                                  "<ap:Topic><ap:Text PlainText=\"Bravo\"><ap:Font/></ap:Text></ap:Topic>";
    // Waits for the map's window and saves the map under the path; true once it is written.
    static bool OpenAndSaveAs(GuiProgram& program, const std::string& title, const std::string& saved)
    {
        if (!program.WaitForWindow(title))
            return false;
        program.Key("ctrl+shift+s");
        if (!program.AnswerSaveAs(saved))
            return false;
        return GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(saved).empty(); });
    }

    // Gives the topic at the point the text with F2 and saves the map over the file; the saved
    // Document.xml, empty when none was written.
    static std::string RetitleAndSave(GuiProgram& program, int x, int y, const std::string& text, const std::string& saved)
    {
        program.Click(x, y);
        program.Key("F2");
        program.Type(text);
        program.Key("Return");
        std::filesystem::remove(saved);
        program.Key("ctrl+s");
        GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(saved).empty(); });
        return GuiTest::DocumentXml(saved);
    }

    // The "CX" of the offset of the leaf topic with that text; NaN when it has none.
    static float MainTopicOffsetX(const std::string& xml, const std::string& text)
    {
        const size_t at = xml.find("PlainText=\"" + text + "\"");
        const size_t start = at == std::string::npos ? at : xml.rfind("<ap:Topic ", at);
        const size_t end = start == std::string::npos ? start : xml.find("</ap:Topic>", at);
        const size_t offset = end == std::string::npos ? end : xml.find("<ap:Offset ", start);
        const size_t cx = offset < end ? xml.find(" CX=\"", offset) : std::string::npos;
        return cx < end ? std::strtof(xml.c_str() + cx + 5, nullptr) : std::nanf("");
    }

    // The bold fonts of a saved map.
    static int BoldFonts(const std::string& map)
    {
        std::string xml;
        if (GuiTest::RunCommand({"unzip", "-p", map, "Document.xml"}, &xml) != 0)
            return -1;
        int count = 0;
        for (size_t at = xml.find("Bold=\"true\""); at != std::string::npos; at = xml.find("Bold=\"true\"", at + 1))
            ++count;
        return count;
    }
};

// GDK's OpenGL set-up would load Mesa's driver and shader compiler into every launch, for
// windows that never draw with OpenGL.
TEST_F(ThoughtLoomWindowTest, TheLaunchLoadsNoOpenGl)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.Settle();
    std::ifstream maps("/proc/" + std::to_string(program.GetPid()) + "/maps");
    ASSERT_TRUE(maps.is_open());
    std::string line;
    while (std::getline(maps, line))
        EXPECT_EQ(std::string::npos, line.find("libGL")) << line;
}

TEST_F(ThoughtLoomWindowTest, KeyboardMainRoadSavesClosesAndReopensTheSameMap)
{
    const std::string map = PathOf("Road.tlap");
    {
        GuiProgram program(Home(), {});
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
        // A new map's window opened 4 points inside the screen's top-left corner.
        EXPECT_TRUE(program.OpenedAtNewWindowPlace());

        // Insert: a main topic; Return: its sibling; Up: back to the first; Insert: its
        // sub-topic.
        program.Key("Insert");
        program.Key("Return");
        program.Key("Up");
        program.Key("Insert");
        // Undo takes the sub-topic away, redo brings it back.
        program.Key("ctrl+z");
        program.Key("ctrl+shift+z");
        // Zoom in and out, scroll with the wheel.
        program.Key("ctrl+plus");
        program.Key("ctrl+minus");
        program.Wheel(400, 300, 5, false);
        program.Wheel(400, 300, 4, false);
        program.Key("ctrl+0");

        // Saving an untitled map asks for its file.
        ASSERT_TRUE(SaveUntitledAs(program, map)) << Log();
        EXPECT_EQ(4, TopicCount(map));
        ASSERT_TRUE(program.WaitForWindow("Road.tlap")) << Log();

        // One more topic, then closing asks to save; Return answers "Save".
        program.Key("Insert");
        program.Key("ctrl+w");
        program.Key("Return");
        // The last window closed: the program ends.
        EXPECT_EQ(0, program.WaitForExit()) << Log();
        EXPECT_EQ(5, TopicCount(map));
    }
    {
        // Opened again from the command line, the map shows as it was saved.
        GuiProgram program(Home(), {map});
        ASSERT_TRUE(program.WaitForWindow("Road.tlap")) << Log();
        EXPECT_EQ("", ScreenDifference(program, "Road.png", "GuiReopenedMap.png"));

        // The mouse, at the places of the golden picture: a click selects the lower main topic,
        // which Delete takes away.
        program.Click(417, 334);
        program.Key("Delete");
        program.Key("ctrl+s");
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return TopicCount(map) == 4; })) << TopicCount(map);
        // A band over the two topics right of the upper main topic selects both.
        program.Drag(441, 278, 489, 305);
        program.Key("Delete");
        program.Key("ctrl+s");
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return TopicCount(map) == 2; })) << TopicCount(map);

        // Nothing changed since the save: Ctrl+Q quits without asking.
        program.Key("ctrl+q");
        EXPECT_EQ(0, program.WaitForExit()) << Log();
        EXPECT_EQ(2, TopicCount(map));
    }
}

// A background drag that a busy program reads late, press and moves together, draws its band
// from its first move to the pointer, not an empty band from the moves merged into the last one.
TEST_F(ThoughtLoomWindowTest, ADragReadLateStillDrawsItsBand)
{
    const std::string map = PathOf("Late.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Late.tlap")) << Log();
    // The pointer off the window first: left over the map by an earlier case, it shows a topic's
    // tooltip once a busy program gets to it, in the picture before but gone with the drag.
    program.MoveTo(1010, 750);
    ASSERT_TRUE(program.SteadyScreenshot(PathOf("before.png")));
    const TestSupport::TestBitmap before = TestSupport::ReadPng(PathOf("before.png"));
    program.DragWhileStalled(700, 150, 760, 200);
    TestSupport::TestBitmap band;
    const auto changed = [&](int x, int y) { return !std::equal(before.At(x, y), before.At(x, y) + 3, band.At(x, y)); };
    // Inside the band, once a busy program has drawn it.
    EXPECT_TRUE(program.ScreenshotUntil(PathOf("band.png"), [&] {
        band = TestSupport::ReadPng(PathOf("band.png"));
        return band.width > 760 && changed(730, 180);
    }));
    program.MouseUp();
    ASSERT_GT(band.width, 760);
    // Outside it beside its first corner; the map itself stays where it was.
    EXPECT_TRUE(changed(708, 158));
    EXPECT_FALSE(changed(698, 148));
    EXPECT_FALSE(changed(400, 346)) << "the map moved";
}

// A pointer interaction ended in the ways a person or the program ends it (a topic drag released
// while the program was stopped or cancelled by Escape, a band under a modal dialog that opened,
// a topic drag or a band released after another window took the keyboard or a band held while
// another window was closed as by its close button, the inline editor closed under a held button)
// leaves the pointer free: a click on the central topic selects it,
// and F2 renames it.
TEST_F(ThoughtLoomWindowTest, EveryWayOfEndingADragLeavesThePointerFree)
{
    const std::string saved = PathOf("Drag.tlap");
    GuiProgram program(Home(), {WriteCentreMap("Drag", kAlphaAndBravo)});
    ASSERT_TRUE(OpenAndSaveAs(program, "Drag", saved)) << Log();
    // The press and its first move in one run, as a hand makes them, then the drag out, each read
    // by the program before the next input.
    const auto press = [&program](int x, int y, int toX, int toY) {
        GuiTest::RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1", "mousemove",
                             std::to_string(x + 4), std::to_string(y + 4)});
        program.Settle();
        GuiTest::RunCommand({"xdotool", "mousemove", std::to_string(toX), std::to_string(toY)});
        program.Settle();
    };
    const auto release = [&program] { program.MouseUp(); };
    const auto openDialogAndClose = [&program] {
        GuiTest::RunCommand({"xdotool", "key", "ctrl+o"});
        EXPECT_TRUE(program.WaitForWindow("Open")) << "the open dialog";
        program.MouseUp();
        program.Key("Escape");
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Open") == 0; })) << "the open dialog closes";
        // The keyboard comes back to the map window when the window manager gives it.
        program.FocusWindow("Drag");
    };
    // A second map window, away from the first one's topics, to take the keyboard focus.
    program.Key("ctrl+n");
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    GuiTest::RunCommand({"xdotool", "windowmove", "--sync", std::to_string(program.FindWindow("Untitled")), "700", "560"});
    program.FocusWindow("Drag");
    const auto loseFocus = [&program] {
        program.FocusWindow("Untitled");
        program.MouseUp();
        program.FocusWindow("Drag");
    };
    const struct Ending {
        const char* name;
        std::function<void()> run;
    } endings[] = {
        {"TopicDragReadLate", [&] { program.DragWhileStalled(kAlphaX, kAlphaY, kAlphaX + 150, kAlphaY + 120, true); }},
        {"TopicDragEscape",
         [&] {
             press(kAlphaX, kAlphaY, kAlphaX + 100, kAlphaY + 80);
             program.Key("Escape");
             release();
         }},
        {"BandDialog",
         [&] {
             press(100, 200, 200, 260);
             openDialogAndClose();
         }},
        {"TopicDragFocusLost",
         [&] {
             press(kAlphaX, kAlphaY, kAlphaX + 100, kAlphaY + 80);
             loseFocus();
         }},
        {"BandFocusLost",
         [&] {
             press(100, 200, 200, 260);
             loseFocus();
         }},
        // Last: the other window goes.
        {"BandOtherWindowClosed",
         [&] {
             press(100, 200, 200, 260);
             const unsigned long other = program.FindWindow("Untitled");
             GuiTest::RunCommand({TL_CLOSE_REQUEST, std::to_string(other)});
             EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Untitled") == 0; })) << "the close request";
             release();
             program.FocusWindow("Drag");
         }},
        {"EditorClosed",
         [&] {
             program.Click(kCentreX, kCentreY);
             program.Key("F2");
             press(kCentreX - 10, kCentreY - 4, kCentreX + 10, kCentreY - 4);
             program.Key("Escape");
             release();
         }},
    };
    for (const Ending& ending : endings) {
        ending.run();
        program.Settle();
        const std::string xml = RetitleAndSave(program, kCentreX, kCentreY, ending.name, saved);
        ASSERT_FALSE(xml.empty()) << ending.name << Log();
        EXPECT_NE(std::string::npos, xml.find(std::string("\"") + ending.name + "\"")) << ending.name;
        EXPECT_NE(std::string::npos, xml.find("\"Alpha\"")) << ending.name;
        EXPECT_NE(std::string::npos, xml.find("\"Bravo\"")) << ending.name;
        program.SteadyScreenshot(PathOf((std::string(ending.name) + ".png").c_str()));
    }
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A sub-topic dragged onto the central topic becomes a main topic placed as a new main topic is
// (beside the central topic, on the side of its offset), not at the pointer on the central
// topic itself, where its line would cross the lines of the other main topics.
TEST_F(ThoughtLoomWindowTest, ATopicDroppedOntoTheCentralTopicLandsWhereANewMainTopicWould)
{
    const std::string saved = PathOf("Onto.tlap");
    GuiProgram program(Home(), {WriteCentreMap("Onto", "<ap:Topic><ap:Text PlainText=\"Alpha\"><ap:Font/></ap:Text><ap:SubTopics>"
                                                       "<ap:Topic><ap:Text PlainText=\"Delta\"><ap:Font/></ap:Text></ap:Topic>"
                                                       "</ap:SubTopics></ap:Topic>"
                                                       "<ap:Topic><ap:Text PlainText=\"Bravo\"><ap:Font/></ap:Text></ap:Topic>")});
    ASSERT_TRUE(OpenAndSaveAs(program, "Onto", saved)) << Log();
    ASSERT_TRUE(program.SteadyScreenshot(PathOf("before.png")));
    program.PressAndMove({{kDeltaX, kDeltaY}, {kDeltaX - 6, kDeltaY + 2}, {kCentreTextX + 20, kCentreY - 10}, {kCentreTextX, kCentreY}});
    program.MouseUp();
    ASSERT_TRUE(program.SteadyScreenshot(PathOf("after.png")));
    // A main topic inserted from the keyboard, for the place a new main topic takes.
    program.Click(kCentreX, kCentreY);
    program.Key("Insert");
    program.Type("Echo");
    program.Key("Return");
    std::filesystem::remove(saved);
    program.Key("ctrl+s");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(saved).empty(); })) << Log();
    const std::string xml = GuiTest::DocumentXml(saved);
    // Delta is a main topic now: the central topic's sub-topics hold it beside Alpha.
    const size_t alpha = xml.find("\"Alpha\"");
    const size_t delta = xml.find("\"Delta\"");
    ASSERT_NE(std::string::npos, delta);
    EXPECT_EQ(std::string::npos, xml.find("<ap:SubTopics>", alpha)) << "Delta is still under Alpha";
    const float echoX = MainTopicOffsetX(xml, "Echo"), deltaX = MainTopicOffsetX(xml, "Delta");
    ASSERT_FALSE(std::isnan(echoX));
    ASSERT_FALSE(std::isnan(deltaX));
    EXPECT_FLOAT_EQ(std::fabs(echoX), std::fabs(deltaX));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The menu bar and two context menus, opened and chosen from with the mouse: each runs its
// action on the map, and a picture with the menu open differs from one without it where the
// menu shows.
TEST_F(ThoughtLoomWindowTest, MenusRunTheirActionsFromTheMenuBarAndContextMenus)
{
    const std::string map = PathOf("Menus.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    // How much of a rectangle changed between two pictures of the screen.
    auto changed = [](const std::string& before, const std::string& after, int left, int top, int right, int bottom) {
        const TestSupport::TestBitmap a = TestSupport::ReadPng(before);
        const TestSupport::TestBitmap b = TestSupport::ReadPng(after);
        int count = 0;
        for (int y = top; y < bottom && y < a.height && y < b.height; ++y)
            for (int x = left; x < right && x < a.width && x < b.width; ++x)
                count += std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)) ? 0 : 1;
        return count;
    };
    ASSERT_TRUE(program.SteadyScreenshot(PathOf("closed.png")));
    // Whether a menu shows in the rectangle, once a busy program has drawn it.
    const auto menuShows = [&](const char* name, int left, int top, int right, int bottom) {
        return program.ScreenshotUntil(PathOf(name),
                                       [&] { return changed(PathOf("closed.png"), PathOf(name), left, top, right, bottom) > 2000; });
    };

    // The menu bar: Insert > Subtopic puts a sub-topic under the central topic.
    program.Click(106, 12);
    EXPECT_TRUE(menuShows("insert-menu.png", 90, 30, 400, 480)) << "the Insert menu shows";
    program.ChooseMenuItem(137, 37);

    // The central topic's menu: Insert Subtopic adds a second one.
    program.RightClick(400, 302);
    EXPECT_TRUE(menuShows("topic-menu.png", 410, 90, 700, 750)) << "the topic menu shows";
    program.ChooseMenuItem(478, 345);

    // The empty map's menu: Insert Subtopic adds a third.
    program.RightClick(600, 450);
    EXPECT_TRUE(menuShows("map-menu.png", 610, 460, 870, 700)) << "the map's menu shows";
    program.ChooseMenuItem(678, 467);

    ASSERT_TRUE(SaveUntitledAs(program, map)) << Log();
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return TopicCount(map) == 4; })) << TopicCount(map);
}

// Ctrl+Alt with 0, 1, 2 and 9 show the selected topic collapsed, with one level, two levels and
// every level below it: each changes the map's picture, and two levels of a topic two levels
// deep, like all levels, bring back the first picture.
TEST_F(ThoughtLoomWindowTest, CtrlAltDigitsChooseTheLevelOfDetail)
{
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    // Main topics A and B; A1 under A, A1a under A1; Left twice selects A again.
    for (const char* key : {"Insert", "Return", "Up", "Insert", "Insert", "Left", "Left"})
        program.Key(key);
    int shots = 0;
    const auto picture = [&] {
        const std::string path = PathOf(("Level" + std::to_string(++shots) + ".png").c_str());
        EXPECT_TRUE(program.Screenshot(path));
        return TestSupport::ReadPng(path);
    };
    const auto differing = [](const TestSupport::TestBitmap& a, const TestSupport::TestBitmap& b) {
        return TestSupport::ComparePixels(a, b, 24).differing;
    };
    // The picture after the keys, once it differs from the one before (or the time is up).
    const auto after = [&](const char* keys, const TestSupport::TestBitmap& before) {
        program.Key(keys);
        TestSupport::TestBitmap shown;
        GuiTest::WaitUntil([&] {
            shown = picture();
            return differing(before, shown) > 100;
        }, std::chrono::seconds(10));
        return shown;
    };
    const TestSupport::TestBitmap all = picture();
    const TestSupport::TestBitmap collapsed = after("ctrl+alt+0", all);
    EXPECT_GT(differing(all, collapsed), 100);
    const TestSupport::TestBitmap one = after("ctrl+alt+1", collapsed);
    EXPECT_GT(differing(collapsed, one), 100);
    EXPECT_GT(differing(all, one), 100);
    const TestSupport::TestBitmap two = after("ctrl+alt+2", one);
    EXPECT_LT(differing(all, two), 40);
    const TestSupport::TestBitmap again = after("ctrl+alt+0", two);
    EXPECT_LT(differing(collapsed, again), 40);
    const TestSupport::TestBitmap back = after("ctrl+alt+9", again);
    EXPECT_LT(differing(all, back), 40);
}

// Ctrl+Shift+0 and Ctrl+Shift+9 from the keyboard, whose shifted digits give other key values:
// the map zooms to fit, then to the selected topic, each a zoom of its own.
TEST_F(ThoughtLoomWindowTest, CtrlShiftDigitsZoomToFitTheMapAndTheSelection)
{
    const std::string map = PathOf("Zoomed.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    for (const char* key : {"Insert", "Return", "Return", "Escape"})
        program.Key(key);
    ASSERT_TRUE(SaveUntitledAs(program, map)) << Log();
    const auto zoomFactor = [&] {
        std::filesystem::remove(map);
        program.Key("ctrl+s");
        GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(map).empty(); });
        const std::string xml = GuiTest::DocumentXml(map);
        const size_t at = xml.find("ZoomFactor=\"");
        return at == std::string::npos ? std::string("none") : xml.substr(at + 12, xml.find('"', at + 12) - at - 12);
    };
    const std::string actual = zoomFactor();
    program.Key("ctrl+shift+0");
    const std::string fitted = zoomFactor();
    EXPECT_NE(actual, fitted) << Log();
    // The central topic alone: a closer zoom than the whole map's.
    program.Key("ctrl+Home");
    program.Key("ctrl+shift+9");
    const std::string selection = zoomFactor();
    EXPECT_NE(fitted, selection) << Log();
    EXPECT_NE(actual, selection) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Work that keeps a large map busy for more than 100 ms shows the busy cursor while it lasts,
// and a Ctrl+wheel turn made meanwhile is not carried out afterwards on the map the work changed:
// the zoom stays. Once the work is done, the wheel zooms again.
TEST_F(ThoughtLoomWindowTest, LongWorkShowsTheBusyCursorAndDropsTheWheelTurnsMadeMeanwhile)
{
    const std::string map = PathOf("Large.xtlap");
    {
        std::ofstream out(map);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"><ap:OneTopic><ap:Topic>"
               "<ap:Text PlainText=\"Centre\"><ap:Font/></ap:Text><ap:SubTopics>";
        for (int main = 1; main <= kLargeMainTopics; ++main) {
            out << "<ap:Topic><ap:Text PlainText=\"Main " << main << "\"><ap:Font/></ap:Text><ap:SubTopics>";
            for (int sub = 1; sub <= kLargeSubTopics; ++sub)
                out << "<ap:Topic><ap:Text PlainText=\"Item " << main << "." << sub << "\"><ap:Font/></ap:Text></ap:Topic>";
            out << "</ap:SubTopics></ap:Topic>";
        }
        out << "</ap:SubTopics></ap:Topic></ap:OneTopic></ap:Map>";
    }
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Large")) << Log();
    program.FocusWindow("Large");
    program.MoveTo(kBackgroundX, kBackgroundY);
    const std::string idle = program.Cursor();
    ASSERT_FALSE(idle.empty());
    const std::string saved = PathOf("Large.tlap");
    const auto zoomAfterSaving = [&] {
        std::filesystem::remove(saved);
        program.Key("ctrl+s");
        GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(saved).empty(); }, std::chrono::seconds(60));
        const std::string xml = GuiTest::DocumentXml(saved);
        const size_t at = xml.find("ZoomFactor=\"");
        return at == std::string::npos ? std::string("none") : xml.substr(at + 12, xml.find('"', at + 12) - at - 12);
    };
    program.Key("ctrl+shift+s");
    ASSERT_TRUE(program.AnswerSaveAs(saved)) << Log();
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return !GuiTest::DocumentXml(saved).empty(); }, std::chrono::seconds(60))) << Log();
    const std::string before = zoomAfterSaving();
    const std::vector<std::string> zoomIn{"xdotool", "keydown", "ctrl", "click", "4", "click", "4", "click", "4", "keyup", "ctrl"};
    // Select All on every topic: the window redraws them all.
    GuiTest::RunCommand({"xdotool", "key", "ctrl+a"});
    std::string busy;
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return (busy = program.Cursor()) != idle && !busy.empty(); }, std::chrono::seconds(30)))
        << Log();
    // The turns are made while the work goes on: the program is stopped in the middle of it, so
    // that they arrive before it is done however quickly it gets there.
    program.SendWhileStalled(zoomIn);
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.Cursor() == idle; }, std::chrono::seconds(60))) << busy;
    program.Settle();
    EXPECT_EQ(before, zoomAfterSaving()) << Log();
    // The program idle (the arrow for a while, as the save is done), the same turns zoom.
    int idleSamples = 0;
    GuiTest::WaitUntil(
        [&] {
            idleSamples = program.Cursor() == idle ? idleSamples + 1 : 0;
            return idleSamples >= 6;
        },
        std::chrono::seconds(60));
    GuiTest::RunCommand(zoomIn);
    program.Settle();
    EXPECT_NE(before, zoomAfterSaving()) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit(std::chrono::seconds(60))) << Log();
}

// The toolbar and the bottom bar in the window: the find field finds topics with real key
// presses (Return forwards, Shift+Return backwards), and the toolbar's Topic pop-up, opened with
// a real click, inserts a sub-topic under the topic found.
TEST_F(ThoughtLoomWindowTest, QuickFindAndTheToolbarsTopicPopUp)
{
    const std::string map = PathOf("Find.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/MapContent.tlap", map);
    const int topics = TopicCount(map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Find.tlap")) << Log();
    program.FocusWindow("Find.tlap");

    const auto picture = [&](const char* name) {
        const std::string path = PathOf(name);
        EXPECT_TRUE(program.Screenshot(path));
        return TestSupport::ReadPng(path);
    };
    // "p" is in several topics: Return twice goes two matches on, Shift+Return one back.
    program.Click(kFindFieldX, kFindFieldY);
    program.Type("p");
    program.Key("Return");
    const TestSupport::TestBitmap first = picture("First.png");
    // The find field's caret may blink between pictures: a few pixels. A busy program may show
    // the match late.
    const auto differing = [&](const TestSupport::TestBitmap& shown) { return TestSupport::ComparePixels(first, shown, 24).differing; };
    program.Key("Return");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return differing(picture("Second.png")) > 100; }, std::chrono::seconds(10)));
    program.Key("shift+Return");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return differing(picture("Back.png")) < 40; }, std::chrono::seconds(10)));

    // A word of one topic: the window with its toolbar and the topic found.
    program.Key("ctrl+a");
    program.Type("plain");
    program.Key("Return");
    EXPECT_EQ("", ScreenDifference(program, "Plain.png", "GuiQuickFind.png"));

    // The Fonts item opens the font panel (over the window: no window manager places it); Bold
    // and Apply make the match in the edited topic bold; the item closes the panel again.
    const int bold = BoldFonts(map);
    program.Click(kFontsItemX, kFontsItemY);
    ASSERT_TRUE(program.WaitForWindow("Fonts")) << Log();
    program.Click(kBoldBoxX, kBoldBoxY);
    program.Click(kApplyX, kApplyY);
    program.Click(kFontsItemX, kFontsItemY);
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Fonts") == 0; }));

    // The Topic pop-up's first choice inserts a sub-topic of the selected topic.
    program.Click(kTopicPopUpX, kTopicPopUpY);
    program.Click(kSubtopicItemX, kSubtopicItemY);
    program.Key("ctrl+s");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return TopicCount(map) == topics + 1; })) << TopicCount(map);
    EXPECT_EQ(bold + 1, BoldFonts(map));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The toolbar follows the selection as the menus do. With only the central topic the Callout
// item is dimmed and its click does nothing; a sub-topic chosen from the Topic pop-up with real
// clicks makes the item usable, and its click then adds a callout to the sub-topic.
TEST_F(ThoughtLoomWindowTest, ToolbarItemsFollowTheSelectionAndRunTheirActions)
{
    const std::string map = PathOf("Toolbar.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.FocusWindow("Untitled");
    // How much of the Callout item changed between two pictures of the screen.
    const auto calloutChanged = [](const std::string& before, const std::string& after) {
        const TestSupport::TestBitmap a = TestSupport::ReadPng(before);
        const TestSupport::TestBitmap b = TestSupport::ReadPng(after);
        int count = 0;
        for (int y = kCalloutItemY - 25; y < kCalloutItemY + 25 && y < a.height && y < b.height; ++y)
            for (int x = kCalloutItemX - 25; x < kCalloutItemX + 25 && x < a.width && x < b.width; ++x)
                count += std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)) ? 0 : 1;
        return count;
    };
    ASSERT_TRUE(program.SteadyScreenshot(PathOf("dimmed.png")));
    program.Click(kCalloutItemX, kCalloutItemY);

    // The pop-up's choices are validated as it opens: Subtopic is written in black, Callout
    // (its fifth line) in grey.
    program.Click(kTopicPopUpX, kTopicPopUpY);
    TestSupport::TestBitmap popUp;
    const auto darkest = [&](int middleY) {
        int value = 255;
        for (int y = middleY - 8; y < middleY + 8 && y < popUp.height; ++y)
            for (int x = kSubtopicItemX - 20; x < kSubtopicItemX + 60 && x < popUp.width; ++x)
                value = std::min(value, static_cast<int>(*std::min_element(popUp.At(x, y), popUp.At(x, y) + 3)));
        return value;
    };
    // Once a busy program has drawn the pop-up.
    EXPECT_TRUE(program.ScreenshotUntil(PathOf("topic-pop-up.png"), [&] {
        popUp = TestSupport::ReadPng(PathOf("topic-pop-up.png"));
        return darkest(kSubtopicItemY + 13) < 80;
    })) << "Subtopic";
    EXPECT_GT(darkest(kSubtopicItemY + 13 + 4 * 27), 100) << "Callout";
    program.ChooseMenuItem(kSubtopicItemX, kSubtopicItemY);
    EXPECT_TRUE(GuiTest::WaitUntil([&] {
        return program.Screenshot(PathOf("usable.png")) && calloutChanged(PathOf("dimmed.png"), PathOf("usable.png")) > 100;
    })) << "the Callout item is no longer dimmed";

    program.Click(kCalloutItemX, kCalloutItemY);
    ASSERT_TRUE(SaveUntitledAs(program, map)) << Log();
    // The central topic, the sub-topic and its callout: the first click added nothing.
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return TopicCount(map) == 3; })) << TopicCount(map);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A protected map asks for its password in a dialog that never shows it; a wrong password
// asks again, the right one opens the map.
TEST_F(ThoughtLoomWindowTest, AProtectedMapAsksForItsPassword)
{
    const std::string map = PathOf("Protected.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/../Fuzz/Inputs/Seeds/ArchiveOpen/map-encrypted.tlmap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("ThoughtLoom")) << Log();
    // No window manager runs here to give the dialog the keyboard.
    program.FocusWindow("ThoughtLoom");
    EXPECT_EQ(0u, program.FindWindow("Protected.tlap"));
    program.Type("wrong");
    program.Key("Return");
    EXPECT_EQ(0u, program.FindWindow("Protected.tlap"));
    // Asked again, the dialog may have lost the keyboard to the screen.
    program.FocusWindow("ThoughtLoom");
    program.Type("fuzz");
    program.Key("Return");
    ASSERT_TRUE(program.WaitForWindow("Protected.tlap")) << Log();
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The width handle of the selected central topic, dragged to the left with the real pointer:
// the text wraps and the topic grows taller; the saved map keeps the width; undo takes it away.
TEST_F(ThoughtLoomWindowTest, AWidthHandleDragWrapsTheCentralTopic)
{
    const std::string map = PathOf("Width.tlap");
    const std::string picture = PathOf("Width.png");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    // Blue where the selection's handle strip lies above a taller topic, white above the topic
    // as it starts.
    const auto stripShown = [&] {
        if (!program.Screenshot(picture))
            return false;
        const TestSupport::TestBitmap shown = TestSupport::ReadPng(picture);
        if (shown.width <= 400)
            return false;
        const uint8_t* p = shown.At(393, 282);
        return p[2] > 200 && p[0] < 120;
    };
    program.Click(393, 316);
    EXPECT_FALSE(stripShown());
    ASSERT_TRUE(WaitForHandle(program, 445, 316)) << Log();
    // The right handle sits on the selection frame, beside the topic's middle.
    program.Drag(445, 316, 398, 316);
    EXPECT_TRUE(GuiTest::WaitUntil(stripShown, std::chrono::seconds(5)));

    program.Key("ctrl+s");
    ASSERT_TRUE(program.AnswerSaveAs(map)) << Log();
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return std::filesystem::exists(map); })) << Log();
    ASSERT_TRUE(program.WaitForWindow("Width.tlap")) << Log();
    const auto savedWidth = [&] {
        std::string xml;
        GuiTest::RunCommand({"unzip", "-p", map, "Document.xml"}, &xml);
        const size_t layout = xml.find("<ap:TopicLayout ");
        return layout != std::string::npos && xml.find("Width=", layout) < xml.find('>', layout);
    };
    EXPECT_TRUE(savedWidth());

    program.Key("ctrl+z");
    program.Key("ctrl+s");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return !savedWidth(); }));
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return !stripShown(); }, std::chrono::seconds(5)));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// "Show large icons" turned on in the preferences while a map whose topic shows icons is open:
// the topic is laid out again at once, wider, around the larger icons; turned off again, the map
// looks as it did.
TEST_F(ThoughtLoomWindowTest, LargeIconsWidenATopicWithIconsAtOnce)
{
    const std::string map = PathOf("Markers.tlap");
    std::filesystem::copy_file(TestFixturesDir() + "/Documents/Markers.tlap", map);
    GuiProgram program(Home(), {map});
    ASSERT_TRUE(program.WaitForWindow("Markers.tlap")) << Log();
    // The width of the frame of the topic with the flag icon, above the central topic: the
    // longest dark run along a row there (its top edge).
    const auto frameWidth = [&](const char* name) {
        const std::string picture = PathOf(name);
        int widest = 0;
        if (!program.Screenshot(picture))
            return widest;
        const TestSupport::TestBitmap shown = TestSupport::ReadPng(picture);
        for (int y = 265; y < std::min(shown.height, 292); ++y) {
            int run = 0;
            for (int x = 300; x < std::min(shown.width, 500); ++x) {
                const uint8_t* p = shown.At(x, y);
                run = p[0] < 120 && p[1] < 120 && p[2] < 120 ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        return widest;
    };
    const auto toggleLargeIcons = [&] {
        program.Key("ctrl+comma");
        ASSERT_TRUE(program.WaitForWindow("Preferences")) << Log();
        program.FocusWindow("Preferences");
        program.Key("alt+l");
        program.Key("Return");
        ASSERT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Preferences") == 0; })) << Log();
        program.FocusWindow("Markers.tlap");
        program.Settle();
    };
    const int small = frameWidth("Small.png");
    ASSERT_GT(small, 30);
    toggleLargeIcons();
    int large = 0;
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return (large = frameWidth("Large.png")) > small + 4; })) << small << " then " << large;
    toggleLargeIcons();
    int again = 0;
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return (again = frameWidth("Again.png")) == small; })) << small << " then " << again;
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A map with a relationship swung far to the left of the central topic (Alpha to Delta) and a
// picture on Bravo, edited with the real pointer at the places where it shows.
class ThoughtLoomEditModesTest : public ThoughtLoomWindowTest {
protected:
    void SetUp() override
    {
        ThoughtLoomWindowTest::SetUp();
        m_map = PathOf("EditModes.tlap");
        std::filesystem::copy_file(TestFixturesDir() + "/Documents/EditModes.tlap", m_map);
    }
    std::string DocumentXml() const
    {
        std::string xml;
        GuiTest::RunCommand({"unzip", "-p", m_map, "Document.xml"}, &xml);
        return xml;
    }
    size_t Count(const std::string& text) const
    {
        const std::string xml = DocumentXml();
        size_t count = 0;
        for (size_t at = xml.find(text); at != std::string::npos; at = xml.find(text, at + 1))
            ++count;
        return count;
    }
    // Saves in place and waits until the saved map answers the condition.
    bool SaveUntil(GuiProgram& program, const std::function<bool()>& condition)
    {
        program.Key("ctrl+s");
        return GuiTest::WaitUntil(condition);
    }

    std::string m_map;
};

TEST_F(ThoughtLoomEditModesTest, ARelationshipIsBentByItsControlPoint)
{
    const std::string untouched = "CX=\"-120.000000\" CY=\"0.000000\"";
    GuiProgram program(Home(), {m_map});
    ASSERT_TRUE(program.WaitForWindow("EditModes.tlap")) << Log();
    ASSERT_EQ(2u, Count(untouched));
    // A click on the line selects the relationship and shows its control points; the first
    // one, dragged up and right, bends the line.
    program.Click(146, 317);
    ASSERT_TRUE(WaitForHandle(program, 145, 279)) << Log();
    program.Drag(145, 279, 163, 206);
    EXPECT_TRUE(SaveUntil(program, [&] { return Count(untouched) == 1; })) << Count(untouched);
    program.Key("ctrl+z");
    EXPECT_TRUE(SaveUntil(program, [&] { return Count(untouched) == 2; })) << Count(untouched);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

TEST_F(ThoughtLoomEditModesTest, APictureIsResizedByItsCornerHandle)
{
    const std::string original = "Height=\"10.000000\" Width=\"20.000000\"";
    GuiProgram program(Home(), {m_map});
    ASSERT_TRUE(program.WaitForWindow("EditModes.tlap")) << Log();
    ASSERT_EQ(1u, Count(original));
    // Select Bravo by its text, click its picture to edit it, drag the lower right corner.
    program.Click(623, 307);
    program.Click(573, 307);
    ASSERT_TRUE(WaitForHandle(program, 602, 321)) << Log();
    program.Drag(602, 321, 632, 336);
    EXPECT_TRUE(SaveUntil(program, [&] { return Count(original) == 0 && Count("<ap:ImageSize ") == 1; })) << DocumentXml().size();
    // The corner keeps the picture's shape: twice as wide as high.
    const std::string xml = DocumentXml();
    const size_t size = xml.find("<ap:ImageSize ");
    ASSERT_NE(std::string::npos, size);
    const float height = std::stof(xml.substr(xml.find("Height=\"", size) + 8));
    const float width = std::stof(xml.substr(xml.find("Width=\"", size) + 7));
    EXPECT_GT(width, 25.0f);
    EXPECT_NEAR(2.0f, width / height, 0.01f);
    program.Key("ctrl+z");
    EXPECT_TRUE(SaveUntil(program, [&] { return Count(original) == 1; }));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The cursor tells what a press would do: the arrow over the background and the topics, the
// left-right arrows over a selected topic's width handles, the four-way arrows over the strip
// that moves it, and the move cursor over a selected relationship's control point.
TEST_F(ThoughtLoomEditModesTest, TheCursorTellsWhatAPressWouldDo)
{
    GuiProgram program(Home(), {m_map});
    ASSERT_TRUE(program.WaitForWindow("EditModes.tlap")) << Log();
    program.MoveTo(20, 300);
    const std::string arrow = program.Cursor();
    ASSERT_FALSE(arrow.empty());
    program.MoveTo(622, 307);
    EXPECT_EQ(arrow, program.Cursor());
    // Bravo selected: its strip's right end and its right edge resize its width.
    program.Click(622, 307);
    program.MoveTo(644, 287);
    const std::string width = program.Cursor();
    EXPECT_NE(arrow, width);
    program.MoveTo(651, 307);
    EXPECT_EQ(width, program.Cursor());
    program.MoveTo(600, 287);
    const std::string move = program.Cursor();
    EXPECT_NE(arrow, move);
    EXPECT_NE(width, move);
    program.MoveTo(20, 300);
    EXPECT_EQ(arrow, program.Cursor());
    // The relationship selected by its line, then its first control point.
    program.Click(146, 317);
    program.MoveTo(145, 279);
    const std::string control = program.Cursor();
    EXPECT_NE(arrow, control);
    EXPECT_NE(width, control);
    program.MoveTo(20, 300);
    EXPECT_EQ(arrow, program.Cursor());
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// Relationship mode from its key: a click on Charlie, then one on Bravo, draws a relationship
// between them; undo takes it away again.
TEST_F(ThoughtLoomEditModesTest, ARelationshipIsDrawnBetweenTwoTopics)
{
    const std::string relationship = "<ap:Relationship ";
    GuiProgram program(Home(), {m_map});
    ASSERT_TRUE(program.WaitForWindow("EditModes.tlap")) << Log();
    ASSERT_EQ(1u, Count(relationship));
    program.MoveTo(20, 300);
    const std::string arrow = program.Cursor();
    program.Key("ctrl+r");
    program.MoveTo(563, 335);
    const std::string allowed = program.Cursor();
    EXPECT_NE(arrow, allowed);
    program.Click(563, 335);
    program.MoveTo(600, 200);
    EXPECT_NE(allowed, program.Cursor());
    program.MoveTo(622, 307);
    program.Click(622, 307);
    EXPECT_TRUE(SaveUntil(program, [&] { return Count(relationship) == 2; })) << Count(relationship);
    program.MoveTo(20, 300);
    EXPECT_EQ(arrow, program.Cursor());
    program.Key("ctrl+z");
    EXPECT_TRUE(SaveUntil(program, [&] { return Count(relationship) == 1; })) << Count(relationship);
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}


// The value ("ffrrggbb") of the first attribute of that name after the topic text, within the
// element that ends the search; empty when there is none.
static std::string SavedColourAfterText(const std::string& xml, const std::string& text, const std::string& attribute,
                                   const std::string& end)
{
    const size_t at = xml.find("PlainText=\"" + text + "\"");
    const size_t stop = at == std::string::npos ? at : xml.find(end, at);
    const size_t found = stop == std::string::npos ? stop : xml.find(" " + attribute + "=\"", at);
    return found < stop ? xml.substr(found + attribute.size() + 3, 8) : std::string();
}

// Which of red, green and blue a colour ("ffrrggbb") is clearly; '-' for none.
static char ClearHueOf(const std::string& colour)
{
    if (colour.size() != 8)
        return '-';
    const auto channel = [&](int index) { return std::stoi(colour.substr(2 + 2 * index, 2), nullptr, 16); };
    const int red = channel(0), green = channel(1), blue = channel(2);
    if (red > 0xb0 && green < 0x60 && blue < 0x60)
        return 'r';
    if (green > 0xb0 && red < 0x80 && blue < 0xa0)
        return 'g';
    if (blue > 0xb0 && red < 0x60 && green < 0xa0)
        return 'b';
    return '-';
}

// The toolbar's Colors item shows the colour panel over the window. A swatch clicked there fills
// the selected topic; while a topic is edited, it colours the edited text's selected characters
// and not the fill. The font panel's colour well, chosen in its own dialog, colours the selected
// topic's text with Apply. All with real clicks and keys.
TEST_F(ThoughtLoomWindowTest, TheColourPanelAndTheFontPanelsColourWellColourWhatHasTheKeyboard)
{
    static constexpr int kColorsItemX = 755, kColorsItemY = 55;
    // Swatches of the colour panel and of the colour well's dialog, both in the screen's corner.
    static constexpr int kRedSwatchX = 241, kRedSwatchY = 94, kBlueSwatchX = 33, kBlueSwatchY = 128;
    static constexpr int kColourWellX = 147, kColourWellY = 134;
    static constexpr int kGreenSwatchX = 88, kGreenSwatchY = 96, kSelectX = 438, kSelectY = 276;
    static constexpr int kBravoX = 447, kBravoY = 328;
    const std::string saved = PathOf("Colours.tlap");
    GuiProgram program(Home(), {WriteCentreMap("Colours", kAlphaAndBravo)});
    ASSERT_TRUE(OpenAndSaveAs(program, "Colours", saved)) << Log();
    program.FocusWindow("Colours.tlap");
    const auto saveUntil = [&](const std::function<bool(const std::string&)>& holds) {
        program.Key("ctrl+s");
        return GuiTest::WaitUntil([&] { return holds(GuiTest::DocumentXml(saved)); });
    };
    const auto fill = [](const std::string& xml, const char* topic) { return SavedColourAfterText(xml, topic, "FillColor", "</ap:Topic>"); };
    const auto textColour = [](const std::string& xml, const char* topic) { return SavedColourAfterText(xml, topic, "Color", "</ap:Text>"); };

    // Alpha selected, a red swatch: Alpha's fill.
    program.Click(kAlphaX, kAlphaY);
    program.Click(kColorsItemX, kColorsItemY);
    ASSERT_TRUE(program.WaitForWindow("Colors")) << Log();
    EXPECT_EQ(0u, program.FindWindow("Fonts"));
    program.Click(kRedSwatchX, kRedSwatchY);
    EXPECT_TRUE(saveUntil([&](const std::string& xml) { return ClearHueOf(fill(xml, "Alpha")) == 'r'; })) << GuiTest::DocumentXml(saved);

    // Bravo's whole text edited, a blue swatch: the characters, not the fill.
    program.Click(kBravoX, kBravoY);
    program.Key("F2");
    program.Key("ctrl+a");
    program.Click(kBlueSwatchX, kBlueSwatchY);
    program.Key("Return");
    EXPECT_TRUE(saveUntil([&](const std::string& xml) { return ClearHueOf(textColour(xml, "Bravo")) == 'b'; })) << GuiTest::DocumentXml(saved);
    std::string xml = GuiTest::DocumentXml(saved);
    EXPECT_EQ("", fill(xml, "Bravo"));
    EXPECT_EQ("", textColour(xml, "Alpha"));
    EXPECT_EQ('r', ClearHueOf(fill(xml, "Alpha")));
    // The item hides the panel again.
    program.Click(kColorsItemX, kColorsItemY);
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Colors") == 0; }));

    // The central topic selected, the font panel's colour well: green chosen in its dialog, then
    // Apply colours the topic's text.
    program.Click(kCentreX, kCentreY);
    program.Click(kFontsItemX, kFontsItemY);
    ASSERT_TRUE(program.WaitForWindow("Fonts")) << Log();
    program.Click(kColourWellX, kColourWellY);
    ASSERT_TRUE(program.WaitForWindow("Pick a Colo")) << Log();
    program.Click(kGreenSwatchX, kGreenSwatchY);
    program.Click(kSelectX, kSelectY);
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Pick a Colo") == 0; }));
    program.Click(kApplyX, kApplyY);
    EXPECT_TRUE(saveUntil([&](const std::string& xml) { return ClearHueOf(textColour(xml, "Centre")) == 'g'; })) << GuiTest::DocumentXml(saved);
    program.Click(kFontsItemX, kFontsItemY);
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Fonts") == 0; }));
    EXPECT_TRUE(program.Screenshot(PathOf("Coloured.png")));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// A second map window goes while a validation of its menus and toolbar is queued on the main
// loop: closed by its own close request, or destroyed by another X client. The program lives on,
// the first map takes edits and saves them, and quitting ends the program cleanly.
TEST_F(ThoughtLoomWindowTest, AMapWindowThatGoesWithAValidationQueuedLeavesTheProgramAndTheOtherMapWhole)
{
    const std::string saved = PathOf("Kept.tlap");
    GuiProgram program(Home(), {WriteCentreMap("Kept", kAlphaAndBravo)});
    ASSERT_TRUE(OpenAndSaveAs(program, "Kept", saved)) << Log();
    const struct Ending {
        const char* name;
        std::vector<std::string> request;
    } endings[] = {
        {"Closed", {TL_CLOSE_REQUEST}},
        {"Destroyed", {TL_CLOSE_REQUEST, "--destroy"}},
    };
    for (const Ending& ending : endings) {
        program.Key("ctrl+n");
        ASSERT_TRUE(program.WaitForWindow("Untitled")) << ending.name << Log();
        program.FocusWindow("Untitled");
        std::vector<std::string> request = ending.request;
        request.push_back(std::to_string(program.FindWindow("Untitled")));
        // Read together: the selection changed by the key queues the validation, and the window
        // goes before it runs.
        program.SendAllWhileStalled({{"xdotool", "key", "ctrl+a"}, request});
        EXPECT_TRUE(GuiTest::WaitUntil([&] { return program.FindWindow("Untitled") == 0; })) << ending.name;
        program.Settle();
        ASSERT_TRUE(program.IsRunning()) << ending.name << Log();

        program.FocusWindow("Kept");
        const std::string xml = RetitleAndSave(program, kAlphaX, kAlphaY, ending.name, saved);
        ASSERT_FALSE(xml.empty()) << ending.name << Log();
        EXPECT_NE(std::string::npos, xml.find(std::string("\"") + ending.name + "\"")) << ending.name;
    }
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

// The only map window, with changes, destroyed by another X client: the program stays to ask about
// the changes; kept (Cancel), the map shows again in a new window with them, and saves them.
TEST_F(ThoughtLoomWindowTest, TheLastMapWindowDestroyedWithChangesAsksAndShowsTheMapAgainWhenKept)
{
    const std::string saved = PathOf("Kept.tlap");
    GuiProgram program(Home(), {});
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.Key("Insert");
    program.Type("Unsaved");
    program.Key("Return");
    GuiTest::RunCommand({TL_CLOSE_REQUEST, "--destroy", std::to_string(program.FindWindow("Untitled"))});
    ASSERT_TRUE(program.WaitForWindow("ThoughtLoom")) << "the question about the changes" << Log();
    EXPECT_EQ(0u, program.FindWindow("Untitled"));
    program.FocusWindow("ThoughtLoom");
    program.Key("Escape");
    ASSERT_TRUE(program.WaitForWindow("Untitled")) << Log();
    program.FocusWindow("Untitled");
    ASSERT_TRUE(SaveUntitledAs(program, saved)) << Log();
    EXPECT_NE(std::string::npos, GuiTest::DocumentXml(saved).find("\"Unsaved\""));
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace ThoughtLoomGuiTest
