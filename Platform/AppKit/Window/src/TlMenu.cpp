/*
 * Turns a GMenu from a builder file into an editable tree of TlMenuItem, and that tree back into a
 * GMenu for display. Load fills the tree, the Find and Remove methods work on it in depth-first
 * order, and CreateModel or the pop-up methods build the result. ValidateForView should come
 * before RemoveAdjacentSeparatorsAndEmptySubmenus, as the first sets the enabled flags by which
 * the second drops items. Sections in the model correspond to separators in the tree.
 */
#include "AppKit/TlMenu.h"

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>

namespace TlMenuDetail {

// An attribute that is absent or not a string gives an empty string, so callers cannot tell absent
// from empty.
std::string StringAttribute(GMenuModel* model, int index, const char* name)
{
    gchar* value = nullptr;
    if (!g_menu_model_get_item_attribute(model, index, name, "s", &value))
        return std::string();
    std::string result = value;
    g_free(value);
    return result;
}

// Sections become runs of items between separators.
void Read(GMenuModel* model, std::vector<TlMenuItem>& list)
{
    const int count = g_menu_model_get_n_items(model);
    // A separator goes between a section and whatever comes before or after it.
    bool afterSection = false;
    // Adds no separator at the start of the list or after another one. Item A, a section with B
    // and then item C become A, separator, B, separator, C; if the section is empty, the two
    // requests around it leave just one separator.
    auto separate = [&list] {
        if (!list.empty() && list.back().kind != TlMenuItem::kSeparator)
            list.push_back(TlMenuItem::Separator());
    };
    for (int index = 0; index < count; ++index) {
        if (GMenuModel* section = g_menu_model_get_item_link(model, index, G_MENU_LINK_SECTION)) {
            separate();
            Read(section, list);
            // The link came with a reference of its own. The entry that holds a section yields no
            // item, only its contents do.
            g_object_unref(section);
            afterSection = true;
            continue;
        }
        if (afterSection)
            separate();
        afterSection = false;
        TlMenuItem item;
        item.label = StringAttribute(model, index, G_MENU_ATTRIBUTE_LABEL);
        item.action = StringAttribute(model, index, G_MENU_ATTRIBUTE_ACTION);
        item.icon = StringAttribute(model, index, "tl-icon");
        gint32 tag = 0;
        if (g_menu_model_get_item_attribute(model, index, "tag", "i", &tag)) {
            // Kept apart from the value, since 0 is a usable tag.
            item.hasTag = true;
            item.tag = tag;
        }
        if (GMenuModel* submenu = g_menu_model_get_item_link(model, index, G_MENU_LINK_SUBMENU)) {
            item.kind = TlMenuItem::kSubmenu;
            Read(submenu, item.items);
            g_object_unref(submenu);
        }
        list.push_back(std::move(item));
    }
}

// Takes out the first match only, along with all that is nested in it. It returns right after the
// erase, which has made the iterator invalid.
bool Remove(std::vector<TlMenuItem>& list, const std::function<bool(const TlMenuItem&)>& match)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (match(*it)) {
            list.erase(it);
            return true;
        }
        if (Remove(it->items, match))
            return true;
    }
    return false;
}

// An item is tested before its children. The pointer leads into the vectors of the tree, so adding
// or removing items can make it invalid.
TlMenuItem* Find(std::vector<TlMenuItem>& list, const std::function<bool(const TlMenuItem&)>& match)
{
    for (TlMenuItem& item : list) {
        if (match(item))
            return &item;
        if (TlMenuItem* found = Find(item.items, match))
            return found;
    }
    return nullptr;
}

// From the last item to the first, knowing whether the item below was a separator (at first
// yes, so separators at the end go).
void Clean(std::vector<TlMenuItem>& list)
{
    bool separatorBelow = true;
    // Going backwards keeps the lower indexes valid across erasures. Take separator, disabled A,
    // separator, enabled B, separator: the last goes, B stays, the separator above B stays for
    // now, A goes, and the first separator goes as another follows it.
    for (size_t index = list.size(); index-- > 0;) {
        TlMenuItem& item = list[index];
        bool remove = false;
        if (item.kind == TlMenuItem::kSeparator) {
            remove = separatorBelow || index == 0;
            separatorBelow = true;
        } else {
            if (item.kind == TlMenuItem::kSubmenu) {
                // Cleaned before it is judged, so a submenu left with nothing disappears as well,
                // at any depth.
                Clean(item.items);
                remove = item.items.empty();
            } else {
                remove = !item.enabled;
            }
            if (!remove)
                separatorBelow = false;
        }
        if (remove)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // A separator kept for the items below it comes to the front when all above it was removed, as
    // in the example, where only B remains.
    if (!list.empty() && list.front().kind == TlMenuItem::kSeparator)
        list.erase(list.begin());
}

// The target is parsed but not checked: for "win.open::x" only the action "open" with prefix "win"
// counts. An empty, malformed or prefixless name gives false.
bool IsActionEnabled(GtkWidget* view, const std::string& detailedAction)
{
    gchar* name = nullptr;
    GVariant* target = nullptr;
    if (detailedAction.empty() || !g_action_parse_detailed_name(detailedAction.c_str(), &name, &target, nullptr))
        return false;
    const std::string full = name;
    g_free(name);
    if (target != nullptr)
        g_variant_unref(target);
    const size_t dot = full.find('.');
    if (dot == std::string::npos)
        return false;
    const std::string prefix = full.substr(0, dot);
    const std::string action = full.substr(dot + 1);
    GActionGroup* group = gtk_widget_get_action_group(view, prefix.c_str());
    GtkWidget* toplevel = gtk_widget_get_toplevel(view);
    // A group found from the view under that prefix takes precedence; the toplevel window and its
    // application serve only as fallbacks for "win" and "app".
    if (group == nullptr && prefix == "win" && GTK_IS_APPLICATION_WINDOW(toplevel))
        group = G_ACTION_GROUP(toplevel);
    if (group == nullptr && prefix == "app" && GTK_IS_WINDOW(toplevel))
        if (GtkApplication* application = gtk_window_get_application(GTK_WINDOW(toplevel)))
            group = G_ACTION_GROUP(application);
    return group != nullptr && g_action_group_has_action(group, action.c_str())
           && g_action_group_get_action_enabled(group, action.c_str());
}

// Separators and submenus keep their flag; whether a submenu stays is decided by its contents.
void Validate(std::vector<TlMenuItem>& list, GtkWidget* view)
{
    for (TlMenuItem& item : list) {
        if (item.kind == TlMenuItem::kSubmenu)
            Validate(item.items, view);
        else if (item.kind == TlMenuItem::kItem)
            item.enabled = IsActionEnabled(view, item.action);
    }
}

// Returns a new menu that the caller owns. The enabled flags are not carried over, so a disabled
// item still in the list is built like any other.
GMenu* Build(const std::vector<TlMenuItem>& list, TlMenu::Places* places)
{
    GMenu* menu = g_menu_new();
    GMenu* section = g_menu_new();
    // An empty section is not appended, so leading, trailing or doubled separators leave no trace.
    // The menu takes its own reference to a section, which leaves this one to be dropped.
    auto closeSection = [&] {
        if (g_menu_model_get_n_items(G_MENU_MODEL(section)) > 0)
            g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
        g_object_unref(section);
        section = g_menu_new();
    };
    for (const TlMenuItem& item : list) {
        if (item.kind == TlMenuItem::kSeparator) {
            closeSection();
            continue;
        }
        GMenuItem* entry = g_menu_item_new(item.label.c_str(), nullptr);
        if (!item.action.empty())
            g_menu_item_set_detailed_action(entry, item.action.c_str());
        if (item.hasTag)
            g_menu_item_set_attribute(entry, "tag", "i", item.tag);
        if (!item.icon.empty()) {
            GIcon* icon = nullptr;
            if (item.icon.front() == '/') {
                GFile* file = g_file_new_for_path(item.icon.c_str());
                icon = g_file_icon_new(file);
                g_object_unref(file);
            } else {
                icon = g_themed_icon_new(item.icon.c_str());
            }
            g_menu_item_set_icon(entry, icon);
            g_object_unref(icon);
        }
        if (item.kind == TlMenuItem::kSubmenu) {
            GMenu* submenu = Build(item.items, places);
            g_menu_item_set_submenu(entry, G_MENU_MODEL(submenu));
            g_object_unref(submenu);
        }
        // The count before appending is the index the entry is about to get. The section pointer
        // is stored without a reference, so a place is good only while the built model lives.
        // Entries in submenus are recorded too.
        if (places != nullptr && !item.action.empty())
            places->emplace(item.action, std::make_pair(section, g_menu_model_get_n_items(G_MENU_MODEL(section))));
        g_menu_append_item(section, entry);
        g_object_unref(entry);
    }
    closeSection();
    g_object_unref(section);
    return menu;
}

}  // namespace TlMenuDetail

// False when the file cannot be loaded or the id names no menu model; the items are cleared in
// these cases too.
bool TlMenu::Load(const std::string& builderPath, const std::string& id, TlMenu& menu)
{
    GtkBuilder* builder = gtk_builder_new();
    GError* error = nullptr;
    const bool loaded = gtk_builder_add_from_file(builder, builderPath.c_str(), &error) != 0;
    if (error != nullptr)
        g_error_free(error);
    GObject* object = loaded ? gtk_builder_get_object(builder, id.c_str()) : nullptr;
    const bool found = object != nullptr && G_IS_MENU_MODEL(object);
    menu.items.clear();
    if (found)
        TlMenuDetail::Read(G_MENU_MODEL(object), menu.items);
    // The builder owns the model, so it is released only after Read has copied everything.
    g_object_unref(builder);
    return found;
}

TlMenuItem* TlMenu::FindByTag(int32_t tag)
{
    return TlMenuDetail::Find(items, [tag](const TlMenuItem& item) { return item.hasTag && item.tag == tag; });
}

TlMenuItem* TlMenu::FindByAction(const std::string& action)
{
    return TlMenuDetail::Find(items, [&action](const TlMenuItem& item) { return item.action == action; });
}

bool TlMenu::RemoveByTag(int32_t tag)
{
    return TlMenuDetail::Remove(items, [tag](const TlMenuItem& item) { return item.hasTag && item.tag == tag; });
}

bool TlMenu::RemoveByAction(const std::string& action)
{
    return TlMenuDetail::Remove(items, [&action](const TlMenuItem& item) { return item.action == action; });
}

void TlMenu::ValidateForView(GtkWidget* view)
{
    TlMenuDetail::Validate(items, view);
}

void TlMenu::RemoveAdjacentSeparatorsAndEmptySubmenus()
{
    TlMenuDetail::Clean(items);
}

// The caller gets a reference to release and must keep it for as long as it uses the places.
GMenuModel* TlMenu::CreateModel(Places* places) const
{
    return G_MENU_MODEL(TlMenuDetail::Build(items, places));
}

// An entry inside a GMenu cannot be edited, so a changed copy replaces it at the same index, and
// the other recorded places in that section still hold. An equal label changes nothing, which
// spares an open menu an update.
void TlMenu::Relabel(const std::pair<GMenu*, int>& place, const std::string& label)
{
    GMenuItem* item = g_menu_item_new_from_model(G_MENU_MODEL(place.first), place.second);
    gchar* old = nullptr;
    const bool same = g_menu_item_get_attribute(item, G_MENU_ATTRIBUTE_LABEL, "s", &old) && label == old;
    g_free(old);
    if (!same) {
        g_menu_item_set_label(item, label.c_str());
        g_menu_remove(place.first, place.second);
        g_menu_insert_item(place.first, place.second, item);
    }
    g_object_unref(item);
}

namespace {

// The pop-up menu open from an active window, which takes the window's keys until it is gone
// (its chosen item runs before the keyboard is back).
struct TlMenuKeysHolder {
    // Neither pointer holds a reference; both are only compared.
    GtkWidget* menu = nullptr;
    GtkWidget* window = nullptr;
};

TlMenuKeysHolder& MenuKeysHolder()
{
    static TlMenuKeysHolder holder;
    return holder;
}

}  // namespace

// The null check matters because the holder's window is null while no menu is open.
bool TlMenu::HoldsKeysOf(GtkWidget* window)
{
    return window != nullptr && MenuKeysHolder().window == window;
}

GtkWidget* TlMenu::PopUp(GtkWidget* widget) const
{
    GtkWidget* menu = Attach(widget);
    GdkEvent* event = gtk_get_current_event();
    gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
    if (event != nullptr)
        gdk_event_free(event);
    return menu;
}

// The area is in the coordinates of the given GdkWindow. The menu's top left corner is put at the
// area's bottom left, and the first entry is selected, ready for the keyboard.
GtkWidget* TlMenu::PopUpBelow(GtkWidget* widget, GdkWindow* window, int x, int y, int width, int height) const
{
    GtkWidget* menu = Attach(widget);
    const GdkRectangle area{x, y, width, height};
    GdkEvent* event = gtk_get_current_event();
    gtk_menu_popup_at_rect(GTK_MENU(menu), window, &area, GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, event);
    if (event != nullptr)
        gdk_event_free(event);
    gtk_menu_shell_select_first(GTK_MENU_SHELL(menu), FALSE);
    return menu;
}

GtkWidget* TlMenu::Attach(GtkWidget* widget) const
{
    GMenuModel* model = CreateModel();
    GtkWidget* menu = gtk_menu_new_from_model(model);
    g_object_unref(model);
    gtk_menu_attach_to_widget(GTK_MENU(menu), widget, nullptr);
    GtkWidget* window = gtk_widget_get_toplevel(widget);
    // A menu opened from an inactive window takes no keys from it, so the holder is left as it
    // was.
    if (GTK_IS_WINDOW(window) && gtk_window_is_active(GTK_WINDOW(window)))
        MenuKeysHolder() = {menu, window};
    // The menu frees itself once it is closed and detached; held until then, as the widget it is
    // attached to may go first, with its window.
    g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* shell, gpointer) {
                         // GTK emits "deactivate" before it activates the chosen item, so the
                         // cleanup waits for an idle call, with a reference that keeps the menu
                         // alive until then.
                         g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer data) -> gboolean {
                             // A newer menu may have become the holder in the meantime, and its
                             // entry must stay.
                             if (MenuKeysHolder().menu == data)
                                 MenuKeysHolder() = {};
                             // The menu may already have been detached, for instance when its
                             // widget was destroyed.
                             if (gtk_menu_get_attach_widget(GTK_MENU(data)) != nullptr)
                                 gtk_menu_detach(GTK_MENU(data));
                             return G_SOURCE_REMOVE;
                         }, g_object_ref(shell), g_object_unref);
                     }), nullptr);
    return menu;
}
