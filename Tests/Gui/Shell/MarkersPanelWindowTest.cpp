// The markers panel in a map window on the test's X server: shown from the View menu's action,
// marker rows clicked with the pointer put labels on the selected topic and take them off, a group
// is renamed in place by typing, deleted and brought back by undo, markers are added and edited in
// the marker dialogs, and a marker list is saved and opened from the panel's buttons. Pictures of
// the panel and of each dialog go to TL_MARKERS_SCREENSHOTS when it names a folder.
#include "CString.h"
#include "CktAddIconMarkerGroupCommand.h"
#include "CktAddTaskPriorityMarkerCommand.h"
#include "CktAddTextLabelMarkerCommand.h"
#include "CktAddTextLabelMarkerGroupCommand.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktInteractiveNewTextMarkerCommand.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktMessageBox.h"
#include "CktNameProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktUndoCommand.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapMarkerView.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktMarkerData.h"
#include "OktModifyColorMarkerController.h"
#include "OktModifyMarkerController.h"
#include "OktModifyMenuMarkerController.h"
#include "OktNewTextMarkerController.h"
#include "OktResources.h"
#include "ShellTestSupport.h"

#include <AppKit/TlWindow.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace MarkersPanelWindowTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

OktMarkerData* DataOf(OktTreeNode* node)
{
    return static_cast<OktMarkerData*>(node->GetNodeData().get());
}

std::string LegendLabels(CktDocument* document)
{
    std::string text;
    CktTextLabelMarkersSetCollection* groups = document->GetMap()->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets();
    for (POSITION position = groups->GetHeadPosition(); position != nullptr;) {
        CktTextLabelMarkersSet* group = groups->GetNext(position);
        text += (text.empty() ? "" : " ") + group->GetNameProperty()->m_name.GetValue().GetUTF8() + "(";
        CktTextLabelMarkerCollection* labels = group->GetTextLabelMarkers();
        bool first = true;
        for (POSITION inner = labels->GetHeadPosition(); inner != nullptr; first = false)
            text += (first ? "" : ",") + labels->GetNext(inner)->GetNameProperty()->m_name.GetValue().GetUTF8();
        text += ")";
    }
    return text;
}

class MarkersPanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_document = ShellTest::OpenInWindow(*m_controller, "EditModes.tlap", "MarkersPanel");
        ASSERT_NE(nullptr, m_document);
        m_window = m_document->GetWindowController();
        m_internal = m_document->GetInternalDocument();
        CktApplication::GetApplication()->SetActiveDocument(m_internal);
        Run<CktAddTextLabelMarkerGroupCommand>(CString(u"Status"));
        CktTextLabelMarkersSet* status = m_internal->GetMap()->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets()->GetHead();
        Run<CktAddTextLabelMarkerCommand>(status, CString(u"Done"));
        Run<CktAddTextLabelMarkerCommand>(status, CString(u"Late"));
        Run<CktAddIconMarkerGroupCommand>(CString(u"Flags"));
        Run<CktAddTaskPriorityMarkerCommand>(CString(u"Urgent"), static_cast<EktTaskPriority>(1));
        m_previousAlert = CktMessageBox::s_run;
        // The program registers the dialogs when it starts; these tests start no program.
        OktModifyMarkerController::RegisterControllers();
    }
    void TearDown() override
    {
        CktMessageBox::s_run = m_previousAlert;
        ShellTest::CloseWithoutSaving(m_controller);
    }
    template <class TCommand, class... Arguments>
    void Run(Arguments... arguments)
    {
        TCommand command(m_internal, arguments...);
        CktCommand::ProcessInDocument(&command);
    }
    OktMapMarkerView* Panel() { return m_window->GetMarkersPanel(); }
    void Undo()
    {
        CktUndoCommand command(m_internal);
        CktCommand::ProcessInDocument(&command);
    }
    OktTreeNode* Row(const char* group, int leaf = -1)
    {
        OktTreeNode* root = Panel()->GetController().GetRoot();
        for (const auto& node : root->Children())
            if (DataOf(node.get())->GetName().GetUTF8() == group)
                return leaf < 0 ? node.get() : node->ChildAtIndex(static_cast<size_t>(leaf)).get();
        return nullptr;
    }
    // Clicks the button at a point of the row: its name, or its arrow.
    void ClickRow(OktTreeNode* row, bool onArrow = false, int button = 1, int clicks = 1)
    {
        OktCellRect area;
        ASSERT_TRUE(Panel()->GetRowArea(row, area));
        GtkWidget* tree = Panel()->GetTreeView();
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_tree_view_get_bin_window(GTK_TREE_VIEW(tree)), &originX, &originY);
        const OktCellRect target = onArrow ? OktMarkerCell::PopUpRectForFrame(area) : OktMarkerCell::EditingRectForFrame(area);
        const int x = originX + static_cast<int>(target.x + (onArrow ? target.width / 2 : 4));
        const int y = originY + static_cast<int>(target.y + target.height / 2);
        ShellTest::CommandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
        Settle();
        ShellTest::CommandOutput("xdotool click --repeat " + std::to_string(clicks) + " --delay 80 " + std::to_string(button));
        Settle();
    }
    // Runs the action while a dialog of the panel is shown: the function answers it.
    void WithDialog(const std::function<void()>& action, const std::function<void(GtkWidget*)>& answer)
    {
        EXPECT_TRUE(ShellTest::AnswerDialogDuring(action, answer)) << "no dialog was shown";
        Settle();
    }
    static GtkWidget* FindEntry(GtkWidget* root)
    {
        if (GTK_IS_ENTRY(root) && !GTK_IS_SPIN_BUTTON(root) && gtk_widget_get_parent(root) != nullptr && !GTK_IS_COMBO_BOX(gtk_widget_get_parent(root)))
            return root;
        if (!GTK_IS_CONTAINER(root))
            return nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(root));
        GtkWidget* found = nullptr;
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
            found = FindEntry(GTK_WIDGET(child->data));
        g_list_free(children);
        return found;
    }
    static GtkWidget* FindIconView(GtkWidget* root)
    {
        if (GTK_IS_ICON_VIEW(root))
            return root;
        if (!GTK_IS_CONTAINER(root))
            return nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(root));
        GtkWidget* found = nullptr;
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
            found = FindIconView(GTK_WIDGET(child->data));
        g_list_free(children);
        return found;
    }
    static GtkWidget* FindComboBox(GtkWidget* root)
    {
        if (GTK_IS_COMBO_BOX_TEXT(root))
            return root;
        if (!GTK_IS_CONTAINER(root))
            return nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(root));
        GtkWidget* found = nullptr;
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
            found = FindComboBox(GTK_WIDGET(child->data));
        g_list_free(children);
        return found;
    }
    static void Screenshot(const std::string& name) { ShellTest::ScreenshotInto("TL_MARKERS_SCREENSHOTS", name); }
    // The item of the panel's open context menu whose label, without its mnemonic, is the text.
    GtkWidget* OpenMenuItem(const std::string& text)
    {
        GtkWidget* menu = Panel()->GetOpenMenu();
        if (menu == nullptr)
            return nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        GtkWidget* found = nullptr;
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
            const char* label = GTK_IS_MENU_ITEM(child->data) ? gtk_menu_item_get_label(GTK_MENU_ITEM(child->data)) : nullptr;
            std::string plain;
            for (const char* c = label != nullptr ? label : ""; *c != '\0'; ++c)
                if (*c != '_')
                    plain += *c;
            if (plain == text)
                found = GTK_WIDGET(child->data);
        }
        g_list_free(children);
        return found;
    }
    // Opens the row's context menu with a right click and clicks the item with the pointer.
    void ChooseFromMenu(OktTreeNode* row, const std::string& text)
    {
        ClickRow(row, false, 3);
        ASSERT_TRUE(WaitUntil([&] { return Panel()->GetOpenMenu() != nullptr && gtk_widget_get_mapped(Panel()->GetOpenMenu()); }));
        // With a window manager, the menu's grab of the keyboard makes the window inactive.
        OktApplicationDelegate::WindowDidResignMain(m_document);
        GtkWidget* item = OpenMenuItem(text);
        ASSERT_NE(nullptr, item) << text;
        ASSERT_TRUE(ShellTest::ClickWithPointer(item));
        Settle();
    }

    std::unique_ptr<OktDocumentController> m_controller;
    OktMapDocument* m_document = nullptr;
    OktMapWindowController* m_window = nullptr;
    CktDocument* m_internal = nullptr;
    int (*m_previousAlert)(uint32_t, const std::string&, const std::vector<std::string>&) = nullptr;
};

TEST_F(MarkersPanelWindowTest, ThePanelMarksTopicsAndRenamesAndDeletesItsGroupsWithUndo)
{
    // The View menu's item shows the panel beside the map, and checks itself.
    ASSERT_TRUE(m_window->GetWindow()->ActivateAction("toggleMarkersPanel"));
    Settle();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(m_window->IsMarkersPanelShown());
    ASSERT_NE(nullptr, Row("Status", 0));
    EXPECT_EQ("Done", DataOf(Row("Status", 0))->GetName().GetUTF8());
    Screenshot("MarkersPanel");

    // A double click opens a closed group.
    EXPECT_FALSE(Panel()->IsItemExpanded(Row("Status")));
    ClickRow(Row("Status"), false, 1, 2);
    EXPECT_TRUE(Panel()->IsItemExpanded(Row("Status")));
    Screenshot("MarkersPanelOpenGroup");

    // A click on a label's row puts it on the selected topic, a second takes it off.
    CktMacMapViewController* map = m_window->GetMapView()->GetController();
    CktTopic* topic = map->GetCentralTopic()->GetSubTopics()->GetHead();
    map->SelectObject(topic);
    Settle();
    const auto labels = [&]() {
        CktTopic* first = map->GetCentralTopic()->GetSubTopics()->GetHead();
        CktTextLabelsProperty* property = first->FindTextLabelsProperty();
        return property != nullptr ? property->GetTextLabelsCount() : 0u;
    };
    ClickRow(Row("Status", 0));
    EXPECT_EQ(1u, labels());
    ClickRow(Row("Status", 0));
    EXPECT_EQ(0u, labels());
    // A click on a group row marks nothing.
    ClickRow(Row("Status"));
    EXPECT_EQ(0u, labels());

    // The arrow opens the group's menu; its Rename item edits the name in place.
    ClickRow(Row("Status"), true);
    ASSERT_NE(nullptr, Panel()->GetOpenMenu());
    Screenshot("MarkersGroupMenu");
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(Panel()->GetOpenMenu()));
    Settle();
    g_action_group_activate_action(gtk_widget_get_action_group(Panel()->GetWidget(), "markers"), "renameMarkerGroup", nullptr);
    Settle();
    ASSERT_NE(nullptr, Panel()->GetController().GetItemInRename());
    ShellTest::CommandOutput("xdotool key ctrl+a");
    ShellTest::CommandOutput("xdotool type --delay 20 Phase");
    Screenshot("MarkersRenameInPlace");
    ShellTest::CommandOutput("xdotool key Return");
    Settle();
    EXPECT_EQ("Phase(Done,Late)", LegendLabels(m_internal));
    ASSERT_NE(nullptr, Row("Phase"));

    // Escape ends a rename in place without renaming.
    Panel()->GetController().RenameItem(Row("Phase", 0)->shared_from_this());
    Settle();
    // Names typed in place take 40 characters at most.
    GtkWidget* field = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(Panel()->GetTreeView()));
    for (GList* child = children; child != nullptr; child = child->next)
        if (GTK_IS_ENTRY(child->data))
            field = GTK_WIDGET(child->data);
    g_list_free(children);
    ASSERT_NE(nullptr, field);
    int position = 0;
    gtk_editable_insert_text(GTK_EDITABLE(field), std::string(36, 'x').c_str(), -1, &position);
    EXPECT_EQ(40u, std::string(gtk_entry_get_text(GTK_ENTRY(field))).size());
    gtk_editable_insert_text(GTK_EDITABLE(field), "y", -1, &position);
    EXPECT_EQ(40u, std::string(gtk_entry_get_text(GTK_ENTRY(field))).size());
    ShellTest::CommandOutput("xdotool type --delay 20 Zzz");
    ShellTest::CommandOutput("xdotool key Escape");
    Settle();
    EXPECT_EQ(nullptr, Panel()->GetController().GetItemInRename());
    EXPECT_EQ("Phase(Done,Late)", LegendLabels(m_internal));
    EXPECT_EQ("Done", DataOf(Row("Phase", 0))->GetName().GetUTF8());

    // Deleting the group asks first; undo brings it back into the panel.
    CktMessageBox::s_run = [](uint32_t, const std::string&, const std::vector<std::string>&) { return 1; };
    Panel()->GetController().PerformAction("deleteMarkerGroup", Row("Phase")->shared_from_this());
    Settle();
    EXPECT_EQ("", LegendLabels(m_internal));
    EXPECT_EQ(nullptr, Row("Phase"));
    Undo();
    Settle();
    EXPECT_EQ("Phase(Done,Late)", LegendLabels(m_internal));
    EXPECT_NE(nullptr, Row("Phase"));

    // Hidden again from the View menu.
    ASSERT_TRUE(m_window->GetWindow()->ActivateAction("toggleMarkersPanel"));
    Settle();
    EXPECT_FALSE(m_window->IsMarkersPanelShown());
}

TEST_F(MarkersPanelWindowTest, TheMarkerDialogsAddAndEditMarkers)
{
    m_window->ShowMarkersPanel(true);
    Settle();
    OktMarkerViewController& panel = Panel()->GetController();
    // A new text label through its dialog.
    WithDialog([&] { panel.PerformAction("newMarker", Row("Status")->shared_from_this()); },
               [](GtkWidget* dialog) {
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Blocked");
                   Screenshot("TextMarkerDialog");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    EXPECT_EQ("Status(Done,Late,Blocked)", LegendLabels(m_internal));
    EXPECT_NE(nullptr, Row("Status", 2));

    // A new fill colour: the dialog starts with opaque blue.
    WithDialog([&] { panel.PerformAction("newMarker", Row("Fill Colors")->shared_from_this()); },
               [](GtkWidget* dialog) {
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Blue");
                   Screenshot("ColorMarkerDialog");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    ASSERT_NE(nullptr, Row("Fill Colors", 0));
    EXPECT_EQ("Blue", DataOf(Row("Fill Colors", 0))->GetName().GetUTF8());

    // The priority dialog offers what the legend lacks; the marker is edited in place.
    WithDialog([&] { panel.PerformAction("modify", Row("Task Priorities", 0)->shared_from_this()); },
               [](GtkWidget* dialog) {
                   Screenshot("PriorityMarkerDialog");
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Critical");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    CktTaskPriorityMarker* priority = m_internal->GetMap()->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers()->GetHead();
    EXPECT_EQ("Critical", priority->GetNameProperty()->m_name.GetValue().GetUTF8());

    // The icon dialog, with no folder of pictures, cannot be confirmed.
    WithDialog([&] { panel.PerformAction("newMarker", Row("Flags")->shared_from_this()); },
               [](GtkWidget* dialog) {
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Flag");
                   Screenshot("IconMarkerDialog");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    EXPECT_EQ(0u, Row("Flags")->NumberOfChildren());
    // With a folder of pictures in the library, the chosen picture becomes the icon.
    const std::string icons = CktApplication::GetOptions()->GetLibraryDirectory().GetUTF8() + "/Icons";
    std::filesystem::create_directories(icons + "/Inner");
    std::filesystem::copy_file(OktResources::Path("CommandIconMarkerGroup", "png", "Images"), icons + "/Star.png",
                               std::filesystem::copy_options::overwrite_existing);
    WithDialog([&] { panel.PerformAction("newMarker", Row("Flags")->shared_from_this()); },
               [](GtkWidget* dialog) {
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Star");
                   GtkWidget* view = FindIconView(dialog);
                   ASSERT_NE(nullptr, view);
                   GtkTreePath* first = gtk_tree_path_new_first();
                   gtk_icon_view_select_path(GTK_ICON_VIEW(view), first);
                   gtk_tree_path_free(first);
                   Settle();
                   Screenshot("IconMarkerDialogWithPictures");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    ASSERT_NE(nullptr, Row("Flags", 0));
    EXPECT_EQ("Star", DataOf(Row("Flags", 0))->GetName().GetUTF8());
    std::filesystem::remove_all(icons);
    Undo();

    // The new text label of the map's menu: a typed group is a new group, the label goes on the topic.
    CktMacMapViewController* map = m_window->GetMapView()->GetController();
    map->SelectObject(map->GetCentralTopic()->GetSubTopics()->GetHead());
    Settle();
    WithDialog([&] { m_window->GetWindow()->ActivateAction("addNewTextMarker"); },
               [](GtkWidget* dialog) {
                   GtkWidget* group = FindComboBox(dialog);
                   ASSERT_NE(nullptr, group);
                   gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(group))), "Tasks");
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Review");
                   Screenshot("NewTextMarkerDialog");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    EXPECT_EQ("Status(Done,Late,Blocked) Tasks(Review)", LegendLabels(m_internal));
    CktTextLabelsProperty* labels = map->GetCentralTopic()->GetSubTopics()->GetHead()->FindTextLabelsProperty();
    EXPECT_TRUE(labels != nullptr && labels->GetTextLabelsCount() == 1);
    Undo();
    EXPECT_EQ("Status(Done,Late,Blocked)", LegendLabels(m_internal));

    // A name the chosen group has already is refused and the dialog stays open.
    static std::vector<std::string> s_alerts;
    s_alerts.clear();
    CktMessageBox::s_run = [](uint32_t, const std::string& text, const std::vector<std::string>&) {
        s_alerts.push_back(text);
        return 0;
    };
    WithDialog([&] { m_window->GetWindow()->ActivateAction("addNewTextMarker"); },
               [](GtkWidget* dialog) {
                   gtk_combo_box_set_active(GTK_COMBO_BOX(FindComboBox(dialog)), 0);
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Done");
                   // Once refused, the dialog is shown again: then it is cancelled.
                   g_timeout_add(300, +[](gpointer shown) -> gboolean {
                       if (gtk_widget_get_visible(GTK_WIDGET(shown)))
                           gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_CANCEL);
                       return G_SOURCE_REMOVE;
                   }, dialog);
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    ASSERT_EQ(1u, s_alerts.size());
    EXPECT_EQ("A text label of this name exists already.", s_alerts[0]);
    EXPECT_EQ("Status(Done,Late,Blocked)", LegendLabels(m_internal));

    // Cancel left no undo step; three undos take the dialogs' markers back.
    Undo();
    Undo();
    Undo();
    Settle();
    EXPECT_EQ("Status(Done,Late)", LegendLabels(m_internal));
    priority = m_internal->GetMap()->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers()->GetHead();
    EXPECT_EQ("Urgent", priority->GetNameProperty()->m_name.GetValue().GetUTF8());
    EXPECT_EQ(nullptr, Row("Fill Colors", 0));
}

TEST_F(MarkersPanelWindowTest, TheContextMenusOpenEveryMarkerDialogWithOneUndoStepEach)
{
    m_window->ShowMarkersPanel(true);
    gtk_window_present(m_window->GetWindow()->GetGtkWindow());
    ASSERT_TRUE(WaitUntil([&] { return m_window->GetWindow()->IsActive(); }));
    Settle();
    const auto priorities = [&] { return m_internal->GetMap()->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers()->GetCount(); };
    // New Priority, chosen with the pointer from the group's right-click menu.
    WithDialog([&] { ChooseFromMenu(Row("Task Priorities"), "New Priority"); },
               [](GtkWidget* dialog) {
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Soon");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    EXPECT_EQ(2u, priorities());
    ASSERT_NE(nullptr, Row("Task Priorities", 1));
    // Modify…, from the marker's menu.
    WithDialog([&] { ChooseFromMenu(Row("Task Priorities", 1), "Modify…"); },
               [](GtkWidget* dialog) {
                   gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Later");
                   gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
               });
    EXPECT_EQ("Later", DataOf(Row("Task Priorities", 1))->GetName().GetUTF8());
    Screenshot("MarkersPanelNewRows");
    // One undo step each.
    Undo();
    Settle();
    EXPECT_EQ("Soon", DataOf(Row("Task Priorities", 1))->GetName().GetUTF8());
    Undo();
    Settle();
    EXPECT_EQ(1u, priorities());
}

// From the keyboard: the row the arrow keys move to shows as selected; Shift+F10 and the Menu key
// open that row's menu below it with its first entry chosen, and the keys go on to an entry. The
// panel rebuilt after the change keeps the keyboard on the row.
TEST_F(MarkersPanelWindowTest, ARowsMenuOpensFromTheKeyboardOnTheRowItsSelectionShows)
{
    m_window->ShowMarkersPanel(true);
    gtk_window_present(m_window->GetWindow()->GetGtkWindow());
    ASSERT_TRUE(WaitUntil([&] { return m_window->GetWindow()->IsActive(); }));
    GtkWidget* tree = Panel()->GetTreeView();
    gtk_widget_grab_focus(tree);
    Settle();
    const auto selected = [&]() -> OktTreeNode* {
        GtkTreeModel* model = nullptr;
        GtkTreeIter row;
        gpointer node = nullptr;
        if (gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(tree)), &model, &row))
            gtk_tree_model_get(model, &row, 0, &node, -1);
        return static_cast<OktTreeNode*>(node);
    };
    const auto key = [](const std::string& keys) {
        ShellTest::CommandOutput("xdotool key " + keys);
        Settle();
    };
    const auto menuShown = [&] { return Panel()->GetOpenMenu() != nullptr && gtk_widget_get_mapped(Panel()->GetOpenMenu()); };
    key("Home");
    for (int i = 0; i < 20 && selected() != Row("Task Priorities"); ++i)
        key("Down");
    ASSERT_EQ(Row("Task Priorities"), selected());

    for (const char* keys : {"shift+F10", "Menu"}) {
        key(keys);
        ASSERT_TRUE(WaitUntil(menuShown)) << keys;
        EXPECT_NE(nullptr, OpenMenuItem("New Priority")) << keys;
        EXPECT_NE(nullptr, gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(Panel()->GetOpenMenu()))) << keys;
        // Below the row, not at the pointer.
        OktCellRect row;
        ASSERT_TRUE(Panel()->GetRowArea(Row("Task Priorities"), row));
        int rowX = 0, rowY = 0, menuX = 0, menuY = 0;
        gdk_window_get_origin(gtk_tree_view_get_bin_window(GTK_TREE_VIEW(tree)), &rowX, &rowY);
        gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(Panel()->GetOpenMenu())), &menuX, &menuY);
        EXPECT_NEAR(rowY + row.y + row.height, menuY, 8) << keys;
        key("Escape");
        EXPECT_FALSE(menuShown()) << keys;
    }

    // New Priority chosen with the keys, its dialog filled: a second priority marker.
    const auto priorities = [&] { return m_internal->GetMap()->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers()->GetCount(); };
    WithDialog(
        [&] {
            key("Menu");
            ASSERT_TRUE(WaitUntil(menuShown));
            GtkWidget* wanted = OpenMenuItem("New Priority");
            for (int i = 0; i < 10 && gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(Panel()->GetOpenMenu())) != wanted; ++i)
                key("Down");
            ASSERT_EQ(wanted, gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(Panel()->GetOpenMenu())));
            key("Return");
        },
        [](GtkWidget* dialog) {
            gtk_entry_set_text(GTK_ENTRY(FindEntry(dialog)), "Soon");
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        });
    EXPECT_EQ(2u, priorities());
    EXPECT_EQ(Row("Task Priorities"), selected());
}

TEST_F(MarkersPanelWindowTest, AMarkerListIsSavedAndOpenedFromThePanelsButtons)
{
    m_window->ShowMarkersPanel(true);
    Settle();
    const std::string folder = std::filesystem::temp_directory_path() / ("markers-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    static std::string s_path;
    s_path = folder + "/Legend.tlms";
    const auto previousSave = OktMarkerViewController::s_runSavePanel;
    const auto previousOpen = OktMarkerViewController::s_runOpenPanel;
    OktMarkerViewController::s_runSavePanel = [](const std::string&) { return s_path; };
    OktMarkerViewController::s_runOpenPanel = [] { return s_path; };
    EXPECT_TRUE(ShellTest::ClickWithPointer(ShellTest::FindWidgetNamed(Panel()->GetWidget(), "saveMarkersToFile")));
    Settle();
    EXPECT_TRUE(std::filesystem::exists(s_path));
    // The group is renamed; opening the list gives the legend of the file, and undo takes it back.
    Panel()->GetController().RenameItemWithString(Row("Status"), CString(u"Phase"));
    Settle();
    EXPECT_EQ("Phase(Done,Late)", LegendLabels(m_internal));
    EXPECT_TRUE(ShellTest::ClickWithPointer(ShellTest::FindWidgetNamed(Panel()->GetWidget(), "assignMarkersFromFile")));
    Settle();
    EXPECT_EQ("Status(Done,Late)", LegendLabels(m_internal));
    EXPECT_NE(nullptr, Row("Status", 1));
    Undo();
    Settle();
    EXPECT_EQ("Phase(Done,Late)", LegendLabels(m_internal));
    OktMarkerViewController::s_runSavePanel = previousSave;
    OktMarkerViewController::s_runOpenPanel = previousOpen;
    std::filesystem::remove_all(folder);
}

}  // namespace MarkersPanelWindowTests
