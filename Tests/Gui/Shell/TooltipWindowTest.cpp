// Tooltips in a real window: the pointer, moved by XTest onto a topic's icon, brings up the
// window's tooltip with the icon's text; a picture of the screen is kept for looking at.
#include "ShellTestSupport.h"

#include "CktHitTestResult.h"
#include "CktIconsProperty.h"
#include "CktMacMapView.h"
#include "CktMacMapViewController.h"
#include "CktMacTooltipManager.h"
#include "CktMapViewLayoutManager.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace TooltipWindowTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

// The text of the tooltip window that shows, empty while none does.
std::string ShownTooltip()
{
    std::string text;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP || !gtk_widget_get_visible(window))
            continue;
        if (std::string(G_OBJECT_TYPE_NAME(window)) != "GtkTooltipWindow")
            continue;
        // The tooltip's label lies a few boxes down.
        std::function<void(GtkWidget*)> find = [&](GtkWidget* widget) {
            if (GTK_IS_LABEL(widget) && gtk_widget_get_visible(widget))
                text += gtk_label_get_text(GTK_LABEL(widget));
            else if (GTK_IS_CONTAINER(widget))
                gtk_container_foreach(GTK_CONTAINER(widget), [](GtkWidget* child, gpointer data) {
                    (*static_cast<std::function<void(GtkWidget*)>*>(data))(child);
                }, &find);
        };
        find(window);
    }
    g_list_free(windows);
    return text;
}

TEST(TooltipWindowTest, ThePointerOnAPriorityMarkerShowsItsTooltip)
{
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = ShellTest::OpenInWindow(*controller, "MapContent.tlap", "Tooltips");
    ASSERT_NE(nullptr, document);
    OktMapWindowController* window = document->GetWindowController();
    OktMapView* view = window->GetMapView();
    CktMacMapViewController* map = view->GetController();
    CktTopic* central = map->GetCentralTopic();
    central->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(2));
    map->GetLayoutManager()->InvalidateLayoutOf(central);
    map->SetLayoutNeeded();
    map->Layout();
    view->GetCanvas()->QueueDraw();
    Settle();

    CktMacTooltipManager* tooltips = view->GetBridge()->GetMacTooltipManager();
    ASSERT_NE(nullptr, tooltips);
    ASSERT_FALSE(tooltips->GetToolTipRects().empty());
    // The central topic is registered last; its first part is the priority marker.
    const TlRect marker = view->CanvasRectFromMap(tooltips->GetToolTipRects().back());
    GtkWidget* area = view->GetCanvas()->GetDrawingArea();
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(area), &originX, &originY);
    // The scrolled window shows the part of the (larger) drawing area on screen.
    GtkWidget* scrolled = view->GetCanvas()->GetWidget();
    int shownX = 0, shownY = 0;
    gtk_widget_translate_coordinates(scrolled, gtk_widget_get_toplevel(scrolled), 0, 0, &shownX, &shownY);
    int windowX = 0, windowY = 0;
    gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(scrolled)), &windowX, &windowY);
    GtkAllocation allocation{};
    gtk_widget_get_allocation(scrolled, &allocation);
    shownX += windowX;
    shownY += windowY;
    const int x = originX + static_cast<int>(std::lround(marker.x + marker.width / 2.0));
    const int y = originY + static_cast<int>(std::lround(marker.y + marker.height / 2.0));

    // Every part of every topic lies where the hit test finds that part.
    for (const CktFloatRect& rect : tooltips->GetToolTipRects()) {
        const CktFloatPoint centre(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
        CktHitTestResult hit;
        ASSERT_TRUE(map->HitTest(&centre, hit));
        ASSERT_TRUE(hit.m_pObject != nullptr && hit.m_pObject->IsKindOf(&CktTopic::classCktTopic));
        EXPECT_NE(tooltips->GetToolTipKind(static_cast<CktTopic*>(hit.m_pObject), hit), CktMacTooltipManager::kNone)
            << rect.x << ", " << rect.y;
    }
    // Off the map first, then onto the marker, as a person moves the mouse.
    ShellTest::CommandOutput("xdotool mousemove " + std::to_string(shownX + 5) + " " + std::to_string(shownY + 5));
    Settle();
    ShellTest::CommandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
    std::string shown;
    WaitUntil([&] {
        shown = ShownTooltip();
        return !shown.empty();
    });
    EXPECT_EQ(shown, "Priority 2");

    // A picture of the screen with the tooltip, for a person to look at.
    ShellTest::ScreenshotInto("TL_TOOLTIP_SCREENSHOT", "Tooltip");

    // Moved off the marker onto empty map, the tooltip goes.
    ShellTest::CommandOutput("xdotool mousemove " + std::to_string(shownX + allocation.width - 30) + " " +
                             std::to_string(shownY + allocation.height - 30));
    EXPECT_TRUE(WaitUntil([] { return ShownTooltip().empty(); }));
    ShellTest::CloseWithoutSaving(controller);
    Settle();
}

}  // namespace TooltipWindowTests
