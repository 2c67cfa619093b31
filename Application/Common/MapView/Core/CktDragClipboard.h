// The clip a drag carries, as the drag-and-drop manager reads it while the drag lasts: open for
// reading from its making until it goes. The editing commands make it (CktCommandFactory), and
// their drop commands paste from it.
#pragma once

#include "CktId.h"

#include <cstdint>
#include <vector>

class CktDragClipboard {
public:
    // The drop effect of a move (the drag view's).
    static constexpr uint32_t kDropEffectMove = 1;

    CktDragClipboard() = default;
    CktDragClipboard(const CktDragClipboard&) = delete;
    CktDragClipboard& operator=(const CktDragClipboard&) = delete;
    virtual ~CktDragClipboard();

    // The objects of a clip this process wrote; none for a clip from elsewhere.
    virtual std::vector<CktId> GetTrustedSourceIds() const = 0;
    // The clip holds this program's objects.
    virtual bool HasMapObjects() const = 0;
    // The clip holds markers of this program.
    virtual bool HasMarkers() const = 0;
    // The clip holds a link to something other than a topic of a map.
    virtual bool HasForeignLink() = 0;
    // What a drag from the user's library carries, by the library folder of the first of its
    // files that lies in one: 0 none, 1 an image, 2 a map part, 3 a background image, 4 an icon,
    // 5 a shape. Only a clip of this program's together with file names is one.
    virtual uint32_t GetLibraryKind() const = 0;
    // The clip holds pictures and no text.
    virtual bool HasPicturesOnly() const = 0;
    virtual bool CanPaste() = 0;
    virtual bool CanPasteOntoObject() = 0;
    virtual void SetDropEffect(uint32_t effect) = 0;
};
