/*
 * Turns map objects into pictures by drawing them on offscreen canvases. The preview methods
 * rewind the given file and, when there is something to show, write a PNG into it;
 * CreateGraphicsImage instead returns a new image, a bitmap for a copied picture and a metafile
 * page for a copied topic. Only the first object of a list is looked at. Sizes come from the map
 * in millimetres and become points or pixels through one shared factor and the view's zoom. Every
 * canvas follows the same order: create, begin, draw if there is a context, end, then take the
 * image.
 */
#include "CktMapViewClipboardRenderer.h"

#include "CFile.h"
#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktImage.h"
#include "CktImageSizeProperty.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewZoom.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktOffscreenMetafileCanvas.h"
#include "CktPathUtilities.h"
#include "CktRGBAColor.h"
#include "CktStockImages.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "SECFileSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace CktMapViewClipboardRendererDetail {

// Points per millimetre.
constexpr float kPointsPerMillimetre = 72.0f / 25.4f;

// The folder the save-picture dialog starts in; empty until one is kept.
CString& SaveImageDefaultFolder()
{
    // One folder for the whole process, built on the first call; the setter writes into it through
    // the returned reference.
    static CString folder;
    return folder;
}

CktTopic* FirstTopic(const std::vector<CktDataModelObject*>& objects)
{
    // A list that starts with anything but a topic counts as having none, even if topics follow.
    if (objects.empty() || objects.front() == nullptr || !objects.front()->IsKindOf(&CktTopic::classCktTopic))
        return nullptr;
    return static_cast<CktTopic*>(objects.front());
}

// Writes the picture as PNG into the file from its start; nothing for none.
void WritePng(CFile* file, CktGraphicsImage* picture)
{
    // Returning here leaves the file without new bytes, which the callers use as their way of
    // giving no picture.
    if (picture == nullptr || !picture->IsValid())
        return;
    picture->WriteAs(file, CString(u"public.png"));
}

}  // namespace CktMapViewClipboardRendererDetail

CktMapViewClipboardRenderer::CktMapViewClipboardRenderer(CktMapViewRendererHost* controller) : m_pController(controller)
{
}

CktMapViewClipboardRenderer::~CktMapViewClipboardRenderer() = default;

void CktMapViewClipboardRenderer::RenderTextPreview(CFile* file, const CString&)
{
    // Only the position moves; with nothing written, a text drag has no picture.
    file->SeekToBegin();
}

void CktMapViewClipboardRenderer::RenderFileNamePreview(CFile* file, const CString& path)
{
    const CString name = SECFileSystem().GetFileName(path);
    // A path without a file name part is passed on whole. The call is virtual, so a subclass that
    // draws text serves file names too.
    RenderTextPreview(file, name.IsEmpty() ? path : name);
}

void CktMapViewClipboardRenderer::RenderImage(CFile* file, CktImage* image)
{
    file->SeekToBegin();
    // The cast also gives null for a null object, so a missing image and one of another image
    // class both end in WritePng writing nothing.
    auto* picture = dynamic_cast<CktGraphicsImage*>(image != nullptr ? image->GetImageObject(false) : nullptr);
    CktMapViewClipboardRendererDetail::WritePng(file, picture);
}

void CktMapViewClipboardRenderer::RenderBoundary(CFile* file, CktBoundary*)
{
    file->SeekToBegin();
}

void CktMapViewClipboardRenderer::RenderMarker(CFile* file, CktMarker* marker)
{
    file->SeekToBegin();
    // An icon's picture, or the stock picture of a task value, in a 20 x 20 bitmap.
    CktGraphicsImage* picture = nullptr;
    if (auto* icon = dynamic_cast<CktIconMarker*>(marker))
        picture = dynamic_cast<CktGraphicsImage*>(icon->GetImageObject());
    else if (auto* priority = dynamic_cast<CktTaskPriorityMarker*>(marker))
        picture = CktStockImages::GetTaskPriorityImage(priority->GetTaskPriorityProperty()->m_taskPriority.GetValue());
    else if (auto* percentage = dynamic_cast<CktTaskPercentageMarker*>(marker))
        picture = CktStockImages::GetTaskPercentageImage(percentage->GetTaskPercentageProperty()->m_taskPercentage.GetValue());
    // A marker of some other class, or a null one, matches no branch above and leaves the file
    // without a picture. The picture found belongs to the marker or the stock images and is not
    // deleted here.
    if (picture == nullptr || !picture->IsValid())
        return;
    const CktFloatRect square(0.0f, 0.0f, 20.0f, 20.0f);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(20, 20, 0, 0, 20, 20, square, CktGraphicsContext::kExport));
    if (canvas == nullptr)
        return;
    canvas->BeginDrawing();
    if (CktGraphicsContext* context = canvas->GetGraphicsContext())
        picture->Draw(context, square);
    canvas->EndDrawing();
    // The drawn image is a new one owned here, unlike the source picture, and is taken only after
    // drawing has ended.
    std::unique_ptr<CktGraphicsImage> drawn(canvas->CreateImage());
    CktMapViewClipboardRendererDetail::WritePng(file, drawn.get());
}

void CktMapViewClipboardRenderer::GetDragPicturePixelSize(const CktFloatSize& size, float zoom, int32_t& width, int32_t& height)
{
    using CktMapViewClipboardRendererDetail::kPointsPerMillimetre;
    // Each side is rounded up before the margin is added: 10 mm at zoom 1 is 28.35, so 29 and 4
    // more, 33 pixels.
    width = static_cast<int32_t>(std::ceil(size.width * kPointsPerMillimetre * zoom)) + 4;
    height = static_cast<int32_t>(std::ceil(size.height * kPointsPerMillimetre * zoom)) + 4;
}

void CktMapViewClipboardRenderer::RenderTopics(CFile* file, const std::vector<CktDataModelObject*>& objects)
{
    file->SeekToBegin();
    CktTopic* topic = CktMapViewClipboardRendererDetail::FirstTopic(objects);
    if (topic == nullptr || m_pController == nullptr)
        return;
    const CktFloatRect rect = m_pController->GetTopicViewCache(topic)->m_topicRect;
    int32_t width = 0;
    int32_t height = 0;
    GetDragPicturePixelSize(CktFloatSize{rect.width, rect.height}, CktMapViewZoom::GetZoomFactor(m_pController), width, height);
    // The topic's rectangle is mapped to the area 2 pixels inside the bitmap, matching the 4 that
    // GetDragPicturePixelSize adds; change both together.
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(width, height, 2, 2, width - 2, height - 2, rect, CktGraphicsContext::kExport));
    if (canvas == nullptr)
        return;
    canvas->BeginDrawing();
    if (CktGraphicsContext* context = canvas->GetGraphicsContext())
        DrawObject(context, topic, 0.5f, false);
    canvas->EndDrawing();
    std::unique_ptr<CktGraphicsImage> picture(canvas->CreateImage());
    CktMapViewClipboardRendererDetail::WritePng(file, picture.get());
}

CktFloatRect CktMapViewClipboardRenderer::GetObjectsBounds(const std::vector<CktDataModelObject*>& objects)
{
    CktTopic* topic = CktMapViewClipboardRendererDetail::FirstTopic(objects);
    if (topic == nullptr || m_pController == nullptr)
        return CktFloatRect();
    // The same rectangle RenderTopics draws, without the picture's 2-pixel margin.
    return m_pController->GetTopicViewCache(topic)->m_topicRect;
}

CktFloatSize CktMapViewClipboardRenderer::GetTopicPictureSize(const CktFloatSize& size, int32_t maximumWidth, int32_t exportMargin)
{
    if (maximumWidth < 1)
        return CktFloatSize();
    // The margin is at most half the width, so what is available cannot go below 0. With a maximum
    // of 30 and a margin of 20 it becomes 15, nothing is available, and the page is 30 x 30 of
    // margin alone.
    const float margin = static_cast<float>(std::min(maximumWidth / 2, exportMargin));
    const float available = static_cast<float>(maximumWidth) - 2.0f * margin;
    float width = size.width;
    float height = size.height;
    // The larger ratio decides, so both sides fit the same available length and proportions hold.
    // With a maximum of 500 and margin 20, 460 is available: 920 x 230 has ratios 2 and 0.5,
    // becomes 460 x 115, and the page is 500 x 155. A 100 x 50 topic stays as it is on a 140 x 90
    // page.
    const float scale = available > 0.0f ? std::max(width / available, height / available) : 0.0f;
    if (available <= 0.0f) {
        width = 0.0f;
        height = 0.0f;
    } else if (scale > 1.0f) {
        width /= scale;
        height /= scale;
        // A scaled length within 0.01 of the available length is that length.
        if (std::fabs(width - available) < 0.01f)
            width = available;
        // Without this a rounding error just above 460 would make the ceiling below give 501
        // instead of 500.
        if (std::fabs(height - available) < 0.01f)
            height = available;
    }
    return CktFloatSize{std::ceil(width + 2.0f * margin), std::ceil(height + 2.0f * margin)};
}

CktGraphicsImage* CktMapViewClipboardRenderer::CreateGraphicsImage(const std::vector<CktDataModelObject*>& objects)
{
    using CktMapViewClipboardRendererDetail::kPointsPerMillimetre;
    // The controller is needed by both branches, for the zoom and for drawing.
    if (objects.empty() || objects.front() == nullptr || m_pController == nullptr)
        return nullptr;
    CktDataModelObject* first = objects.front();
    const float zoom = CktMapViewZoom::GetZoomFactor(m_pController);
    if (first->IsKindOf(&CktImage::classCktImage)) {
        // A bitmap of the picture at the size it is shown.
        auto* image = static_cast<CktImage*>(first);
        auto* picture = dynamic_cast<CktGraphicsImage*>(image->GetImageObject(false));
        if (picture == nullptr || !picture->IsValid())
            return nullptr;
        float width = 0.0f;
        float height = 0.0f;
        image->GetImageSizeProperty()->GetSize(width, height);
        int32_t pixelWidth = 0;
        int32_t pixelHeight = 0;
        GetImagePicturePixelSize(CktFloatSize{width, height}, zoom, pixelWidth, pixelHeight);
        // A side of 0 is how GetImagePicturePixelSize reports a size that is too small or too
        // large for a bitmap.
        if (pixelWidth < 1 || pixelHeight < 1)
            return nullptr;
        const CktFloatRect whole(0.0f, 0.0f, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
        std::unique_ptr<CktOffscreenBitmapCanvas> canvas(CktOffscreenBitmapCanvas::Create(
            pixelWidth, pixelHeight, 0, 0, pixelWidth, pixelHeight, whole, CktGraphicsContext::kExport));
        if (canvas == nullptr)
            return nullptr;
        canvas->BeginDrawing();
        if (CktGraphicsContext* context = canvas->GetGraphicsContext())
            picture->Draw(context, whole);
        canvas->EndDrawing();
        return canvas->CreateImage();
    }
    CktTopic* topic = CktMapViewClipboardRendererDetail::FirstTopic(objects);
    // The options only matter to the topic's page, so a copied picture does not depend on them.
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (topic == nullptr || options == nullptr)
        return nullptr;
    // The topic with everything shown below it.
    const CktFloatRect bounds = CktAppDataModelUtilities::GetObjectsBounds(m_pController, topic);
    const CktFloatSize drawn{bounds.width * zoom * kPointsPerMillimetre, bounds.height * zoom * kPointsPerMillimetre};
    const CktFloatSize page = GetTopicPictureSize(drawn, static_cast<int32_t>(options->GetNumber(kOptionNumberTopicSnippetClipboardMaximumWidth)),
                                                  static_cast<int32_t>(options->GetNumber(kOptionNumberBitmapExportMargin)));
    // Empty bounds must stop here, because the fit below divides by the drawn size.
    if (page.width < 1.0f || page.height < 1.0f || bounds.width <= 0.0f || bounds.height <= 0.0f)
        return nullptr;
    // The topic keeps its proportions, centred on the page (millimetres).
    const float fit = std::min(1.0f, std::min((page.width - 2.0f) / drawn.width, (page.height - 2.0f) / drawn.height));
    // The fit leaves at least a point free on each side: 100 x 50 on a page of the same size gives
    // 98/100 and 48/50, so 0.96. A page under 2 points would make it negative, which is held at 0.
    const float width = drawn.width * std::max(fit, 0.0f) / kPointsPerMillimetre;
    const float height = drawn.height * std::max(fit, 0.0f) / kPointsPerMillimetre;
    const float pageWidth = page.width / kPointsPerMillimetre;
    const float pageHeight = page.height / kPointsPerMillimetre;
    std::unique_ptr<CktOffscreenMetafileCanvas> canvas(CktOffscreenMetafileCanvas::Create(
        pageWidth, pageHeight, CktFloatRect((pageWidth - width) / 2.0f, (pageHeight - height) / 2.0f, width, height), bounds,
        CktGraphicsContext::kExport));
    if (canvas == nullptr)
        return nullptr;
    canvas->BeginDrawing();
    if (CktGraphicsContext* context = canvas->GetGraphicsContext()) {
        // The whole page shows the map's background, as the map's own pictures do, so that the
        // topic reads on any background it is pasted onto.
        const float scale = width > 0.0f ? bounds.width / width : 1.0f;
        // Drawing is in map units, so the page is converted back from millimetres by the ratio of
        // the bounds to their drawn width. Bounds at x 10 and 100 wide, drawn 50 wide on a page of
        // 60, give scale 2, so the page starts at 10 - 5 * 2 = 0 and is 120 wide.
        const CktFloatRect page(bounds.x - (pageWidth - width) / 2.0f * scale, bounds.y - (pageHeight - height) / 2.0f * scale,
                                pageWidth * scale, pageHeight * scale);
        // White goes down first, so whatever the background leaves unpainted stays white; the
        // topic comes last, on top of both.
        context->FillRect(CktRGBAColor(1.0f, 1.0f, 1.0f, 1.0f), page);
        context->AddUpdateRect(page);
        m_pController->GetMapViewRenderer()->DrawBackground(context);
        DrawObject(context, topic, 1.0f, true);
    }
    canvas->EndDrawing();
    return canvas->CreateImage();
}

void CktMapViewClipboardRenderer::DrawObject(CktGraphicsContext* context, CktTopic* topic, float, bool subtree)
{
    // The controller is not checked here: both callers return early when it is null. The one flag
    // fills two arguments, so they are on or off together.
    m_pController->GetMapViewRenderer()->DrawContent(context, topic, subtree, subtree, false);
}

void CktMapViewClipboardRenderer::GetImagePicturePixelSize(const CktFloatSize& size, float zoom, int32_t& width, int32_t& height)
{
    using CktMapViewClipboardRendererDetail::kPointsPerMillimetre;
    const float w = std::ceil(size.width * kPointsPerMillimetre * zoom);
    const float h = std::ceil(size.height * kPointsPerMillimetre * zoom);
    // Beyond any bitmap the canvas makes: none.
    const float most = static_cast<float>(CktOffscreenBitmapCanvas::kMaximumPixelDimension);
    // The range is tested before the conversion, since converting a float too large for the
    // integer is undefined. At zoom 2, 10 mm is 56.69 and gives 57.
    width = w >= 1.0f && w <= most ? static_cast<int32_t>(w) : 0;
    height = h >= 1.0f && h <= most ? static_cast<int32_t>(h) : 0;
}

void SetSaveImageDefaultFolder(const CString& path)
{
    SECFileSystem files;
    // Only the folder part has to exist, so the path may name a file not yet written.
    const CString folder = files.GetPath(path);
    if (folder.IsEmpty() || !files.DirectoryExists(folder))
        return;
    CktPathUtilities::AssignDirString(folder, CktMapViewClipboardRendererDetail::SaveImageDefaultFolder());
}

CString GetSaveImageDefaultFolder()
{
    // Returned by value, so a caller changing the result does not change the kept folder.
    return CktMapViewClipboardRendererDetail::SaveImageDefaultFolder();
}
