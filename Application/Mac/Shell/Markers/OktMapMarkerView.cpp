/*
 * Shows the controller's tree of marker nodes in a GTK tree view and sends clicks, menus and
 * in-place renames back to the controller. ReloadData copies the nodes into m_store, one raw
 * pointer per row, and records each row's path in m_paths; the store leads from a row to its node,
 * the map from a node to its row. The renderer draws from the node pointer. A rename runs from
 * EditItem through OnEditingStarted to either OnEdited or OnEditingCanceled, and those report the
 * outcome to the controller.
 */
#include "OktMapMarkerView.h"

#include "CString.h"
#include "OktMarkerCell.h"
#include "OktMarkerData.h"
#include "OktTextFieldLengthFormatter.h"

#include <AppKit/TlMenu.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

namespace OktMapMarkerViewDetail {

// Names typed in place are at most this long.
constexpr uint32_t kNameLimit = 40;

// Runs before GTK measures or draws a cell, handing the renderer the node of that row. One
// renderer serves all rows, so the property has to be set anew each time.
void RenderNode(GtkTreeViewColumn*, GtkCellRenderer* renderer, GtkTreeModel* model, GtkTreeIter* iter, gpointer)
{
    gpointer node = nullptr;
    gtk_tree_model_get(model, iter, 0, &node, -1);
    g_object_set(renderer, "node", node, nullptr);
}

std::string Text(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8();
}

}  // namespace OktMapMarkerViewDetail

OktMapMarkerView::OktMapMarkerView() : m_controller(std::make_unique<OktMarkerViewController>())
{
    using namespace OktMapMarkerViewDetail;
    m_box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    // A new widget has a floating reference. Sinking it gives this view a reference of its own, so
    // the box survives being taken out of its container and the destructor can still use it.
    g_object_ref_sink(m_box);
    gtk_widget_set_name(m_box, "markersPanel");
    gtk_container_set_border_width(GTK_CONTAINER(m_box), 4);
    GtkWidget* title = gtk_label_new(Text("IDS_MARKERS_PANEL_TITLE").c_str());
    gtk_label_set_xalign(GTK_LABEL(title), 0);
    gtk_widget_set_margin_start(title, 4);
    gtk_box_pack_start(GTK_BOX(m_box), title, FALSE, FALSE, 0);

    // G_TYPE_POINTER neither copies nor counts references, so the nodes must outlive their rows.
    // The tree view takes its own reference to the store; the one from creation is kept until the
    // destructor.
    m_store = gtk_tree_store_new(1, G_TYPE_POINTER);
    m_treeView = gtk_tree_view_new_with_model(GTK_TREE_MODEL(m_store));
    gtk_widget_set_name(m_treeView, "markersTree");
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(m_treeView), FALSE);
    // The selection shows the row the keyboard is on; commands act on the row a click or a menu
    // is for.
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_treeView)), GTK_SELECTION_SINGLE);
    m_renderer = OktMarkerCell::NewRenderer();
    m_column = gtk_tree_view_column_new();
    gtk_tree_view_column_set_title(m_column, "Data");
    gtk_tree_view_column_pack_start(m_column, m_renderer, TRUE);
    gtk_tree_view_column_set_cell_data_func(m_column, m_renderer, &RenderNode, nullptr, nullptr);
    gtk_tree_view_column_set_expand(m_column, TRUE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(m_treeView), m_column);
    // The finished and cancelled signals come from the inner text renderer, whereas the start of
    // editing is heard on the outer renderer that sits in the column.
    GtkCellRenderer* text = OktMarkerCell::TextRenderer(m_renderer);
    g_signal_connect(text, "edited", G_CALLBACK(&OktMapMarkerView::OnEdited), this);
    g_signal_connect(text, "editing-canceled", G_CALLBACK(&OktMapMarkerView::OnEditingCanceled), this);
    g_signal_connect(m_renderer, "editing-started", G_CALLBACK(&OktMapMarkerView::OnEditingStarted), this);
    // The handler runs before the tree view's own. Returning TRUE stops the press there; FALSE
    // lets GTK go on with selection, expanders and the rest.
    g_signal_connect(m_treeView, "button-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, gpointer self) -> gboolean {
                         return static_cast<OktMapMarkerView*>(self)->HandleButton(event) ? TRUE : FALSE;
                     }),
                     this);
    // Shift+F10 and the Menu key: the menu of the row the keyboard is on, below that row.
    g_signal_connect(m_treeView, "popup-menu", G_CALLBACK(+[](GtkWidget*, gpointer self) -> gboolean {
                         auto* view = static_cast<OktMapMarkerView*>(self);
                         GtkTreePath* cursor = nullptr;
                         gtk_tree_view_get_cursor(GTK_TREE_VIEW(view->m_treeView), &cursor, nullptr);
                         // The cursor path may be null, which NodeOfPath accepts; the menu is then
                         // asked for without an item.
                         OktTreeNode* node = view->NodeOfPath(cursor);
                         if (cursor != nullptr)
                             gtk_tree_path_free(cursor);
                         view->PopUpMenu(node != nullptr ? node->shared_from_this() : nullptr, true);
                         return TRUE;
                     }),
                     this);

    m_scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    // No horizontal scrolling: rows have to fit the panel's width, and GetDocumentVisibleOrigin
    // can report 0 for x.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(m_scrolled), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(m_scrolled), m_treeView);
    gtk_box_pack_start(GTK_BOX(m_box), m_scrolled, TRUE, TRUE, 0);

    // Marker lists.
    GtkWidget* buttons = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_EXPAND);
    GtkWidget* open = gtk_button_new_with_label((Text("IDS_MARKERS_OPEN_LIST") + "…").c_str());
    GtkWidget* save = gtk_button_new_with_label((Text("IDS_MARKERS_SAVE_LIST") + "…").c_str());
    gtk_widget_set_name(open, "assignMarkersFromFile");
    gtk_widget_set_name(save, "saveMarkersToFile");
    g_signal_connect(open, "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                         static_cast<OktMapMarkerView*>(self)->m_controller->PerformAction("assignMarkersFromFile", nullptr);
                     }),
                     this);
    g_signal_connect(save, "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                         static_cast<OktMapMarkerView*>(self)->m_controller->PerformAction("saveMarkersToFile", nullptr);
                     }),
                     this);
    gtk_container_add(GTK_CONTAINER(buttons), open);
    gtk_container_add(GTK_CONTAINER(buttons), save);
    gtk_box_pack_start(GTK_BOX(m_box), buttons, FALSE, FALSE, 0);
    gtk_widget_set_size_request(m_box, 240, -1);

    // The context menus' actions: each acts on the row its menu was opened for.
    GSimpleActionGroup* group = g_simple_action_group_new();
    // The menu entries reach these under the prefix given below, for example "markers.rename". One
    // handler serves all of them by passing on the activated action's own name, so a new action
    // needs its name here and handling in the controller.
    for (const char* name : {"addToTopic", "removeFromTopic", "rename", "renameMarkerGroup", "modify", "delete", "deleteMarkerGroup",
                             "sortMarkerGroup", "mutuallyExclusiveMarkerGroup", "mutuallyNonExclusiveMarkerGroup", "newMarker",
                             "newTextLabelMarkerGroup", "newIconMarkerGroup", "assignMarkersFromFile", "saveMarkersToFile"}) {
        GSimpleAction* action = g_simple_action_new(name, nullptr);
        g_signal_connect(action, "activate", G_CALLBACK(+[](GSimpleAction* activated, GVariant*, gpointer self) {
                             static_cast<OktMapMarkerView*>(self)->m_controller->PerformMenuAction(g_action_get_name(G_ACTION(activated)));
                         }),
                         this);
        g_action_map_add_action(G_ACTION_MAP(group), G_ACTION(action));
        // The group holds its own reference, so the one from creation is released; the same goes
        // for the group after it is inserted into the box.
        g_object_unref(action);
    }
    gtk_widget_insert_action_group(m_box, "markers", G_ACTION_GROUP(group));
    g_object_unref(group);

    // From here the controller can call back into this view, so the store, tree view, column and
    // scrolled window must exist by now.
    m_controller->SetOutline(this);
    gtk_widget_show_all(m_box);
}

// The controller is cut off from the document and then from this view before any widget goes, so
// it cannot call into a half-destroyed outline. Destroying the menu runs its destroy handler,
// which still needs this object. The box is destroyed first and its reference released afterwards.
OktMapMarkerView::~OktMapMarkerView()
{
    m_controller->SetDocument(nullptr);
    m_controller->SetOutline(nullptr);
    if (m_menu != nullptr)
        gtk_widget_destroy(m_menu);
    gtk_widget_destroy(m_box);
    g_object_unref(m_box);
    g_object_unref(m_store);
}

// Walks the nodes depth first, so a parent's row exists before its children are appended under it.
// The path is the chain of row positions from zero: the first child of the second top-level node
// is stored as "1:0". A null parent means top level.
void OktMapMarkerView::Fill(OktTreeNode* node, GtkTreeIter* parent)
{
    for (const auto& child : node->Children()) {
        GtkTreeIter iter;
        gtk_tree_store_insert_with_values(m_store, &iter, parent, -1, 0, child.get(), -1);
        gchar* path = gtk_tree_model_get_string_from_iter(GTK_TREE_MODEL(m_store), &iter);
        m_paths[child.get()] = path;
        g_free(path);
        Fill(child.get(), &iter);
    }
}

// Rebuilds all rows from the controller's tree. The keyboard position is kept as a path, not as a
// node, because the nodes may have been replaced; if the third top-level row had it, the new third
// row gets it.
void OktMapMarkerView::ReloadData()
{
    // The keyboard stays on the row it was on.
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(GTK_TREE_VIEW(m_treeView), &cursor, nullptr);
    // Map and store are emptied together, since the recorded paths are only right for the rows
    // they were taken from.
    m_paths.clear();
    gtk_tree_store_clear(m_store);
    if (OktTreeNode* root = m_controller->GetRoot())
        Fill(root, nullptr);
    if (cursor == nullptr)
        return;
    // The tree may have shrunk. If no row has the old path, the cursor is not restored.
    if (NodeOfPath(cursor) != nullptr) {
        // Fresh rows come up collapsed, so the parents must be opened before the cursor can be
        // shown; GTK also expands the row itself. The FALSE below sets the cursor without starting
        // an edit.
        gtk_tree_view_expand_to_path(GTK_TREE_VIEW(m_treeView), cursor);
        gtk_tree_view_set_cursor(GTK_TREE_VIEW(m_treeView), cursor, nullptr, FALSE);
    }
    gtk_tree_path_free(cursor);
}

// On true the caller owns the path and must free it. The node serves only as a key and is not
// dereferenced, so a null or unknown one just gives false.
bool OktMapMarkerView::PathOf(OktTreeNode* node, GtkTreePath** path)
{
    const auto found = m_paths.find(node);
    if (found == m_paths.end())
        return false;
    *path = gtk_tree_path_new_from_string(found->second.c_str());
    return *path != nullptr;
}

bool OktMapMarkerView::IsItemExpanded(OktTreeNode* item)
{
    GtkTreePath* path = nullptr;
    // A node without a row counts as collapsed.
    if (!PathOf(item, &path))
        return false;
    const bool expanded = gtk_tree_view_row_expanded(GTK_TREE_VIEW(m_treeView), path) != FALSE;
    gtk_tree_path_free(path);
    return expanded;
}

void OktMapMarkerView::ExpandItem(OktTreeNode* item)
{
    GtkTreePath* path = nullptr;
    if (!PathOf(item, &path))
        return;
    // FALSE opens this one level and leaves the children collapsed.
    gtk_tree_view_expand_row(GTK_TREE_VIEW(m_treeView), path, FALSE);
    gtk_tree_path_free(path);
}

void OktMapMarkerView::CollapseItem(OktTreeNode* item)
{
    GtkTreePath* path = nullptr;
    if (!PathOf(item, &path))
        return;
    gtk_tree_view_collapse_row(GTK_TREE_VIEW(m_treeView), path);
    gtk_tree_path_free(path);
}

CktFloatPoint OktMapMarkerView::GetDocumentVisibleOrigin()
{
    GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(m_scrolled));
    return CktFloatPoint{0.0f, static_cast<float>(gtk_adjustment_get_value(vertical))};
}

void OktMapMarkerView::ScrollPoint(const CktFloatPoint& point)
{
    GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(m_scrolled));
    // GTK limits the value to the scrollable range, so a point past the end stops at the end. Only
    // y is used.
    gtk_adjustment_set_value(vertical, point.y);
}

// Gives the cell's rectangle in the coordinates of the tree's bin window, the same ones
// HandleButton's events use. GTK reports a height of 0 for a row that is not displayed, such as
// one under a collapsed parent; the result is then false although area has been written.
bool OktMapMarkerView::GetRowArea(OktTreeNode* node, OktCellRect& area)
{
    GtkTreePath* path = nullptr;
    if (!PathOf(node, &path))
        return false;
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(m_treeView), path, m_column, &cell);
    gtk_tree_path_free(path);
    area = {double(cell.x), double(cell.y), double(cell.width), double(cell.height)};
    return cell.height > 0;
}

OktTreeNode* OktMapMarkerView::NodeAt(int x, int y)
{
    GtkTreePath* path = nullptr;
    // Fails on the blank space below the last row, which gives null.
    if (!gtk_tree_view_get_path_at_pos(GTK_TREE_VIEW(m_treeView), x, y, &path, nullptr, nullptr, nullptr))
        return nullptr;
    OktTreeNode* node = NodeOfPath(path);
    gtk_tree_path_free(path);
    return node;
}

// Null for a null path and for one that no longer leads to a row; ReloadData relies on the latter.
OktTreeNode* OktMapMarkerView::NodeOfPath(GtkTreePath* path)
{
    GtkTreeIter iter;
    gpointer node = nullptr;
    if (path != nullptr && gtk_tree_model_get_iter(GTK_TREE_MODEL(m_store), &iter, path))
        gtk_tree_model_get(GTK_TREE_MODEL(m_store), &iter, 0, &node, -1);
    return static_cast<OktTreeNode*>(node);
}

bool OktMapMarkerView::HandleButton(GdkEventButton* event)
{
    // Event coordinates are relative to the window that received the press, so only those of the
    // bin window can be matched to rows.
    if (event->window != gtk_tree_view_get_bin_window(GTK_TREE_VIEW(m_treeView)))
        return false;
    OktTreeNode* node = NodeAt(int(event->x), int(event->y));
    // The shared pointer keeps the node alive during the calls below, even if the controller
    // replaces its tree meanwhile.
    OktTreeNode::Pointer item = node != nullptr ? node->shared_from_this() : nullptr;
    // Comes before the test for a missing item, so a secondary click on blank space also asks the
    // controller for a menu.
    if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_SECONDARY) {
        PopUpMenu(item);
        return true;
    }
    if (event->button != GDK_BUTTON_PRIMARY || item == nullptr)
        return false;
    // GTK has already delivered the two single presses before this event, so they have gone
    // through the code below. A double click opens or closes only groups, but is consumed on other
    // rows too.
    if (event->type == GDK_2BUTTON_PRESS) {
        auto* data = dynamic_cast<OktMarkerData*>(node->GetNodeData().get());
        if (data != nullptr && data->IsGroup()) {
            if (IsItemExpanded(node))
                CollapseItem(node);
            else
                ExpandItem(node);
        }
        return true;
    }
    if (event->type != GDK_BUTTON_PRESS)
        return false;
    OktCellRect frame;
    if (!GetRowArea(node, frame))
        return false;
    // The expander is the tree view's own.
    if (event->x < frame.x)
        return false;
    auto* data = dynamic_cast<OktMarkerData*>(node->GetNodeData().get());
    // The arrow beside the picture opens the row's menu at a primary click; rows without a picture
    // have no such area.
    if (data != nullptr && data->GetCktImage() != nullptr && OktMarkerCell::PopUpRectForFrame(frame).Contains(event->x, event->y)) {
        PopUpMenu(item);
        return true;
    }
    // While a name is being edited the press is left to the tree view and does not also act on the
    // row.
    if (m_controller->GetItemInRename() != nullptr)
        return false;
    m_controller->ClickItem(item);
    return true;
}

void OktMapMarkerView::PopUpMenu(const OktTreeNode::Pointer& item, bool fromKeyboard)
{
    TlMenu menu;
    // The controller fills the menu and may decline, in which case a menu already open is left
    // alone.
    if (!m_controller->MenuForItem(item, menu))
        return;
    // The old menu has to go before m_menu gets the new one: its destroy handler sets m_menu to
    // null and would otherwise wipe out the new pointer.
    if (m_menu != nullptr)
        gtk_widget_destroy(m_menu);
    // Fallback for a keyboard menu without a row: the full width at the top of the tree, with no
    // height.
    OktCellRect row{0, 0, double(gtk_widget_get_allocated_width(m_treeView)), 0};
    if (fromKeyboard && item != nullptr)
        GetRowArea(item.get(), row);
    m_menu = fromKeyboard ? menu.PopUpBelow(m_treeView, gtk_tree_view_get_bin_window(GTK_TREE_VIEW(m_treeView)), int(row.x), int(row.y),
                                            int(row.width), int(row.height))
                          : menu.PopUp(m_treeView);
    // GTK may destroy the menu by itself, so the handler clears the pointer to keep it from being
    // destroyed twice.
    if (m_menu != nullptr)
        g_signal_connect(m_menu, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) { static_cast<OktMapMarkerView*>(self)->m_menu = nullptr; }),
                         this);
}

// Starts the in-place rename of a row; a node without a row is ignored. The window is raised and
// the tree focused first so that typing reaches the field, and the parents are expanded because a
// hidden row cannot be edited.
void OktMapMarkerView::EditItem(OktTreeNode* item)
{
    GtkTreePath* path = nullptr;
    if (!PathOf(item, &path))
        return;
    if (GtkWidget* toplevel = gtk_widget_get_toplevel(m_treeView); GTK_IS_WINDOW(toplevel))
        gtk_window_present(GTK_WINDOW(toplevel));
    gtk_widget_grab_focus(m_treeView);
    gtk_tree_view_expand_to_path(GTK_TREE_VIEW(m_treeView), path);
    OktMarkerCell::SetEditingNode(m_renderer, item);
    // Editable only for the duration of the next call, which starts the edit. Left on, ordinary
    // clicks and keys could start a rename without the controller; switching it off again does not
    // end the edit already begun.
    g_object_set(m_renderer, "editable", TRUE, nullptr);
    gtk_tree_view_set_cursor_on_cell(GTK_TREE_VIEW(m_treeView), path, m_column, m_renderer, TRUE);
    g_object_set(m_renderer, "editable", FALSE, nullptr);
    gtk_tree_path_free(path);
}

void OktMapMarkerView::OnEdited(GtkCellRenderer*, char* path, char* text, void* self)
{
    auto* view = static_cast<OktMapMarkerView*>(self);
    OktMarkerCell::SetEditingNode(view->m_renderer, nullptr);
    OktTreeNode* node = nullptr;
    // The signal gives only a path, so the map is searched by value; comparing a std::string with
    // a char pointer compares the text. If no row has the path, EndRename receives a null node.
    for (const auto& [candidate, candidatePath] : view->m_paths)
        if (candidatePath == path)
            node = candidate;
    view->m_controller->EndRename(node, CString(text));
}

// Called while EditItem is still inside its set-cursor call, before the user can type. Fields
// other than a text entry get neither the length limit nor the margins.
void OktMapMarkerView::OnEditingStarted(GtkCellRenderer*, GtkCellEditable* editable, char* path, void* self)
{
    if (!GTK_IS_ENTRY(editable))
        return;
    OktTextFieldLengthFormatter::Attach(GTK_ENTRY(editable), OktMapMarkerViewDetail::kNameLimit);
    // The tree view gives the field the whole cell: margins leave the picture and the arrow
    // showing, the field over the name alone.
    auto* view = static_cast<OktMapMarkerView*>(self);
    GtkTreePath* row = gtk_tree_path_new_from_string(path);
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(view->m_treeView), row, view->m_column, &cell);
    gtk_tree_path_free(row);
    const OktCellRect frame{double(cell.x), double(cell.y), double(cell.width), double(cell.height)};
    const OktCellRect text = OktMarkerCell::EditingRectForFrame(frame);
    // With a cell at x 20 and 200 wide, and a name area at x 50 and 130 wide, the start margin is
    // 50 - 20 = 30 and the end margin 20 + 200 - 50 - 130 = 40.
    gtk_widget_set_margin_start(GTK_WIDGET(editable), int(text.x - frame.x));
    gtk_widget_set_margin_end(GTK_WIDGET(editable), int(frame.x + frame.width - text.x - text.width));
}

void OktMapMarkerView::OnEditingCanceled(GtkCellRenderer*, void* self)
{
    auto* view = static_cast<OktMapMarkerView*>(self);
    // Both ways out of an edit clear the editing node, so the renderer does not go on treating the
    // row as being edited. No text is passed on here, unlike in OnEdited.
    OktMarkerCell::SetEditingNode(view->m_renderer, nullptr);
    view->m_controller->CancelRename();
}
