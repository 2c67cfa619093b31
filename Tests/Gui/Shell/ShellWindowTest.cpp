// Documents in real windows: opening, the map view's scrolling and zoom through its host view,
// controller timers, reverting, closing and saving, with real documents.
#include "ApplicationTestSupport.h"
#include "CktCGImageGraphicsImage.h"
#include "CktDocument.h"
#include "CktCommandProcessor.h"
#include "CktCommandStack.h"
#include "CktDocumentImpl.h"
#include "CktDocumentStorage.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktHyperlinkProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktInsertImageFromFileCommand.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCppMapDocument.h"
#include "CktMacApplication.h"
#include "CktMacMapView.h"
#include "CktMacMapViewController.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewTopicManager.h"
#include "CktMessageBox.h"
#include "CktSelectionCommand.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktPasswordPrompt.h"
#include "CktProtectDocumentCommand.h"
#include "PasswordDialog.h"
#include "CktTaskCommand.h"
#include "CktTopic.h"
#include "CktZoomCommand.h"
#include "CktTopicMapViewCache.h"
#include "DimmingPopUpButton.h"
#include "CktTextProperty.h"
#include "CktTopicCollection.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktFieldEditor.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapViewActions.h"
#include "OktMapViewContextMenus.h"
#include "OktMapWindowController.h"
#include "ShellTestSupport.h"
#include "TestImages.h"

#include <AppKit/TlApplication.h>
#include <AppKit/TlCanvas.h>
#include <AppKit/TlKeyMap.h>
#include <AppKit/TlMenu.h>
#include <AppKit/TlTextField.h>
#include <AppKit/TlTimer.h>
#include <AppKit/TlSpellChecker.h>
#include <AppKit/TlToolbar.h>
#include <AppKit/TlToolbarItem.h>
#include <AppKit/TlWindow.h>
#include <Foundation/CktWorker.h>
#include <cairo.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace ShellWindowTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        m_controller.reset();
        Settle();
    }

    OktMapDocument* Open(const char* fixture)
    {
        const std::string path = ShellTest::CopyFixture(fixture, "Shell");
        OktMapDocument* document = m_controller->OpenPath(path);
        Settle();
        return document;
    }
    static OktMapView* View(OktMapDocument* document) { return document->GetWindowController()->GetMapView(); }

    std::unique_ptr<OktDocumentController> m_controller;
};

TEST_F(ShellWindowTest, AFileAlreadyOpenIsBroughtToFrontNotOpenedTwice)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(document, m_controller->OpenPath(document->GetFilePath()));
    // The same file by another spelling of its path.
    const std::filesystem::path path(document->GetFilePath());
    const std::string other = (path.parent_path() / "." / path.filename()).string();
    EXPECT_EQ(document, m_controller->OpenPath(other));
    EXPECT_EQ(1u, m_controller->GetDocuments().size());
    EXPECT_EQ("MapContent.tlap", document->GetDisplayName());
}

TEST_F(ShellWindowTest, ClientSizeIsTheSameMillimetresAtEveryZoom)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    CktMacMapView* bridge = view->GetBridge();
    const CktFloatSize before = bridge->GetClientSize();
    EXPECT_GT(before.width, 100.0f);
    // At 10 % the whole canvas fits and needs no scroll bars; at 400 % it needs both: the client
    // size stays the window's all the same.
    TlCanvas* canvas = view->GetCanvas();
    for (float zoom : {2.0f, 0.5f, 0.1f, 4.0f}) {
        view->ZoomToPercentage(zoom);
        Settle();
        EXPECT_FLOAT_EQ(zoom, bridge->GetZoomFactor());
        EXPECT_FLOAT_EQ(zoom, view->GetShownZoom());
        const CktFloatSize size = bridge->GetClientSize();
        EXPECT_FLOAT_EQ(before.width, size.width) << zoom;
        EXPECT_FLOAT_EQ(before.height, size.height) << zoom;
        // The visible map area is what the scroll bars leave of it, and shrinks as the zoom grows.
        const float shown = static_cast<float>(canvas->GetViewportWidth()) / CktMacMapView::kPointsPerMillimetre;
        EXPECT_LE(shown, before.width + 0.01f) << zoom;
        EXPECT_NEAR(shown / zoom, bridge->GetVisibleRect().width, 0.01f) << zoom;
    }
    // Fitting the map to the window shows the whole map.
    CktZoomCommand fit(view->GetInternalDocument());
    fit.SetKind(CktZoomCommand::kZoomFitMap);
    CktCommand::ProcessInDocument(&fit);
    Settle();
    CktFloatRect map;
    bridge->GetController()->GetMapBounds(map);
    const CktFloatRect visible = bridge->GetVisibleRect();
    EXPECT_LE(visible.x, map.x);
    EXPECT_LE(visible.y, map.y);
    EXPECT_GE(visible.x + visible.width, map.x + map.width);
    EXPECT_GE(visible.y + visible.height, map.y + map.height);
    // Beyond the range the factor is clamped.
    view->ZoomToPercentage(10.0f);
    Settle();
    EXPECT_FLOAT_EQ(4.0f, bridge->GetZoomFactor());
    view->ZoomToPercentage(0.05f);
    Settle();
    EXPECT_FLOAT_EQ(0.1f, bridge->GetZoomFactor());
}

TEST_F(ShellWindowTest, ScrollTowardsCentresAQuarterOfTheViewAway)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    CktMacMapView* bridge = View(document)->GetBridge();
    const CktFloatRect bounds = bridge->GetViewBounds();
    const CktFloatPoint point{bounds.GetMidX(), bounds.GetMidY()};
    const CktFloatRect visible = bridge->GetVisibleRect();
    struct Case {
        int32_t direction;
        float dx, dy;
    };
    const Case cases[] = {{0, 0, 0}, {5, 0, 0}, {1, 0.25f, 0}, {2, -0.25f, 0}, {3, 0, 0.25f}, {4, 0, -0.25f}};
    for (const Case& c : cases) {
        bridge->ScrollTowards(point, c.direction);
        Settle();
        const CktFloatRect now = bridge->GetVisibleRect();
        EXPECT_NEAR(point.x + c.dx * visible.width, now.GetMidX(), 0.5f) << c.direction;
        EXPECT_NEAR(point.y + c.dy * visible.height, now.GetMidY(), 0.5f) << c.direction;
    }
    // Centring with a shift mode is the same scroll: 1 for a topic on the right, 2 for another
    // side, 0 for the point itself.
    for (const Case& c : {cases[0], cases[2], cases[3]}) {
        bridge->CenterOnPoint(point, c.direction);
        Settle();
        EXPECT_NEAR(point.x + c.dx * visible.width, bridge->GetVisibleRect().GetMidX(), 0.5f) << c.direction;
        EXPECT_NEAR(point.y, bridge->GetVisibleRect().GetMidY(), 0.5f) << c.direction;
    }
    // A hand drag scrolls by the pointer's way: the map follows it.
    bridge->ScrollTowards(point, 0);
    Settle();
    bridge->BeginMapDrag(point);
    bridge->DragMapTo({point.x + 10.0f, point.y - 5.0f});
    Settle();
    EXPECT_NEAR(point.x - 10.0f, bridge->GetVisibleRect().GetMidX(), 0.5f);
    EXPECT_NEAR(point.y + 5.0f, bridge->GetVisibleRect().GetMidY(), 0.5f);
    bridge->EndMapDrag({point.x + 10.0f, point.y - 5.0f});
}

TEST_F(ShellWindowTest, TheWheelWithCtrlZoomsAboutThePointer)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    const TlRect visible = view->GetCanvas()->GetVisibleRect();
    const double x = visible.x + visible.width * 0.7, y = visible.y + visible.height * 0.4;
    const CktFloatPoint before = view->MapPointFromCanvas(x, y);
    ASSERT_TRUE(view->Scrolled(0.0, -5.0, x, y, TlKeyMap::kCommandMask));
    Settle();
    EXPECT_GT(view->GetShownZoom(), 1.0f);
    // The same map point is under the pointer's place in the window.
    const TlRect now = view->GetCanvas()->GetVisibleRect();
    const CktFloatPoint after = view->MapPointFromCanvas(now.x + (x - visible.x), now.y + (y - visible.y));
    EXPECT_NEAR(before.x, after.x, 0.5f);
    EXPECT_NEAR(before.y, after.y, 0.5f);
    // Without Ctrl the scrolled window scrolls instead.
    EXPECT_FALSE(view->Scrolled(0.0, 1.0, x, y, 0));
}

TEST_F(ShellWindowTest, ControllerTimersFireOnceAndAreKilledById)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    view->GetBridge()->SetTimer(1111, 10);
    view->GetBridge()->SetTimer(1112, 10);
    view->GetBridge()->KillTimer(1112);
    view->GetBridge()->KillTimer(4242);
    EXPECT_TRUE(view->HasTimer(1111));
    EXPECT_FALSE(view->HasTimer(1112));
    EXPECT_TRUE(WaitUntil([&] { return !view->HasTimer(1111); }));
}

// A timer set again under its id before it fired still fires and reaches the controller, whose
// press held on the background becomes a drag of the map; leaving the press kills the new timer.
TEST_F(ShellWindowTest, AReplacedControllerTimerStillReachesTheController)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    CktMacMapViewController* controller = view->GetController();
    const TlRect visible = view->GetCanvas()->GetVisibleRect();
    view->ButtonPressed(1, visible.x + 5.0, visible.y + 5.0, 1, 0);
    ASSERT_TRUE(view->HasTimer(CktMapViewTimers::kPressAndHold));
    view->GetBridge()->SetTimer(CktMapViewTimers::kPressAndHold, 60000);
    ShellTest::WaitUntil([&] { return controller->GetCurrentStateId() == CktMapViewStates::kDragMap; });
    EXPECT_EQ(CktMapViewStates::kDragMap, controller->GetCurrentStateId());
    EXPECT_FALSE(view->HasTimer(CktMapViewTimers::kPressAndHold));
    view->ButtonReleased(1, visible.x + 5.0, visible.y + 5.0, 0);

    // The replaced timer's firing leaves the id to the new timer, which the id still kills.
    view->GetBridge()->SetTimer(4242, 10);
    // Due with the replaced timer and set after it, the probe fires after it.
    bool probed = false;
    TlTimer::Schedule(10, [&probed] { probed = true; });
    view->GetBridge()->SetTimer(4242, 60000);
    ASSERT_TRUE(WaitUntil([&] { return probed; }));
    EXPECT_TRUE(view->HasTimer(4242));
    view->GetBridge()->KillTimer(4242);
    EXPECT_FALSE(view->HasTimer(4242));
}

// F2 is never a key for the controller: it starts editing the selected topic and stops it again,
// and does nothing while the binder does not enable it.
TEST_F(ShellWindowTest, F2TogglesEditingWhenTheBinderEnablesIt)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    CktMacMapViewController* controller = view->GetController();
    constexpr uint16_t kF2 = TlKeyMap::kF1 + 1;
    controller->ClearSelection();
    Settle();
    const uint32_t lastKey = controller->GetLastKey();
    EXPECT_TRUE(view->KeyPressed(kF2, 0));
    Settle();
    EXPECT_FALSE(controller->IsInlineEditing());
    controller->SelectObject(document->GetInternalDocument()->GetCentralTopic());
    Settle();
    EXPECT_TRUE(view->KeyPressed(kF2, 0));
    Settle();
    EXPECT_TRUE(controller->IsInlineEditing());
    EXPECT_TRUE(view->KeyPressed(kF2, 0));
    Settle();
    EXPECT_FALSE(controller->IsInlineEditing());
    EXPECT_EQ(lastKey, controller->GetLastKey());
}

// Each rectangle the controller invalidates is drawn again two screen points larger on every side,
// whatever the zoom.
TEST_F(ShellWindowTest, InvalidatedRectanglesGrowByTwoScreenPointsAtEveryZoom)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    GtkWidget* area = view->GetCanvas()->GetDrawingArea();
    struct Drawn {
        GtkWidget* area;
        std::vector<TlRect> rects;
    } drawn{area, {}};
    // Read before the canvas draws: the clip of each frame of the map's drawing area.
    const guint signal = g_signal_lookup("draw", GTK_TYPE_WIDGET);
    const gulong hook = g_signal_add_emission_hook(
        signal, 0,
        [](GSignalInvocationHint*, guint count, const GValue* values, gpointer data) -> gboolean {
            auto* seen = static_cast<Drawn*>(data);
            if (count < 2 || g_value_get_object(&values[0]) != seen->area)
                return TRUE;
            cairo_t* cr = static_cast<cairo_t*>(g_value_get_boxed(&values[1]));
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
            seen->rects.push_back({x1, y1, x2 - x1, y2 - y1});
            return TRUE;
        },
        &drawn, nullptr);
    for (float zoom : {1.0f, 2.5f, 0.5f}) {
        view->ZoomToPercentage(zoom);
        Settle();
        const CktFloatRect visible = view->GetBridge()->GetVisibleRect();
        const CktFloatRect rect(visible.GetMidX(), visible.GetMidY(), 10.0f, 6.0f);
        const TlRect canvas = view->CanvasRectFromMap(rect);
        drawn.rects.clear();
        const std::vector<CktFloatRect> rects{rect};
        view->GetBridge()->Invalidate(&rects, false);
        Settle();
        ASSERT_EQ(1u, drawn.rects.size()) << zoom;
        EXPECT_NEAR(canvas.x - 2.0, drawn.rects[0].x, 1.0) << zoom;
        EXPECT_NEAR(canvas.y - 2.0, drawn.rects[0].y, 1.0) << zoom;
        EXPECT_NEAR(canvas.width + 4.0, drawn.rects[0].width, 2.0) << zoom;
        EXPECT_NEAR(canvas.height + 4.0, drawn.rects[0].height, 2.0) << zoom;
    }
    g_signal_remove_emission_hook(signal, hook);
}

// Rectangles queued together leave the drawing area due to be drawn exactly where queueing each
// alone would: overlaps, fractions, empty rectangles and parts outside the window alike, with the
// whole canvas in the window and with the window on a part of a larger canvas.
TEST_F(ShellWindowTest, RectanglesQueuedTogetherLeaveTheAreaEachQueuedAloneWould)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    TlCanvas* canvas = view->GetCanvas();
    GdkWindow* window = gtk_widget_get_window(canvas->GetDrawingArea());
    struct Case {
        const char* name;
        std::vector<TlRect> rects;
        bool none = false;
    };
    for (const float zoom : {1.0f, 4.0f}) {
        view->ZoomToPercentage(zoom);
        Settle();
        if (zoom > 1.0f) {
            canvas->ScrollToPoint(canvas->GetContentWidth() / 3.0, canvas->GetContentHeight() / 3.0);
            Settle();
        }
        const TlRect visible = canvas->GetVisibleRect();
        if (zoom > 1.0f) {
            ASSERT_GT(visible.x, 100.0);
            ASSERT_GT(visible.y, 100.0);
        }
        const double x = std::floor(visible.x), y = std::floor(visible.y);
        std::vector<TlRect> grid;
        for (int i = 0; i < 400; ++i)
            grid.push_back({x + (i % 20) * 13.5, y + (i / 20) * 9.25, 7.0 + i % 5, 5.0 + i % 3});
        // Rectangles from well before the window to well past it, most outside.
        std::vector<TlRect> around;
        for (int i = 0; i < 900; ++i)
            around.push_back({x - visible.width + (i % 30) * visible.width / 10.0, y - visible.height + (i / 30) * visible.height / 10.0,
                              visible.width / 12.0 + i % 7, visible.height / 14.0 + i % 3});
        std::vector<TlRect> outside;
        for (int i = 0; i < 50; ++i)
            outside.push_back({x - 5000 - i * 20, y + i * 3, 10, 10});
        const Case cases[] = {
            {"one", {{x + 10, y + 10, 30, 20}}},
            {"overlapping and touching", {{x + 10, y + 10, 30, 20}, {x + 25, y + 15, 30, 20}, {x + 55, y + 15, 5, 5}, {x + 10, y + 10, 30, 20}}},
            {"fractional edges", {{x + 10.4, y + 10.6, 0.2, 0.3}, {x + 20.5, y + 30.5, 10.1, 4.9}}},
            {"empty ones among others", {{x + 10, y + 10, 0, 20}, {x + 40, y + 40, 20, 0}, {x + 70, y + 70, 8, 8}}},
            {"only empty ones", {{x + 10, y + 10, 0, 0}}, true},
            {"across and outside the window",
             {{x - 50, y - 50, 80, 80}, {x + visible.width - 10, y + 5, 100, 10}, {x - 5000, y - 5000, 10, 10}}},
            {"across each edge of the window",
             {{x - 20, y + 30, 40, 10}, {x + 30, y - 20, 10, 40}, {x + visible.width - 20, y + 30, 40, 10},
              {x + 30, y + visible.height - 20, 10, 40}, {x - 20, y - 20, visible.width + 40, visible.height + 40}}},
            {"many in a grid", grid},
            {"many around the window", around},
            {"only outside the window", outside, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(zoom));
            cairo_region_destroy(gdk_window_get_update_area(window));
            for (const TlRect& rect : c.rects)
                canvas->QueueDrawRect(rect);
            cairo_region_t* alone = gdk_window_get_update_area(window);
            canvas->QueueDrawRects(c.rects);
            cairo_region_t* together = gdk_window_get_update_area(window);
            EXPECT_EQ(alone == nullptr, together == nullptr);
            if (alone != nullptr && together != nullptr) {
                EXPECT_TRUE(cairo_region_equal(alone, together));
            }
            EXPECT_EQ(c.none, alone == nullptr);
            cairo_region_destroy(alone);
            cairo_region_destroy(together);
        }
    }
}

// A band selection in the view begins and ends reduced interface fidelity for its window.
TEST_F(ShellWindowTest, ABandBeginsAndEndsReducedInterfaceFidelity)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    std::vector<bool> told;
    OktMapView::Owner owner;
    owner.document = [document] { return document->GetInternalDocument(); };
    owner.reducedUIFidelity = [&told](bool reduced) { told.push_back(reduced); };
    OktMapView second(owner);
    second.InitializeView();
    ASSERT_NE(nullptr, second.GetController());
    CktEvent begin(kEventRubberBandStarted, document->GetInternalDocument());
    document->GetInternalDocument()->PublishEvent(&begin);
    CktEvent end(kEventRubberBandEnded, document->GetInternalDocument());
    document->GetInternalDocument()->PublishEvent(&end);
    EXPECT_EQ((std::vector<bool>{true, false}), told);
    second.UninitializeView();
    // Gone with its controller, the view hears nothing more.
    document->GetInternalDocument()->PublishEvent(&begin);
    EXPECT_EQ(2u, told.size());
}

// The window's presses, keys and timers reach the controller, which answers through the bridge's
// modifier and button state.
TEST_F(ShellWindowTest, PressesKeysAndTimersReachTheController)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    CktMacMapViewController* controller = view->GetController();
    ASSERT_NE(nullptr, controller);
    CktTopic* central = document->GetInternalDocument()->GetCentralTopic();
    const TlRect topic = view->CanvasRectFromMap(controller->GetObjectBounds(central));
    const double x = topic.x + topic.width / 2.0, y = topic.y + topic.height / 2.0;
    const TlRect visible = view->GetCanvas()->GetVisibleRect();
    const double bx = visible.x + 5.0, by = visible.y + 5.0;

    // A click on the central topic selects it alone; Ctrl is read from the event delivered.
    view->ButtonPressed(1, x, y, 1, TlKeyMap::kCommandMask);
    EXPECT_EQ(CktMapViewStates::kObjectLButtonPressed, controller->GetCurrentStateId());
    EXPECT_EQ(TlKeyMap::kCommandMask, view->GetBridge()->GetModifierFlags());
    EXPECT_TRUE(view->GetBridge()->IsLeftButtonDown());
    view->ButtonReleased(1, x, y, 0);
    view->ButtonPressed(1, x, y, 1, 0);
    view->ButtonReleased(1, x, y, 0);
    Settle();
    EXPECT_FALSE(view->GetBridge()->IsLeftButtonDown());
    EXPECT_EQ(central, controller->GetPrimarySelectedObject());
    EXPECT_FALSE(controller->HasMultipleSelection());

    // Insert adds a sub-topic and selects it; Shift-Tab reaches the controller as Tab.
    const size_t subTopics = central->GetSubTopics()->GetCount();
    EXPECT_TRUE(view->KeyPressed(TlKeyMap::kInsert, 0));
    Settle();
    EXPECT_EQ(subTopics + 1, central->GetSubTopics()->GetCount());
    EXPECT_NE(central, controller->GetPrimarySelectedObject());
    EXPECT_TRUE(view->KeyPressed(TlKeyMap::kBackTab, TlKeyMap::kShiftMask));
    EXPECT_EQ(9u, controller->GetLastKey());
    // Function keys stay with the window.
    EXPECT_FALSE(view->KeyPressed(TlKeyMap::kF1 + 9, 0));

    // Held on the background, the press-and-hold timer fires through the window and drags the map.
    view->ButtonPressed(1, bx, by, 1, 0);
    EXPECT_EQ(CktMapViewStates::kLButtonPressed, controller->GetCurrentStateId());
    EXPECT_TRUE(view->HasTimer(1111));
    ShellTest::WaitUntil([&] { return controller->GetCurrentStateId() == CktMapViewStates::kDragMap; });
    EXPECT_FALSE(view->HasTimer(1111));
    EXPECT_EQ(CktMapViewStates::kDragMap, controller->GetCurrentStateId());
    view->ButtonReleased(1, bx, by, 0);
    EXPECT_NE(CktMapViewStates::kDragMap, controller->GetCurrentStateId());
    // A right press on the background clears the selection.
    view->ButtonPressed(3, bx, by, 1, 0);
    view->ButtonReleased(3, bx, by, 0);
    Settle();
    EXPECT_EQ(nullptr, controller->GetPrimarySelectedObject());
}

// The window's actions follow the selection, and run their commands when activated.
TEST_F(ShellWindowTest, WindowActionsAreEnabledByTheSelectionAndRunTheirCommands)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    TlWindow* window = document->GetWindowController()->GetWindow();
    CktMacMapViewController* controller = view->GetController();
    CktTopic* central = document->GetInternalDocument()->GetCentralTopic();
    ASSERT_GT(central->GetSubTopics()->GetCount(), 0u);
    CktTopic* topic = central->GetSubTopics()->GetHead();

    controller->SelectObject(central);
    Settle();
    EXPECT_TRUE(window->IsActionEnabled("insertSubtopic"));
    EXPECT_FALSE(window->IsActionEnabled("insertParentTopic"));
    EXPECT_FALSE(window->IsActionEnabled("removeAlert"));
    controller->SelectObject(topic);
    Settle();
    EXPECT_TRUE(window->IsActionEnabled("insertParentTopic"));
    // A radio item of a tagged action: the default alignment is checked.
    EXPECT_TRUE(window->IsActionChecked("alignCenter"));
    EXPECT_FALSE(window->IsActionChecked("alignLeft"));

    const size_t subTopics = topic->GetSubTopics()->GetCount();
    EXPECT_TRUE(window->ActivateAction("insertSubtopic"));
    Settle();
    EXPECT_EQ(subTopics + 1, topic->GetSubTopics()->GetCount());
    EXPECT_FALSE(window->ActivateAction("removeAlert"));
}

// The toolbar runs the window's actions: each toolbar item and each choice of its pop-up buttons
// is enabled exactly when the menu bar's item of the same action is, and does what it does.
TEST_F(ShellWindowTest, ToolbarItemsEnableAndRunAsTheirMenuItems)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapWindowController* windowController = document->GetWindowController();
    TlWindow* window = windowController->GetWindow();
    TlToolbar* toolbar = windowController->GetToolbar();
    ASSERT_NE(nullptr, toolbar);
    for (const char* identifier : {"Zoom In Toolbar Item", "Zoom Out Toolbar Item", "Hyperlink Toolbar Item"})
        toolbar->InsertItemWithItemIdentifier(identifier, toolbar->GetItems().size());
    CktMacMapViewController* controller = View(document)->GetController();
    CktDocument* internal = document->GetInternalDocument();
    CktTopic* central = internal->GetCentralTopic();
    CktTopic* topic = central->GetSubTopics()->GetHead();

    const std::pair<const char*, const char*> items[] = {
        {"Relationship Toolbar Item", "insertRelationship"},
        {"Insert Callout Toolbar Item", "insertCalloutTopic"},
        {"Zoom In Toolbar Item", "zoomIn"},
        {"Zoom Out Toolbar Item", "zoomOut"},
    };
    const auto popUp = [&](const std::string& name) {
        return std::any_cast<DimmingPopUpButton*>(windowController->ValueForKey(name + "PopupButtonOutlet"));
    };
    // The window action of a pop-up choice: "layoutTopicAction:" with tag 1 is "layoutTopicAction-1".
    const auto windowAction = [](const TlPopUpMenuItem& choice) {
        const std::string name = choice.action.substr(0, choice.action.size() - 1);
        const OktMapViewActions::Entry* entry = OktMapViewActions::Find(name);
        return entry != nullptr ? OktMapViewActions::WindowActionName(*entry, choice.tag) : std::string("(unknown) ") + name;
    };
    int enabledSeen = 0, disabledSeen = 0;
    for (CktTopic* selected : {static_cast<CktTopic*>(nullptr), central, topic}) {
        if (selected != nullptr)
            controller->SelectObject(selected);
        else
            controller->ClearSelection();
        Settle();
        const std::string where = selected == nullptr ? "nothing selected" : selected == central ? "central" : "topic";
        for (const auto& [identifier, action] : items) {
            TlToolbarItem* item = toolbar->FindItem(identifier);
            ASSERT_NE(nullptr, item) << identifier;
            EXPECT_EQ(window->IsActionEnabled(action), item->IsEnabled()) << where << ": " << identifier;
            (item->IsEnabled() ? enabledSeen : disabledSeen) += 1;
        }
        // One topic selected, and something runs its insertHyperlink:.
        EXPECT_EQ(selected != nullptr && window->IsActionEnabled("insertHyperlink"), toolbar->FindItem("Hyperlink Toolbar Item")->IsEnabled())
            << where;
        for (const char* name : {"addTopic", "addBoundary", "layout", "zoom", "filter", "detail"}) {
            DimmingPopUpButton* button = popUp(name);
            ASSERT_NE(nullptr, button) << name;
            button->ValidateItems();
            for (size_t i = 1; i < button->GetMenu().size(); ++i) {
                const TlPopUpMenuItem& choice = button->GetMenu()[i];
                ASSERT_TRUE(window->HasAction(windowAction(choice))) << windowAction(choice);
                EXPECT_EQ(window->IsActionEnabled(windowAction(choice)), choice.enabled) << where << ": " << windowAction(choice);
                (choice.enabled ? enabledSeen : disabledSeen) += 1;
            }
        }
    }
    EXPECT_GT(enabledSeen, 20);
    EXPECT_GT(disabledSeen, 20);

    // The same change from the toolbar and from the menu's action, each undone after; new topics
    // differ only in their ids, and the selection is left out.
    const auto snapshot = [&] {
        static const std::regex ids("(OId|OIdRef|LastModified)=\"[^\"]*\"|<ap:Selection .*</ap:Selection>");
        return std::regex_replace(ThoughtLoomTest::Snapshot(internal), ids, "$1");
    };
    // A pop-up choice as a click makes it: the menu is validated as it opens.
    const auto choose = [&](const std::string& name, size_t index) {
        popUp(name)->ValidateItems();
        return popUp(name)->ChooseItem(index);
    };
    // A view setting the filter keeps is not undone: the filter's check of the undo is left out.
    const auto same = [&](CktTopic* selected, const std::function<bool()>& byToolbar, const std::string& action,
                          bool undoRestores = true) {
        controller->SelectObject(selected);
        Settle();
        const std::string before = snapshot();
        EXPECT_TRUE(byToolbar()) << action;
        Settle();
        const std::string fromToolbar = snapshot();
        EXPECT_TRUE(before != fromToolbar) << action;
        EXPECT_TRUE(window->ActivateAction("undo")) << action;
        Settle();
        if (undoRestores) {
            EXPECT_TRUE(before == snapshot()) << action;
        }
        controller->SelectObject(selected);
        Settle();
        EXPECT_TRUE(window->ActivateAction(action)) << action;
        Settle();
        EXPECT_TRUE(fromToolbar == snapshot()) << action;
        EXPECT_TRUE(window->ActivateAction("undo")) << action;
        Settle();
    };
    same(topic, [&] { return toolbar->FindItem("Insert Callout Toolbar Item")->Activate(0); }, "insertCalloutTopic");
    same(topic, [&] { return choose("addTopic", 1); }, "insertSubtopic");
    same(topic, [&] { return choose("layout", 3); }, "layoutTopicAction-2");
    same(topic, [&] { return choose("addBoundary", 2); }, "addBoundaryShape-1");
    same(central, [&] { return choose("detail", 1); }, "levelOfDetail-2");
    same(topic, [&] { return choose("filter", 1); }, "filterHideSelected", false);

    // Zooming is not undone: both start from the actual size.
    CktMacMapView* bridge = View(document)->GetBridge();
    window->ActivateAction("zoomActualSize");
    Settle();
    EXPECT_TRUE(toolbar->FindItem("Zoom In Toolbar Item")->Activate(0));
    Settle();
    const float zoomed = bridge->GetZoomFactor();
    EXPECT_GT(zoomed, 1.0f);
    EXPECT_TRUE(window->ActivateAction("zoomActualSize"));
    Settle();
    EXPECT_TRUE(window->ActivateAction("zoomIn"));
    Settle();
    EXPECT_EQ(zoomed, bridge->GetZoomFactor());
}

// The topic menu of a topic with a misspelled word offers the desktop checker's guesses; the
// chosen one replaces the word.
TEST_F(ShellWindowTest, TopicMenuOffersSpellingGuessesThatReplaceTheWord)
{
    TlSpellChecker checker("en_US");
    ASSERT_TRUE(checker.IsAvailable());
    const OktMapViewContextMenus::SpellChecker spelling = OktMapViewContextMenus::SpellCheckerOf([&checker] { return &checker; });
    OktMapViewContextMenus::SetSpellChecker(&spelling);

    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    CktTopic* topic = document->GetInternalDocument()->GetCentralTopic()->GetSubTopics()->GetHead();
    topic->GetTextProperty()->SetPlainText(CString(u"in teh box"));
    view->GetController()->SelectObject(topic);
    Settle();
    view->ShowContextMenuWithId(OktMapViewContextMenus::kTopicMenu);
    Settle();
    EXPECT_EQ(OktMapViewContextMenus::kTopicMenu, view->GetLastContextMenuId());
    const TlMenu& menu = view->GetLastContextMenu();
    std::string chosen;
    size_t index = 0;
    for (; index < menu.items.size() && menu.items[index].kind == TlMenuItem::kItem; ++index)
        if (menu.items[index].label == "the")
            chosen = menu.items[index].action;
    ASSERT_LT(index, menu.items.size());
    EXPECT_EQ(TlMenuItem::kSeparator, menu.items[index].kind) << "the guesses sit above a separator";
    ASSERT_FALSE(chosen.empty());
    EXPECT_TRUE(document->GetWindowController()->GetWindow()->ActivateAction(chosen.substr(4)));
    Settle();
    EXPECT_EQ(u"in the box", topic->GetTextProperty()->GetPlainText());
    OktMapViewContextMenus::SetSpellChecker(nullptr);
}

// The outline of a menu: labels, "-" for separators, ">" after a submenu's label.
std::string Outline(const std::vector<TlMenuItem>& items)
{
    std::string text;
    for (const TlMenuItem& item : items) {
        if (!text.empty())
            text += "|";
        text += item.kind == TlMenuItem::kSeparator ? "-" : item.label + (item.kind == TlMenuItem::kSubmenu ? ">" : "");
    }
    return text;
}

// Every edit sets a map window's title again; the window's title changes only when its text does.
TEST(TlWindowTitleTest, TheTitleChangesOnlyWhenItsTextDoes)
{
    TlWindow window(OktApplicationDelegate::GetApplication(), {});
    window.SetContent(gtk_label_new(""));
    int changes = 0;
    g_signal_connect(window.GetGtkWindow(), "notify::title", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer count) {
                         ++*static_cast<int*>(count);
                     }),
                     &changes);
    struct Step {
        const char* title;
        int edited;
        const char* shown;
        int changes;
    } steps[] = {
        {"Map", -1, "Map \xE2\x80\x94 ThoughtLoom", 1},
        {"Map", -1, "Map \xE2\x80\x94 ThoughtLoom", 1},
        {nullptr, 1, "*Map \xE2\x80\x94 ThoughtLoom", 2},
        {"Map", 1, "*Map \xE2\x80\x94 ThoughtLoom", 2},
        {"Other", -1, "*Other \xE2\x80\x94 ThoughtLoom", 3},
        {nullptr, 0, "Other \xE2\x80\x94 ThoughtLoom", 4},
    };
    for (const Step& step : steps) {
        if (step.title != nullptr)
            window.SetTitle(step.title);
        if (step.edited >= 0)
            window.SetEdited(step.edited != 0);
        EXPECT_STREQ(step.shown, gtk_window_get_title(window.GetGtkWindow()));
        EXPECT_EQ(step.changes, changes) << step.shown;
    }
}

// Cleaning after validating for a view: disabled items go (an item without action or with an
// action the window does not have is disabled), then submenus left empty, then the separators
// at either end or next to one another.
TEST(TlMenuCleaningTest, DisabledItemsGoWithTheSeparatorsAndSubmenusTheyLeave)
{
    TlWindow window(OktApplicationDelegate::GetApplication(), {});
    for (const char* name : {"a", "b", "c", "off"})
        window.AddAction(name, false, [] {});
    window.SetActionEnabled("off", false);
    GtkWidget* view = gtk_label_new("");
    window.SetContent(view);
    const auto item = [](const char* label, const char* action) {
        TlMenuItem entry;
        entry.label = label;
        entry.action = action;
        return entry;
    };
    const auto submenu = [](const char* label, std::vector<TlMenuItem> items) {
        TlMenuItem entry;
        entry.label = label;
        entry.kind = TlMenuItem::kSubmenu;
        entry.items = std::move(items);
        return entry;
    };
    const TlMenuItem separator = TlMenuItem::Separator();
    struct Case {
        std::vector<TlMenuItem> items;
        const char* cleaned;
    };
    const Case cases[] = {
        {{item("A", "win.a"), separator, separator, item("B", "win.off"), separator}, "A"},
        {{item("A", "win.a"), submenu("Sub", {item("B", "win.off")}), item("C", "win.c")}, "A|C"},
        {{item("B", "win.off"), separator, item("A", "win.a")}, "A"},
        {{item("None", ""), item("Unknown", "win.unknown"), item("App", "app.unknown"), separator, item("A", "win.a")}, "A"},
        {{item("A", "win.a"), separator, item("B", "win.off"), separator, item("C", "win.c")}, "A|-|C"},
        {{submenu("Sub", {item("B", "win.off"), separator, item("A", "win.a")}), separator, item("C", "win.c")}, "Sub>|-|C"},
    };
    for (const Case& c : cases) {
        TlMenu menu;
        menu.items = c.items;
        menu.ValidateForView(view);
        menu.RemoveAdjacentSeparatorsAndEmptySubmenus();
        EXPECT_EQ(c.cleaned, Outline(menu.items)) << Outline(c.items);
        if (!menu.items.empty() && menu.items[0].kind == TlMenuItem::kSubmenu) {
            EXPECT_EQ("A", Outline(menu.items[0].items));
        }
    }
}

// A context menu keeps only what can run: on the central topic, the items that need a topic
// below it are gone, and every item left is enabled.
TEST_F(ShellWindowTest, ContextMenusLeaveOutTheItemsThatCannotRun)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    TlWindow* window = document->GetWindowController()->GetWindow();
    view->GetController()->SelectObject(document->GetInternalDocument()->GetCentralTopic());
    Settle();
    view->ShowContextMenuWithId(OktMapViewContextMenus::kTopicMenu);
    Settle();
    ASSERT_EQ(OktMapViewContextMenus::kTopicMenu, view->GetLastContextMenuId());
    TlMenu menu = view->GetLastContextMenu();
    EXPECT_FALSE(window->IsActionEnabled("insertSiblingTopicAfter"));
    EXPECT_EQ(nullptr, menu.FindByAction("win.insertSiblingTopicAfter"));
    ASSERT_NE(nullptr, menu.FindByAction("win.insertSubtopic"));
    int items = 0;
    menu.ForEach([&](TlMenuItem& item) {
        if (item.kind != TlMenuItem::kItem)
            return;
        ++items;
        EXPECT_TRUE(window->IsActionEnabled(item.action.substr(4))) << item.action;
    });
    EXPECT_GT(items, 3);
}

// Each map window puts the priority pictures on its own priority menu, not only the first.
TEST_F(ShellWindowTest, ThePriorityMenuOfEveryMapWindowShowsThePriorityPictures)
{
    OktMapDocument* documents[] = {Open("MapContent.tlap"), m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Shell2"))};
    Settle();
    for (OktMapDocument* document : documents) {
        ASSERT_NE(nullptr, document);
        CktTopic* topic = document->GetInternalDocument()->GetCentralTopic()->GetSubTopics()->GetHead();
        CktTaskCommand task(document->GetInternalDocument(), topic);
        task.SetPriority(kTaskPriorityPrio1);
        CktCommand::ProcessInDocument(&task);
        View(document)->GetController()->SelectObject(topic);
    }
    ASSERT_NE(View(documents[0]), View(documents[1]));
    Settle();
    for (int round = 0; round < 2; ++round) {
        for (OktMapDocument* document : documents) {
            OktMapView* view = View(document);
            view->ShowContextMenuWithId(OktMapViewContextMenus::kPriorityMenu);
            Settle();
            ASSERT_EQ(OktMapViewContextMenus::kPriorityMenu, view->GetLastContextMenuId());
            TlMenu menu = view->GetLastContextMenu();
            const TlMenuItem* first = menu.FindByAction("win.taskPriority-0");
            ASSERT_NE(nullptr, first) << "round " << round;
            EXPECT_FALSE(first->icon.empty()) << "round " << round << ", window " << (document == documents[0] ? 1 : 2);
        }
    }
}

TEST_F(ShellWindowTest, RevertThatCannotReadTheFileKeepsTheWindow)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    const std::string path = document->GetFilePath();
    std::filesystem::remove(path);
    static std::string reported;
    auto saved = CktMessageBox::s_run;
    CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
        reported = text;
        return 0;
    };
    EXPECT_FALSE(document->Revert());
    CktMessageBox::s_run = saved;
    EXPECT_NE(std::string::npos, reported.find(path)) << reported;
    ASSERT_EQ(1u, m_controller->GetDocuments().size());
    EXPECT_EQ(document, m_controller->GetDocuments()[0].get());
    EXPECT_NE(nullptr, document->GetWindowController());
}

TEST_F(ShellWindowTest, RevertReadsTheFileAgain)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    const std::string path = document->GetFilePath();
    ASSERT_TRUE(document->Revert());
    ASSERT_EQ(1u, m_controller->GetDocuments().size());
    OktMapDocument* reverted = m_controller->GetDocuments()[0].get();
    EXPECT_EQ(path, reverted->GetFilePath());
    EXPECT_FALSE(reverted->IsEdited());
}

// A map with changes is reverted only once the user agrees to lose them.
TEST_F(ShellWindowTest, RevertOfAMapWithChangesAsksFirst)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    const std::string path = document->GetFilePath();
    static std::string question;
    static int answer = 0;
    const auto answerAlert = [](gpointer) -> gboolean {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
                gchar* text = nullptr;
                g_object_get(item->data, "text", &text, nullptr);
                question = text != nullptr ? text : "";
                g_free(text);
                gtk_dialog_response(GTK_DIALOG(item->data), answer);
            }
        }
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
    };
    const guint watch = g_timeout_add(100, answerAlert, nullptr);
    // Cancel (the second button) keeps the map and its changes.
    document->UpdateChangeCount(true);
    question.clear();
    answer = 1;
    EXPECT_FALSE(document->Revert());
    ASSERT_EQ(1u, m_controller->GetDocuments().size());
    ASSERT_EQ(document, m_controller->GetDocuments()[0].get());
    EXPECT_NE(std::string::npos, question.find(document->GetDisplayName())) << question;
    EXPECT_TRUE(document->IsEdited());
    // Revert reads the file again.
    question.clear();
    answer = 0;
    EXPECT_TRUE(document->Revert());
    g_source_remove(watch);
    EXPECT_FALSE(question.empty());
    ASSERT_EQ(1u, m_controller->GetDocuments().size());
    OktMapDocument* reverted = m_controller->GetDocuments()[0].get();
    EXPECT_EQ(path, reverted->GetFilePath());
    EXPECT_FALSE(reverted->IsEdited());
}

TEST_F(ShellWindowTest, ApplicationActionsFollowTheActiveDocument)
{
    // The application's own actions, on the documents of its own controller.
    OktApplicationDelegate* delegate = OktApplicationDelegate::Get();
    ASSERT_NE(nullptr, delegate);
    delegate->InstallActions();
    TlApplication& application = OktApplicationDelegate::GetApplication();
    const auto states = [&application] {
        std::string text;
        for (const char* name : {"new", "open", "quit", "about", "preferences", "help", "keyboard-shortcuts", "save", "save-as", "close", "export", "page-setup",
                                 "print", "author", "set-password", "edit-background", "bold", "print-notes", "revert"})
            text += std::string(name) + (application.IsActionEnabled(name) ? "+ " : "- ");
        return text;
    };
    const std::string always = "new+ open+ quit+ about+ preferences+ help+ keyboard-shortcuts+ ";
    const std::string withDocument = "save+ save-as+ close+ export+ page-setup+ print+ author+ set-password+ edit-background+ bold+ print-notes+ ";
    EXPECT_EQ(always + "save- save-as- close- export- page-setup- print- author- set-password- edit-background- bold- print-notes- revert- ",
              states());

    OktDocumentController* controller = delegate->GetDocumentController();
    // A map never saved has nothing to revert to, edited or not.
    OktMapDocument* untitled = controller->NewDocument();
    ASSERT_NE(nullptr, untitled);
    Settle();
    EXPECT_EQ(always + withDocument + "revert- ", states());
    untitled->UpdateChangeCount(true);
    Settle();
    EXPECT_EQ(always + withDocument + "revert- ", states());
    const auto ask = OktMapDocument::s_askToSave;
    OktMapDocument::s_askToSave = [](OktMapDocument*) { return OktMapDocument::kDontSave; };
    EXPECT_TRUE(controller->CloseDocument(untitled));
    // A saved map reverts once it has changes.
    OktMapDocument* saved = controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Revert"));
    ASSERT_NE(nullptr, saved);
    Settle();
    EXPECT_EQ(always + withDocument + "revert- ", states());
    saved->UpdateChangeCount(true);
    Settle();
    EXPECT_EQ(always + withDocument + "revert+ ", states());
    saved->UpdateChangeCount(false);
    Settle();
    EXPECT_EQ(always + withDocument + "revert- ", states());
    EXPECT_TRUE(controller->CloseAll());
    OktMapDocument::s_askToSave = ask;
    EXPECT_EQ(always + "save- save-as- close- export- page-setup- print- author- set-password- edit-background- bold- print-notes- revert- ",
              states());
}

// The application's active document follows the main window: a window that stops being the
// active one drops its document, another window's leaves it. The core sees the controller's
// documents through the host, from the last.
TEST_F(ShellWindowTest, TheActiveDocumentFollowsTheMainWindowAndTheHostKnowsTheOpenOnes)
{
    OktMapDocument* first = Open("MapContent.tlap");
    OktMapDocument* second = Open("StyledMap.tlap");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    CktApplication* application = CktApplication::Instance();
    OktApplicationDelegate::WindowDidBecomeMain(first);
    EXPECT_EQ(first->GetInternalDocument(), application->GetActiveDocument());
    OktApplicationDelegate::WindowDidResignMain(second);
    EXPECT_EQ(first->GetInternalDocument(), application->GetActiveDocument());
    OktApplicationDelegate::WindowDidResignMain(first);
    EXPECT_EQ(nullptr, application->GetActiveDocument());
    OktApplicationDelegate::WindowDidBecomeMain(second);
    EXPECT_EQ(second->GetInternalDocument(), application->GetActiveDocument());

    CktMacApplication host(m_controller.get());
    application->SetHostApplication(&host);
    CktDocument* firstDocument = first->GetInternalDocument();
    EXPECT_TRUE(application->IsDocumentOpen(firstDocument));
    EXPECT_TRUE(application->IsDocumentOpen(second->GetInternalDocument()));
    EXPECT_FALSE(application->IsDocumentOpen(nullptr));
    EXPECT_EQ(nullptr, application->FindDocumentByPath(CString(first->GetFilePath().c_str())));
    EXPECT_TRUE(m_controller->CloseDocument(first));
    EXPECT_FALSE(application->IsDocumentOpen(firstDocument));
    application->SetHostApplication(nullptr);
    EXPECT_FALSE(application->IsDocumentOpen(second->GetInternalDocument()));
}

// The Help menu's pages are always there; checking for updates only when the user may.
TEST_F(ShellWindowTest, TheUpdatesPageItemFollowsWhetherTheUserMayCheck)
{
    OktApplicationDelegate* delegate = OktApplicationDelegate::Get();
    ASSERT_NE(nullptr, delegate);
    delegate->InstallActions();
    TlApplication& application = OktApplicationDelegate::GetApplication();
    CktApplicationOptions* options = CktApplication::GetOptions();
    const uint32_t allow = options->GetNumber(kOptionNumberAllowUpdateCheck);
    for (uint32_t value : {0u, 1u, 2u}) {
        options->SetNumber(kOptionNumberAllowUpdateCheck, value);
        OktApplicationDelegate::ValidateApplicationActions();
        // 2 leaves it to the update right, never granted here.
        EXPECT_EQ(value == 1, application.IsActionEnabled("check-for-updates")) << value;
        EXPECT_TRUE(application.IsActionEnabled("support-page"));
        EXPECT_TRUE(application.IsActionEnabled("home-page"));
    }
    options->SetNumber(kOptionNumberAllowUpdateCheck, allow);
    OktApplicationDelegate::ValidateApplicationActions();
}

TEST_F(ShellWindowTest, CloseAsksOnlyWhenEditedAndCancelKeepsTheDocument)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    static int asked = 0;
    static OktMapDocument::SaveAnswer answer = OktMapDocument::kCancel;
    auto saved = OktMapDocument::s_askToSave;
    OktMapDocument::s_askToSave = [](OktMapDocument*) {
        ++asked;
        return answer;
    };
    document->UpdateChangeCount(true);
    EXPECT_FALSE(m_controller->CloseDocument(document));
    EXPECT_EQ(1, asked);
    EXPECT_EQ(1u, m_controller->GetDocuments().size());
    answer = OktMapDocument::kDontSave;
    EXPECT_TRUE(m_controller->CloseDocument(document));
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(m_controller->GetDocuments().empty());
    // An unedited document closes without a question.
    OktMapDocument* clean = Open("MapContent.tlap");
    ASSERT_NE(nullptr, clean);
    EXPECT_TRUE(m_controller->CloseAll());
    EXPECT_EQ(2, asked);
    OktMapDocument::s_askToSave = saved;
}

TEST_F(ShellWindowTest, SavingWritesANewFileAndAFailedSaveKeepsTheDocumentAndItsLock)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    const std::string path = document->GetFilePath();
    const std::string lock = CktDocumentStorage::LockPathForDocument(CString(path.c_str())).GetUTF8();
    EXPECT_TRUE(std::filesystem::exists(lock));
    document->UpdateChangeCount(true);

    // Into a folder that does not exist: reported, nothing changes.
    auto saved = CktMessageBox::s_run;
    static int reports = 0;
    CktMessageBox::s_run = [](uint32_t, const std::string&, const std::vector<std::string>&) {
        ++reports;
        return 0;
    };
    const std::string missing = ThoughtLoomTest::TestHome() + "/no/such/folder/Map.tlap";
    EXPECT_FALSE(document->SaveToPath(missing));
    CktMessageBox::s_run = saved;
    EXPECT_EQ(path, document->GetFilePath());
    EXPECT_TRUE(document->IsEdited());
    EXPECT_TRUE(std::filesystem::exists(lock));

    // Elsewhere: the document takes the new path and its lock, and is clean.
    const std::string other = ThoughtLoomTest::MakeTestFolder("Saved") + "/Copy.tlap";
    ASSERT_TRUE(document->SaveToPath(other));
    EXPECT_EQ(other, document->GetFilePath());
    EXPECT_FALSE(document->IsEdited());
    EXPECT_TRUE(std::filesystem::exists(CktDocumentStorage::LockPathForDocument(CString(other.c_str())).GetUTF8()));
    EXPECT_FALSE(std::filesystem::exists(lock));
    // The saved file reads back as the same map.
    OktDocumentController second;
    OktMapDocument* reopened = second.OpenPath(other);
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ(document->TextDump(), reopened->TextDump());
}

TEST_F(ShellWindowTest, SavingIntoAnotherFolderRebasesRelativeLinksUnlessTheSaveFails)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    const std::string folder = std::filesystem::path(document->GetFilePath()).parent_path().string();
    CktDocument* internal = document->GetInternalDocument();
    CktHyperlinkProperty* link = View(document)->GetController()->GetCentralTopic()->GetHyperlinkProperty();
    link->m_url.SetValue(CString("\"Notes/plan.txt\""));
    link->m_absolute.SetValue(false);
    const size_t undoCount = internal->GetCommandProcessor()->GetUndoStack().GetCount();
    const bool edited = document->IsEdited();

    // A failed save into another folder leaves the link, the undo history and the edited state.
    auto saved = CktMessageBox::s_run;
    CktMessageBox::s_run = [](uint32_t, const std::string&, const std::vector<std::string>&) { return 0; };
    EXPECT_FALSE(document->SaveToPath(folder + "/no/such/folder/Map.tlap"));
    CktMessageBox::s_run = saved;
    EXPECT_EQ("\"Notes/plan.txt\"", link->m_url.GetValue().GetUTF8());
    EXPECT_EQ(undoCount, internal->GetCommandProcessor()->GetUndoStack().GetCount());
    EXPECT_EQ(edited, document->IsEdited());

    // Saved one folder down, the link still names the same file, in the saved file too; undo
    // takes the rebase back.
    std::filesystem::create_directories(folder + "/Moved");
    const std::string moved = folder + "/Moved/Map.tlap";
    ASSERT_TRUE(document->SaveToPath(moved));
    link = View(document)->GetController()->GetCentralTopic()->GetHyperlinkProperty();
    EXPECT_EQ("\"../Notes/plan.txt\"", link->m_url.GetValue().GetUTF8());
    EXPECT_NE(std::string::npos, ShellTest::CommandOutput("unzip -p '" + moved + "' Document.xml").find("../Notes/plan.txt"));
    EXPECT_EQ(undoCount + 1, internal->GetCommandProcessor()->GetUndoStack().GetCount());

    // Saved again in the same folder: nothing more to rebase.
    ASSERT_TRUE(document->SaveToPath(moved));
    EXPECT_EQ(undoCount + 1, internal->GetCommandProcessor()->GetUndoStack().GetCount());
    ShellTest::CloseWithoutSaving(m_controller);
}

// A map held by another user's lock and one opened without its modify password are read-only:
// their titles say so, saving always goes through the save panel and never writes the file in
// place, and a save that fails takes no lock that was not the map's own.
TEST_F(ShellWindowTest, ReadOnlyMapsAreMarkedAndSaveOnlyThroughTheSavePanel)
{
    OktMapDocument* holder = Open("MapContent.tlap");
    ASSERT_NE(nullptr, holder);
    const std::string heldPath = holder->GetFilePath();
    const std::string heldLock = CktDocumentStorage::LockPathForDocument(CString(heldPath.c_str())).GetUTF8();

    // A map whose modify password is not given.
    OktMapDocument* protectedMap = Open("MapContent.tlap");
    ASSERT_NE(nullptr, protectedMap);
    const std::string protectedPath = protectedMap->GetFilePath();
    CktProtectDocumentCommand protect(protectedMap->GetInternalDocument());
    protect.SetModifyPassword(CString("only-the-owner"));
    CktCommand::ProcessInDocument(&protect);
    ASSERT_TRUE(protectedMap->SaveToPath(protectedPath));
    ASSERT_TRUE(m_controller->CloseDocument(protectedMap));
    struct Refuse : CktPasswordPrompt {
        int Run(PasswordDialog&, CString&, bool&) override { return 0; }
    } refuse;
    CktPasswordPrompt* const prompt = PasswordDialog::GetPrompt();
    PasswordDialog::SetPrompt(&refuse);
    protectedMap = m_controller->OpenPath(protectedPath);
    PasswordDialog::SetPrompt(prompt);
    ASSERT_NE(nullptr, protectedMap);

    // The same file as the holder's, from another controller.
    OktDocumentController other;
    OktMapDocument* held = other.OpenPath(heldPath);
    ASSERT_NE(nullptr, held);

    static std::vector<std::string> asked;
    static std::string answer;
    const auto savedPanel = OktMapDocument::s_runSavePanel;
    // Answers once; asked again (after a failed save), cancels.
    OktMapDocument::s_runSavePanel = [](OktMapDocument*, const std::string& folder, const std::string& name) {
        asked.push_back(folder + "/" + name);
        return std::exchange(answer, std::string());
    };
    const std::string elsewhere = ThoughtLoomTest::MakeTestFolder("ReadOnlySaves");
    int copy = 0;
    for (OktMapDocument* document : {held, protectedMap}) {
        SCOPED_TRACE(document->GetFilePath());
        const std::string path = document->GetFilePath();
        const std::string name = std::filesystem::path(path).filename().string();
        const std::string before = ShellTest::CommandOutput("cat '" + path + "' | md5sum");
        EXPECT_TRUE(document->IsReadOnly());
        EXPECT_EQ(name + " [Read-Only]", document->GetDisplayName());
        document->UpdateChangeCount(true);

        // Ctrl+S asks where, in the map's folder with its name; cancelled, nothing is written.
        asked.clear();
        answer.clear();
        EXPECT_FALSE(document->Save());
        EXPECT_EQ(std::vector<std::string>{path}, asked);
        EXPECT_EQ(before, ShellTest::CommandOutput("cat '" + path + "' | md5sum"));

        // A save that fails leaves the map read-only, and the holder's lock where it was.
        answer = elsewhere + "/no/such/folder/Map.tlap";
        EXPECT_FALSE(document->Save());
        EXPECT_TRUE(document->IsReadOnly());
        EXPECT_EQ(path, document->GetFilePath());
        EXPECT_TRUE(std::filesystem::exists(heldLock));

        // Saved under another name, the map takes that file; its own stays as it was.
        const std::string copyPath = elsewhere + "/Copy" + std::to_string(++copy) + ".tlap";
        answer = copyPath;
        ASSERT_TRUE(document->Save());
        EXPECT_EQ(copyPath, document->GetFilePath());
        EXPECT_FALSE(document->IsEdited());
        EXPECT_EQ(before, ShellTest::CommandOutput("cat '" + path + "' | md5sum"));
    }
    // Held by nobody now, the copy of the held map saves in place.
    asked.clear();
    EXPECT_FALSE(held->IsReadOnly());
    held->UpdateChangeCount(true);
    EXPECT_TRUE(held->Save());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(std::filesystem::exists(heldLock));
    OktMapDocument::s_runSavePanel = savedPanel;
}

// A save from the save panel that fails brings the panel back until a save succeeds or it is
// cancelled; with the storage's warnings switched off the failure is still told.
TEST_F(ShellWindowTest, AFailedSaveAsksAgainAndIsToldEvenWithoutStorageWarnings)
{
    OktMapDocument* document = m_controller->NewDocument();
    ASSERT_NE(nullptr, document);
    Settle();
    static std::vector<std::string> answers;
    static std::vector<std::string> asked;
    const auto savedPanel = OktMapDocument::s_runSavePanel;
    OktMapDocument::s_runSavePanel = [](OktMapDocument*, const std::string& folder, const std::string& name) {
        asked.push_back(folder + "|" + name);
        std::string answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        return answer;
    };
    const std::string folder = ThoughtLoomTest::MakeTestFolder("SaveAgain");
    answers = {folder + "/no/such/Map.tlap", folder + "/Map.tlap"};
    document->UpdateChangeCount(true);
    EXPECT_TRUE(document->Save());
    // Untitled, the panel suggests the map's title and no folder.
    EXPECT_EQ((std::vector<std::string>{"|Central Topic", "|Central Topic"}), asked);
    EXPECT_EQ(folder + "/Map.tlap", document->GetFilePath());
    EXPECT_FALSE(document->IsEdited());

    CktApplicationOptions* options = CktApplication::GetOptions();
    const bool warnings = options->GetFlag(kOptionFlagShowStorageWarnings);
    options->SetFlag(kOptionFlagShowStorageWarnings, false);
    static std::vector<std::string> messages;
    const auto savedRun = CktMessageBox::s_run;
    CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
        messages.push_back(text);
        return 0;
    };
    asked.clear();
    answers = {folder + "/no/such/Other.tlap"};
    document->UpdateChangeCount(true);
    EXPECT_FALSE(document->SaveAs());
    CktMessageBox::s_run = savedRun;
    options->SetFlag(kOptionFlagShowStorageWarnings, warnings);
    OktMapDocument::s_runSavePanel = savedPanel;
    EXPECT_EQ((std::vector<std::string>{folder + "|Map.tlap", folder + "|Map.tlap"}), asked);
    EXPECT_EQ(std::vector<std::string>{"The document could not be saved as “" + folder + "/no/such/Other.tlap”."}, messages);
    EXPECT_EQ(folder + "/Map.tlap", document->GetFilePath());
    EXPECT_TRUE(document->IsEdited());
    ShellTest::CloseWithoutSaving(m_controller);
}

// A raw XML map always asks for a name; saved as a map, Ctrl+S saves it in place.
TEST_F(ShellWindowTest, ARawXmlMapSavedAsAMapSavesInPlaceAfterwards)
{
    OktMapDocument* document = Open("MapContent.xtlap");
    ASSERT_NE(nullptr, document);
    static int asked = 0;
    static std::string answer;
    const auto savedPanel = OktMapDocument::s_runSavePanel;
    OktMapDocument::s_runSavePanel = [](OktMapDocument*, const std::string&, const std::string&) {
        ++asked;
        return answer;
    };
    const std::string path = ThoughtLoomTest::MakeTestFolder("RawSavedAs") + "/MapContent.tlap";
    answer = path;
    document->UpdateChangeCount(true);
    EXPECT_TRUE(document->Save());
    EXPECT_EQ(1, asked);
    EXPECT_EQ(path, document->GetFilePath());
    EXPECT_EQ(kDocumentTypeMapArchive, document->GetInternalDocument()->GetStorage()->GetDocumentType());
    answer.clear();
    document->UpdateChangeCount(true);
    EXPECT_TRUE(document->Save());
    OktMapDocument::s_runSavePanel = savedPanel;
    EXPECT_EQ(1, asked);
    EXPECT_FALSE(document->IsEdited());
    EXPECT_EQ("PK", ShellTest::CommandOutput("head -c 2 '" + path + "'"));
}

// Save As offers the kinds of map: the map itself, a template and the map as XML, each written in
// its own form and saved in place afterwards in that form.
TEST_F(ShellWindowTest, SaveAsWritesTheKindOfMapChosen)
{
    const std::vector<TlFileDialog::Format> formats = OktMapDocument::SaveFormats();
    ASSERT_EQ(3u, formats.size());
    EXPECT_EQ((std::vector<std::string>{"tlap"}), formats[0].extensions);
    EXPECT_EQ((std::vector<std::string>{"tlat"}), formats[1].extensions);
    EXPECT_EQ((std::vector<std::string>{"xtlap"}), formats[2].extensions);
    for (const auto& [name, format] : std::vector<std::pair<std::string, size_t>>{
             {"Plan.tlap", 0}, {"Plan.TLAT", 1}, {"Plan.xtlap", 2}, {"Plan", 0}, {"Plan.txt", 0}, {"", 0}})
        EXPECT_EQ(format, OktMapDocument::SaveFormatOf(name)) << name;

    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    static std::string answer;
    const auto savedPanel = OktMapDocument::s_runSavePanel;
    OktMapDocument::s_runSavePanel = [](OktMapDocument*, const std::string&, const std::string&) { return answer; };
    const std::string folder = ThoughtLoomTest::MakeTestFolder("SaveAsKinds");
    struct Case {
        const char* name;
        const char* start;  // of the file
        const char* root;   // of the document
    };
    for (const Case& c : {Case{"Kind.tlat", "PK", ":MapTemplate "}, Case{"Kind.xtlap", "<?xml", ":Map "}}) {
        SCOPED_TRACE(c.name);
        answer = folder + "/" + c.name;
        ASSERT_TRUE(document->SaveAs());
        EXPECT_EQ(answer, document->GetFilePath());
        EXPECT_EQ(c.start, ShellTest::CommandOutput("head -c " + std::to_string(std::string(c.start).size()) + " '" + answer + "'"));
        const std::string written =
            c.start == std::string("PK") ? ShellTest::CommandOutput("unzip -p '" + answer + "' Document.xml") : ShellTest::CommandOutput("cat '" + answer + "'");
        EXPECT_NE(std::string::npos, written.find(c.root)) << written.substr(0, 300);
        // Saved again in place, in the same form.
        const std::string chosen = answer;
        answer.clear();
        document->UpdateChangeCount(true);
        EXPECT_TRUE(document->Save());
        EXPECT_EQ(chosen, document->GetFilePath());
        EXPECT_EQ(c.start, ShellTest::CommandOutput("head -c " + std::to_string(std::string(c.start).size()) + " '" + chosen + "'"));
    }
    OktMapDocument::s_runSavePanel = savedPanel;
}

// Saving a new map while its central topic is being typed suggests the typed text as the name.
TEST_F(ShellWindowTest, SavingANewMapWhileTypingSuggestsTheTypedTitle)
{
    OktMapDocument* document = m_controller->NewDocument();
    ASSERT_NE(nullptr, document);
    Settle();
    OktMapView* view = View(document);
    CktMacMapViewController* controller = view->GetController();
    controller->SelectObject(controller->GetCentralTopic());
    controller->StartEditMode();
    Settle();
    ASSERT_TRUE(view->GetFieldEditor()->IsEditing());
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view->GetFieldEditor()->GetField()->GetWidget()));
    gtk_text_buffer_delete_selection(buffer, TRUE, TRUE);
    gtk_text_buffer_insert_at_cursor(buffer, "Plan/2027", -1);
    Settle();
    static std::string suggested;
    const auto savedPanel = OktMapDocument::s_runSavePanel;
    OktMapDocument::s_runSavePanel = [](OktMapDocument*, const std::string&, const std::string& name) {
        suggested = name;
        return std::string();
    };
    EXPECT_FALSE(document->Save());
    OktMapDocument::s_runSavePanel = savedPanel;
    EXPECT_EQ("Plan2027", suggested);
    ShellTest::CloseWithoutSaving(m_controller);
}

TEST_F(ShellWindowTest, NewMapsComeFromTheStandardTemplate)
{
    OktMapDocument* document = m_controller->NewDocument();
    ASSERT_NE(nullptr, document);
    Settle();
    EXPECT_TRUE(document->GetFilePath().empty());
    EXPECT_EQ("Untitled", document->GetDisplayName());
    // One line per topic with its font and id, which also marks the line.
    std::vector<OktMapDocument::TopicIdRange> ids;
    const std::string dump = document->TextDump(&ids);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(dump, parts, std::regex("Central Topic    \\{ Font Name: (\\S+)  Id: (\\S+) \\}\n\n\nDocument has 1 topics\\.")))
        << dump;
    CktTopic* central = View(document)->GetController()->GetCentralTopic();
    // Its first visible topic is selected, ready for typing, without an undo step or an edit.
    CktSelectionCommand selection(document->GetInternalDocument());
    EXPECT_EQ(central, selection.GetPrimaryTopic());
    EXPECT_EQ(1u, selection.GetSelectionCount());
    EXPECT_FALSE(document->IsEdited());
    EXPECT_EQ(0u, document->GetInternalDocument()->GetCommandProcessor()->GetUndoStack().GetCount());
    EXPECT_EQ(CString(central->GetObjectId()).GetUTF8(), parts[2].str());
    EXPECT_EQ(central->GetTextProperty()->GetFontName(0, 0).GetUTF8(), parts[1].str());
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ(parts[2].str(), ids[0].topicId);
    EXPECT_EQ(dump.substr(0, dump.find('\n') + 1), dump.substr(ids[0].start, ids[0].length));
    OktMapDocument* second = m_controller->NewDocument();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("Untitled 2", second->GetDisplayName());
}

// A style file, its extension in any case, opens the standard template of the templates folder as
// a new untitled map; the style file itself is never read.
TEST_F(ShellWindowTest, AStyleFileOpensTheStandardTemplateAsANewMap)
{
    // The templates folder's standard template, told apart from the program's own by its topics.
    const std::string standard = OktDocumentController::StandardTemplatePath();
    std::filesystem::create_directories(std::filesystem::path(standard).parent_path());
    std::filesystem::copy_file(ShellTest::CopyFixture("MapContent.tlap", "StandardTemplate"), standard,
                               std::filesystem::copy_options::overwrite_existing);
    OktMapDocument* plain = Open("MapContent.tlap");
    ASSERT_NE(nullptr, plain);
    const std::string expected = plain->TextDump();
    const std::string folder = ThoughtLoomTest::MakeTestFolder("Styles");
    for (const char* name : {"Look.tlas", "Look.TLAS", "Look.Tlas"}) {
        const std::string style = folder + "/" + name;
        std::ofstream(style) << "not an archive";
        OktMapDocument* document = m_controller->OpenPath(style);
        ASSERT_NE(nullptr, document) << name;
        EXPECT_EQ("", document->GetFilePath()) << name;
        EXPECT_EQ(expected.substr(expected.rfind('\n')), document->TextDump().substr(document->TextDump().rfind('\n'))) << name;
    }
    EXPECT_EQ(4u, m_controller->GetDocuments().size());
    std::filesystem::remove(standard);
    ShellTest::CloseWithoutSaving(m_controller);
}

// The host document of a map: its path, empty until the map is saved; its windows shown and
// hidden; closing, with the save prompt when asked for, once the current event is handled.
TEST_F(ShellWindowTest, TheHostDocumentGivesItsPathShowsItsWindowAndCloses)
{
    OktMapDocument* document = m_controller->NewDocument();
    ASSERT_NE(nullptr, document);
    Settle();
    CktHostDocument* host = document->GetCppMapDocument();
    EXPECT_EQ(CString(), host->GetFilePath());
    const std::string path = ThoughtLoomTest::MakeTestFolder("HostPath") + "/Saved.tlap";
    ASSERT_TRUE(document->SaveToPath(path));
    EXPECT_EQ(path, host->GetFilePath().GetUTF8());

    GtkWidget* window = GTK_WIDGET(document->GetWindowController()->GetGtkWindow());
    host->HideWindows();
    EXPECT_FALSE(gtk_widget_get_visible(window));
    host->ShowWindows();
    EXPECT_TRUE(gtk_widget_get_visible(window));

    static int asked = 0;
    static OktMapDocument::SaveAnswer answer = OktMapDocument::kCancel;
    const auto savedAsk = OktMapDocument::s_askToSave;
    OktMapDocument::s_askToSave = [](OktMapDocument*) {
        ++asked;
        return answer;
    };
    // Declined, the edited map stays open; agreed, it closes.
    document->UpdateChangeCount(true);
    host->Close(true);
    EXPECT_EQ(0, asked);
    Settle();
    EXPECT_EQ(1, asked);
    ASSERT_EQ(1u, m_controller->GetDocuments().size());
    answer = OktMapDocument::kDontSave;
    host->Close(true);
    Settle();
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(m_controller->GetDocuments().empty());
    // Not asked for, an edited map closes without a question.
    OktMapDocument* other = m_controller->NewDocument();
    ASSERT_NE(nullptr, other);
    other->UpdateChangeCount(true);
    other->GetCppMapDocument()->Close(false);
    Settle();
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(m_controller->GetDocuments().empty());
    // A close still waiting when the map goes another way is dropped with it.
    OktMapDocument* third = m_controller->NewDocument();
    ASSERT_NE(nullptr, third);
    third->GetCppMapDocument()->Close(false);
    EXPECT_TRUE(m_controller->CloseDocument(third));
    Settle();
    OktMapDocument::s_askToSave = savedAsk;
}

TEST_F(ShellWindowTest, ClosingAMapWindowTouchesNoObjectGtkHasAlreadyFreed)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    int complaints = 0;
    const guint handler = g_log_set_handler(
        "GLib-GObject", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer data) { ++*static_cast<int*>(data); }, &complaints);
    EXPECT_TRUE(m_controller->CloseDocument(document));
    Settle();
    g_log_remove_handler("GLib-GObject", handler);
    EXPECT_EQ(0, complaints) << "the window's actions were used after the window let them go";
}

// A picture put on a topic, large or small: the window's frame draws its frame at once and decodes
// it in the background, once, charged to the document's budget; when the decode ends, the
// picture's area is due to be drawn again, and the next frame shows the picture without decoding
// it again. Nothing decodes on the main thread after the insert has read the file.
TEST_F(ShellWindowTest, PicturesDecodeInTheBackgroundAndAreDrawnWhenTheyCome)
{
    OktMapDocument* document = Open("MapContent.tlap");
    ASSERT_NE(nullptr, document);
    OktMapView* view = View(document);
    CktMacMapViewController* controller = view->GetController();
    CktTopic* central = controller->GetCentralTopic();
    const CktImageDecodeBudgetRef& budget = document->GetInternalDocument()->GetImpl()->GetImageDecodeBudget();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t colour;
        size_t pixels;
    };
    const Case cases[] = {{"large.jpg", TestSupport::MakeJpegClaiming(2100, 2048, 1, false), 0x808080u, 2100u * 2048u},
                          {"small.png", TestSupport::MakePng(64, 64, std::vector<uint32_t>(64 * 64, 0x20C040FFu)), 0x20C040u, 64u * 64u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ThoughtLoomTest::MakeTestFolder("Pictures") + "/" + c.name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        CktInsertImageFromFileCommand insert(document->GetInternalDocument(), central);
        insert.SetPath(CString(path.c_str()));
        CktCommand::ProcessInDocument(&insert);
        const uint64_t immediate = CktCGImageGraphicsImage::GetImmediateDecodeCount();
        view->RefreshNow();
        auto* picture = dynamic_cast<CktCGImageGraphicsImage*>(
            static_cast<CktGraphicsImage*>(central->GetImageProperty()->GetImage()->GetImageObject(true)));
        ASSERT_NE(nullptr, picture);
        const CktTopicMapViewCache* record = controller->GetTopicViewCache(central);
        const CktFloatPoint origin = controller->GetTopicManager()->GetTextOrigin(central);
        const TlRect area = view->CanvasRectFromMap(CktFloatRect(origin.x + record->m_imagePosition.x,
                                                                 origin.y + record->m_imagePosition.y - record->GetImageSize().height,
                                                                 record->GetImageSize().width, record->GetImageSize().height));
        ASSERT_GT(area.width, 8.0);
        ASSERT_GT(area.height, 8.0);
        // A frame of the canvas over the picture's area; the colour at its middle.
        const auto drawFrame = [&] {
            cairo_surface_t* surface =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(area.width), static_cast<int>(area.height));
            cairo_t* cr = cairo_create(surface);
            cairo_translate(cr, -area.x, -area.y);
            view->DrawCanvas(cr, {area}, 1);
            cairo_destroy(cr);
            cairo_surface_flush(surface);
            const auto* row =
                cairo_image_surface_get_data(surface) + cairo_image_surface_get_stride(surface) * static_cast<int>(area.height / 2);
            const uint32_t middle = reinterpret_cast<const uint32_t*>(row)[static_cast<int>(area.width / 2)] & 0xFFFFFFu;
            cairo_surface_destroy(surface);
            return middle;
        };
        const uint64_t decodes = CktCGImageGraphicsImage::GetBackgroundDecodeCount();
        EXPECT_NE(c.colour, drawFrame());
        EXPECT_TRUE(picture->IsDecodingInBackground());
        EXPECT_EQ(decodes + 1, CktCGImageGraphicsImage::GetBackgroundDecodeCount());

        EXPECT_EQ(0, CktWorker::RunPendingCompletions(30.0));
        EXPECT_FALSE(picture->IsDecodingInBackground());
        EXPECT_EQ(c.pixels, budget->GetUsed());
        // The window has not drawn since the decode ended: the area waits to be drawn.
        GtkWidget* drawing = view->GetCanvas()->GetDrawingArea();
        cairo_region_t* due = gdk_window_get_update_area(gtk_widget_get_window(drawing));
        ASSERT_NE(nullptr, due);
        int x = static_cast<int>(area.x + area.width / 2), y = static_cast<int>(area.y + area.height / 2);
        if (!gtk_widget_get_has_window(drawing)) {
            GtkAllocation allocation;
            gtk_widget_get_allocation(drawing, &allocation);
            x += allocation.x;
            y += allocation.y;
        }
        EXPECT_TRUE(cairo_region_contains_point(due, x, y));
        cairo_region_destroy(due);
        EXPECT_EQ(c.colour, drawFrame());
        EXPECT_EQ(decodes + 1, CktCGImageGraphicsImage::GetBackgroundDecodeCount());
        EXPECT_EQ(immediate, CktCGImageGraphicsImage::GetImmediateDecodeCount());
    }
}

}  // namespace ShellWindowTests
