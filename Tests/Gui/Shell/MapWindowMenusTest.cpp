// The map window's menus as a person meets them: the menu bar, the context menus and the
// toolbar's items and pop-ups say what their items do, every action can be reached, and a
// context menu with nothing left in it does not open.
#include "ShellTestSupport.h"

#include "ApplicationTestSupport.h"
#include "CktAddAttachmentFromFileCommand.h"
#include "CktAppDataModelUtilities.h"
#include "CktAttachmentGroupProperty.h"
#include "CktApplication.h"
#include "CktCommandProcessor.h"
#include "CktCommentCommand.h"
#include "CktCopyNotesCommand.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktInsertIconCommand.h"
#include "CktInsertImageFromFileCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktMap.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMapViewCommandBinder.h"
#include "CktMacMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipsProperty.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicTagProperty.h"
#include "CktUndoCommand.h"
#include "CommandTestFixture.h"
#include "CString.h"
#include "DimmingPopUpButton.h"
#include "InterfaceUtilities.h"
#include "CktDialogController.h"
#include "OktAttachmentDialogs.h"
#include "OktBottomToolbarController.h"
#include "OktDocumentController.h"
#include "OktFindPasteboard.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapViewActions.h"
#include "OktMapViewContextMenus.h"
#include "OktInsertImageDialogController.h"
#include "OktMapWindowController.h"
#include "OktModifyMarkerController.h"
#include "OktNotesManager.h"
#include "OktNotesViewController.h"
#include "OktResources.h"
#include "OktSaveImageDialogController.h"
#include "OktSpellingPanelController.h"
#include "ShellOpenRecorder.h"
#include "TestImages.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlMenu.h>
#include <AppKit/TlPopUpMenuItem.h>
#include <AppKit/TlToolbar.h>
#include <AppKit/TlToolbarItem.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>

#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace MapWindowMenusTestDetail {

using ShellTest::Settle;
using ShellTest::WaitUntil;

// One item of a menu, wherever it comes from: where it is (for messages), its label, its window
// action, and its place: the menu it comes from with a "> *" for each submenu level, which
// labels and their mnemonics do not change.
struct MenuEntry {
    std::string where;
    std::string label;
    std::string action;
    std::string place;
};

void Collect(const std::string& where, const std::string& place, const std::vector<TlMenuItem>& items,
             std::vector<MenuEntry>& entries)
{
    for (const TlMenuItem& item : items) {
        if (item.kind == TlMenuItem::kSubmenu)
            Collect(where + " > " + item.label, place + " > *", item.items, entries);
        else if (item.action.rfind("win.", 0) == 0)
            entries.push_back({where, item.label, item.action.substr(4), place});
    }
}

// A toolbar action ("layoutTopicAction:" with tag 2) as the window names it ("layoutTopicAction-2").
std::string WindowAction(const std::string& selector, int tag)
{
    const std::string name = selector.substr(0, selector.size() - 1);
    const OktMapViewActions::Entry* entry = OktMapViewActions::Find(name);
    return entry != nullptr ? OktMapViewActions::WindowActionName(*entry, tag) : name;
}

class MapWindowMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_document = ShellTest::OpenInWindow(*m_controller, m_mapName, "Menus");
        ASSERT_NE(nullptr, m_document);
    }
    void TearDown() override
    {
        ShellTest::CloseWithoutSaving(m_controller);
        Settle();
    }

    // The items of the menu bar and of every context menu the view can show.
    static std::vector<MenuEntry> MenuFileEntries()
    {
        std::vector<MenuEntry> entries;
        TlMenu menuBar;
        EXPECT_TRUE(TlMenu::Load(OktResources::Path("MainMenu", "ui", "UI"), "menubar", menuBar));
        Collect("menu bar", "menu bar", menuBar.items, entries);
        const std::string contextMenus = OktResources::Path("ContextMenus", "ui", "UI");
        for (int32_t id = 0; id < 40000; ++id) {
            if (!OktMapViewContextMenus::IsKnownId(id))
                continue;
            TlMenu menu;
            EXPECT_TRUE(TlMenu::Load(contextMenus, OktMapViewContextMenus::TemplateName(id), menu)) << id;
            Collect("context menu " + std::to_string(id), "context menu " + std::to_string(id), menu.items, entries);
        }
        return entries;
    }

    // Every item the toolbar can hold (all of them put on it) and the choices of its pop-ups.
    std::vector<MenuEntry> ToolbarEntries()
    {
        OktMapWindowController* windowController = m_document->GetWindowController();
        TlToolbar* toolbar = windowController->GetToolbar();
        EXPECT_NE(nullptr, toolbar);
        std::vector<MenuEntry> entries;
        if (toolbar == nullptr)
            return entries;
        for (const std::string& identifier : windowController->ToolbarAllowedItemIdentifiers(toolbar))
            if (toolbar->FindItem(identifier) == nullptr)
                toolbar->InsertItemWithItemIdentifier(identifier, toolbar->GetItems().size());
        for (const auto& item : toolbar->GetItems()) {
            if (!item->GetAction().empty())
                entries.push_back({"toolbar", item->GetLabel(), WindowAction(item->GetAction(), item->GetTag()), "toolbar"});
            if (const TlPopUpMenuItem* form = item->GetMenuFormRepresentation())
                for (const TlPopUpMenuItem& choice : form->submenu)
                    entries.push_back({"toolbar " + item->GetIdentifier(), choice.title, WindowAction(choice.action, choice.tag),
                                       "toolbar " + item->GetIdentifier()});
        }
        return entries;
    }

    const char* m_mapName = "MapContent.tlap";
    std::unique_ptr<OktDocumentController> m_controller;
    OktMapDocument* m_document = nullptr;
};

// Each layout item is titled after the growth its tag applies, and each completion item after
// the percentage its step sets, in the menu bar, the context menus and the toolbar alike.
TEST_F(MapWindowMenusTest, LayoutAndCompletionItemsSayWhatTheyApply)
{
    const std::map<uint32_t, std::string> growthTitles = {
        {1, "Default"}, {2, "Automatic"},           {3, "Left and Right"}, {4, "Right"}, {5, "Right Tree"},
        {6, "Left and Right Tree"}, {7, "Down"}, {8, "Up"},             {9, "Up and Down"},
    };
    std::vector<MenuEntry> entries = MenuFileEntries();
    for (const MenuEntry& entry : ToolbarEntries())
        entries.push_back(entry);
    const auto tagOf = [](const std::string& action, const std::string& name, int32_t& tag) {
        if (action.rfind(name + "-", 0) != 0)
            return false;
        tag = std::stoi(action.substr(name.size() + 1));
        return true;
    };
    std::map<std::string, int> layoutItems, completionItems;
    for (const MenuEntry& entry : entries) {
        int32_t tag = 0;
        if (tagOf(entry.action, "layoutTopicAction", tag)) {
            uint32_t growth = 0;
            CommandIdToCombinedGrowth(static_cast<uint32_t>(CktMapViewCommandBinder::kIdLayoutTopicBase + tag), growth);
            ASSERT_EQ(1u, growthTitles.count(growth)) << entry.where << ": " << entry.action;
            EXPECT_EQ(growthTitles.at(growth), entry.label) << entry.where << ": " << entry.action << " applies growth " << growth;
            ++layoutItems[entry.place];
        }
        int32_t step = -1;
        if (tagOf(entry.action, "percentage", tag)) {
            EXPECT_TRUE(CommandIdToTaskPercentage(static_cast<uint32_t>(CktMapViewCommandBinder::kIdPercentageBase + tag), step));
        } else if (tagOf(entry.action, "percentageMore", tag)) {
            EXPECT_TRUE(MoreCommandIdToTaskPercentage(static_cast<uint32_t>(CktMapViewCommandBinder::kIdPercentageMoreBase + tag), step));
        }
        if (step >= 0) {
            const int percent = CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(step));
            EXPECT_EQ(percent == 100 ? std::string("Done") : std::to_string(percent) + "% Done", entry.label)
                << entry.where << ": " << entry.action << " sets " << percent << " %";
            ++completionItems[entry.place];
        }
    }
    // The places that offer them: all of them, or the toolbar pop-up's five.
    // Format > Layout, Markers > Completion and the topic menu's Layout and Completion.
    EXPECT_EQ(9, layoutItems["menu bar > * > *"]);
    EXPECT_EQ(9, layoutItems["context menu 388 > *"]);
    EXPECT_EQ(5, layoutItems["toolbar Layout Popup Button Toolbar Item"]);
    EXPECT_EQ(9, completionItems["menu bar > * > *"]);
    EXPECT_EQ(9, completionItems["context menu 388 > *"]);
    EXPECT_EQ(9, completionItems["context menu 3345"]);
    EXPECT_EQ(9, completionItems["context menu 3345 > *"]);
    EXPECT_EQ(3u, layoutItems.size());
    EXPECT_EQ(4u, completionItems.size());
}

// Every action of the view that does something can be reached from the menu bar, a context
// menu or the toolbar: each tag of a tagged action too.
TEST_F(MapWindowMenusTest, EveryActionWithAHandlerIsReachable)
{
    std::set<std::string> reachable;
    for (const MenuEntry& entry : MenuFileEntries())
        reachable.insert(entry.action);
    for (const MenuEntry& entry : ToolbarEntries())
        reachable.insert(entry.action);
    int checked = 0;
    for (const OktMapViewActions::Entry& entry : OktMapViewActions::GetTable()) {
        if (entry.perform == nullptr)
            continue;
        for (int32_t tag = 0; tag < std::max<int32_t>(entry.tagCount, 1); ++tag) {
            const std::string action = OktMapViewActions::WindowActionName(entry, tag);
            EXPECT_EQ(1u, reachable.count(action)) << action << " is in no menu and on no toolbar";
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// The toolbar's pop-ups and the bottom bar show the texts of the string table.
TEST_F(MapWindowMenusTest, ToolbarPopUpsAndBottomBarShowStringTableTexts)
{
    const auto text = [](const char* key) { return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8(); };
    const std::vector<std::pair<const char*, std::vector<const char*>>> popUps = {
        {"addTopic",
         {"IDS_TOOLBAR_MENU_SUBTOPIC", "IDS_TOOLBAR_MENU_TOPIC_AFTER", "IDS_TOOLBAR_MENU_TOPIC_BEFORE", "IDS_TOOLBAR_MENU_PARENT_TOPIC",
          "IDS_TOOLBAR_MENU_CALLOUT"}},
        {"addBoundary",
         {"IDS_TOOLBAR_MENU_BOUNDARY_LINES", "IDS_TOOLBAR_MENU_BOUNDARY_ZIGZAG", "IDS_TOOLBAR_MENU_BOUNDARY_SCALLOPS",
          "IDS_TOOLBAR_MENU_BOUNDARY_WAVES", "IDS_TOOLBAR_MENU_BOUNDARY_CURVED_LINE", "IDS_TOOLBAR_MENU_BOUNDARY_CURVED_RECTANGLE",
          "IDS_TOOLBAR_MENU_BOUNDARY_RECTANGLE", "IDS_TOOLBAR_MENU_SUMMARY_SHEARED_ELBOW", "IDS_TOOLBAR_MENU_SUMMARY_ELBOW",
          "IDS_TOOLBAR_MENU_SUMMARY_ARC", "IDS_TOOLBAR_MENU_SUMMARY_CURVE"}},
        {"layout",
         {"IDS_TOOLBAR_MENU_LAYOUT_LEFT_AND_RIGHT", "IDS_TOOLBAR_MENU_LAYOUT_RIGHT", "IDS_TOOLBAR_MENU_LAYOUT_RIGHT_TREE",
          "IDS_TOOLBAR_MENU_LAYOUT_LEFT_AND_RIGHT_TREE", "IDS_TOOLBAR_MENU_LAYOUT_DEFAULT"}},
        {"zoom",
         {"IDS_TOOLBAR_MENU_ZOOM_IN", "IDS_TOOLBAR_MENU_ZOOM_OUT", "IDS_TOOLBAR_MENU_ACTUAL_SIZE", "IDS_TOOLBAR_MENU_FIT_MAP",
          "IDS_TOOLBAR_MENU_FIT_SELECTION"}},
        {"filter", {"IDS_TOOLBAR_MENU_HIDE_SELECTED", "IDS_TOOLBAR_MENU_HIDE_OTHERS", "IDS_TOOLBAR_MENU_SHOW_ALL"}},
        {"detail",
         {"IDS_TOOLBAR_MENU_ONE_LEVEL", "IDS_TOOLBAR_MENU_TWO_LEVELS", "IDS_TOOLBAR_MENU_THREE_LEVELS", "IDS_TOOLBAR_MENU_ALL_LEVELS"}},
    };
    OktMapWindowController* windowController = m_document->GetWindowController();
    for (const auto& [name, keys] : popUps) {
        auto* button = std::any_cast<DimmingPopUpButton*>(windowController->ValueForKey(std::string(name) + "PopupButtonOutlet"));
        ASSERT_NE(nullptr, button) << name;
        const std::vector<TlPopUpMenuItem>& menu = button->GetMenu();
        ASSERT_EQ(keys.size() + 1, menu.size()) << name;
        for (size_t index = 0; index < keys.size(); ++index) {
            EXPECT_NE(keys[index], text(keys[index])) << "the string table has no " << keys[index];
            EXPECT_EQ(text(keys[index]), menu[index + 1].title) << name << " " << index;
        }
    }

    GtkWidget* bar = windowController->GetBottomToolbarController()->GetWidget();
    std::string placeholder, button;
    std::function<void(GtkWidget*)> visit = [&](GtkWidget* widget) {
        if (GTK_IS_ENTRY(widget))
            placeholder = gtk_entry_get_placeholder_text(GTK_ENTRY(widget));
        else if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget)) != nullptr)
            button = gtk_button_get_label(GTK_BUTTON(widget));
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* child = children; child != nullptr; child = child->next)
                visit(GTK_WIDGET(child->data));
            g_list_free(children);
        }
    };
    visit(bar);
    EXPECT_NE("IDS_BOTTOM_BAR_FIND", text("IDS_BOTTOM_BAR_FIND"));
    EXPECT_EQ(text("IDS_BOTTOM_BAR_FIND"), placeholder);
    EXPECT_NE("IDS_BOTTOM_BAR_REMOVE_FILTER", text("IDS_BOTTOM_BAR_REMOVE_FILTER"));
    EXPECT_EQ(text("IDS_BOTTOM_BAR_REMOVE_FILTER"), button);
}

// The menus attached to the map's canvas that are on screen.
int ShownMenus(GtkWidget* canvas)
{
    int shown = 0;
    for (GList* menu = gtk_menu_get_for_attach_widget(canvas); menu != nullptr; menu = menu->next)
        if (gtk_widget_get_visible(GTK_WIDGET(menu->data)))
            ++shown;
    return shown;
}

void CloseMenus(GtkWidget* canvas)
{
    for (GList* menu = gtk_menu_get_for_attach_widget(canvas); menu != nullptr; menu = menu->next)
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu->data));
    Settle();
}

// A context menu whose items all go (the alert menu's only item never runs) does not open as an
// empty box; one with items left opens. Each is asked for by a right click on the map.
TEST_F(MapWindowMenusTest, AContextMenuWithNothingLeftDoesNotOpen)
{
    OktMapView* view = m_document->GetWindowController()->GetMapView();
    GtkWidget* canvas = view->GetCanvas()->GetDrawingArea();
    ASSERT_EQ(0, ShownMenus(canvas));
    struct Request {
        OktMapView* view;
        int32_t id;
    } request{view, OktMapViewContextMenus::kMainMenu};
    const gulong handler = g_signal_connect(canvas, "event", G_CALLBACK(+[](GtkWidget*, GdkEvent* event, gpointer data) -> gboolean {
                                                // The whole click is the test's: the view does not see it.
                                                const GdkEventType type = event->type;
                                                if ((type != GDK_BUTTON_PRESS && type != GDK_2BUTTON_PRESS && type != GDK_3BUTTON_PRESS
                                                     && type != GDK_BUTTON_RELEASE)
                                                    || event->button.button != 3)
                                                    return FALSE;
                                                auto* asked = static_cast<Request*>(data);
                                                if (event->type == GDK_BUTTON_PRESS)
                                                    asked->view->ShowContextMenuWithId(asked->id);
                                                return TRUE;
                                            }),
                                            &request);
    if (!ShellTest::ClickWithPointer(canvas, 3)) {
        g_signal_handler_disconnect(canvas, handler);
        GTEST_SKIP() << "no input test extension";
    }
    EXPECT_EQ(OktMapViewContextMenus::kMainMenu, view->GetLastContextMenuId());
    EXPECT_FALSE(view->GetLastContextMenu().items.empty());
    EXPECT_EQ(1, ShownMenus(canvas));
    CloseMenus(canvas);
    ASSERT_EQ(0, ShownMenus(canvas));

    request.id = OktMapViewContextMenus::kAlertMenu;
    ShellTest::ClickWithPointer(canvas, 3);
    EXPECT_EQ(OktMapViewContextMenus::kAlertMenu, view->GetLastContextMenuId());
    EXPECT_TRUE(view->GetLastContextMenu().items.empty());
    EXPECT_EQ(0, ShownMenus(canvas));
    CloseMenus(canvas);
    g_signal_handler_disconnect(canvas, handler);
}

// A right click on a topic offers the same insertions as the Insert menu: the open context menu
// leaves its map window the one that takes the keys.
TEST_F(MapWindowMenusTest, TheContextMenuOfATopicOffersInsertTopicAfter)
{
    OktMapView* view = m_document->GetWindowController()->GetMapView();
    GtkWidget* canvas = view->GetCanvas()->GetDrawingArea();
    CktMacMapViewController* map = view->GetController();
    gtk_window_present(m_document->GetWindowController()->GetWindow()->GetGtkWindow());
    Settle();
    CktTopic* topic = map->GetCentralTopic()->GetSubTopics()->GetTail();
    const TlRect rect = view->CanvasRectFromMap(map->GetObjectBounds(topic));
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(canvas), &originX, &originY);
    ShellTest::CommandOutput("xdotool mousemove " + std::to_string(originX + static_cast<int>(std::lround(rect.x + rect.width / 2.0))) + " " +
                             std::to_string(originY + static_cast<int>(std::lround(rect.y + rect.height / 2.0))));
    Settle();
    ShellTest::CommandOutput("xdotool click 3");
    Settle();
    GtkWidget* menu = ShellTest::ShownMenuOf(canvas);
    ASSERT_NE(nullptr, menu);
    Settle();
    GtkWidget* after = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* at = children; at != nullptr; at = at->next) {
        const char* label = GTK_IS_MENU_ITEM(at->data) ? gtk_menu_item_get_label(GTK_MENU_ITEM(at->data)) : nullptr;
        if (label != nullptr && std::string(label) == "Insert Topic _After")
            after = GTK_WIDGET(at->data);
    }
    g_list_free(children);
    ASSERT_NE(nullptr, after);
    EXPECT_TRUE(gtk_widget_is_sensitive(after));
    // Chosen, it inserts the topic after the one clicked.
    const uint32_t before = map->GetCentralTopic()->GetSubTopics()->GetCount();
    gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), after, TRUE);
    Settle();
    EXPECT_EQ(before + 1, map->GetCentralTopic()->GetSubTopics()->GetCount());
    CloseMenus(canvas);
}

// A right click on the attachment's paper clip where the canvas paints it opens the attachment's
// menu: in the middle of the picture and near its bottom edge alike, beside a round topic, whose
// shape reaches well below its text.
TEST_F(MapWindowMenusTest, ARightClickOnThePaintedPaperClipOpensTheAttachmentMenu)
{
    OktMapView* view = m_document->GetWindowController()->GetMapView();
    GtkWidget* canvas = view->GetCanvas()->GetDrawingArea();
    CktMacMapViewController* map = view->GetController();
    CktDocument* internal = m_document->GetInternalDocument();
    CktInsertTopicCommand insert(internal, map->GetCentralTopic());
    insert.SetText(CString(u"Clipped"));
    CktCommand::ProcessInDocument(&insert);
    CktTopic* topic = map->GetCentralTopic()->GetSubTopics()->GetTail();
    ASSERT_EQ("Clipped", topic->GetTextProperty()->GetPlainText().GetUTF8());
    map->GetTopicManager()->SetSubTopicShape(topic, kSubTopicShapeCircle);
    const std::string file = ThoughtLoomTest::MakeTestFolder("PaperClip") + "/clip.txt";
    std::ofstream(file) << "clip";
    CktSelectionProperty* selection = internal->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObject(topic);
    CktAddAttachmentFromFileCommand attach(internal);
    attach.SetFilePaths({CString(file.c_str())});
    CktCommand::ProcessInDocument(&attach);
    ASSERT_TRUE(attach.GetSucceeded());
    gtk_window_present(m_document->GetWindowController()->GetWindow()->GetGtkWindow());
    Settle();
    // The paper clip's column beside the topic's shape, over the shape's height, in the canvas.
    const CktTopicMapViewCache* record = map->GetTopicViewCache(topic);
    const CktFloatRect shape = map->GetTopicManager()->GetTopicShapeBounds(topic);
    const CktFloatSize size = record->GetAttachmentIndicatorSize();
    ASSERT_GT(size.width, 0.0f);
    const TlRect column = view->CanvasRectFromMap(
        CktFloatRect(shape.GetMaxX() + record->GetAttachmentIndicatorPosition().x, shape.y, size.width, shape.height));
    // The lowest run of rows of the column the canvas paints: the paper clip (a line of the
    // topic's may cross the column higher up).
    cairo_surface_t* drawn = ShellTest::DrawnOnWhite(canvas);
    ASSERT_NE(nullptr, drawn);
    cairo_surface_flush(drawn);
    const unsigned char* pixels = cairo_image_surface_get_data(drawn);
    const int stride = cairo_image_surface_get_stride(drawn);
    const int width = cairo_image_surface_get_width(drawn), height = cairo_image_surface_get_height(drawn);
    const auto painted = [&](int y) {
        if (y < 0 || y >= height)
            return false;
        for (int x = std::max(0, static_cast<int>(column.x) + 2); x < std::min(width, static_cast<int>(column.x + column.width) - 2); ++x) {
            const unsigned char* p = pixels + y * stride + x * 4;
            if (p[0] < 200 || p[1] < 200 || p[2] < 200)
                return true;
        }
        return false;
    };
    int bottom = static_cast<int>(column.y + column.height);
    while (bottom >= static_cast<int>(column.y) && !painted(bottom))
        --bottom;
    int top = bottom;
    while (painted(top - 1) || painted(top - 2))
        --top;
    cairo_surface_destroy(drawn);
    ASSERT_LT(top, bottom) << "no paper clip painted";
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(canvas), &originX, &originY);
    const int x = originX + static_cast<int>(std::lround(column.x + column.width / 2.0));
    for (const int y : {(top + bottom) / 2, bottom - (bottom - top) / 6}) {
        ShellTest::CommandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(originY + y));
        Settle();
        ShellTest::CommandOutput("xdotool click 3");
        Settle();
        EXPECT_NE(nullptr, ShellTest::ShownMenuOf(canvas)) << y;
        EXPECT_EQ(OktMapViewContextMenus::kAttachmentMenu, view->GetLastContextMenuId()) << "row " << y - top << " of " << bottom - top;
        CloseMenus(canvas);
    }
}

// The selections every offered action is tried on, over the map of MapContentFloating.tlap: a
// central topic with two main topics (the first with a picture, a task and notes; the second with
// a hyperlink, an attachment and a boundary), a relationship between them, and a free-floating
// topic.
// The map's XML without view state, and where two of them differ, as the command tests have them.
struct MenuMapXml : ThoughtLoomTest::CommandTestFixture {
    using CommandTestFixture::Difference;
    using CommandTestFixture::WithoutViewState;
};

enum class TrySelection { kNothing, kPictureTopic, kLinkTopic, kBothTopics, kRelationship, kCentralTopic, kFloatingTopic, kEditingText };

constexpr TrySelection kEverySelection[] = {TrySelection::kNothing,      TrySelection::kPictureTopic,   TrySelection::kLinkTopic,
                                            TrySelection::kBothTopics,   TrySelection::kRelationship,   TrySelection::kCentralTopic,
                                            TrySelection::kFloatingTopic, TrySelection::kEditingText};

// Actions that show a dialog before they change anything.
constexpr const char* kModalActions[] = {"customizeTopicNumbering", "insertHyperlink", "addAttachments", "addNewTextMarker"};

const char* TrySelectionName(TrySelection kind)
{
    static const char* const names[] = {"nothing",       "topic with picture", "topic with link", "two topics", "relationship",
                                        "central topic", "floating topic",     "text editing"};
    return names[static_cast<int>(kind)];
}

// The map window with what the walk needs around it: every offered action, the dialogs of the
// interactive commands registered, the host recording what it is asked to open, a notes manager
// for this window, and the map given what some items need.
class MapWindowMenuWalkTest : public MapWindowMenusTest {
protected:
    MapWindowMenuWalkTest() { m_mapName = "MapContentFloating.tlap"; }

    void SetUp() override
    {
        MapWindowMenusTest::SetUp();
        ASSERT_NE(nullptr, m_document);
        for (const MenuEntry& entry : MenuFileEntries())
            m_offered.insert(entry.action);
        for (const MenuEntry& entry : ToolbarEntries())
            m_offered.insert(entry.action);
        m_host = std::make_unique<ShellTest::OpenRecordingHost>(CktApplication::Instance()->GetHostApplication());
        CktApplication::Instance()->SetHostApplication(m_host.get());
        // The dialogs of the interactive commands, as the program registers them.
        CktDialogController::RegisterFactory(CString(u"OktInsertImageDialogController"), &OktInsertImageDialogController::Create);
        CktDialogController::RegisterFactory(CString(u"OktSaveImageDialogController"), &OktSaveImageDialogController::Create);
        CktDialogController::RegisterFactory(CString(u"OktAttachmentWarningController"), &OktAttachmentWarningController::Create);
        CktDialogController::RegisterFactory(CString(u"OktAddAttachmentController"), &OktAddAttachmentController::Create);
        OktModifyMarkerController::RegisterControllers();

        m_windowController = m_document->GetWindowController();
        // Copy Notes and Paste Notes work in the notes pane of this window, the main one here.
        OktMapWindowController* windowController = m_windowController;
        m_notes = std::make_unique<OktNotesManager>([windowController] { return windowController; });
        m_notesInPlace = std::make_unique<ShellTest::NotesManagerInPlace>(m_notes.get());
        m_window = m_windowController->GetWindow();
        m_view = m_windowController->GetMapView();
        m_internal = m_view->GetInternalDocument();
        // The toolbar's fonts and colours items toggle the shared panels: no window action.
        for (auto it = m_offered.begin(); it != m_offered.end();)
            it = m_window->HasAction(*it) ? std::next(it) : m_offered.erase(it);
        ASSERT_GT(m_offered.size(), 200u);

        GList* toplevels = gtk_window_list_toplevels();
        for (GList* item = toplevels; item != nullptr; item = item->next)
            if (gtk_widget_get_visible(GTK_WIDGET(item->data)))
                m_shownBefore.insert(GTK_WIDGET(item->data));
        g_list_free(toplevels);
        m_idleState = m_view->GetController()->GetCurrentStateId();
        GiveTheMapWhatItemsNeed();
        GiveWhatEarlierActionsLeave();
    }
    void TearDown() override
    {
        OktFindPasteboard::SetString(m_findString);
        OktSpellingPanelController::GetSingleton().SetLanguage(m_language);
        if (m_host != nullptr)
            CktApplication::Instance()->SetHostApplication(m_host->m_host);
        m_notesInPlace.reset();
        m_notes.reset();
        MapWindowMenusTest::TearDown();
    }

    CktTopic* PictureTopic() { return ThoughtLoomTest::CentralTopic(m_internal)->GetSubTopics()->GetHead(); }
    CktTopic* LinkTopic() { return ThoughtLoomTest::CentralTopic(m_internal)->GetSubTopics()->GetTail(); }

    // A tag and a text label on the first main topic, for the items that need them; a picture
    // shown larger than it is, and an icon. The other main topic holds sixteen attachments, a
    // comment and a branch ten levels deep.
    void GiveTheMapWhatItemsNeed()
    {
        CktTopic* picture = PictureTopic();
        CktTopic* link = LinkTopic();
        picture->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
        picture->GetTextLabelsProperty()->AddTextLabel(CString(u"Urgent"), false, 0);
        const std::string folder = ThoughtLoomTest::MakeTestFolder("MenuFiles");
        const std::string png = folder + "/picture.png";
        const std::vector<uint8_t> bytes = TestSupport::MakePng(24, 16, std::vector<uint32_t>(24 * 16, 0x3366CCFFu));
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        CktInsertImageFromFileCommand insert(m_internal, picture);
        insert.SetPath(CString(png.c_str()));
        CktCommand::ProcessInDocument(&insert);
        CktImage* image = picture->GetImageProperty()->GetImage();
        ASSERT_NE(nullptr, image);
        auto* decoded = dynamic_cast<CktGraphicsImage*>(image->GetImageObject(true));
        ASSERT_NE(nullptr, decoded);
        image->GetImageSizeProperty()->SetSize(decoded->GetSize().width * 2, decoded->GetSize().height * 2);
        std::unique_ptr<CktGraphicsImage> icon(CktGraphicsImage::CreateFromPath(CString(png.c_str())));
        ASSERT_NE(nullptr, icon);
        CktInsertIconCommand addIcon(m_internal, picture, icon.get(), -1);
        CktCommand::ProcessInDocument(&addIcon);
        ASSERT_TRUE(addIcon.WasExecuted());

        std::vector<CString> files;
        for (int index = 1; index < 16; ++index) {
            const std::string file = folder + "/attachment" + std::to_string(index) + ".txt";
            std::ofstream(file) << index;
            files.emplace_back(file.c_str());
        }
        CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
        selection->RemoveAllDataModelObjects();
        selection->AddDataModelObject(link);
        CktAddAttachmentFromFileCommand attach(m_internal);
        attach.SetFilePaths(files);
        CktCommand::ProcessInDocument(&attach);
        ASSERT_TRUE(attach.GetSucceeded());
        CktTopic* parent = link;
        for (int level = 1; level <= 10; ++level) {
            CktInsertTopicCommand branch(m_internal, parent);
            branch.SetText(CString(("Level " + std::to_string(level)).c_str()));
            CktCommand::ProcessInDocument(&branch);
            ASSERT_NE(nullptr, branch.GetNewTopic());
            parent = branch.GetNewTopic();
        }
        CktCommentCommand comment(m_internal, link);
        comment.SetAdding(true);
        comment.SetText(CString(u"Check the dates"));
        CktCommand::ProcessInDocument(&comment);
        // The walk starts with no history: each action's own steps are counted from there.
        m_internal->GetCommandProcessor()->ClearUndoRedo();
        Settle();
    }

    // What actions tried before leave behind, and some items need, given the same to every
    // selection: a topic and its format copied, a text to find, a spelling language, the map
    // zoomed in, and a change undone, for Redo.
    void GiveWhatEarlierActionsLeave()
    {
        Select(TrySelection::kPictureTopic);
        for (const char* action : {"copyFormat", "copy", "zoomIn"}) {
            m_windowController->ValidateActions();
            m_window->ActivateAction(action);
            ShellTest::RunUntilIdle();
        }
        OktFindPasteboard::SetString("plain");
        OktSpellingPanelController::GetSingleton().SetLanguage(CString(u"en_US"));
        CktInsertTopicCommand insert(m_internal, PictureTopic());
        CktCommand::ProcessInDocument(&insert);
        CktUndoCommand undo(m_internal);
        CktCommand::ProcessInDocument(&undo);
        ShellTest::RunUntilIdle();
    }

    void Select(TrySelection kind)
    {
        CktTopic* central = ThoughtLoomTest::CentralTopic(m_internal);
        std::vector<CktDataModelObject*> objects;
        switch (kind) {
        case TrySelection::kNothing:
            break;
        case TrySelection::kPictureTopic:
            objects = {PictureTopic()};
            break;
        case TrySelection::kLinkTopic:
            objects = {LinkTopic()};
            break;
        case TrySelection::kBothTopics:
            objects = {PictureTopic(), LinkTopic()};
            break;
        case TrySelection::kRelationship:
            objects = {m_internal->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection()->GetHead()};
            break;
        case TrySelection::kFloatingTopic:
            objects = {central->GetFloatingTopics()->GetHead()};
            break;
        case TrySelection::kCentralTopic:
        case TrySelection::kEditingText:
            objects = {central};
            break;
        }
        CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
        selection->RemoveAllDataModelObjects();
        for (CktDataModelObject* object : objects)
            selection->AddDataModelObject(object);
        if (kind == TrySelection::kEditingText) {
            m_view->GetController()->StartEditMode();
            Settle();
        }
    }

    // What an action left open goes: dialogs, panels, the notes pane, the markers panel, a mode
    // waiting for a click, the inline editor; the map gets the keyboard back.
    void CloseWhatWasOpened()
    {
        while (GtkWidget* dialog = ShellTest::ShownDialog()) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            if (gtk_widget_get_visible(dialog))
                gtk_widget_hide(dialog);
        }
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next)
            if (gtk_widget_get_visible(GTK_WIDGET(item->data)) && m_shownBefore.count(GTK_WIDGET(item->data)) == 0
                && gtk_window_get_window_type(GTK_WINDOW(item->data)) == GTK_WINDOW_TOPLEVEL)
                gtk_widget_hide(GTK_WIDGET(item->data));
        g_list_free(windows);
        if (m_windowController->GetNotesViewController()->IsVisible())
            m_windowController->SetNotesShown(false);
        if (m_windowController->IsMarkersPanelShown())
            m_windowController->ShowMarkersPanel(false);
        m_view->CommitInlineEditing();
        if (CktMapViewImageEditor* pictures = m_view->GetController()->GetInteractionManagers()->GetImageEditor(); pictures->IsActive())
            pictures->EndEdit();
        m_view->GetController()->GetVisualHintsManager()->SetHint(nullptr, nullptr);
        if (m_view->GetController()->GetCurrentStateId() != m_idleState)
            m_view->GetController()->OnEscape();
        m_view->GetCanvas()->GrabFocus();
        ShellTest::RunUntilIdle();
    }

    // What one action needs besides the selection, given just before it is tried: notes on the
    // clipboard for Paste Notes (every copy and cut before replaces them), the picture chosen in
    // the picture editor for Save Picture, the pointer over the first icon for Remove Icon.
    bool Prepare(const std::string& action, TrySelection kind)
    {
        CktTopic* picture = PictureTopic();
        if (action == "pasteNotes") {
            CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
            selection->RemoveAllDataModelObjects();
            selection->AddDataModelObject(picture);
            CktCopyNotesCommand copy(m_internal);
            if (copy.CanExecute())
                CktCommand::ProcessInDocument(&copy);
            Select(kind);
        } else if (action == "saveImage" && kind == TrySelection::kPictureTopic) {
            m_view->GetController()->GetInteractionManagers()->GetImageEditor()->BeginEdit(picture);
        } else if (action == "removeIcon-0") {
            CktMapViewVisualHintsManager* hints = m_view->GetController()->GetVisualHintsManager();
            hints->SetHint(picture, picture->GetIconsProperty());
            hints->SetHintItem(0, nullptr);
        } else {
            return false;
        }
        return true;
    }

    // Insert Topic After needs the key window; a panel shown meanwhile may take the keyboard.
    void MakeKey()
    {
        ShellTest::PressWithKeyboard(GTK_WIDGET(m_windowController->GetGtkWindow()), "Shift_L");
        WaitUntil([&] { return m_window->IsActive(); });
    }

    // Whether the menu shows the item enabled: validated as the menu validates it.
    bool Enabled(const std::string& action)
    {
        std::string name;
        int32_t tag = 0;
        if (OktMapViewActions::SplitActionName("win." + action, name, tag) && OktMapViewActions::Find(name)->perform != nullptr)
            return m_windowController->ValidateAction(name, tag);
        m_windowController->ValidateActions();
        return m_window->IsActionEnabled(action);
    }

    // Whether the action is enabled on the selection, with what it needs prepared; what the
    // preparing opened is closed again when the action is not.
    bool PrepareAndValidate(const std::string& action, TrySelection kind)
    {
        Select(kind);
        const bool prepared = Prepare(action, kind);
        const bool enabled = Enabled(action);
        if (!enabled && prepared)
            CloseWhatWasOpened();
        return enabled;
    }

    size_t UndoCount() { return m_internal->GetCommandProcessor()->GetUndoStack().GetCount(); }

    // Runs the enabled action (any dialog it shows cancelled), undoes every entry it made and
    // adds what went wrong to the faults: more than one entry, a map changed without an entry or
    // not given back by the undo.
    void RunAndUndo(const std::string& action, TrySelection kind, std::vector<std::string>& faults)
    {
        const std::string where = action + " on " + TrySelectionName(kind) + ": ";
        // The raw XML, cleaned of view state only when it differs: undo selects what it restores.
        const std::string before = ThoughtLoomTest::Snapshot(m_internal);
        const size_t undoBefore = UndoCount();
        m_windowController->ValidateActions();
        if (ShellTest::AnswerDialogDuring([&] { m_window->ActivateAction(action); },
                                          [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); }))
            m_answered.insert(action);
        ShellTest::RunUntilIdle();
        CloseWhatWasOpened();
        ASSERT_EQ(m_internal, m_view->GetInternalDocument()) << where << "the window lost its map";
        const size_t entries = UndoCount() - std::min(UndoCount(), undoBefore);
        std::string names;
        for (size_t step = 0; step < entries; ++step) {
            names += " \"" + m_internal->GetCommandProcessor()->GetUndoRecord()->GetName().GetUTF8() + "\"";
            CktUndoCommand undo(m_internal);
            CktCommand::ProcessInDocument(&undo);
        }
        // While a topic is edited, an action may first commit the edit as a step of its own.
        const size_t allowed = kind == TrySelection::kEditingText && names.find("\"Text\"") != std::string::npos ? 2 : 1;
        if (entries > allowed)
            faults.push_back(where + std::to_string(entries) + " undo entries:" + names);
        ShellTest::RunUntilIdle();
        const std::string after = ThoughtLoomTest::Snapshot(m_internal);
        if (after == before)
            return;
        const std::string difference = MenuMapXml::Difference(MenuMapXml::WithoutViewState(before), MenuMapXml::WithoutViewState(after));
        // The map's spelling settings are document properties, which are not undone.
        const bool setting = action == "toggleContinuousSpellChecking" || action == "setDocLanguage";
        if (!difference.empty() && !(setting && entries == 0))
            faults.push_back(where + (entries == 0 ? "changed the map without an undo entry: " : "undo does not give the map back: ") + difference);
    }

    std::set<std::string> m_offered;
    std::set<std::string> m_answered;
    // Kept by the process for the tests after this one.
    const std::string m_findString = OktFindPasteboard::GetString();
    const CString m_language = OktSpellingPanelController::GetSingleton().GetLanguage();
    std::unique_ptr<ShellTest::OpenRecordingHost> m_host;
    std::unique_ptr<OktNotesManager> m_notes;
    std::unique_ptr<ShellTest::NotesManagerInPlace> m_notesInPlace;
    OktMapWindowController* m_windowController = nullptr;
    TlWindow* m_window = nullptr;
    OktMapView* m_view = nullptr;
    CktDocument* m_internal = nullptr;
    std::set<GtkWidget*> m_shownBefore;
    int32_t m_idleState = 0;
};

// Every offered action is enabled on at least one of the selections, validated without running
// it, except those that need what no selection here has; the actions that ask something first
// are among those enabled.
TEST_F(MapWindowMenuWalkTest, EveryOfferedActionIsEnabledOnSomeSelection)
{
    std::set<std::string> everEnabled;
    for (const TrySelection kind : kEverySelection) {
        // Paste Notes' copy replaced what was copied.
        GiveWhatEarlierActionsLeave();
        MakeKey();
        for (const std::string& action : m_offered) {
            Select(kind);
            const bool prepared = Prepare(action, kind);
            if (Enabled(action))
                everEnabled.insert(action);
            if (prepared)
                CloseWhatWasOpened();
        }
        CloseWhatWasOpened();
    }
    // Offered, and disabled on every selection here: each for a reason of its own.
    std::set<std::string> neverHere = {
        "removeAlert", "filterPowerFilter",  // never enabled, as designed
        "undo",           // the history is empty whenever an action is tried: the walk undoes each change at once
        "filterShowAll",  // likewise, no filter is left on
    };
    std::string disabled;
    for (const std::string& action : m_offered)
        if (everEnabled.count(action) == 0 && neverHere.count(action) == 0)
            disabled += action + " ";
    EXPECT_EQ("", disabled);
    for (const char* modal : kModalActions)
        EXPECT_EQ(1u, everEnabled.count(modal)) << modal;
}

// Every action a menu, a context menu or the toolbar offers, on one of the selections: validated,
// run when enabled (any dialog it shows is cancelled, anything it would open is recorded), then
// its undo entry undone. The map must be back as it was, byte for byte; an action makes at most
// one undo entry and never changes the map without one. Between actions the main loop handles
// what is pending without waiting for frames: the walk reads the map, not the screen.
class MapWindowMenuWalkPerSelectionTest : public MapWindowMenuWalkTest, public ::testing::WithParamInterface<TrySelection> {};

TEST_P(MapWindowMenuWalkPerSelectionTest, EveryEnabledActionRunsAndUndoesBack)
{
    const TrySelection kind = GetParam();
    std::vector<std::string> faults;
    std::set<std::string> ran;
    MakeKey();
    for (const std::string& action : m_offered) {
        if (!PrepareAndValidate(action, kind))
            continue;
        ran.insert(action);
        RunAndUndo(action, kind, faults);
        if (HasFatalFailure())
            return;
    }
    std::ostringstream text;
    for (const std::string& fault : faults)
        text << fault << "\n";
    EXPECT_TRUE(faults.empty()) << text.str();
    // The actions that ask something first show their dialog wherever they run.
    for (const char* modal : kModalActions)
        EXPECT_TRUE(ran.count(modal) == 0 || m_answered.count(modal) == 1) << modal << " shows its dialog on " << TrySelectionName(kind);
    EXPECT_TRUE(kind != TrySelection::kLinkTopic || !m_host->m_opened.empty()) << "the link and the attachment were opened through the host";
}

// The selection's name in the case's name, which the walk's processes share out.
std::string TrySelectionTestName(const ::testing::TestParamInfo<TrySelection>& info)
{
    static const char* const names[] = {"Nothing",      "PictureTopic", "LinkTopic",     "BothTopics",
                                        "Relationship", "CentralTopic", "FloatingTopic", "EditingText"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachSelection, MapWindowMenuWalkPerSelectionTest, ::testing::ValuesIn(kEverySelection), TrySelectionTestName);

}  // namespace MapWindowMenusTestDetail
