/*
 * Wraps a system icon reference as an image that can be drawn on a Quartz context. The static
 * creators look an icon up by file, extension or URL and pass the reference they obtain to Adopt,
 * which moves ownership into a new image. Drawing at a point works out a rectangle and goes on to
 * Draw, which plots the icon directly, or by way of an offscreen bitmap for printing and export.
 */
#include "CktIconRefGraphicsImage.h"

#include "CktCGImageGraphicsImage.h"
#include "CktGraphicsContext.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzGraphicsContext.h"

#include <ImageIO/IconServices.h>
#include <Quartz/CGContext.h>

#include <cmath>
#include <memory>
#include <string>

IMPLEMENT_RUNTIME_CLASS(CktIconRefGraphicsImage, CktGraphicsImage)

CktIconRefGraphicsImage::CktIconRefGraphicsImage(IconRef icon) : m_icon(AcquireIconRef(icon)) {}

CktIconRefGraphicsImage::~CktIconRefGraphicsImage()
{
    ReleaseIconRef(m_icon);
}

CktFloatSize CktIconRefGraphicsImage::GetPixelSize() const { return CktFloatSize{32.0f, 32.0f}; }
CktFloatSize CktIconRefGraphicsImage::GetSize() const { return CktFloatSize{}; }
bool CktIconRefGraphicsImage::IsValid() const { return m_icon != nullptr; }
// No copy is offered, so callers must be ready for null.
CktGraphicsImage* CktIconRefGraphicsImage::Clone() const { return nullptr; }

const SktImageSignature& CktIconRefGraphicsImage::GetSignature() const
{
    // One static object serves all icons, so the returned reference stays valid, but the signature
    // cannot tell two icons apart.
    static const SktImageSignature zero;
    return zero;
}

void CktIconRefGraphicsImage::DrawAtPoint(CktGraphicsContext* context, const CktFloatPoint& point)
{
    // A flipped space gives a negative height; the icon still hangs down from the point.
    const CktFloatSize size = context->ConvertSizeToUser(CktFloatSize{32.0f, 32.0f});
    // The size is 32 device pixels expressed in user units: at a scale of 2 the rectangle is 16
    // units square.
    Draw(context, CktFloatRect(point.x, point.y, std::fabs(size.width), std::fabs(size.height)));
}

void CktIconRefGraphicsImage::Draw(CktGraphicsContext* graphicsContext, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr || m_icon == nullptr)
        return;
    if (graphicsContext->m_kind == CktGraphicsContext::kPrinting || graphicsContext->m_kind == CktGraphicsContext::kExport) {
        // Printed and exported icons go through a bitmap of 128 pixels.
        std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
            CktOffscreenBitmapCanvas::Create(128, 128, 0, 0, 128, 128, CktFloatRect(0, 0, 128, 128), graphicsContext->m_kind));
        CktQuartzGraphicsContext* bitmap = canvas ? CktQuartzGraphicsContext::FromGraphicsContext(canvas->GetGraphicsContext()) : nullptr;
        // If the canvas, its context or the image cannot be had, control falls through to direct
        // plotting below.
        if (bitmap != nullptr) {
            CGContextRef context = bitmap->GetCGContext();
            CGContextSaveGState(context);
            // The canvas has y growing downwards; this flip gives the plot call a y-up space, so
            // the icon is not stored upside down.
            CGContextTranslateCTM(context, 0, 128);
            CGContextScaleCTM(context, 1, -1);
            const CGRect square = CGRectMake(0, 0, 128, 128);
            PlotIconRefInContext(context, &square, m_icon);
            CGContextRestoreGState(context);
            std::unique_ptr<CktGraphicsImage> image(canvas->CreateImage());
            if (image) {
                image->Draw(graphicsContext, rect);
                return;
            }
        }
    }
    CGContextRef context = quartz->GetCGContext();
    const CktFloatRect device = graphicsContext->ConvertRectToDevice(rect);
    // Both lengths are divisors below; the negated test also turns away NaN.
    if (!(device.width > 0) || !(device.height > 0))
        return;
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, rect.x, rect.y + rect.height);
    // Makes one unit equal one device pixel, with y up from the rectangle's bottom edge. A 32-unit
    // rectangle covering 64 pixels gives factors 0.5 and -0.5, and the 64-unit target fills it
    // exactly.
    CGContextScaleCTM(context, rect.width / device.width, -(rect.height / device.height));
    const CGRect target = CGRectMake(0, 0, device.width, device.height);
    PlotIconRefInContext(context, &target, m_icon);
    CGContextRestoreGState(context);
}

CktGraphicsImage* CktIconRefGraphicsImage::CreateFromPath(const CString& path)
{
    const std::string name = path.GetUTF8();
    IconRef icon = GetIconRefFromFile(name.c_str());
    if (icon == nullptr) {
        const size_t slash = name.rfind('/');
        const size_t dot = name.rfind('.');
        std::string extension;
        // The dot must follow at least one character of the last path component: "/a/b.txt" gives
        // "txt", while "/a/.rc" and "/a.b/c" give nothing.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
            extension = name.substr(dot + 1);
        if (!extension.empty())
            icon = GetIconRefFromTypeInfo(extension.c_str());
    }
    if (icon == nullptr)
        icon = GetIconRefFromTypeInfo(nullptr);
    return Adopt(icon);
}

CktGraphicsImage* CktIconRefGraphicsImage::Adopt(IconRef icon)
{
    if (icon == nullptr)
        return nullptr;
    auto* image = new CktIconRefGraphicsImage(icon);
    // The constructor has acquired its own reference, so the one handed in is released here,
    // leaving the image's reference to its destructor.
    ReleaseIconRef(icon);
    return image;
}

CktGraphicsImage* CktIconRefGraphicsImage::CreateForURLApplication(const CString& url)
{
    return Adopt(GetIconRefForURLApplication(url.GetUTF8().c_str()));
}

CktGraphicsImage* CktIconRefGraphicsImage::CreateFromURL(const CString& url)
{
    const CString path = PathFromFileURL(url);
    if (path.IsEmpty())
        return nullptr;
    return CreateFromPath(path);
}
