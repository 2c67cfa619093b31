#include "CktCGImageGraphicsImage.h"

#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"

#include <ImageIO/CGImageDestination.h>
#include <ImageIO/CGImageSource.h>
#include <Quartz/CGContext.h>

IMPLEMENT_RUNTIME_CLASS(CktCGImageGraphicsImage, CktQuartzGraphicsImage)

CktCGImageGraphicsImage::CktCGImageGraphicsImage(const CktImageData& data) : CktQuartzGraphicsImage(data)
{
    if (m_data)
        Decode(0);
}

CktCGImageGraphicsImage::CktCGImageGraphicsImage(CGImageRef image) : CktQuartzGraphicsImage(nullptr), m_image(CGImageRetain(image)) {}

CktCGImageGraphicsImage::~CktCGImageGraphicsImage()
{
    CGImageRelease(m_image);
}

void CktCGImageGraphicsImage::Decode(int32_t page)
{
    CktQuartzGraphicsImage::Decode(page);
    CGImageRelease(m_image);
    m_image = nullptr;
    if (!m_data)
        return;
    CGImageSourceRef source = CGImageSourceCreateWithBytes(m_data->data(), m_data->size());
    if (source == nullptr)
        return;
    if (const char* type = CGImageSourceGetType(source))
        m_typeIdentifier = CString(type);
    m_image = CGImageSourceCreateImageAtIndex(source, 0);
    CGImageSourceProperties properties;
    if (m_image != nullptr && CGImageSourceCopyPropertiesAtIndex(source, 0, &properties) && properties.hasResolution) {
        m_horizontalResolution = properties.dpiWidth;
        m_verticalResolution = properties.dpiHeight;
    }
    CGImageSourceRelease(source);
}

CktFloatSize CktCGImageGraphicsImage::GetPixelSize() const
{
    if (m_image == nullptr)
        return CktFloatSize{};
    return CktFloatSize{static_cast<float>(CGImageGetWidth(m_image)), static_cast<float>(CGImageGetHeight(m_image))};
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

bool CktCGImageGraphicsImage::IsValid() const { return m_image != nullptr; }

void CktCGImageGraphicsImage::Draw(CktGraphicsContext* graphicsContext, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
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
    return m_image != nullptr &&
           CGImageDestinationEncode(m_image, type.GetUTF8().c_str(), m_horizontalResolution, m_verticalResolution, bytes);
}

void CktCGImageGraphicsImage::Write(CFile* file)
{
    if (m_image == nullptr)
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
