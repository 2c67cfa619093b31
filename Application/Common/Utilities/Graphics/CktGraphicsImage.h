// An image that can be drawn, measured and saved: topic and background images, icons, previews
// and what offscreen drawing makes. An image keeps the encoded bytes it came from, so that a
// document stores exactly what was inserted, and a decoded form to draw and measure. The type
// of bytes is told from the bytes, never from a name; only PNG, TIFF, JPEG, GIF, BMP, ICO and PDF
// are read.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktImageDecodeBudget.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct __CFBundle;
class CFile;
class CktGraphicsContext;

// The identity of an image's bytes: the CRC-32 of the encoded bytes in the first word, then
// twelve zero bytes; all zero until computed.
struct SktImageSignature {
    uint8_t bytes[16] = {};
    uint32_t GetCrc() const;
    bool operator==(const SktImageSignature& other) const;
    bool operator!=(const SktImageSignature& other) const { return !(*this == other); }
};

// Encoded image bytes, shared by the images made from them.
using CktImageData = std::shared_ptr<const std::vector<uint8_t>>;

class CktGraphicsImage : public CObject {
    DECLARE_RUNTIME_CLASS(CktGraphicsImage)
public:
    enum : int32_t { kKindBitmap = 1, kKindVector = 2 };
    // The most bytes read for one image from a file or an archive entry.
    static constexpr size_t kMaximumDataLength = 256u * 1024u * 1024u;

    CktGraphicsImage() = default;
    ~CktGraphicsImage() override;
    CktGraphicsImage(const CktGraphicsImage&) = delete;
    CktGraphicsImage& operator=(const CktGraphicsImage&) = delete;

    // Whole pixels.
    virtual CktFloatSize GetPixelSize() const;
    // Millimetres.
    virtual CktFloatSize GetSize() const = 0;
    virtual int32_t GetKind() const;
    virtual CString GetTypeIdentifier() const;
    virtual void Draw(CktGraphicsContext* context, const CktFloatRect& rect);
    virtual void DrawAtPoint(CktGraphicsContext* context, const CktFloatPoint& point);
    virtual bool IsValid() const = 0;
    virtual bool HasData() const;
    virtual uint32_t GetDataLength() const;
    // False when there is nothing to write or the write fails.
    virtual bool WriteData(CFile* file);
    virtual bool IsNativeFormat() const;
    virtual void Write(CFile* file);
    virtual bool CanEncodeAs(const CString& type);
    virtual void WriteAs(CFile* file, const CString& type);
    // A new image of the same bytes, the caller's; none without bytes.
    virtual CktGraphicsImage* Clone() const = 0;
    // A new image whose bytes are this one encoded as the type, the caller's; none when it
    // cannot be encoded.
    CktGraphicsImage* CreateEncodedCopy(const CString& type);
    virtual const SktImageSignature& GetSignature() const = 0;

    // Factories: a new image the caller deletes, or none.
    // A bitmap takes its decoded pixels from the budget, when one is given.
    static CktGraphicsImage* CreateFromData(const CktImageData& data, const CktImageDecodeBudgetRef& budget = nullptr);
    static CktGraphicsImage* CreateFromBytes(const void* bytes, size_t length, const CktImageDecodeBudgetRef& budget = nullptr);
    // Reads only "file:" URLs.
    static CktGraphicsImage* CreateFromURL(const CString& url);
    static CktGraphicsImage* CreateFromPath(const CString& path);
    // The rest of the open file from its current position.
    static CktGraphicsImage* CreateFromFile(CFile* file);
    // The PNG resource of that name in the bundle's "Images" folder or a folder below it; the
    // main bundle when none is given.
    static CktGraphicsImage* CreateFromBundleImage(const CString& name, __CFBundle* bundle = nullptr);
    // The eight types the pasteboard takes as images.
    static const std::vector<CString>& GetSupportedImageTypes();

    // The path of a "file:" URL; empty for any other URL. The inverse for an absolute path.
    static CString PathFromFileURL(const CString& url);
    static CString FileURLFromPath(const CString& path);
    // The whole file, or none when it cannot be read or is larger than the limit.
    static CktImageData ReadFileData(const CString& path, size_t limit);
};
