/*
 * Shows one page of a PDF document as an image. The constructor runs Decode, which opens the
 * document from the bytes; the page itself is looked up on first use and cached by GetPage. Sizes
 * and drawing go by the crop box, while Rasterize draws the media box into a bitmap canvas.
 * Writing as PDF puts out the stored bytes, and other types go through Rasterize and the bitmap
 * image's encoder.
 */
#include "CktQuartzPDFGraphicsImage.h"

#include "CktCGImageGraphicsImage.h"
#include "CktGraphicsContext.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktRGBAColor.h"
#include "CktQuartzGraphicsContext.h"

#include <ImageIO/CGImageSource.h>
#include <Quartz/CGContext.h>
#include <Quartz/CGPDFDocument.h>

#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktQuartzPDFGraphicsImage, CktQuartzGraphicsImage)

CktQuartzPDFGraphicsImage::CktQuartzPDFGraphicsImage(const CktImageData& data, int32_t page) : CktQuartzGraphicsImage(data)
{
    // A virtual call inside a constructor reaches this class's own Decode, not that of a class
    // derived from it.
    Decode(page != 0 ? page : 1);
}

CktQuartzPDFGraphicsImage::~CktQuartzPDFGraphicsImage()
{
    CGPDFDocumentRelease(m_document);
}

void CktQuartzPDFGraphicsImage::Decode(int32_t page)
{
    CktQuartzGraphicsImage::Decode(page);
    m_pageNumber = page;
    if (!m_data)
        return;
    m_typeIdentifier = CString(kUTTypePDF);
    CGPDFDocumentRelease(m_document);
    // The cached page belongs to the document just released, so it is dropped with it.
    m_page = nullptr;
    m_document = CGPDFDocumentCreateWithBytes(m_data->data(), m_data->size());
}

CGPDFPageRef CktQuartzPDFGraphicsImage::GetPage()
{
    // PDF pages count from 1, so a negative number finds none. A failed lookup leaves m_page null
    // and is tried again on the next call.
    if (m_page == nullptr && m_document != nullptr && m_pageNumber > 0)
        m_page = CGPDFDocumentGetPage(m_document, static_cast<size_t>(m_pageNumber));
    return m_page;
}

CktFloatSize CktQuartzPDFGraphicsImage::GetPixelSize() const
{
    // The cast is there because GetPage fills the cache; the image looks the same from outside.
    CGPDFPageRef page = const_cast<CktQuartzPDFGraphicsImage*>(this)->GetPage();
    if (page == nullptr)
        return CktFloatSize{};
    const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFCropBox);
    // One pixel per point, rounded up: a box 612.5 wide gives 613.
    return CktFloatSize{static_cast<float>(std::ceil(box.size.width)), static_cast<float>(std::ceil(box.size.height))};
}

CktFloatSize CktQuartzPDFGraphicsImage::GetSize() const
{
    CGPDFPageRef page = const_cast<CktQuartzPDFGraphicsImage*>(this)->GetPage();
    if (page == nullptr)
        return CktFloatSize{};
    const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFCropBox);
    // Points to millimetres, at 72 points and 25.4 mm to the inch: 612 by 792 points gives 215.9
    // by 279.4.
    return CktFloatSize{static_cast<float>(box.size.width * 25.4 / 72.0), static_cast<float>(box.size.height * 25.4 / 72.0)};
}

int32_t CktQuartzPDFGraphicsImage::GetKind() const { return kKindVector; }
CString CktQuartzPDFGraphicsImage::GetTypeIdentifier() const { return CString(); }
// Tells that the bytes opened as a document, not that the wanted page exists.
bool CktQuartzPDFGraphicsImage::IsValid() const { return m_document != nullptr; }

void CktQuartzPDFGraphicsImage::Draw(CktGraphicsContext* graphicsContext, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    // Puts the origin on the rectangle's lower edge and turns y upwards, as PDF pages expect.
    CGContextTranslateCTM(context, rect.GetMinX(), rect.GetMaxY());
    CGContextScaleCTM(context, 1, -1);
    if (CGPDFPageRef page = GetPage()) {
        const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFCropBox);
        // The axes scale separately, so the page is stretched to fill the rectangle: a 200 by 100
        // box in a 400 by 50 rectangle gives 2 and 0.5. An empty box or rectangle gives 0, and
        // nothing is drawn, since a zero scale cannot be inverted.
        const CGFloat sx = box.size.width != 0 ? rect.width / box.size.width : 0;
        const CGFloat sy = box.size.height != 0 ? rect.height / box.size.height : 0;
        if (sx == 0 || sy == 0) {
            CGContextRestoreGState(context);
            return;
        }
        CGContextScaleCTM(context, sx, sy);
        // Brings a crop box that does not start at 0,0 to the origin. After it, coordinates are
        // the page's own, which is why the clip below can use box as it is.
        CGContextConcatCTM(context, CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, CGRectMake(0, 0, box.size.width, box.size.height), 0, false));
        CGContextClipToRect(context, box);
        CGContextDrawPDFPage(context, page);
    }
    CGContextRestoreGState(context);
}

std::unique_ptr<CktCGImageGraphicsImage> CktQuartzPDFGraphicsImage::Rasterize()
{
    CGPDFPageRef page = GetPage();
    if (page == nullptr)
        return nullptr;
    CGRect box = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
    // Rounded up to whole pixels from a zero origin: 595.28 by 841.89 becomes 596 by 842.
    box = CGRectIntegral(CGRectMake(0, 0, box.size.width, box.size.height));
    // Written as a negation so that NaN is turned away as well.
    if (!(box.size.width >= 1) || !(box.size.height >= 1))
        return nullptr;
    // Checked before the casts, which need values that fit an int32_t.
    if (box.size.width > CktOffscreenBitmapCanvas::kMaximumPixelDimension ||
        box.size.height > CktOffscreenBitmapCanvas::kMaximumPixelDimension)
        return nullptr;
    const auto width = static_cast<int32_t>(box.size.width);
    const auto height = static_cast<int32_t>(box.size.height);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(CktOffscreenBitmapCanvas::Create(
        width, height, 0, 0, width, height, CktFloatRect(0, 0, static_cast<float>(width), static_cast<float>(height)),
        CktGraphicsContext::kDisplay));
    CktQuartzGraphicsContext* quartz = canvas ? CktQuartzGraphicsContext::FromGraphicsContext(canvas->GetGraphicsContext()) : nullptr;
    if (quartz == nullptr)
        return nullptr;
    canvas->BeginDrawing();
    // Alpha 0: the background is transparent, not white paper.
    canvas->FillBackground(CktRGBAColor(1, 1, 1, 0));
    // The canvas grows downwards; the page's space grows upwards.
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, 0, height);
    CGContextScaleCTM(context, 1, -1);
    CGContextConcatCTM(context, CGPDFPageGetDrawingTransform(page, kCGPDFMediaBox, box, 0, true));
    CGContextDrawPDFPage(context, page);
    CGContextRestoreGState(context);
    canvas->EndDrawing();
    CktGraphicsImage* image = canvas->CreateImage();
    // The class check is what makes the static_cast below valid; an image of another class is
    // deleted here.
    if (image == nullptr || !image->IsKindOf(&CktCGImageGraphicsImage::classCktCGImageGraphicsImage)) {
        delete image;
        return nullptr;
    }
    return std::unique_ptr<CktCGImageGraphicsImage>(static_cast<CktCGImageGraphicsImage*>(image));
}

void CktQuartzPDFGraphicsImage::Write(CFile* file)
{
    // When there is no raster the file is left untouched.
    std::unique_ptr<CktCGImageGraphicsImage> raster = Rasterize();
    if (raster)
        raster->WriteAs(file, CString(kUTTypePNG));
}

bool CktQuartzPDFGraphicsImage::CanEncodeAs(const CString& type)
{
    if (type == CString(kUTTypePDF))
        return true;
    // For types other than PDF the answer costs a full drawing of the page.
    std::unique_ptr<CktCGImageGraphicsImage> raster = Rasterize();
    return raster && raster->CanEncodeAs(type);
}

void CktQuartzPDFGraphicsImage::WriteAs(CFile* file, const CString& type)
{
    if (type == CString(kUTTypePDF)) {
        // The stored bytes go out as they are, so the file holds the whole document and not just
        // this page.
        WriteData(file);
        return;
    }
    if (std::unique_ptr<CktCGImageGraphicsImage> raster = Rasterize())
        raster->WriteAs(file, type);
}
