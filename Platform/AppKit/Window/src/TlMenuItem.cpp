/*
 * Copies and destroys menu items that share a reference-counted picture. Copying, assignment and
 * destruction all go through SetImage, so each item holds one reference to its picture while it
 * has one.
 */
#include "AppKit/TlMenuItem.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

TlMenuItem::TlMenuItem(const TlMenuItem& other)
    : title(other.title), action(other.action), tag(other.tag), enabled(other.enabled), fontSize(other.fontSize),
      submenu(other.submenu)
{
    SetImage(other.image);
}

TlMenuItem& TlMenuItem::operator=(const TlMenuItem& other)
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

TlMenuItem::~TlMenuItem()
{
    SetImage(nullptr);
}

void TlMenuItem::SetImage(GdkPixbuf* picture)
{
    if (picture == image)
        return;
    // The new picture is secured before the old one is let go; null just drops the old.
    if (picture != nullptr)
        g_object_ref(picture);
    if (image != nullptr)
        g_object_unref(image);
    image = picture;
}
