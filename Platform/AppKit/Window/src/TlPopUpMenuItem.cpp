/*
 * Copies and destroys a menu item so that each item holds its own reference to its image, which
 * SetImage alone takes and drops.
 */
#include "AppKit/TlPopUpMenuItem.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

TlPopUpMenuItem::TlPopUpMenuItem(const TlPopUpMenuItem& other)
    : title(other.title), action(other.action), tag(other.tag), enabled(other.enabled), fontSize(other.fontSize),
      submenu(other.submenu)
{
    // Set here and not in the initialiser list, so that the copy takes a reference of its own.
    SetImage(other.image);
}

TlPopUpMenuItem& TlPopUpMenuItem::operator=(const TlPopUpMenuItem& other)
{
    if (this != &other) {
        title = other.title;
        action = other.action;
        tag = other.tag;
        enabled = other.enabled;
        fontSize = other.fontSize;
        submenu = other.submenu;
        SetImage(other.image);
    }
    return *this;
}

TlPopUpMenuItem::~TlPopUpMenuItem()
{
    SetImage(nullptr);
}

void TlPopUpMenuItem::SetImage(GdkPixbuf* picture)
{
    if (picture == image)
        return;
    if (picture != nullptr)
        g_object_ref(picture);
    if (image != nullptr)
        g_object_unref(image);
    image = picture;
}
