// The process-wide table of the map view's cursors, by cursor id 0 to 25: the theme's cursors
// and the bundle's cursor pictures with their hot spots. Records live for the process.
#pragma once

#include <AppKit/TlCursor.h>

#include <cstdint>

class CktCursorRecord {
public:
    enum : int32_t {
        kArrow = 0,
        kIBeam = 1,
        kCrosshair = 2,
        kOpenHand = 3,
        kResizeLeftRight = 4,
        kResizeUpDown = 5,
        kClosedHand = 6,
        kPointingHand = 7,
        kResizeAll = 13,
        kMove = 17,
        kCount = 26
    };

    // The record of the id, made on first use; an id outside 0-25 is logged and answered with
    // an arrow record of its own that is not kept.
    static CktCursorRecord* GetCursor(int32_t id);
    // The record of the cursor a view shows, or null when no record holds it (as when the view
    // has no cursor of its own). Each window keeps its own cursor.
    static CktCursorRecord* GetCurrentCursor(const TlCursor& shown);

    int32_t GetId() const { return m_id; }
    const TlCursor& GetCursorObject() const { return m_cursor; }

private:
    CktCursorRecord(int32_t id, TlCursor cursor) : m_id(id), m_cursor(std::move(cursor)) {}
    static TlCursor MakeCursor(int32_t id);

    int32_t m_id;
    TlCursor m_cursor;
};
