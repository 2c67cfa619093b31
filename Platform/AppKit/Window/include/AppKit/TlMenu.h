// A menu as a plain tree of items, separators and submenus: read from a GtkBuilder file,
// adapted by its owner, then shown as the menu bar or popped up as a context menu. Items name
// window or application actions ("win.copy"); the action's state enables and checks them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkWindow GdkWindow;
typedef struct _GMenuModel GMenuModel;
typedef struct _GMenu GMenu;

struct TlMenuItem {
    enum Kind { kItem, kSeparator, kSubmenu };
    Kind kind = kItem;
    std::string label;
    // The detailed action name, empty for none.
    std::string action;
    // The item's tag ("tag" attribute of the builder file), when it has one.
    bool hasTag = false;
    int32_t tag = 0;
    // A picture shown beside the label: a file path or an icon name; empty for none.
    std::string icon;
    // Cleaning removes a disabled item; ValidateForView sets this from the item's action.
    bool enabled = true;
    // The items of a submenu.
    std::vector<TlMenuItem> items;

    static TlMenuItem Separator()
    {
        TlMenuItem separator;
        separator.kind = kSeparator;
        return separator;
    }
};

class TlMenu {
public:
    std::vector<TlMenuItem> items;

    // The menu object of that id in the builder file, its sections becoming separators; false
    // when the file or the object cannot be read.
    static bool Load(const std::string& builderPath, const std::string& id, TlMenu& menu);

    // Depth first; null when none.
    TlMenuItem* FindByTag(int32_t tag);
    TlMenuItem* FindByAction(const std::string& action);
    // The first item of the tag (or action), in any submenu; false when none.
    bool RemoveByTag(int32_t tag);
    bool RemoveByAction(const std::string& action);
    // Calls the function for every item (submenu items included).
    template <class TFunction>
    void ForEach(TFunction&& function)
    {
        ForEachIn(items, function);
    }
    // Each item is enabled when the action groups the widget sees (its window's "win", the
    // application's "app") have its action and it is enabled; an item without action is not.
    void ValidateForView(GtkWidget* view);
    // Disabled items go, then submenus left empty, then separators at either end or next to one
    // another.
    void RemoveAdjacentSeparatorsAndEmptySubmenus();

    // Where each item of an action sits in a model: its section and index.
    using Places = std::multimap<std::string, std::pair<GMenu*, int>>;
    // A new menu model (sections between the separators); the caller unrefs it. The places of
    // the items, when asked for, stay valid while the model lives.
    GMenuModel* CreateModel(Places* places = nullptr) const;
    // Gives the item at the place a new label, keeping the rest of it.
    static void Relabel(const std::pair<GMenu*, int>& place, const std::string& label);
    // Pops the menu up at the pointer over the widget, for the event being handled; answers the
    // menu widget, which goes away when it closes.
    GtkWidget* PopUp(GtkWidget* widget) const;
    // Pops the menu up below the area (in the coordinates of the widget's window that the event
    // mask reads, for a tree view its bin window) with its first item selected: a menu asked for
    // from the keyboard, with Shift+F10 or the Menu key.
    GtkWidget* PopUpBelow(GtkWidget* widget, GdkWindow* window, int x, int y, int width, int height) const;
    // Whether a menu popped up from the window, while it was active, is still there: it holds
    // the window's keys.
    static bool HoldsKeysOf(GtkWidget* window);

private:
    // A menu widget of the model attached to the widget, gone once it has closed.
    GtkWidget* Attach(GtkWidget* widget) const;
    template <class TFunction>
    static void ForEachIn(std::vector<TlMenuItem>& list, TFunction& function)
    {
        for (TlMenuItem& item : list) {
            function(item);
            ForEachIn(item.items, function);
        }
    }
};
