// The map window's toolbar as a person arranges it with the pointer: the customization palette
// from the toolbar's context menu, the arrangement in the next window, the small size, and the
// overflow menu of a narrow window with the pop-up items' choices.
#include "CktDocument.h"
#include "CktMacMapView.h"
#include "CktMacMapViewController.h"
#include "CktTopic.h"
#include "DimmingPopUpButton.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "ShellTestSupport.h"

#include <AppKit/TlToolbar.h>
#include <AppKit/TlToolbarCustomizationPalette.h>
#include <AppKit/TlToolbarItem.h>
#include <AppKit/TlWindow.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ToolbarCustomizationWindowTests {

using ShellTest::ClickWithPointer;
using ShellTest::Settle;
using ShellTest::WaitUntil;

// Drives a real map window's toolbar through pointer clicks and checks the result in the toolbar,
// its palette and its menus. The free helpers turn a menu, palette list or toolbar into the one
// widget to click, and give null when it is not there. The fixture opens maps and walks the longer
// routes, to the palette and to the overflow menu, and the tests assert on what comes back. The
// tests share one stored toolbar arrangement, which the fixture forgets before and after each of
// them. Widget pointers hold only for the window they were read from, so they are read again after
// a map is reopened.
const char* const kMapToolbar = "MapDocumentToolbar";

// Copies the menu's direct children in menu order; entries of submenus are not included. The
// widgets still belong to the menu, so the pointers must not outlive it.
std::vector<GtkWidget*> MenuItems(GtkWidget* menu)
{
    std::vector<GtkWidget*> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* at = children; at != nullptr; at = at->next)
        items.push_back(GTK_WIDGET(at->data));
    // GTK hands over the list but not the widgets in it, so only the list is freed.
    g_list_free(children);
    return items;
}

std::string MenuItemTitle(GtkWidget* item)
{
    // GTK gives null for an item whose child is not a label, and a std::string cannot be built
    // from null. Such an item therefore counts as having an empty title.
    const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    return label != nullptr ? label : "";
}

// The title must match exactly, and the first match in menu order wins. Only this menu's own items
// are searched, so a choice in a submenu needs a call with that submenu.
GtkWidget* MenuItemTitled(GtkWidget* menu, const std::string& title)
{
    for (GtkWidget* item : MenuItems(menu))
        if (GTK_IS_MENU_ITEM(item) && MenuItemTitle(item) == title)
            return item;
    return nullptr;
}

// The toolbar's overflow button, an inner child of the toolbar.
GtkWidget* OverflowButton(TlToolbar* toolbar)
{
    GtkWidget* found = nullptr;
    // A forall walk also visits internal children, which gtk_container_get_children would leave
    // out. It does not descend further, so a toggle button inside a tool item is not seen. The
    // callback captures nothing, as a C function pointer requires, and reports through the data
    // pointer; with several matches the last one stays.
    gtk_container_forall(GTK_CONTAINER(toolbar->GetWidget()), +[](GtkWidget* child, gpointer data) {
        if (GTK_IS_TOGGLE_BUTTON(child))
            *static_cast<GtkWidget**>(data) = child;
    }, &found);
    return found;
}

// The palette's row of an offered item, scrolled into view.
GtkWidget* AvailableRow(TlToolbarCustomizationPalette* palette, const std::string& identifier)
{
    const std::vector<std::string> offered = palette->GetAvailableIdentifiers();
    for (size_t i = 0; i < offered.size(); ++i) {
        if (offered[i] != identifier)
            continue;
        // The position in the identifier list serves as the row index, so the third identifier
        // offered is looked up as row 2. This holds only while the list box shows its rows in that
        // same order.
        GtkWidget* row = GTK_WIDGET(gtk_list_box_get_row_at_index(GTK_LIST_BOX(palette->GetAvailableList()), static_cast<int>(i)));
        GtkAllocation allocation{};
        gtk_widget_get_allocation(row, &allocation);
        GtkWidget* scrolled = gtk_widget_get_ancestor(row, GTK_TYPE_SCROLLED_WINDOW);
        // The row's offset within the list becomes the scroll position: a row at 240 brings the
        // list to 240, with that row at the top. GTK limits the value to the end of the list, so
        // the last rows end up lower in the view but still visible.
        gtk_adjustment_set_value(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled)), allocation.y);
        Settle();
        return row;
    }
    return nullptr;
}

// A pop-up button's choice titled so, once its menu is open; null when none.
GtkWidget* PopUpChoiceTitled(DimmingPopUpButton* button, const std::string& title)
{
    GtkWidget* menu = ShellTest::ShownMenuOf(button->GetWidget());
    if (menu == nullptr)
        return nullptr;
    for (GtkWidget* item : MenuItems(menu)) {
        // These choices keep their label inside a box, where the menu item's own label lookup does
        // not find it. Items with no child, or with a child that holds nothing, are passed over.
        GtkWidget* box = gtk_bin_get_child(GTK_BIN(item));
        if (box == nullptr || !GTK_IS_CONTAINER(box))
            continue;
        GList* parts = gtk_container_get_children(GTK_CONTAINER(box));
        bool found = false;
        // The loop runs to the end instead of returning at a match, so that the list of parts is
        // freed on both outcomes.
        for (GList* at = parts; at != nullptr; at = at->next)
            found = found || (GTK_IS_LABEL(at->data) && title == gtk_label_get_text(GTK_LABEL(at->data)));
        g_list_free(parts);
        if (found)
            return item;
    }
    return nullptr;
}

DimmingPopUpButton* ZoomPopUp(OktMapWindowController* windowController)
{
    // The cast needs exactly this pointer type and throws for another one, even a base class. A
    // null of the right type passes.
    return std::any_cast<DimmingPopUpButton*>(windowController->ValueForKey("zoomPopupButtonOutlet"));
}

class ToolbarCustomizationWindowTest : public ::testing::Test {
protected:
    // Comes before a map is opened, because a new window takes up the stored arrangement and the
    // tests count on starting from the default one.
    void SetUp() override { ShellTest::ForgetToolbarArrangement(kMapToolbar); }
    void TearDown() override
    {
        // The window closes first, so that nothing it stores while open is left for the next test.
        ShellTest::CloseWithoutSaving(m_controller);
        ShellTest::ForgetToolbarArrangement(kMapToolbar);
    }
    OktMapDocument* OpenMap()
    {
        // Replaces the previous controller, so a test that opens a second map closes the first one
        // beforehand.
        m_controller = std::make_unique<OktDocumentController>();
        return ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "Toolbar");
    }
    // Opens the palette as a person does: the toolbar's context menu, then its only item.
    TlToolbarCustomizationPalette* OpenPalette(TlToolbar* toolbar)
    {
        TlToolbarItem* space = toolbar->FindItem(TlToolbar::kFlexibleSpaceItemIdentifier);
        // Button 3 is the secondary button. The flexible space is clicked because it is bare
        // toolbar, with no control of its own to take the click; an arrangement without it gives
        // null here.
        if (space == nullptr || !ClickWithPointer(GTK_WIDGET(space->GetWidget()), 3))
            return nullptr;
        GtkWidget* menu = ShellTest::ShownMenuOf(toolbar->GetWidget());
        if (menu == nullptr)
            return nullptr;
        // The title ends in the single ellipsis character, and three dots would not match.
        GtkWidget* customize = MenuItemTitled(menu, "Customize Toolbar\u2026");
        if (customize == nullptr)
            return nullptr;
        ClickWithPointer(customize);
        Settle();
        return toolbar->GetCustomizationPalette();
    }

    // Narrows the window with the zoom item among the first to go, then opens the toolbar's
    // overflow menu with the pointer; null when there is none.
    GtkWidget* OpenOverflowMenu(OktMapWindowController* windowController)
    {
        TlToolbar* toolbar = windowController->GetToolbar();
        // The zoom item last but for the spaces and panels.
        const std::vector<std::string> identifiers = toolbar->GetItemIdentifiers();
        const auto zoomAt = std::find(identifiers.begin(), identifiers.end(), "Zoom Popup Button Toolbar Item");
        if (zoomAt == identifiers.end())
            return nullptr;
        // With 12 items the zoom item is sent to index 8. The subtraction is unsigned, so the
        // toolbar must have at least four items.
        toolbar->MoveItem(static_cast<size_t>(zoomAt - identifiers.begin()), identifiers.size() - 4);
        windowController->GetWindow()->SetFrame(0, 0, 260, 500);
        GtkWidget* overflow = OverflowButton(toolbar);
        if (overflow == nullptr)
            return nullptr;
        // GTK reports a width of 1 for a widget not yet laid out, so anything larger means the
        // button has its place. The wait may also run out, which the mapped check after it
        // catches.
        WaitUntil([&] { return gtk_widget_get_allocated_width(overflow) > 1; }, 3000);
        if (!gtk_widget_get_mapped(overflow))
            return nullptr;
        Settle();
        ClickWithPointer(overflow);
        return ShellTest::ShownMenuOf(toolbar->GetWidget());
    }

    std::unique_ptr<OktDocumentController> m_controller;
};

// Goes through three windows: the first gets two more items, the second must show and run them and
// is then made small, and the third must open small.
TEST_F(ToolbarCustomizationWindowTest, AnItemAddedInThePaletteIsInTheNextWindowToo)
{
    OktMapDocument* document = OpenMap();
    ASSERT_NE(nullptr, document);
    TlToolbar* toolbar = document->GetWindowController()->GetToolbar();
    ASSERT_NE(nullptr, toolbar);
    ShellTest::ScreenshotInto("TL_TOOLBAR_SCREENSHOTS", "toolbar-regular");
    const std::vector<std::string> defaults = toolbar->GetItemIdentifiers();
    // The item must be missing at first, or finding it after the click on Add would prove nothing.
    EXPECT_EQ(nullptr, toolbar->FindItem("Zoom In Toolbar Item"));

    TlToolbarCustomizationPalette* palette = OpenPalette(toolbar);
    ASSERT_NE(nullptr, palette) << "the context menu did not open the palette";
    EXPECT_TRUE(gtk_widget_get_visible(palette->GetWindow()));
    // The allowed items that were out of reach are offered.
    for (const char* identifier : {"Hyperlink Toolbar Item", "Attachments Toolbar Item", "Zoom In Toolbar Item",
                                   "Zoom Out Toolbar Item", TlToolbar::kPrintItemIdentifier,
                                   TlToolbar::kCustomizeToolbarItemIdentifier})
        EXPECT_NE(nullptr, AvailableRow(palette, identifier)) << identifier;
    GtkWidget* zoomIn = AvailableRow(palette, "Zoom In Toolbar Item");
    ASSERT_NE(nullptr, zoomIn);
    // The first click selects the row and the second adds the selected item, so the order matters.
    ClickWithPointer(zoomIn);
    ClickWithPointer(palette->GetAddButton());
    EXPECT_NE(nullptr, toolbar->FindItem("Zoom In Toolbar Item"));
    // The customize item, for opening the palette again from the toolbar itself.
    GtkWidget* customize = AvailableRow(palette, TlToolbar::kCustomizeToolbarItemIdentifier);
    ASSERT_NE(nullptr, customize);
    ClickWithPointer(customize);
    ClickWithPointer(palette->GetAddButton());
    ShellTest::ScreenshotInto("TL_TOOLBAR_SCREENSHOTS", "palette");
    ClickWithPointer(palette->GetDoneButton());
    Settle();
    EXPECT_EQ(nullptr, toolbar->GetCustomizationPalette());
    // Added items go to the end in the order they were added, and the comparison covers the whole
    // sequence, so a default item lost or moved fails as well.
    std::vector<std::string> arranged = defaults;
    arranged.push_back("Zoom In Toolbar Item");
    arranged.push_back(TlToolbar::kCustomizeToolbarItemIdentifier);
    ASSERT_EQ(arranged, toolbar->GetItemIdentifiers());

    // The window closes; the next one has the same items.
    ShellTest::CloseWithoutSaving(m_controller);
    document = OpenMap();
    ASSERT_NE(nullptr, document);
    OktMapWindowController* windowController = document->GetWindowController();
    toolbar = windowController->GetToolbar();
    ASSERT_EQ(arranged, toolbar->GetItemIdentifiers());
    // Wide enough for the two added items.
    windowController->GetWindow()->SetFrame(0, 0, 1100, 650);
    Settle();
    // Its zoom-in item works.
    CktMacMapView* bridge = windowController->GetMapView()->GetBridge();
    // Read before the click, so the check holds whatever zoom the map opens with.
    const float zoom = bridge->GetZoomFactor();
    windowController->ValidateActions();
    ClickWithPointer(GTK_WIDGET(toolbar->FindItem("Zoom In Toolbar Item")->GetWidget()));
    EXPECT_GT(bridge->GetZoomFactor(), zoom);

    // The customize item opens the palette; the small size is chosen there and kept.
    ClickWithPointer(GTK_WIDGET(toolbar->FindItem(TlToolbar::kCustomizeToolbarItemIdentifier)->GetWidget()));
    Settle();
    palette = toolbar->GetCustomizationPalette();
    ASSERT_NE(nullptr, palette) << "the customize item did not open the palette";
    DimmingPopUpButton* zoomPopUp = ZoomPopUp(windowController);
    ASSERT_NE(nullptr, zoomPopUp);
    // Both regular measures are taken before the size changes, as the later checks only compare
    // against them.
    const TlSize regular = zoomPopUp->GetFrameSize();
    const int regularHeight = gtk_widget_get_allocated_height(toolbar->GetWidget());
    ClickWithPointer(palette->GetSmallSizeButton());
    ClickWithPointer(palette->GetDoneButton());
    Settle();
    EXPECT_EQ(TlToolbar::kSizeModeSmall, toolbar->GetSizeMode());
    EXPECT_LT(zoomPopUp->GetFrameSize().width, regular.width);
    EXPECT_LT(zoomPopUp->GetFrameSize().height, regular.height);
    EXPECT_LT(gtk_widget_get_allocated_height(toolbar->GetWidget()), regularHeight);
    ShellTest::ScreenshotInto("TL_TOOLBAR_SCREENSHOTS", "toolbar-small");
    ShellTest::CloseWithoutSaving(m_controller);
    document = OpenMap();
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(TlToolbar::kSizeModeSmall, document->GetWindowController()->GetToolbar()->GetSizeMode());
}

TEST_F(ToolbarCustomizationWindowTest, ANarrowWindowOffersThePopUpItemsInItsOverflowMenu)
{
    OktMapDocument* document = OpenMap();
    ASSERT_NE(nullptr, document);
    OktMapWindowController* windowController = document->GetWindowController();
    TlToolbar* toolbar = windowController->GetToolbar();
    GtkWidget* menu = OpenOverflowMenu(windowController);
    ShellTest::ScreenshotInto("TL_TOOLBAR_SCREENSHOTS", "toolbar-overflow");
    ASSERT_NE(nullptr, menu) << "no overflow menu";
    // The pop-up items that did not fit are there with their choices.
    int overflowed = 0;
    for (const auto& item : toolbar->GetItems()) {
        // GTK turns off child visibility for toolbar items that do not fit, which tells the
        // overflowed ones from those still shown. Items without a menu form are not expected in
        // the menu.
        if (item->GetMenuFormRepresentation() == nullptr || gtk_widget_get_child_visible(GTK_WIDGET(item->GetWidget())))
            continue;
        ++overflowed;
        GtkWidget* entry = MenuItemTitled(menu, item->GetLabel());
        ASSERT_NE(nullptr, entry) << item->GetLabel();
        EXPECT_NE(nullptr, gtk_menu_item_get_submenu(GTK_MENU_ITEM(entry))) << item->GetLabel();
    }
    // Without a minimum count the loop above would pass even if nothing had overflowed.
    EXPECT_GE(overflowed, 2);
    GtkWidget* zoom = MenuItemTitled(menu, "Zoom");
    ASSERT_NE(nullptr, zoom);
    GtkWidget* choices = gtk_menu_item_get_submenu(GTK_MENU_ITEM(zoom));
    // An item without any label also reads as an empty title, so this finds that kind too.
    EXPECT_EQ(nullptr, MenuItemTitled(choices, "")) << "the pull-down's title item is left out";
    // Opens the submenu, since its choices can take a pointer click only once they are on screen.
    ClickWithPointer(zoom);
    Settle();
    GtkWidget* zoomIn = MenuItemTitled(choices, "Zoom In");
    ASSERT_NE(nullptr, zoomIn);
    CktMacMapView* bridge = windowController->GetMapView()->GetBridge();
    const float factor = bridge->GetZoomFactor();
    ClickWithPointer(zoomIn);
    Settle();
    EXPECT_GT(bridge->GetZoomFactor(), factor);
}

// The overflow menu checks the zoom choices when it shows, not as the pop-up last found them.
TEST_F(ToolbarCustomizationWindowTest, TheOverflowMenuChecksThePopUpChoicesWhenItShows)
{
    OktMapDocument* document = OpenMap();
    ASSERT_NE(nullptr, document);
    OktMapWindowController* windowController = document->GetWindowController();
    CktMacMapViewController* view = windowController->GetMapView()->GetController();
    ASSERT_NE(nullptr, view);
    // Nothing selected: the pop-up offers no fitting of the selection.
    view->ClearSelection();
    Settle();
    DimmingPopUpButton* zoomPopUp = ZoomPopUp(windowController);
    ASSERT_NE(nullptr, zoomPopUp);
    // Opening the pop-up now, with nothing selected, leaves its choice disabled. It is not opened
    // again after the topic is selected, so an enabled choice in the overflow menu cannot come
    // from the pop-up's last showing.
    ASSERT_TRUE(ClickWithPointer(zoomPopUp->GetWidget()));
    Settle();
    GtkWidget* fit = PopUpChoiceTitled(zoomPopUp, "Fit Selection");
    ASSERT_NE(nullptr, fit) << "the zoom pop-up did not open";
    EXPECT_FALSE(gtk_widget_get_sensitive(fit));
    // An open menu holds the pointer, so it is closed before the window is used again. The item's
    // parent is the menu itself.
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(gtk_widget_get_parent(fit)));
    Settle();

    // A topic selected, the window narrowed: the overflow menu offers it.
    view->SelectObject(document->GetInternalDocument()->GetCentralTopic());
    Settle();
    GtkWidget* menu = OpenOverflowMenu(windowController);
    ASSERT_NE(nullptr, menu) << "no overflow menu";
    GtkWidget* zoom = MenuItemTitled(menu, "Zoom");
    ASSERT_NE(nullptr, zoom);
    GtkWidget* choices = gtk_menu_item_get_submenu(GTK_MENU_ITEM(zoom));
    ASSERT_NE(nullptr, choices);
    fit = MenuItemTitled(choices, "Fit Selection");
    ASSERT_NE(nullptr, fit);
    EXPECT_TRUE(gtk_widget_get_sensitive(fit));
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
    Settle();
}

// Pop-up items made again while the toolbar is small keep their regular size as the reference.
TEST_F(ToolbarCustomizationWindowTest, PopUpItemsMadeAgainInTheSmallSizeKeepTheirSize)
{
    OktMapDocument* document = OpenMap();
    ASSERT_NE(nullptr, document);
    OktMapWindowController* windowController = document->GetWindowController();
    TlToolbar* toolbar = windowController->GetToolbar();
    const char* const zoom = "Zoom Popup Button Toolbar Item";
    ASSERT_NE(nullptr, toolbar->FindItem(zoom));
    // Must be read while the toolbar is still regular, as the small size is worked out from it.
    const TlSize regular = toolbar->FindItem(zoom)->GetMinSize();
    TlToolbarCustomizationPalette* palette = OpenPalette(toolbar);
    ASSERT_NE(nullptr, palette) << "the context menu did not open the palette";
    ClickWithPointer(palette->GetSmallSizeButton());
    Settle();
    ASSERT_EQ(TlToolbar::kSizeModeSmall, toolbar->GetSizeMode());
    // A regular width of 100 gives 80 by 24. Were the small size taken as the reference when items
    // are made again, the width would shrink to 64, then 51.2; the two rounds below would show
    // that.
    const TlSize small{regular.width * 0.8, 24.0};
    EXPECT_EQ(small, toolbar->FindItem(zoom)->GetMinSize());
    // The default set, twice: every item is made again.
    for (int round = 0; round < 2; ++round) {
        ClickWithPointer(palette->GetDefaultSetButton());
        windowController->ValidateActions();
        Settle();
        // The item is looked up anew each round, because the default set replaces the earlier one.
        ASSERT_NE(nullptr, toolbar->FindItem(zoom));
        EXPECT_EQ(small, toolbar->FindItem(zoom)->GetMinSize()) << "round " << round;
    }
    // The same button switches back, so a second click returns the toolbar to regular.
    ClickWithPointer(palette->GetSmallSizeButton());
    Settle();
    EXPECT_EQ(TlToolbar::kSizeModeRegular, toolbar->GetSizeMode());
    EXPECT_EQ(regular, toolbar->FindItem(zoom)->GetMinSize());
    EXPECT_EQ(ZoomPopUp(windowController)->GetOriginalFrameSize(), ZoomPopUp(windowController)->GetFrameSize());
    ClickWithPointer(palette->GetDoneButton());
    Settle();
}

}  // namespace ToolbarCustomizationWindowTests
