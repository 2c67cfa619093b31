// The map view's scrolling in a real window: a band or a topic dragged with the real pointer to
// the window's edge scrolls the map while the button is held, the page keys scroll it by a page,
// and a window that changes size keeps the map point in its middle, or a small map centred.
#include "ShellTestSupport.h"

#include "ApplicationTestSupport.h"
#include "CktCursorRecord.h"
#include "CktMacMapView.h"
#include "CktMacMapViewController.h"
#include "CktMapViewStateIds.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "OktDocumentController.h"
#include "OktFieldEditor.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace MapViewScrollingTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

class MapViewScrollingTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        ShellTest::CommandOutput("xdotool mouseup 1 2>/dev/null");
        ShellTest::CloseWithoutSaving(m_controller);
    }
    // Runs the main loop until the condition holds or the time is up.
    static bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 5000)
    {
        return WaitUntil(condition, milliseconds);
    }
    // The screen point of a canvas point, as "x y".
    static std::string Screen(OktMapView* view, double x, double y)
    {
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(view->GetCanvas()->GetDrawingArea()), &originX, &originY);
        return std::to_string(originX + static_cast<int>(std::lround(x))) + " " + std::to_string(originY + static_cast<int>(std::lround(y)));
    }
    static gboolean CountPageKeyRelease(GtkWidget*, GdkEventKey* event, gpointer count)
    {
        if (event->keyval == GDK_KEY_Page_Down || event->keyval == GDK_KEY_Page_Up)
            ++*static_cast<int*>(count);
        return FALSE;
    }
    static void CountScrollMove(GtkAdjustment*, gpointer count) { ++*static_cast<int*>(count); }
    static void Xdo(const std::string& command)
    {
        ShellTest::CommandOutput("xdotool " + command);
        Settle();
    }

    std::unique_ptr<OktDocumentController> m_controller;
};

TEST_F(MapViewScrollingTest, ABandDraggedPastTheWindowsEdgeScrollsTheMapUntilReleased)
{
    OktMapDocument* document = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "Autoscroll");
    ASSERT_NE(nullptr, document);
    OktMapView* view = document->GetWindowController()->GetMapView();
    TlCanvas* canvas = view->GetCanvas();
    const TlRect start = canvas->GetVisibleRect();
    ASSERT_GT(canvas->GetContentWidth(), start.x + start.width + 100.0) << "the map must be wider than the window";
    ASSERT_GT(canvas->GetContentHeight(), start.y + start.height + 100.0);

    // A press on the background near the top-left corner, moved to the middle: a band.
    Xdo("mousemove " + Screen(view, start.x + 20.0, start.y + 20.0));
    Xdo("mousedown 1");
    Xdo("mousemove " + Screen(view, start.x + 100.0, start.y + 100.0));
    Xdo("mousemove " + Screen(view, start.x + 200.0, start.y + 150.0));
    ASSERT_TRUE(PumpUntil([&] { return view->GetController()->GetCurrentStateId() == CktMapViewStates::kRubberBand; }));
    EXPECT_EQ(start.x, canvas->GetVisibleRect().x) << "inside the window nothing scrolls";
    // Held beyond the right and the bottom edge, the map scrolls towards the pointer, over and over.
    Xdo("mousemove " + Screen(view, start.x + start.width + 30.0, start.y + start.height + 30.0));
    EXPECT_TRUE(PumpUntil([&] { return canvas->GetVisibleRect().x > start.x + 60.0; })) << canvas->GetVisibleRect().x;
    EXPECT_GT(canvas->GetVisibleRect().y, start.y);
    EXPECT_TRUE(view->IsAutoscrolling());
    EXPECT_EQ(CktMapViewStates::kRubberBand, view->GetController()->GetCurrentStateId());

    // Released, the scrolling stops.
    Xdo("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return !view->IsAutoscrolling(); }));
    const TlRect released = canvas->GetVisibleRect();
    // Longer than the scrolling's ticks.
    ShellTest::RunFor(300);
    EXPECT_EQ(released.x, canvas->GetVisibleRect().x);
    EXPECT_EQ(released.y, canvas->GetVisibleRect().y);
}

TEST_F(MapViewScrollingTest, PageDownAndPageUpScrollTheViewByAPage)
{
    OktMapDocument* document = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "PageKeys");
    ASSERT_NE(nullptr, document);
    OktMapView* view = document->GetWindowController()->GetMapView();
    TlCanvas* canvas = view->GetCanvas();
    canvas->ScrollToPoint(canvas->GetVisibleRect().x, 0.0);
    Settle();
    const TlRect top = canvas->GetVisibleRect();
    ASSERT_GT(canvas->GetContentHeight(), top.height * 2.0) << "the map must be two windows high";

    ShellTest::PressKey(canvas->GetDrawingArea(), GDK_KEY_Page_Down);
    EXPECT_TRUE(PumpUntil([&] { return canvas->GetVisibleRect().y == top.y + top.height; })) << canvas->GetVisibleRect().y;
    EXPECT_EQ(top.x, canvas->GetVisibleRect().x);
    ShellTest::PressKey(canvas->GetDrawingArea(), GDK_KEY_Page_Up);
    EXPECT_TRUE(PumpUntil([&] { return canvas->GetVisibleRect().y == top.y; })) << canvas->GetVisibleRect().y;
    // At the top Page Up stays; at the bottom Page Down stays.
    ShellTest::PressKey(canvas->GetDrawingArea(), GDK_KEY_Page_Up);
    Settle();
    EXPECT_EQ(top.y, canvas->GetVisibleRect().y);
    const double bottom = canvas->GetContentHeight() - top.height;
    canvas->ScrollToPoint(top.x, bottom);
    Settle();
    ShellTest::PressKey(canvas->GetDrawingArea(), GDK_KEY_Page_Down);
    Settle();
    EXPECT_EQ(bottom, canvas->GetVisibleRect().y);
}

// Page Down and Page Up typed on the keyboard, as the X server delivers them to the focused
// window: with a topic selected and with nothing selected they scroll the map by a page and leave
// the selection alone; an open inline editor takes them and the map stays where it is.
TEST_F(MapViewScrollingTest, TypedPageKeysScrollTheMapUnlessAnEditorTakesThem)
{
    OktMapDocument* document = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "TypedPageKeys");
    ASSERT_NE(nullptr, document);
    OktMapView* view = document->GetWindowController()->GetMapView();
    CktMacMapViewController* map = view->GetController();
    TlCanvas* canvas = view->GetCanvas();
    GtkWidget* area = canvas->GetDrawingArea();
    GtkWidget* toplevel = gtk_widget_get_toplevel(area);
    const TlRect start = canvas->GetVisibleRect();
    ASSERT_GT(canvas->GetContentHeight(), start.height * 2.0) << "the map must be two windows high";
    Xdo("mousemove " + Screen(view, start.x + start.width / 2.0, start.y + start.height / 2.0));
    gtk_window_present(GTK_WINDOW(toplevel));
    gtk_widget_grab_focus(area);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_has_focus(area) && gtk_window_is_active(GTK_WINDOW(toplevel)); }));
    const auto scrollTo = [&](double y) {
        canvas->ScrollToPoint(start.x, y);
        return PumpUntil([&] { return canvas->GetVisibleRect().y == y; });
    };

    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "a topic selected" : "nothing selected");
        if (selected)
            map->SelectObject(map->GetCentralTopic());
        else
            map->ClearSelection();
        const int32_t state = selected ? CktMapViewStates::kSelected : CktMapViewStates::kNothingSelected;
        ASSERT_TRUE(PumpUntil([&] { return map->GetCurrentStateId() == state; }));
        ASSERT_TRUE(scrollTo(0.0));
        const double page = canvas->GetVisibleRect().height;
        const double bottom = canvas->GetContentHeight() - page;
        // Each key moves a page, or up to the map's end.
        for (const auto& [keys, y] : {std::pair{"Page_Down", page}, std::pair{"Page_Down", std::min(2.0 * page, bottom)},
                                      std::pair{"Page_Up", std::min(2.0 * page, bottom) - page},
                                      std::pair{"Page_Up", 0.0}}) {
            Xdo(std::string("key ") + keys);
            EXPECT_TRUE(PumpUntil([&] { return canvas->GetVisibleRect().y == y; }))
                << keys << " to " << y << ", at " << canvas->GetVisibleRect().y;
        }
        EXPECT_EQ(start.x, canvas->GetVisibleRect().x);
        EXPECT_EQ(state, map->GetCurrentStateId());
        EXPECT_EQ(!selected, map->IsSelectionEmpty());
    }

    // Editing the central topic, with room to scroll both ways: the keys move the editor's caret,
    // not the map, not even for a moment. The window sees each key's release after its press has
    // been handled.
    CktTopic* central = map->GetCentralTopic();
    map->SelectObject(central);
    ASSERT_TRUE(PumpUntil([&] { return map->GetCurrentStateId() == CktMapViewStates::kSelected; }));
    const TlRect topic = view->CanvasRectFromMap(map->GetObjectBounds(central));
    ASSERT_TRUE(scrollTo(std::max(0.0, std::floor(topic.y - 40.0))));
    const std::string title = CString(central->GetTextProperty()->GetPlainText()).GetUTF8();
    map->StartEditMode();
    ASSERT_TRUE(PumpUntil([&] { return view->GetFieldEditor()->IsEditing(); }));
    const TlRect editing = canvas->GetVisibleRect();
    ASSERT_GT(editing.y, 0.0);
    ASSERT_LT(editing.y + editing.height, canvas->GetContentHeight());
    int released = 0;
    const gulong watch = g_signal_connect(toplevel, "key-release-event", G_CALLBACK(&CountPageKeyRelease), &released);
    GtkWidget* scrolled = gtk_widget_get_ancestor(area, GTK_TYPE_SCROLLED_WINDOW);
    GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled));
    int moves = 0;
    const gulong moved = g_signal_connect(vertical, "value-changed", G_CALLBACK(&CountScrollMove), &moves);
    Xdo("key Page_Down");
    Xdo("key Page_Up");
    Xdo("key Page_Down");
    EXPECT_TRUE(PumpUntil([&] { return released == 3; })) << released;
    g_signal_handler_disconnect(toplevel, watch);
    g_signal_handler_disconnect(vertical, moved);
    EXPECT_EQ(0, moves);
    EXPECT_EQ(editing.y, canvas->GetVisibleRect().y);
    EXPECT_EQ(editing.x, canvas->GetVisibleRect().x);
    EXPECT_TRUE(view->GetFieldEditor()->IsEditing());
    Xdo("key Escape");
    ASSERT_TRUE(PumpUntil([&] { return !view->GetFieldEditor()->IsEditing(); }));
    EXPECT_EQ(title, CString(central->GetTextProperty()->GetPlainText()).GetUTF8());
}

// A topic dragged out of its place runs the desktop's drag, inside which the test cannot act: a
// timeout of the main loop says when the map has scrolled, and only then does the pointer let go.
TEST_F(MapViewScrollingTest, ATopicDraggedToTheWindowsEdgeScrollsTheMap)
{
    OktMapDocument* document = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "AutoscrollTopic");
    ASSERT_NE(nullptr, document);
    OktMapView* view = document->GetWindowController()->GetMapView();
    CktMacMapViewController* map = view->GetController();
    TlCanvas* canvas = view->GetCanvas();
    CktTopicCollection* topics = map->GetCentralTopic()->GetSubTopics();
    ASSERT_GT(topics->GetCount(), 0u);
    POSITION position = topics->GetHeadPosition();
    const TlRect topic = view->CanvasRectFromMap(map->GetObjectBounds(topics->GetNext(position)));
    const TlRect start = canvas->GetVisibleRect();
    const double x = topic.x + topic.width / 2.0, y = topic.y + topic.height / 2.0;
    ASSERT_LT(x + 60.0, start.x + start.width);

    struct Watch {
        TlCanvas* canvas;
        double startX;
        std::string flag;
        bool scrolled = false;
    } watch{canvas, start.x, ThoughtLoomTest::MakeTestFolder("AutoscrollFlag") + "/scrolled"};
    const guint source = g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            auto* seen = static_cast<Watch*>(data);
            if (!seen->scrolled && seen->canvas->GetVisibleRect().x > seen->startX + 60.0) {
                seen->scrolled = true;
                g_file_set_contents(seen->flag.c_str(), "", 0, nullptr);
            }
            return G_SOURCE_CONTINUE;
        },
        &watch);
    // Pressed on the topic, moved past the drag's threshold, then held a few points inside the
    // right edge until the map has scrolled (ten seconds at most).
    const std::string script = "xdotool mousemove " + Screen(view, x, y) + " mousedown 1; sleep 0.2; xdotool mousemove " +
                               Screen(view, x + 15.0, y) + "; sleep 0.2; xdotool mousemove " + Screen(view, x + 40.0, y) +
                               "; sleep 0.2; xdotool mousemove " + Screen(view, start.x + start.width - 8.0, y + 5.0) +
                               "; for i in $(seq 200); do [ -e " + watch.flag + " ] && break; sleep 0.05; done; xdotool mouseup 1";
    ShellTest::CommandOutput("sh -c '" + script + "' >/dev/null 2>&1 &");
    EXPECT_TRUE(PumpUntil([&] { return watch.scrolled && !view->IsAutoscrolling(); }, 15000))
        << canvas->GetVisibleRect().x << " from " << start.x;
    g_source_remove(source);
    // The drag has ended: the map stays where the drag took it.
    const double ended = canvas->GetVisibleRect().x;
    ShellTest::RunFor(300);
    EXPECT_EQ(ended, canvas->GetVisibleRect().x);
}

TEST_F(MapViewScrollingTest, AResizedWindowKeepsTheMapPointInItsMiddle)
{
    OktMapDocument* document = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "Resize");
    ASSERT_NE(nullptr, document);
    OktMapView* view = document->GetWindowController()->GetMapView();
    TlWindow* window = document->GetWindowController()->GetWindow();
    CktMacMapView* bridge = view->GetBridge();
    // Off the map's centre, so that keeping the top-left corner would move the middle.
    const CktFloatRect bounds = bridge->GetViewBounds();
    const CktFloatPoint point{bounds.GetMidX() + 40.0f, bounds.GetMidY() - 25.0f};
    view->CenterOn(point);
    Settle();
    ASSERT_NEAR(point.x, bridge->GetVisibleRect().GetMidX(), 0.5f);
    for (const auto& [width, height] : {std::pair{700, 500}, std::pair{1000, 720}, std::pair{900, 650}}) {
        window->SetFrame(0, 0, width, height);
        const float before = bridge->GetVisibleRect().width;
        ASSERT_TRUE(PumpUntil([&] { return bridge->GetVisibleRect().width != before; })) << width;
        Settle();
        EXPECT_NEAR(point.x, bridge->GetVisibleRect().GetMidX(), 0.5f) << width;
        EXPECT_NEAR(point.y, bridge->GetVisibleRect().GetMidY(), 0.5f) << height;
    }

    // Zoomed out until the map is smaller than the window, it sits in the middle and stays there
    // when the window grows.
    view->ZoomToPercentage(0.1f);
    Settle();
    TlCanvas* canvas = view->GetCanvas();
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{1200, 800}}) {
        const double before = canvas->GetViewportWidth();
        window->SetFrame(0, 0, width, height);
        ASSERT_TRUE(PumpUntil([&] { return canvas->GetViewportWidth() != before; })) << width;
        Settle();
        const TlRect visible = canvas->GetVisibleRect();
        ASSERT_LT(canvas->GetContentWidth(), visible.width);
        ASSERT_LT(canvas->GetContentHeight(), visible.height);
        // Its drawing area is in the middle of what the window shows of it.
        GtkWidget* area = canvas->GetDrawingArea();
        GtkAllocation allocation;
        gtk_widget_get_allocation(area, &allocation);
        GdkWindow* shown = gtk_widget_get_parent_window(area);
        EXPECT_NEAR(gdk_window_get_width(shown) / 2.0, allocation.x + allocation.width / 2.0, 1.5) << width;
        EXPECT_NEAR(gdk_window_get_height(shown) / 2.0, allocation.y + allocation.height / 2.0, 1.5) << height;
    }
}

TEST_F(MapViewScrollingTest, EachWindowKeepsItsOwnCursor)
{
    OktMapDocument* first = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "CursorFirst");
    OktMapDocument* second = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "CursorSecond");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    OktMapView* a = first->GetWindowController()->GetMapView();
    OktMapView* b = second->GetWindowController()->GetMapView();
    CktMacMapView* hostA = a->GetBridge();
    CktMacMapView* hostB = b->GetBridge();
    EXPECT_EQ(-1, hostA->SetCursor(-1)) << "no record holds the cursor of a view without one of its own";

    hostA->SetCursor(CktCursorRecord::kResizeLeftRight);
    hostB->SetCursor(CktCursorRecord::kArrow);
    EXPECT_EQ(CktCursorRecord::kResizeLeftRight, hostA->SetCursor(-1)) << "the other window's arrow is not this one's";
    EXPECT_EQ(CktCursorRecord::kArrow, hostB->SetCursor(-1));
    EXPECT_EQ(CktCursorRecord::GetCursor(CktCursorRecord::kResizeLeftRight), hostA->SetCursor(nullptr));

    // Back over a plain place of the first window, its cursor becomes the arrow again.
    const CktFloatRect bounds = hostA->GetViewBounds();
    a->GetController()->OnMouseMove(0, bounds.x + 1.0f, bounds.y + 1.0f);
    Settle();
    EXPECT_EQ(CktCursorRecord::kArrow, hostA->SetCursor(-1));
    EXPECT_EQ(CktCursorRecord::kArrow, a->GetShownCursor()->GetId());
}

}  // namespace MapViewScrollingTests
