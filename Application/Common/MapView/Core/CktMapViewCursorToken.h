// The cursor a map-view state shows for its mode: a cursor is set only when it differs from the
// one showing, the first cursor it replaced is kept, and Restore shows that one again.
#pragma once

#include <cstdint>

class CktView;

class CktMapViewCursorToken {
public:
    void Show(CktView* view, int32_t cursorId);
    // Shows the cursor kept (the arrow when it was none of the program's) and forgets it.
    void Restore(CktView* view);
    void Clear() { m_saved = false; }
    bool IsSaved() const { return m_saved; }

private:
    bool m_saved = false;
    int32_t m_cursorId = -1;
};
