// The pictures a map view gives to copies and drags: the drag picture of a dragged topic or
// picture, and the picture other programs receive for a copied topic (a page of its own, with
// what is shown below it) or picture; and the folder the save-picture dialog starts in.
#pragma once

#include "CktClipboardGraphicsRenderer.h"
#include "CktClipboardPreviewRenderer.h"
#include "CktFloatSize.h"

#include <cstdint>

class CktGraphicsContext;
class CktMapViewRendererHost;
class CktTopic;

class CktMapViewClipboardRenderer : public CktClipboardPreviewRenderer, public CktClipboardGraphicsRenderer {
public:
    explicit CktMapViewClipboardRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewClipboardRenderer() override;

    void RenderTextPreview(CFile* file, const CString& text) override;
    void RenderFileNamePreview(CFile* file, const CString& path) override;
    void RenderImage(CFile* file, CktImage* image) override;
    void RenderBoundary(CFile* file, CktBoundary* boundary) override;
    void RenderMarker(CFile* file, CktMarker* marker) override;
    // The first object, when it is a topic, drawn half transparent at the view's zoom.
    void RenderTopics(CFile* file, const std::vector<CktDataModelObject*>& objects) override;
    CktFloatRect GetObjectsBounds(const std::vector<CktDataModelObject*>& objects) override;
    CktGraphicsImage* CreateGraphicsImage(const std::vector<CktDataModelObject*>& objects) override;

    // Pixels of a drag picture of a topic of that size (millimetres) at the zoom: the whole
    // pixels the topic covers and 2 on every side.
    static void GetDragPicturePixelSize(const CktFloatSize& size, float zoom, int32_t& width, int32_t& height);
    // Pixels of the picture given for a copied picture of that size (millimetres) at the zoom,
    // each side rounded up; 0 for a side below 1 pixel (no picture).
    static void GetImagePicturePixelSize(const CktFloatSize& size, float zoom, int32_t& width, int32_t& height);
    // Points of the page of a copied topic of that size (points): within the widest picture less
    // the margins it keeps its size, else it is scaled down to fit; the margins go around it.
    // Empty when the widest picture is below 1.
    static CktFloatSize GetTopicPictureSize(const CktFloatSize& size, int32_t maximumWidth, int32_t exportMargin);

protected:
    // Draws the topic, with what is shown below it when asked, at the context's alpha.
    virtual void DrawObject(CktGraphicsContext* context, CktTopic* topic, float alpha, bool subtree);

    CktMapViewRendererHost* m_pController;
};

// Keeps the folder of the path as the folder the save-picture dialog starts in, when that
// folder exists; otherwise the kept folder stays.
void SetSaveImageDefaultFolder(const CString& path);
// The kept folder, ending in '/'; empty while none was kept.
CString GetSaveImageDefaultFolder();
