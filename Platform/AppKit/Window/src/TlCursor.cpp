/*
 * Wraps a GdkCursor made from a name or from a picture file. Copies share the cursor through its
 * reference count, each object holding one reference. Without a display, or when the cursor cannot
 * be made, m_cursor stays null while m_name is still set.
 */
#include "AppKit/TlCursor.h"

#include <gdk/gdk.h>

TlCursor TlCursor::Named(const std::string& name)
{
    TlCursor cursor;
    cursor.m_name = name;
    if (GdkDisplay* display = gdk_display_get_default())
        cursor.m_cursor = gdk_cursor_new_from_name(display, name.c_str());
    return cursor;
}

TlCursor TlCursor::FromPicture(const std::string& path, int hotX, int hotY)
{
    TlCursor cursor;
    cursor.m_name = path;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr)
        return cursor;
    // Cursor pictures are small; a larger file is not one.
    GdkPixbuf* picture = gdk_pixbuf_new_from_file_at_size(path.c_str(), 128, 128, nullptr);
    if (picture == nullptr)
        return cursor;
    cursor.m_cursor = gdk_cursor_new_from_pixbuf(display, picture, hotX, hotY);
    // The cursor keeps what it needs of the picture, so the reference from loading is dropped.
    g_object_unref(picture);
    return cursor;
}

TlCursor::TlCursor(const TlCursor& other) : m_cursor(other.m_cursor), m_name(other.m_name)
{
    if (m_cursor != nullptr)
        g_object_ref(m_cursor);
}

TlCursor& TlCursor::operator=(const TlCursor& other)
{
    if (this != &other) {
        // The new reference is taken before the old one is dropped, so a cursor that both objects
        // share never reaches a count of zero.
        if (other.m_cursor != nullptr)
            g_object_ref(other.m_cursor);
        if (m_cursor != nullptr)
            g_object_unref(m_cursor);
        m_cursor = other.m_cursor;
        m_name = other.m_name;
    }
    return *this;
}

TlCursor::~TlCursor()
{
    if (m_cursor != nullptr)
        g_object_unref(m_cursor);
}
