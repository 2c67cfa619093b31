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
    // The clip holds pictures and no text.
    virtual bool HasPicturesOnly() const = 0;
    virtual bool CanPaste() = 0;
    virtual bool CanPasteOntoObject() = 0;
    virtual void SetDropEffect(uint32_t effect) = 0;
};
