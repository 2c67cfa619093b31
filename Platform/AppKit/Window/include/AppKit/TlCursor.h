// Pointer shapes: the theme's named cursors and cursors made from pictures with a hot spot.
#pragma once

#include <string>

typedef struct _GdkCursor GdkCursor;

class TlCursor {
public:
    TlCursor() = default;
    // A cursor of the theme by its CSS name ("default", "pointer", "grab", "grabbing", "text",
    // "crosshair", "move", "not-allowed", ...).
    static TlCursor Named(const std::string& name);
    // A cursor from a picture file with its hot spot; the default cursor when the picture
    // cannot be read.
    static TlCursor FromPicture(const std::string& path, int hotX, int hotY);

    TlCursor(const TlCursor& other);
    TlCursor& operator=(const TlCursor& other);
    ~TlCursor();

    // Null for the default arrow.
    GdkCursor* GetGdkCursor() const { return m_cursor; }
    const std::string& GetName() const { return m_name; }

private:
    GdkCursor* m_cursor = nullptr;
    std::string m_name;
};
