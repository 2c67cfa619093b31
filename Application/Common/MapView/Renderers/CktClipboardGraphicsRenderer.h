// Makes the picture other programs receive for copied objects.
#pragma once

#include <vector>

class CktDataModelObject;
class CktGraphicsImage;

class CktClipboardGraphicsRenderer {
public:
    CktClipboardGraphicsRenderer() = default;
    CktClipboardGraphicsRenderer(const CktClipboardGraphicsRenderer&) = delete;
    CktClipboardGraphicsRenderer& operator=(const CktClipboardGraphicsRenderer&) = delete;
    virtual ~CktClipboardGraphicsRenderer();

    // A new picture of the first object, the caller's; none when it has none.
    virtual CktGraphicsImage* CreateGraphicsImage(const std::vector<CktDataModelObject*>& objects) = 0;
};
