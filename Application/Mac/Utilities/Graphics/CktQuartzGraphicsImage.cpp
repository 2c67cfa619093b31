/*
 * Holds an image as its encoded bytes and answers what can be told without decoding pixels: the
 * length, a checksum signature, whether the type is a native one, and writing the bytes back to a
 * file. Drawing at a point goes through Draw, which here paints the placeholder, and IsValid is
 * false to match. The constructor just stores the bytes, so the signature is not computed until
 * Decode runs. Subclasses call that Decode, set the type identifier and override the drawing.
 */
#include "CktQuartzGraphicsImage.h"

#include "CFile.h"
#include "CFileException.h"
#include "CktColorConstants.h"
#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"

#include <ImageIO/CGImageSource.h>
#include <Quartz/CGContext.h>

#include <zlib.h>

#include <cstring>

IMPLEMENT_RUNTIME_CLASS(CktQuartzGraphicsImage, CktGraphicsImage)

CktQuartzGraphicsImage::CktQuartzGraphicsImage(const CktImageData& data) : m_data(data) {}

CktQuartzGraphicsImage::~CktQuartzGraphicsImage() = default;

void CktQuartzGraphicsImage::Decode(int32_t)
{
    // Without bytes the signature is left as it was.
    if (!m_data)
        return;
    // zlib's CRC-32 in the first word, the rest zero.
    uLong crc = crc32(0L, Z_NULL, 0);
    const uint8_t* bytes = m_data->data();
    size_t left = m_data->size();
    while (left > 0) {
        // zlib takes the length as a uInt, so a long buffer is fed in pieces of at most 1 GiB with
        // the running CRC passed on: 2.5 GiB goes in as 1, 1 and 0.5.
        const uInt count = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, bytes, count);
        bytes += count;
        left -= count;
    }
    const uint32_t word = static_cast<uint32_t>(crc);
    m_signature = SktImageSignature{};
    // The word is copied in the machine's own byte order.
    std::memcpy(m_signature.bytes, &word, sizeof(word));
}

void CktQuartzGraphicsImage::Draw(CktGraphicsContext* context, const CktFloatRect& rect)
{
    DrawPlaceholder(context, rect);
}

void CktQuartzGraphicsImage::DrawAtPoint(CktGraphicsContext* context, const CktFloatPoint& point)
{
    // Draw is virtual, and so is GetSize, so a subclass is drawn its own way at its own size.
    const CktFloatSize size = GetSize();
    Draw(context, CktFloatRect(point.x, point.y, size.width, size.height));
}

bool CktQuartzGraphicsImage::IsValid() const { return false; }
bool CktQuartzGraphicsImage::HasData() const { return m_data != nullptr; }
uint32_t CktQuartzGraphicsImage::GetDataLength() const { return m_data ? static_cast<uint32_t>(m_data->size()) : 0; }

bool CktQuartzGraphicsImage::WriteBytes(CFile* file, const std::vector<uint8_t>& bytes)
{
    if (file == nullptr)
        return false;
    try {
        // An empty vector succeeds without touching the file.
        size_t done = 0;
        while (done < bytes.size()) {
            const unsigned count = static_cast<unsigned>(std::min<size_t>(bytes.size() - done, 1u << 30));
            file->Write(bytes.data() + done, count);
            done += count;
        }
        return true;
    } catch (CFileException* exception) {
        // The exception arrives by pointer and has to be deleted here. Pieces written before the
        // failure stay in the file.
        exception->Delete();
        return false;
    }
}

bool CktQuartzGraphicsImage::WriteData(CFile* file)
{
    return m_data && WriteBytes(file, *m_data);
}

bool CktQuartzGraphicsImage::IsNativeFormat() const
{
    // PDF is not in the list, and an identifier that no subclass has set matches nothing, so both
    // answer false.
    for (const char* type : {kUTTypePNG, kUTTypeTIFF, kUTTypeJPEG, kUTTypeGIF, kUTTypeBMP, kUTTypeICO})
        if (m_typeIdentifier == CString(type))
            return true;
    return false;
}

CktGraphicsImage* CktQuartzGraphicsImage::Clone() const
{
    // Just the bytes are handed on; the source URL is not passed along.
    return m_data ? CreateFromData(m_data) : nullptr;
}

const SktImageSignature& CktQuartzGraphicsImage::GetSignature() const { return m_signature; }

void CktQuartzGraphicsImage::DrawPlaceholder(CktGraphicsContext* graphicsContext, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    const CGFloat p = graphicsContext->GetDevicePixelLength();
    CGContextSaveGState(context);
    CGContextSetRGBFillColor(context, 0, 0, 0, 0.33);
    CGContextFillRect(context, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    // p is one device pixel in user units. With p = 0.5 and a rect from 0 to 100, the frame runs
    // from 1 to 99 and the dashes are 1.5 on and 1 off.
    const CGFloat left = rect.GetMinX() + 2 * p, top = rect.GetMinY() + 2 * p;
    const CGFloat right = rect.GetMaxX() - 2 * p, bottom = rect.GetMaxY() - 2 * p;
    const CGFloat half = 0.5 * p;
    const CGFloat dashes[] = {3 * p, 2 * p};
    CGContextSetLineWidth(context, p);
    CGContextSetStrokeColorWithColor(context, kWhiteCGColor);
    CGContextSetLineDash(context, 0, dashes, 2);
    CGContextBeginPath(context);
    CGContextAddRect(context, CGRectMake(left, top, right - left, bottom - top));
    CGContextMoveToPoint(context, left + half, top + half);
    CGContextAddLineToPoint(context, right - half, bottom - half);
    CGContextMoveToPoint(context, left + half, bottom - half);
    CGContextAddLineToPoint(context, right - half, top + half);
    CGContextStrokePath(context);
    CGContextRestoreGState(context);
}
