/*
 * Reads the attached pasteboard in terms of the program's own format numbers. IsDataAvailable
 * tells whether a format is offered, and GetData fetches its bytes, converting file names, URLs
 * and pictures where the pasteboard holds them in another form. AttachGeneral selects the general
 * pasteboard; while none is attached, both answer false.
 */
#include "CktDataObject.h"

#include "CString.h"
#include "CktDataSource.h"
#include "CktFileNameBlock.h"
#include "CktGraphicsImage.h"
#include "CktPasteboard.h"

#include <ImageIO/CGImageSource.h>

#include <filesystem>
#include <fstream>
#include <string>

CString CktDataObject::FindPictureFile(const std::vector<CString>& fileNames)
{
    // Only a single file can stand for a picture; with none or several the result is empty.
    if (fileNames.size() != 1)
        return CString();
    const std::string path = fileNames.front().GetUTF8();
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return CString();
    std::ifstream in(path, std::ios::binary);
    char start[4096];
    in.read(start, sizeof start);
    // A file shorter than the buffer is fine: for 100 bytes the read sets the stream's fail state,
    // but gcount still gives 100, and only those are examined.
    const std::streamsize count = in.gcount();
    // The type is judged by the leading bytes, not by the file's extension.
    if (count <= 0 || CGImageSourceGetTypeOfBytes(start, static_cast<size_t>(count)) == nullptr)
        return CString();
    return fileNames.front();
}

CString CktDataObject::GetPictureFile()
{
    std::vector<CString> names;
    if (m_pPasteboard == nullptr || !m_pPasteboard->HasType(CktPasteboard::TypeFileNames) || !m_pPasteboard->ReadFileNames(names))
        return CString();
    return FindPictureFile(names);
}

void CktDataObject::AttachGeneral()
{
    m_pPasteboard = CktPasteboard::GetGeneral();
}

bool CktDataObject::IsDataAvailable(uint32_t format)
{
    if (m_pPasteboard == nullptr)
        return false;
    switch (format) {
    case CktDataSource::FormatFileNames:
        return m_pPasteboard->HasType(CktPasteboard::TypeFileNames);
    case CktDataSource::FormatUrlW:
        return m_pPasteboard->HasType(CktDataSource::UrlWName) || m_pPasteboard->HasType(CktPasteboard::TypeUrl);
    case CktDataSource::FormatImage:
        for (const std::string& type : CktPasteboard::GetSupportedImageTypes())
            if (m_pPasteboard->HasType(type))
                return true;
        // With no image type on the pasteboard, one copied picture file also counts as an image.
        return !GetPictureFile().IsEmpty();
    default: {
        // A format without a type name counts as not available.
        const std::string type = CktDataSource::GetFormatType(format);
        return !type.empty() && m_pPasteboard->HasType(type);
    }
    }
}

bool CktDataObject::GetData(uint32_t format, std::vector<unsigned char>& data)
{
    data.clear();
    if (m_pPasteboard == nullptr)
        return false;
    bool read = false;
    switch (format) {
    case CktDataSource::FormatFileNames: {
        std::vector<CString> names;
        read = m_pPasteboard->ReadFileNames(names);
        if (read)
            data = CktFileNameBlock::Make(names);
        break;
    }
    case CktDataSource::FormatUrlW:
        // The program's own URL flavour is preferred; the general URL type is converted only when
        // that one is absent or unreadable.
        read = m_pPasteboard->HasType(CktDataSource::UrlWName) && m_pPasteboard->ReadData(CktDataSource::UrlWName, data);
        if (!read && m_pPasteboard->HasType(CktPasteboard::TypeUrl)) {
            // The URL type holds UTF-8 text; the flavour is UTF-16 without a byte-order mark.
            std::vector<unsigned char> utf8;
            if (m_pPasteboard->ReadData(CktPasteboard::TypeUrl, utf8) && !utf8.empty()) {
                const CString url(reinterpret_cast<const char*>(utf8.data()), static_cast<unsigned long>(utf8.size()));
                // Each unit is written low byte first: U+0041 becomes 41 00 and U+20AC becomes AC
                // 20.
                for (int index = 0; index < url.GetLength(); ++index) {
                    data.push_back(static_cast<unsigned char>(url.GetAt(index) & 0xFF));
                    data.push_back(static_cast<unsigned char>(url.GetAt(index) >> 8));
                }
                read = true;
            }
        }
        break;
    case CktDataSource::FormatImage: {
        // The first supported type present decides the outcome: if reading it fails, neither later
        // types nor the picture file are tried.
        bool offered = false;
        for (const std::string& type : CktPasteboard::GetSupportedImageTypes())
            if (m_pPasteboard->HasType(type)) {
                read = m_pPasteboard->ReadData(type, data);
                offered = true;
                break;
            }
        if (!offered) {
            const CString path = GetPictureFile();
            const CktImageData bytes = path.IsEmpty() ? nullptr : CktGraphicsImage::ReadFileData(path, CktGraphicsImage::kMaximumDataLength);
            read = bytes != nullptr;
            if (read)
                data.assign(bytes->begin(), bytes->end());
        }
        break;
    }
    default:
        read = IsDataAvailable(format) && m_pPasteboard->ReadData(CktDataSource::GetFormatType(format), data);
        break;
    }
    // An empty result counts as failure, so GetData can return false for a format that
    // IsDataAvailable reported, and data is then always empty.
    if (!read || data.empty()) {
        data.clear();
        return false;
    }
    return true;
}
