// Draws the picture a drag shows under the pointer, as PNG bytes written into a file from its
// start; nothing written means no picture.
#pragma once

#include "CString.h"
#include "CktFloatRect.h"

#include <vector>

class CFile;
class CktBoundary;
class CktDataModelObject;
class CktImage;
class CktMarker;

class CktClipboardPreviewRenderer {
public:
    CktClipboardPreviewRenderer() = default;
    CktClipboardPreviewRenderer(const CktClipboardPreviewRenderer&) = delete;
    CktClipboardPreviewRenderer& operator=(const CktClipboardPreviewRenderer&) = delete;
    virtual ~CktClipboardPreviewRenderer();

    virtual void RenderTextPreview(CFile* file, const CString& text) = 0;
    virtual void RenderFileNamePreview(CFile* file, const CString& path) = 0;
    virtual void RenderImage(CFile* file, CktImage* image) = 0;
    virtual void RenderBoundary(CFile* file, CktBoundary* boundary) = 0;
    virtual void RenderMarker(CFile* file, CktMarker* marker) = 0;
    virtual void RenderTopics(CFile* file, const std::vector<CktDataModelObject*>& objects) = 0;
    // Where the picture of RenderTopics stands in the map; empty when it stands nowhere.
    virtual CktFloatRect GetObjectsBounds(const std::vector<CktDataModelObject*>& objects) = 0;
};
