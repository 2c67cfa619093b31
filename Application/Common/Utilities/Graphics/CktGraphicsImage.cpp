/*
 * Turns encoded bytes into images and supplies the defaults of the image class. The creators feed
 * one another: a path becomes a file URL, the URL is turned back into a path whose bytes are read,
 * and CreateImage has the type told from those bytes before it passes them to the installed
 * factory. Bytes read through a URL carry that URL along; bytes from memory or an open file carry
 * none. Input that cannot be used gives null.
 */
#include "CktGraphicsImage.h"

#include "CFile.h"
#include "CFileException.h"
#include "CMemFile.h"
#include "CktGraphicsImageFactory.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <ImageIO/CGImageSource.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <strings.h>

IMPLEMENT_RUNTIME_CLASS(CktGraphicsImage, CObject)

uint32_t SktImageSignature::GetCrc() const
{
    uint32_t crc = 0;
    // Copied rather than cast, since a byte array need not be aligned for a 32-bit read; the value
    // comes out in the machine's own byte order.
    std::memcpy(&crc, bytes, sizeof(crc));
    return crc;
}

bool SktImageSignature::operator==(const SktImageSignature& other) const
{
    return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
}

CktGraphicsImage::~CktGraphicsImage() = default;

// An image class that overrides none of these counts as a bitmap of no size that has no data,
// draws nothing and refuses every encoding.
CktFloatSize CktGraphicsImage::GetPixelSize() const { return CktFloatSize{}; }
int32_t CktGraphicsImage::GetKind() const { return kKindBitmap; }
CString CktGraphicsImage::GetTypeIdentifier() const { return CString(); }
void CktGraphicsImage::Draw(CktGraphicsContext*, const CktFloatRect&) {}
void CktGraphicsImage::DrawAtPoint(CktGraphicsContext*, const CktFloatPoint&) {}
bool CktGraphicsImage::HasData() const { return false; }
uint32_t CktGraphicsImage::GetDataLength() const { return 0; }
bool CktGraphicsImage::WriteData(CFile*) { return false; }
bool CktGraphicsImage::IsNativeFormat() const { return false; }
void CktGraphicsImage::Write(CFile*) {}
bool CktGraphicsImage::CanEncodeAs(const CString&) { return false; }
void CktGraphicsImage::WriteAs(CFile*, const CString&) {}

// Encodes into a memory file and makes the image from the result, so its type is told from the new
// bytes and not taken from the argument. The copy is charged to no decoding budget.
CktGraphicsImage* CktGraphicsImage::CreateEncodedCopy(const CString& type)
{
    if (!CanEncodeAs(type))
        return nullptr;
    CMemFile encoded;
    WriteAs(&encoded, type);
    const auto length = static_cast<unsigned>(encoded.GetLength());
    if (length == 0)
        return nullptr;
    std::vector<unsigned char> bytes(length);
    // Writing left the position at the end, where a read would give nothing.
    encoded.SeekToBegin();
    if (encoded.Read(bytes.data(), length) != length)
        return nullptr;
    return CreateFromBytes(bytes.data(), bytes.size());
}

namespace CktGraphicsImageDetail {

// The image of the bytes read from the URL (empty when they were not read from a file), charged to
// the budget when one is given.
CktGraphicsImage* CreateImage(const CktImageData& data, const CString& sourceURL, const CktImageDecodeBudgetRef& budget)
{
    if (!data || data->empty())
        return nullptr;
    const char* type = CGImageSourceGetTypeOfBytes(data->data(), data->size());
    if (type == nullptr)
        return nullptr;  // QuickDraw pictures and anything else unknown give no image
    CktGraphicsImageFactory* factory = CktGraphicsImageFactory::Get();
    return factory != nullptr ? factory->CreateImage(data, type, sourceURL, budget) : nullptr;
}

}  // namespace CktGraphicsImageDetail

CktGraphicsImage* CktGraphicsImage::CreateFromData(const CktImageData& data, const CktImageDecodeBudgetRef& budget)
{
    return CktGraphicsImageDetail::CreateImage(data, CString(), budget);
}

CktGraphicsImage* CktGraphicsImage::CreateFromBytes(const void* bytes, size_t length, const CktImageDecodeBudgetRef& budget)
{
    if (bytes == nullptr || length == 0)
        return nullptr;
    const auto* first = static_cast<const uint8_t*>(bytes);
    // Copies the bytes, so the caller may free its buffer as soon as this returns.
    return CreateFromData(std::make_shared<const std::vector<uint8_t>>(first, first + length), budget);
}

CString CktGraphicsImage::PathFromFileURL(const CString& url)
{
    std::string text = url.GetUTF8();
    const std::string scheme = "file://";
    if (text.size() < scheme.size() || strncasecmp(text.c_str(), scheme.c_str(), scheme.size()) != 0)
        return CString();
    std::string rest = text.substr(scheme.size());
    if (rest.compare(0, 9, "localhost") == 0)
        rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/')
        return CString();  // a file on another host
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // A percent sign counts as an escape only with two hex digits after it; otherwise it is
        // kept as it stands, so "/100%" comes through unchanged.
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (rest[i] == '?' || rest[i] == '#') {
            break;
        } else {
            path += rest[i];
        }
    }
    // An escape of %00 decodes to a zero byte, at which c_str() would end the string and so name a
    // different file.
    if (path.find('\0') != std::string::npos)
        return CString();
    return CString(path.c_str());
}

// Works on the UTF-8 bytes, so a character outside ASCII becomes several escapes: "é" gives
// "%C3%A9". Escaping "%", "?" and "#" is what lets PathFromFileURL return the same path.
CString CktGraphicsImage::FileURLFromPath(const CString& path)
{
    std::string text = path.GetUTF8();
    std::string url = "file://";
    static const char hex[] = "0123456789ABCDEF";
    // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 127 as well.
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("/-_.~", c) != nullptr) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return CString(url.c_str());
}

CktImageData CktGraphicsImage::ReadFileData(const CString& path, size_t limit)
{
    std::string name = path.GetUTF8();
    std::error_code error;
    // Folders, pipes and devices are refused here; with the error code, a missing file gives false
    // instead of an exception.
    if (name.empty() || !std::filesystem::is_regular_file(name, error))
        return nullptr;
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return nullptr;
    auto data = std::make_shared<std::vector<uint8_t>>();
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof(buffer));
        // The last block is usually short and puts the stream in a failed state, yet its bytes
        // still count, so they are appended before the loop condition ends the loop.
        std::streamsize count = in.gcount();
        if (count <= 0)
            break;
        // Checked against the bytes actually read, before they are added, so a file that grows
        // during the read cannot pass the limit either.
        if (data->size() + static_cast<size_t>(count) > limit)
            return nullptr;
        data->insert(data->end(), buffer, buffer + count);
    }
    // Reaching the end sets only the end and fail bits; the bad bit means a real read error, and a
    // partial file is not returned. An empty file gives an empty vector, which CreateImage turns
    // into null.
    if (in.bad())
        return nullptr;
    return data;
}

CktGraphicsImage* CktGraphicsImage::CreateFromURL(const CString& url)
{
    const CString path = PathFromFileURL(url);
    if (path.IsEmpty())
        return nullptr;
    CktImageData data = ReadFileData(path, kMaximumDataLength);
    if (!data)
        return nullptr;
    return CktGraphicsImageDetail::CreateImage(data, url, nullptr);
}

CktGraphicsImage* CktGraphicsImage::CreateFromPath(const CString& path)
{
    // Only absolute paths are taken. Going through a URL gives the image a source URL, as if it
    // had been opened by one.
    if (path.IsEmpty() || path.GetAt(0) != u'/')
        return nullptr;
    return CreateFromURL(FileURLFromPath(path));
}

CktGraphicsImage* CktGraphicsImage::CreateFromFile(CFile* file)
{
    try {
        const uint64_t length = file->GetLength();
        const uint64_t position = file->GetPosition();
        // The position is compared first because the lengths are unsigned: past the end, the
        // subtraction would wrap to a huge number.
        if (length == 0 || position >= length || length - position > kMaximumDataLength)
            return nullptr;
        auto data = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(length - position));
        size_t done = 0;
        while (done < data->size()) {
            // Asks for at most 1 MiB at a time and adds up what arrives, so short reads are fine.
            unsigned count = file->Read(data->data() + done, static_cast<unsigned>(std::min<size_t>(data->size() - done, 1u << 20)));
            if (count == 0)
                break;
            done += count;
        }
        // If the file ended early, this drops the zero bytes that were never filled.
        data->resize(done);
        return CreateFromData(data);
    } catch (CFileException* exception) {
        // The exception is thrown as a pointer, so whoever catches it must delete it; other
        // exception types pass on to the caller.
        exception->Delete();
        return nullptr;
    }
}

CktGraphicsImage* CktGraphicsImage::CreateFromBundleImage(const CString& name, __CFBundle* bundle)
{
    // The name must be a single file name; a slash could lead out of the "Images" folder.
    if (name.IsEmpty() || name.Find(CString(u"/")) >= 0 || name == CString(u"..") || name == CString(u"."))
        return nullptr;
    if (bundle == nullptr)
        bundle = CFBundleGetMainBundle();
    std::string file = name.GetUTF8() + ".png";
    std::filesystem::path images = std::filesystem::path(CFStringGetUTF8(CFBundleGetResourcesPath(bundle))) / "Images";
    std::error_code error;
    std::filesystem::path found;
    // A file directly in "Images" wins over one of the same name in a folder below it.
    if (std::filesystem::is_regular_file(images / file, error)) {
        found = images / file;
    } else if (std::filesystem::is_directory(images, error)) {
        // The error code ends the search quietly where the plain increment would throw. The order
        // of the walk is unspecified, so a name found in two subfolders may give either.
        for (auto it = std::filesystem::recursive_directory_iterator(images, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_directory(error) && std::filesystem::is_regular_file(it->path() / file, error)) {
                found = it->path() / file;
                break;
            }
        }
    }
    if (found.empty())
        return nullptr;
    return CreateFromURL(FileURLFromPath(CString(found.string().c_str())));
}

const std::vector<CString>& CktGraphicsImage::GetSupportedImageTypes()
{
    // Built on the first call and kept, so the returned reference stays valid for later use.
    static const std::vector<CString> types = {
        CString(kUTTypePNG), CString(NSTIFFPboardType), CString(kUTTypeTIFF), CString(kUTTypeJPEG2000),
        CString(kUTTypeJPEG), CString(kUTTypeGIF), CString(kUTTypeBMP), CString(kUTTypeICO)};
    return types;
}
