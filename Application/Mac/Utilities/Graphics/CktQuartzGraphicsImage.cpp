#include "CktQuartzGraphicsImage.h"

#include "CFile.h"
#include "CFileException.h"
#include "CktGraphicsContext.h"

#include <ImageIO/CGImageSource.h>

#include <zlib.h>

#include <cstring>

IMPLEMENT_RUNTIME_CLASS(CktQuartzGraphicsImage, CktGraphicsImage)

CktQuartzGraphicsImage::CktQuartzGraphicsImage(const CktImageData& data) : m_data(data) {}

CktQuartzGraphicsImage::~CktQuartzGraphicsImage() = default;

void CktQuartzGraphicsImage::Decode(int32_t)
{
    if (!m_data)
        return;
    // zlib's CRC-32 in the first word, the rest zero.
    uLong crc = crc32(0L, Z_NULL, 0);
    const uint8_t* bytes = m_data->data();
    size_t left = m_data->size();
    while (left > 0) {
        const uInt count = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, bytes, count);
        bytes += count;
        left -= count;
    }
    const uint32_t word = static_cast<uint32_t>(crc);
    m_signature = SktImageSignature{};
    std::memcpy(m_signature.bytes, &word, sizeof(word));
}

void CktQuartzGraphicsImage::Draw(CktGraphicsContext* context, const CktFloatRect& rect)
{
    DrawPlaceholder(context, rect);
}

void CktQuartzGraphicsImage::DrawAtPoint(CktGraphicsContext* context, const CktFloatPoint& point)
{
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
        size_t done = 0;
        while (done < bytes.size()) {
            const unsigned count = static_cast<unsigned>(std::min<size_t>(bytes.size() - done, 1u << 30));
            file->Write(bytes.data() + done, count);
            done += count;
        }
        return true;
    } catch (CFileException* exception) {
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
    for (const char* type : {kUTTypePNG, kUTTypeTIFF, kUTTypeJPEG, kUTTypeGIF, kUTTypeBMP, kUTTypeICO})
        if (m_typeIdentifier == CString(type))
            return true;
    return false;
}

CktGraphicsImage* CktQuartzGraphicsImage::Clone() const
{
    return m_data ? CreateFromData(m_data) : nullptr;
}

const SktImageSignature& CktQuartzGraphicsImage::GetSignature() const { return m_signature; }
