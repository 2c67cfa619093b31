// The map drawn into offscreen canvases: bitmaps scaled to a pixel size and one-page PDFs.
#include "CktMapViewController.h"

#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktMapViewRenderer.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktOffscreenMetafileCanvas.h"
#include "CktRGBAColor.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace CktMapViewControllerImages {
// The margin of a PDF picture around the map, in millimetres.
constexpr float kPdfMargin = 6.35f;
}  // namespace CktMapViewControllerImages

void CktMapViewController::DrawIntoCanvas(CktOffscreenCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    if (m_layoutNeeded)
        Layout();
    canvas->BeginDrawing();
    CktGraphicsContext* context = canvas->GetGraphicsContext();
    if (context != nullptr) {
        CktFloatRect bounds;
        GetMapBounds(bounds);
        context->FillRect(CktRGBAColor(1, 1, 1, 1), bounds);
        if (CktMapViewRenderer* renderer = GetMapViewRenderer())
            renderer->Draw(context, true);
    }
    canvas->EndDrawing();
}

CktGraphicsImage* CktMapViewController::CreateMapImage(int32_t pixelWidth, int32_t pixelHeight, float minimumScale,
                                                       float maximumScale)
{
    if (pixelWidth < 1 || pixelHeight < 1 || int64_t(pixelWidth) * pixelHeight > kMaximumMapImagePixels)
        return nullptr;
    if (m_layoutNeeded)
        Layout();
    CktFloatRect bounds;
    GetMapBounds(bounds);
    if (!(bounds.width > 0) || !(bounds.height > 0) || !std::isfinite(bounds.width) || !std::isfinite(bounds.height))
        return nullptr;
    const float scale = std::clamp(std::min(pixelWidth / bounds.width, pixelHeight / bounds.height), minimumScale, maximumScale);
    const double width = std::ceil(double(bounds.width) * scale);
    const double height = std::ceil(double(bounds.height) * scale);
    if (!(width >= 1) || !(height >= 1) || width > CktOffscreenBitmapCanvas::kMaximumPixelDimension ||
        height > CktOffscreenBitmapCanvas::kMaximumPixelDimension)
        return nullptr;
    const auto left = static_cast<int32_t>(std::floor((pixelWidth - width) / 2));
    const auto top = static_cast<int32_t>(std::floor((pixelHeight - height) / 2));
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(CktOffscreenBitmapCanvas::Create(
        pixelWidth, pixelHeight, left, top, left + static_cast<int32_t>(width), top + static_cast<int32_t>(height), bounds,
        CktGraphicsContext::kExport));
    if (canvas == nullptr)
        return nullptr;
    DrawIntoCanvas(canvas.get());
    return canvas->CreateImage();
}

CktGraphicsImage* CktMapViewController::CreateMapPDFImage()
{
    using CktMapViewControllerImages::kPdfMargin;
    if (m_layoutNeeded)
        Layout();
    CktFloatRect bounds;
    GetMapBounds(bounds);
    std::unique_ptr<CktOffscreenMetafileCanvas> canvas(CktOffscreenMetafileCanvas::Create(
        bounds.width + 2 * kPdfMargin, bounds.height + 2 * kPdfMargin,
        CktFloatRect(kPdfMargin, kPdfMargin, bounds.width, bounds.height), bounds, CktGraphicsContext::kExport));
    if (canvas == nullptr)
        return nullptr;
    DrawIntoCanvas(canvas.get());
    return canvas->CreateImage();
}
