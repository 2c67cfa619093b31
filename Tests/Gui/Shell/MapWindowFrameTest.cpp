// The map window's frame kept in the map: its text form, written before each save only when it
// changed, and the window placed there when the map opens again. The window's title.
#include "ApplicationTestSupport.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktCustomAttributeCommand.h"
#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktWindow.h"
#include "ShellTestSupport.h"

#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace MapWindowFrameTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

TEST(MapWindowFrameTextTest, FramesReadAndWriteInTheirBracedForm)
{
    EXPECT_EQ("{{10, 20}, {800, 600}}", OktMapWindowController::FrameToString(10, 20, 800, 600));
    EXPECT_EQ("{{-4.5, 0}, {1e+06, 2}}", OktMapWindowController::FrameToString(-4.5, 0, 1e6, 2));
    struct Case {
        const char* text;
        bool read;
        double x, y, w, h;
    };
    const Case cases[] = {
        {"{{10, 20}, {800, 600}}", true, 10, 20, 800, 600},
        {"{{10,20},{800,600}}", true, 10, 20, 800, 600},
        {" {{ -4.5 , 0 }, { 1e+06 , 2 }} ", true, -4.5, 0, 1e6, 2},
        {"{{0, 0}, {0, 0}}", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"{{1, 2}, {3}}", false, 0, 0, 0, 0},
        {"{{1, 2}, {3, 4}} tail", false, 0, 0, 0, 0},
        {"{{1, 2}, {3, 4}", false, 0, 0, 0, 0},
        {"{{1, 2}, {nan, 4}}", false, 0, 0, 0, 0},
        {"{{inf, 2}, {3, 4}}", false, 0, 0, 0, 0},
        {"{{1e999, 2}, {3, 4}}", false, 0, 0, 0, 0},
        {"{{1; 2}, {3, 4}}", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1, w = -1, h = -1;
        ASSERT_EQ(c.read, OktMapWindowController::FrameFromString(c.text, x, y, w, h)) << c.text;
        if (c.read) {
            EXPECT_EQ(c.x, x) << c.text;
            EXPECT_EQ(c.y, y) << c.text;
            EXPECT_EQ(c.w, w) << c.text;
            EXPECT_EQ(c.h, h) << c.text;
        }
    }
}

// A stored frame is brought onto the screen's work area: no larger than it, wholly inside it;
// a frame without a finite position and size is not used at all.
TEST(MapWindowFrameTextTest, StoredFramesAreFittedToTheWorkArea)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const TlRect screen{0, 0, 1024, 768};
    // A second screen to the right of the first.
    const TlRect right{1024, 0, 1280, 1024};
    struct Case {
        const char* name;
        TlRect frame;
        TlRect area;
        bool fits;
        TlRect result;
    };
    const Case cases[] = {
        {"inside", {37, 41, 640, 480}, screen, true, {37, 41, 640, 480}},
        {"fractions", {10.4, 20.6, 640.5, 480.2}, screen, true, {10, 21, 641, 480}},
        {"whole screen", {0, 0, 1024, 768}, screen, true, {0, 0, 1024, 768}},
        {"past the bottom right", {3000, 2000, 640, 480}, screen, true, {384, 288, 640, 480}},
        {"partly past the right", {900, 100, 640, 480}, screen, true, {384, 100, 640, 480}},
        {"above and left", {-5000, -300, 640, 480}, screen, true, {0, 0, 640, 480}},
        {"huge", {1e9, 1e9, 2e9, 2e9}, screen, true, {0, 0, 1024, 768}},
        {"huge width only", {10, 10, 1e300, 5}, screen, true, {0, 10, 1024, 5}},
        {"most negative", {-1.7e308, -1.7e308, 640, 480}, screen, true, {0, 0, 640, 480}},
        {"on the other screen", {0, 0, 640, 480}, right, true, {1024, 0, 640, 480}},
        {"NaN position", {nan, 10, 640, 480}, screen, false, {}},
        {"NaN size", {10, 10, 640, nan}, screen, false, {}},
        {"infinite size", {10, 10, inf, 480}, screen, false, {}},
        {"infinite position", {-inf, 10, 640, 480}, screen, false, {}},
        {"negative width", {10, 10, -640, 480}, screen, false, {}},
        {"negative height", {10, 10, 640, -1}, screen, false, {}},
        {"zero width", {10, 10, 0, 480}, screen, false, {}},
        {"less than a point", {10, 10, 640, 0.3}, screen, false, {}},
        {"zero", {0, 0, 0, 0}, screen, false, {}},
        {"no area", {10, 10, 640, 480}, {0, 0, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        TlRect frame = c.frame;
        ASSERT_EQ(c.fits, OktMapWindowController::FitFrameToArea(frame, c.area)) << c.name;
        if (c.fits) {
            EXPECT_EQ(c.result.x, frame.x) << c.name;
            EXPECT_EQ(c.result.y, frame.y) << c.name;
            EXPECT_EQ(c.result.width, frame.width) << c.name;
            EXPECT_EQ(c.result.height, frame.height) << c.name;
        }
    }
}

// A panel about to be shown is kept wholly within the work area of its monitor.
TEST(WindowPlacementTest, PanelsAreKeptWithinTheWorkArea)
{
    GdkMonitor* monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
    ASSERT_NE(nullptr, monitor);
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    struct Case {
        int x, y, width, height;
    };
    const Case cases[] = {
        {100, 100, 300, 200},                                        // inside: left alone
        {100, area.y + area.height - 100, 300, 500},                 // bottom below the area
        {area.x + area.width - 50, 50, 400, 300},                    // right edge past the area
        {40, 40, 300, area.height + 400},                            // taller than the area
    };
    for (const Case& c : cases) {
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), c.width, c.height);
        gtk_window_move(GTK_WINDOW(window), c.x, c.y);
        TlWindow::KeepWithinWorkArea(GTK_WINDOW(window));
        int x = 0, y = 0, width = 0, height = 0;
        gtk_window_get_position(GTK_WINDOW(window), &x, &y);
        gtk_window_get_size(GTK_WINDOW(window), &width, &height);
        EXPECT_GE(x, area.x) << c.y;
        EXPECT_GE(y, area.y) << c.y;
        EXPECT_LE(x + width, area.x + area.width) << c.y;
        EXPECT_LE(y + height, area.y + area.height) << c.y;
        if (c.y == 100) {
            EXPECT_EQ(c.x, x);
            EXPECT_EQ(c.y, y);
        }
        gtk_widget_destroy(window);
    }
}

TEST(MapWindowFrameTextTest, TheNamespaceSharesTheVocabularyHost)
{
    EXPECT_EQ("http://schemas.thoughtloom.org/ThoughtLoom/Mac/WindowSizePosition", OktMapWindowController::GetWindowFrameNamespace());
}

class MapWindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        m_controller.reset();
        Settle();
    }
    static std::string StoredFrame(OktMapDocument* document)
    {
        CktDocument* internal = document->GetInternalDocument();
        const CktCustomAttributeCommand lookup(internal, internal->GetCentralTopic());
        return lookup
            .GetCustomAttributeValue(CString(OktMapWindowController::GetWindowFrameNamespace().c_str()),
                                     CString(OktMapWindowController::kWindowFrameName))
            .GetUTF8();
    }
    static std::string ShownFrame(OktMapDocument* document)
    {
        int x = 0, y = 0, w = 0, h = 0;
        document->GetWindowController()->GetWindow()->GetFrame(x, y, w, h);
        return OktMapWindowController::FrameToString(x, y, w, h);
    }

    std::unique_ptr<OktDocumentController> m_controller;
};

TEST_F(MapWindowFrameTest, ASavedMapReopensWithItsWindowWhereItWas)
{
    const std::string path = ShellTest::CopyFixture("MapContent.tlap", "WindowFrame");
    OktMapDocument* document = m_controller->OpenPath(path);
    ASSERT_NE(nullptr, document);
    Settle();
    EXPECT_EQ("", StoredFrame(document));
    EXPECT_FALSE(document->GetWindowController()->GetDocumentWindow()->GetPreventCascade());
    document->GetWindowController()->GetWindow()->SetFrame(37, 41, 640, 480);
    Settle();
    const std::string frame = ShownFrame(document);
    EXPECT_EQ("{{37, 41}, {640, 480}}", frame);

    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ(frame, StoredFrame(document));
    EXPECT_FALSE(document->IsEdited());
    // Saved again with the window where it was: nothing new is written, no undo step is added.
    CktCommandProcessor* processor = document->GetInternalDocument()->GetCommandProcessor();
    const size_t steps = processor->GetUndoStack().GetCount();
    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ(steps, processor->GetUndoStack().GetCount());
    // Moved, the next save stores the new place.
    document->GetWindowController()->GetWindow()->SetFrame(50, 60, 700, 500);
    Settle();
    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ("{{50, 60}, {700, 500}}", StoredFrame(document));

    m_controller = std::make_unique<OktDocumentController>();
    Settle();
    OktMapDocument* reopened = m_controller->OpenPath(path);
    ASSERT_NE(nullptr, reopened);
    Settle();
    EXPECT_EQ("{{50, 60}, {700, 500}}", ShownFrame(reopened));
    // Placed from its stored frame, the window is not cascaded away from it.
    EXPECT_TRUE(reopened->GetWindowController()->GetDocumentWindow()->GetPreventCascade());

    // A copy with the same stored place, opened while the first stands there, steps aside.
    const std::string copy = ShellTest::CopyFixture("MapContent.tlap", "WindowFrameCopy");
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    OktMapDocument* second = m_controller->OpenPath(copy);
    ASSERT_NE(nullptr, second);
    Settle();
    const int step = OktWindow::kCascadeStep;
    EXPECT_EQ(OktMapWindowController::FrameToString(50 + step, 60 + step, 700, 500), ShownFrame(second));
}

// A delete of a branch marks the map edited once for every topic it takes; the title still ends
// each step as the file's name and the edited state make it, a save under another name included,
// edited or not. Undo and redo that come back to the opened or saved map leave it unchanged.
TEST_F(MapWindowFrameTest, TheTitleEndsEveryStepWithTheFilesNameAndEditedMark)
{
    const std::string path = ShellTest::CopyFixture("MapContent.tlap", "WindowTitle");
    const std::string folder = std::filesystem::path(path).parent_path().string();
    OktMapDocument* document = m_controller->OpenPath(path);
    ASSERT_NE(nullptr, document);
    Settle();
    TlWindow* window = document->GetWindowController()->GetWindow();
    CktMacMapViewController* view = document->GetWindowController()->GetMapView()->GetController();
    const auto act = [&](const char* action) {
        return [window, action] { ASSERT_TRUE(window->ActivateAction(action)) << action; };
    };
    const auto saveAs = [&](const char* name) {
        return [document, folder, name] { ASSERT_TRUE(document->SaveToPath(folder + "/" + name)); };
    };
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* shown;
    };
    const auto deleteFirst = [&] {
        CktTopic* central = view->GetCentralTopic();
        ASSERT_FALSE(central->GetSubTopics()->IsEmpty());
        view->SelectObject(central->GetSubTopics()->GetHead());
        Settle();
        act("delete")();
    };
    const Step steps[] = {
        {"opened", [] {}, "MapContent.tlap"},
        {"delete", deleteFirst, "*MapContent.tlap"},
        {"undo back to the opened map", act("undo"), "MapContent.tlap"},
        {"redo", act("redo"), "*MapContent.tlap"},
        {"save as", saveAs("First.tlap"), "First.tlap"},
        {"save as, not edited", saveAs("Second.tlap"), "Second.tlap"},
        {"undo after the save", act("undo"), "*Second.tlap"},
        {"redo back to the saved map", act("redo"), "Second.tlap"},
        {"save", saveAs("Second.tlap"), "Second.tlap"},
        {"undo again", act("undo"), "*Second.tlap"},
        {"a new delete drops the redo that led to the saved map", deleteFirst, "*Second.tlap"},
        {"undo the new delete", act("undo"), "*Second.tlap"},
    };
    for (const Step& step : steps) {
        step.run();
        Settle();
        EXPECT_STREQ((std::string(step.shown) + " \xE2\x80\x94 ThoughtLoom").c_str(), gtk_window_get_title(window->GetGtkWindow()))
            << step.name;
        EXPECT_EQ(step.shown[0] == '*', document->IsEdited()) << step.name;
    }
}

// A map whose stored frame lies off the screen or is far too large opens wholly on the screen;
// one with a frame of no size opens where a new window goes.
TEST_F(MapWindowFrameTest, AStoredFrameNoScreenCanShowIsBroughtOntoTheScreen)
{
    GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
    if (monitor == nullptr)
        monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
    ASSERT_NE(nullptr, monitor);
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    const std::string path = ShellTest::CopyFixture("MapContent.tlap", "HostileFrame");
    // Stored without a window, so that saving does not put the window's own frame there.
    const auto store = [&](const std::string& frame) {
        m_controller = std::make_unique<OktDocumentController>();
        Settle();
        OktMapDocument document(m_controller.get());
        ASSERT_TRUE(document.ReadFromPath(path));
        CktDocument* internal = document.GetInternalDocument();
        CktCustomAttributeCommand command(internal, internal->GetCentralTopic());
        command.SetCustomAttribute(CString(OktMapWindowController::GetWindowFrameNamespace().c_str()),
                                   CString(OktMapWindowController::kWindowFrameName), CString(frame.c_str()));
        CktCommand::ProcessInDocument(&command);
        ASSERT_TRUE(document.SaveToPath(path));
    };
    const auto reopen = [&]() -> OktMapDocument* {
        OktMapDocument* document = m_controller->OpenPath(path);
        Settle();
        return document;
    };
    // Each stored frame with the frame it opens with; off to the right only, it keeps its height
    // and size against the right edge.
    const std::string rightEdge = std::to_string(area.x + area.width - 700);
    const std::pair<std::string, std::string> cases[] = {
        {"{{1e9, 1e9}, {2e9, 2e9}}", ""},
        {"{{-1e300, 5}, {1e300, 1e300}}", ""},
        {"{{" + std::to_string(area.x + area.width + 3000) + ", 40}, {700, 500}}", "{{" + rightEdge + ", 40}, {700, 500}}"},
    };
    for (const auto& [frame, expected] : cases) {
        store(frame);
        OktMapDocument* document = reopen();
        ASSERT_NE(nullptr, document) << frame;
        int x = 0, y = 0, w = 0, h = 0;
        document->GetWindowController()->GetWindow()->GetFrame(x, y, w, h);
        EXPECT_GE(x, area.x) << frame;
        EXPECT_GE(y, area.y) << frame;
        EXPECT_LE(x + w, area.x + area.width) << frame;
        EXPECT_LE(y + h, area.y + area.height) << frame;
        if (!expected.empty()) {
            EXPECT_EQ(expected, ShownFrame(document));
        }
        EXPECT_TRUE(document->GetWindowController()->GetDocumentWindow()->GetPreventCascade()) << frame;
    }
    store("{{10, 10}, {-640, 480}}");
    OktMapDocument* document = reopen();
    ASSERT_NE(nullptr, document);
    EXPECT_FALSE(document->GetWindowController()->GetDocumentWindow()->GetPreventCascade());
}

// Maps without a stored frame open on a diagonal from 4 points inside the work area's top-left
// corner (the whole screen without a window manager), each 22 points on from the one before.
TEST_F(MapWindowFrameTest, WindowsWithoutAStoredFrameCascadeFromTheScreensCorner)
{
    OktMapDocument* first = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "CascadeFirst"));
    OktMapDocument* second = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "CascadeSecond"));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    Settle();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0, height = 0;
    first->GetWindowController()->GetWindow()->GetFrame(x1, y1, width, height);
    second->GetWindowController()->GetWindow()->GetFrame(x2, y2, width, height);
    constexpr int inset = OktMapWindowController::kWindowInset, step = OktWindow::kCascadeStep;
    EXPECT_EQ(x1, y1);
    EXPECT_EQ(0, (x1 - inset) % step) << x1;
    // The second follows the first, or starts again at the corner when it would leave the screen.
    if (x2 != inset) {
        EXPECT_EQ(x1 + step, x2);
        EXPECT_EQ(y1 + step, y2);
    } else {
        EXPECT_EQ(inset, y2);
    }
    EXPECT_FALSE(second->GetWindowController()->GetDocumentWindow()->GetPreventCascade());
}

}  // namespace MapWindowFrameTests
