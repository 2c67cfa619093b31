// The map drawn into a one-page PDF.
#include "CktMapViewController.h"

#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktOffscreenMetafileCanvas.h"

#include <memory>

namespace CktMapViewControllerImages {
// The margin of a PDF picture around the map, in millimetres.
constexpr float kPdfMargin = 6.35f;
}  // namespace CktMapViewControllerImages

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
