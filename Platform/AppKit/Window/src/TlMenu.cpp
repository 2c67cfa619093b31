#include "AppKit/TlMenu.h"

#include <gtk/gtk.h>

#include <functional>

namespace TlMenuDetail {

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
    auto separate = [&list] {
        if (!list.empty() && list.back().kind != TlMenuItem::kSeparator)
            list.push_back(TlMenuItem::Separator());
    };
    for (int index = 0; index < count; ++index) {
        if (GMenuModel* section = g_menu_model_get_item_link(model, index, G_MENU_LINK_SECTION)) {
            separate();
            Read(section, list);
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

void Clean(std::vector<TlMenuItem>& list)
{
    for (TlMenuItem& item : list)
        if (item.kind == TlMenuItem::kSubmenu)
            Clean(item.items);
    std::vector<TlMenuItem> kept;
    for (TlMenuItem& item : list) {
        if (item.kind == TlMenuItem::kSubmenu && item.items.empty())
            continue;
        if (item.kind == TlMenuItem::kSeparator && (kept.empty() || kept.back().kind == TlMenuItem::kSeparator))
            continue;
        kept.push_back(std::move(item));
    }
    while (!kept.empty() && kept.back().kind == TlMenuItem::kSeparator)
        kept.pop_back();
    list = std::move(kept);
}

GMenu* Build(const std::vector<TlMenuItem>& list, TlMenu::Places* places)
{
    GMenu* menu = g_menu_new();
    GMenu* section = g_menu_new();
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

void TlMenu::RemoveAdjacentSeparatorsAndEmptySubmenus()
{
    TlMenuDetail::Clean(items);
}

GMenuModel* TlMenu::CreateModel(Places* places) const
{
    return G_MENU_MODEL(TlMenuDetail::Build(items, places));
}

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

GtkWidget* TlMenu::PopUp(GtkWidget* widget) const
{
    GMenuModel* model = CreateModel();
    GtkWidget* menu = gtk_menu_new_from_model(model);
    g_object_unref(model);
    gtk_menu_attach_to_widget(GTK_MENU(menu), widget, nullptr);
    // The menu frees itself once it is closed and detached.
    g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* shell, gpointer) {
                         g_idle_add(+[](gpointer data) -> gboolean {
                             gtk_menu_detach(GTK_MENU(data));
                             return G_SOURCE_REMOVE;
                         }, shell);
                     }), nullptr);
    GdkEvent* event = gtk_get_current_event();
    gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
    if (event != nullptr)
        gdk_event_free(event);
    return menu;
}
