#include "CktCGImageGraphicsImage.h"

#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"

#include <ImageIO/CGImageDestination.h>
#include <ImageIO/CGImageSource.h>
#include <Quartz/CGContext.h>

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktCGImageGraphicsImage, CktQuartzGraphicsImage)

CktCGImageGraphicsImage::CktCGImageGraphicsImage(const CktImageData& data, const CktImageDecodeBudgetRef& budget)
    : CktQuartzGraphicsImage(data), m_budget(budget)
{
    if (m_data)
        Decode(0);
}

CktCGImageGraphicsImage::CktCGImageGraphicsImage(CGImageRef image)
    : CktQuartzGraphicsImage(nullptr), m_pixelWidth(CGImageGetWidth(image)), m_pixelHeight(CGImageGetHeight(image)),
      m_readable(image != nullptr), m_decodesWhole(image != nullptr), m_image(CGImageRetain(image))
{
}

CktCGImageGraphicsImage::~CktCGImageGraphicsImage()
{
    ReleasePixels();
}

void CktCGImageGraphicsImage::ReleasePixels() const
{
    CGImageRelease(m_image);
    m_image = nullptr;
    if (m_budget)
        m_budget->Give(m_charged, m_chargedWork);
    m_charged = 0;
    m_chargedWork = 0;
}

void CktCGImageGraphicsImage::Decode(int32_t page)
{
    CktQuartzGraphicsImage::Decode(page);
    ReleasePixels();
    m_readable = false;
    m_decodesWhole = false;
    m_decodeFailed = false;
    m_pixelWidth = m_pixelHeight = 0;
    m_decodeWork = 0;
    if (!m_data)
        return;
    CGImageSourceRef source = CGImageSourceCreateWithBytes(m_data->data(), m_data->size());
    if (source == nullptr)
        return;
    if (const char* type = CGImageSourceGetType(source))
        m_typeIdentifier = CString(type);
    CGImageSourceProperties properties;
    if (CGImageSourceCopyHeaderPropertiesAtIndex(source, 0, &properties)) {
        m_readable = true;
        m_decodesWhole = properties.decodesWhole;
        m_pixelWidth = properties.pixelWidth;
        m_pixelHeight = properties.pixelHeight;
        m_decodeWork = properties.decodeWork;
        if (properties.hasResolution) {
            m_horizontalResolution = properties.dpiWidth;
            m_verticalResolution = properties.dpiHeight;
        }
    }
    CGImageSourceRelease(source);
    // A small picture decodes now, so that bytes that do not decode make no valid image.
    if (m_readable && m_decodesWhole && m_pixelWidth * m_pixelHeight <= kEagerDecodePixels &&
        !DecodeAtSize(m_pixelWidth, m_pixelHeight) && m_decodeFailed) {
        m_readable = false;
        m_pixelWidth = m_pixelHeight = 0;
    }
}

bool CktCGImageGraphicsImage::DecodeAtSize(size_t width, size_t height) const
{
    if (m_image != nullptr && CGImageGetWidth(m_image) >= width && CGImageGetHeight(m_image) >= height)
        return true;
    const bool whole = width == m_pixelWidth && height == m_pixelHeight;
    if (!m_data || !m_readable || m_decodeFailed || width == 0 || height == 0 || (whole && !m_decodesWhole))
        return m_image != nullptr;
    const size_t pixels = width * height;
    if (m_budget && !m_budget->Take(pixels, m_decodeWork))
        return m_image != nullptr;
    CGImageRef decoded = nullptr;
    if (CGImageSourceRef source = CGImageSourceCreateWithBytes(m_data->data(), m_data->size())) {
        decoded = whole ? CGImageSourceCreateImageAtIndex(source, 0)
                        : CGImageSourceCreateScaledImageAtIndex(source, 0, width, height);
        CGImageSourceRelease(source);
    }
    if (decoded == nullptr) {
        if (m_budget)
            m_budget->Give(pixels, m_decodeWork);
        m_decodeFailed = true;
        return m_image != nullptr;
    }
    ReleasePixels();
    m_image = decoded;
    m_charged = pixels;
    m_chargedWork = m_decodeWork;
    return true;
}

bool CktCGImageGraphicsImage::HoldsWhole() const
{
    return m_image != nullptr && CGImageGetWidth(m_image) == m_pixelWidth && CGImageGetHeight(m_image) == m_pixelHeight;
}

CGImageRef CktCGImageGraphicsImage::GetImage() const
{
    if ((DecodeAtSize(m_pixelWidth, m_pixelHeight) && HoldsWhole()) || !m_readable || m_pixelWidth == 0 || m_pixelHeight == 0)
        return m_image;
    // Too large to decode whole: the most pixels a picture may have, in its proportions.
    const double scale = std::min(1.0, std::sqrt(static_cast<double>(kCGImageSourceMaximumPixels) /
                                                 (static_cast<double>(m_pixelWidth) * static_cast<double>(m_pixelHeight))));
    DecodeAtSize(std::max<size_t>(1, static_cast<size_t>(m_pixelWidth * scale)),
                 std::max<size_t>(1, static_cast<size_t>(m_pixelHeight * scale)));
    return m_image;
}

CktFloatSize CktCGImageGraphicsImage::GetPixelSize() const
{
    if (!m_readable)
        return CktFloatSize{};
    return CktFloatSize{static_cast<float>(m_pixelWidth), static_cast<float>(m_pixelHeight)};
}

CktFloatSize CktCGImageGraphicsImage::GetSize() const
{
    const CktFloatSize pixels = GetPixelSize();
    return CktFloatSize{pixels.width * 25.4f / m_horizontalResolution, pixels.height * 25.4f / m_verticalResolution};
}

int32_t CktCGImageGraphicsImage::GetKind() const
{
    return m_typeIdentifier == CString(kUTTypePDF) ? kKindVector : kKindBitmap;
}

CString CktCGImageGraphicsImage::GetTypeIdentifier() const { return m_typeIdentifier; }

bool CktCGImageGraphicsImage::IsValid() const { return m_readable; }

CktGraphicsImage* CktCGImageGraphicsImage::Clone() const
{
    return m_data ? new CktCGImageGraphicsImage(m_data, m_budget) : nullptr;
}

void CktCGImageGraphicsImage::Draw(CktGraphicsContext* graphicsContext, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    // Whole when it can be; else at the size it covers on the device, no larger than the picture.
    if (m_readable && !(DecodeAtSize(m_pixelWidth, m_pixelHeight) && HoldsWhole())) {
        const CktFloatRect device = graphicsContext->ConvertRectToDevice(rect);
        double width = std::min<double>(std::ceil(std::fabs(device.width)), static_cast<double>(m_pixelWidth));
        double height = std::min<double>(std::ceil(std::fabs(device.height)), static_cast<double>(m_pixelHeight));
        if (width * height > static_cast<double>(kCGImageSourceMaximumPixels)) {
            const double scale = std::sqrt(static_cast<double>(kCGImageSourceMaximumPixels) / (width * height));
            width = std::floor(width * scale);
            height = std::floor(height * scale);
        }
        if (width >= 1.0 && height >= 1.0)
            DecodeAtSize(static_cast<size_t>(width), static_cast<size_t>(height));
    }
    if (m_image == nullptr) {
        DrawPlaceholder(graphicsContext, rect);
        return;
    }
    // The map grows downwards; the flip keeps the picture upright.
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, rect.x, rect.y + rect.height);
    CGContextScaleCTM(context, 1, -1);
    CGContextDrawImage(context, CGRectMake(0, 0, rect.width, rect.height), m_image);
    CGContextRestoreGState(context);
}

bool CktCGImageGraphicsImage::Encode(const CString& type, std::vector<uint8_t>& bytes) const
{
    CGImageRef image = GetImage();
    return image != nullptr &&
           CGImageDestinationEncode(image, type.GetUTF8().c_str(), m_horizontalResolution, m_verticalResolution, bytes);
}

void CktCGImageGraphicsImage::Write(CFile* file)
{
    if (!m_readable)
        return;
    if (IsNativeFormat()) {
        WriteData(file);
        return;
    }
    std::vector<uint8_t> bytes;
    if (Encode(CString(kUTTypePNG), bytes))
        WriteBytes(file, bytes);
}

bool CktCGImageGraphicsImage::CanEncodeAs(const CString& type)
{
    const std::string name = type.GetUTF8();
    for (const std::string& writable : CGImageDestinationCopyTypeIdentifiers())
        if (writable == name)
            return true;
    return false;
}

void CktCGImageGraphicsImage::WriteAs(CFile* file, const CString& type)
{
    std::vector<uint8_t> bytes;
    if (Encode(type, bytes))
        WriteBytes(file, bytes);
}
