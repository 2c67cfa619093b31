// The view a drag starts from: runs the platform's drag loop with the flavours of one drag and
// returns when the drag has ended.
#pragma once

#include "CktPasteboard.h"

#include <cstdint>
#include <vector>

class CktDragView {
public:
    // What the drop did with the data.
    enum EktDropEffect : uint32_t { kDropEffectNone = 0, kDropEffectMove = 1, kDropEffectCopy = 2 };

    CktDragView() = default;
    CktDragView(const CktDragView&) = delete;
    CktDragView& operator=(const CktDragView&) = delete;
    virtual ~CktDragView();

    // The image is a PNG (empty: the platform's own) placed by the rectangle in view points
    // (all zero: centred under the pointer).
    virtual uint32_t RunDrag(const std::vector<CktPasteboardItem>& items, const std::vector<unsigned char>& image,
                             const float imageRect[4]) = 0;
};
