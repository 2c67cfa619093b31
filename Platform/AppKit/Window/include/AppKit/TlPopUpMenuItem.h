// A menu entry as toolbars and pop-up buttons hand them around: a title, an action with a tag,
// an optional picture and font size, and a submenu.
#pragma once

#include <string>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;

struct TlPopUpMenuItem {
    std::string title;
    std::string action;
    int tag = 0;
    bool enabled = true;
    // A picture owned by the item (a reference of its own).
    GdkPixbuf* image = nullptr;
    // The title's font size; 0 keeps the menu's.
    double fontSize = 0.0;
    std::vector<TlPopUpMenuItem> submenu;

    TlPopUpMenuItem() = default;
    TlPopUpMenuItem(std::string itemTitle, std::string itemAction, int itemTag)
        : title(std::move(itemTitle)), action(std::move(itemAction)), tag(itemTag) {}
    TlPopUpMenuItem(const TlPopUpMenuItem& other);
    TlPopUpMenuItem& operator=(const TlPopUpMenuItem& other);
    ~TlPopUpMenuItem();
    void SetImage(GdkPixbuf* picture);
};
