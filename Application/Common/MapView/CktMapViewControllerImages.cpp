// The map drawn into a one-page PDF.
#include "CktMapViewController.h"

#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktOffscreenMetafileCanvas.h"

#include <memory>

// Draws the whole map into an offscreen metafile canvas with a margin on each side and returns the
// resulting image, or null if no canvas could be made. A pending layout runs first, because the
// bounds depend on it.
CktGraphicsImage* CktMapViewController::CreateMapPDFImage()
{
    if (m_layoutNeeded)
        Layout();
    CktFloatRect bounds;
    GetMapBounds(bounds);
    std::unique_ptr<CktOffscreenMetafileCanvas> canvas(CktOffscreenMetafileCanvas::Create(
        bounds.width + 2 * kMapImageMargin, bounds.height + 2 * kMapImageMargin,
        CktFloatRect(kMapImageMargin, kMapImageMargin, bounds.width, bounds.height), bounds, CktGraphicsContext::kExport));
    if (canvas == nullptr)
        return nullptr;
    DrawIntoCanvas(canvas.get(), bounds);
    return canvas->CreateImage();
}
