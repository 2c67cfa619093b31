// The format painter in a real window: started on a red topic, it paints two other topics
// clicked with the real pointer (the first with Ctrl held, so the painter goes on); undo takes
// each painting back.
#include "ShellTestSupport.h"

#include "CktColorCommand.h"
#include "CktCommand.h"
#include "CktFormatPainterCommand.h"
#include "CktMacMapViewController.h"
#include "CktMapViewStateIds.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace FormatPainterWindowTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

// Each click is aimed by turning the topic's map bounds into screen coordinates and passing them
// to xdotool, so painting runs through real pointer and key events. The source's red is set by a
// command before the painter starts, so the two undo actions at the end take back the paintings,
// newest first, and leave that red in place.
TEST(FormatPainterWindowTest, TwoTopicsClickedWithThePointerTakeTheSourcesLook)
{
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = ShellTest::OpenInWindow(*controller, "EditModes.tlap", "FormatPainter");
    ASSERT_NE(nullptr, document);
    OktMapWindowController* window = document->GetWindowController();
    OktMapView* view = window->GetMapView();
    CktMacMapViewController* map = view->GetController();
    CktTopicCollection* topics = map->GetCentralTopic()->GetSubTopics();
    // The walk below calls GetNext four times without looking at the position, so the map must
    // have at least four sub-topics.
    ASSERT_GE(topics->GetCount(), 4u);
    // Alpha is the source; Charlie and Delta are painted (Bravo carries a picture).
    POSITION position = topics->GetHeadPosition();
    CktTopic* source = topics->GetNext(position);
    topics->GetNext(position);
    CktTopic* first = topics->GetNext(position);
    CktTopic* second = topics->GetNext(position);
    CktDocument* internal = document->GetInternalDocument();
    // A new command is built at each call, so the fill is read from the topic at that moment and
    // not from before a painting or an undo.
    const auto fill = [internal](CktTopic* topic) { return CktColorCommand(internal, topic).GetFillColor(); };
    {
        CktColorCommand red(internal, source);
        red.SetFillColor(0xFFFF0000u);
        CktCommand::ProcessInDocument(&red);
    }
    const uint32_t before = fill(first);
    // A topic that was red from the start would pass as painted, and one value of before can serve
    // both topics after undo only if their fills begin equal.
    ASSERT_NE(0xFFFF0000u, before);
    ASSERT_EQ(before, fill(second));

    // Where a topic shows on the screen.
    GtkWidget* area = view->GetCanvas()->GetDrawingArea();
    const auto screenPoint = [&](CktTopic* topic) {
        const TlRect rect = view->CanvasRectFromMap(map->GetObjectBounds(topic));
        int originX = 0, originY = 0;
        // The origin is asked for at each call, since xdotool takes positions on the whole screen
        // while the rect counts from the drawing area.
        gdk_window_get_origin(gtk_widget_get_window(area), &originX, &originY);
        // The middle of the topic in whole pixels: an origin of 100 with a rect at 20.5 and a
        // width of 60 gives 100 + lround(50.5) = 151.
        return std::to_string(originX + static_cast<int>(std::lround(rect.x + rect.width / 2.0))) + " " +
               std::to_string(originY + static_cast<int>(std::lround(rect.y + rect.height / 2.0)));
    };
    const auto clickOn = [&](CktTopic* topic, const std::string& keys) {
        ShellTest::CommandOutput("xdotool mousemove " + screenPoint(topic));
        Settle();
        // The key goes down before the click and up after it; left down, it would still be held at
        // the next topic.
        if (!keys.empty())
            ShellTest::CommandOutput("xdotool keydown " + keys);
        ShellTest::CommandOutput("xdotool click 1");
        if (!keys.empty())
            ShellTest::CommandOutput("xdotool keyup " + keys);
        Settle();
    };

    map->SelectObject(source);
    Settle();
    {
        CktFormatPainterCommand painter(internal);
        ASSERT_TRUE(painter.CanExecute());
        CktCommand::ProcessInDocument(&painter);
    }
    ASSERT_EQ(CktMapViewStates::kFormatPainter, map->GetCurrentStateId());
    clickOn(first, "ctrl");
    EXPECT_EQ(0xFFFF0000u, fill(first));
    EXPECT_EQ(CktMapViewStates::kFormatPainter, map->GetCurrentStateId()) << "Ctrl paints on";
    clickOn(second, "");
    EXPECT_EQ(0xFFFF0000u, fill(second));
    EXPECT_NE(CktMapViewStates::kFormatPainter, map->GetCurrentStateId()) << "a plain click ends the painter";
    EXPECT_EQ(second, map->GetPrimarySelectedObject());

    // A picture of the painted map, for a person to look at.
    ShellTest::ScreenshotInto("TL_PAINTER_SCREENSHOT", "Painted");

    ASSERT_TRUE(window->GetWindow()->ActivateAction("undo"));
    Settle();
    // The first topic is still red here, which shows that each click made an undo step of its own.
    EXPECT_EQ(before, fill(second));
    EXPECT_EQ(0xFFFF0000u, fill(first));
    ASSERT_TRUE(window->GetWindow()->ActivateAction("undo"));
    Settle();
    EXPECT_EQ(before, fill(first));
    EXPECT_EQ(0xFFFF0000u, fill(source));
    ShellTest::CloseWithoutSaving(controller);
    Settle();
}

}  // namespace FormatPainterWindowTests
