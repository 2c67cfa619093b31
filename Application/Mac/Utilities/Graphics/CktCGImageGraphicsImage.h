// A bitmap image: PNG, TIFF, JPEG, GIF, BMP or ICO bytes decoded with their resolution, or a
// Quartz image made by drawing. Bytes that do not decode keep their object and draw the
// placeholder.
//
// Small pictures decode when the image is made. A larger one reads only its size and resolution
// then, and decodes when it is first drawn or its pixels are asked for: whole when the decoder and
// the document's budget allow, otherwise scaled down to the size it is drawn at (JPEG pictures too
// large to decode whole decode only scaled down).
#pragma once

#include "CktImageDecodeBudget.h"
#include "CktQuartzGraphicsImage.h"

struct CGImage;
typedef CGImage* CGImageRef;

class CktCGImageGraphicsImage : public CktQuartzGraphicsImage {
    DECLARE_RUNTIME_CLASS(CktCGImageGraphicsImage)
public:
    // Pictures of at most this many pixels decode when the image is made.
    static constexpr size_t kEagerDecodePixels = 4u * 1024u * 1024u;

    // The budget, when given, is the document's; the image takes its pixels from it.
    explicit CktCGImageGraphicsImage(const CktImageData& data, const CktImageDecodeBudgetRef& budget = nullptr);
    // Retains the image; no bytes and no type.
    explicit CktCGImageGraphicsImage(CGImageRef image);
    ~CktCGImageGraphicsImage() override;

    CktFloatSize GetPixelSize() const override;
    CktFloatSize GetSize() const override;
    int32_t GetKind() const override;
    CString GetTypeIdentifier() const override;
    void Draw(CktGraphicsContext* context, const CktFloatRect& rect) override;
    bool IsValid() const override;
    void Write(CFile* file) override;
    bool CanEncodeAs(const CString& type) override;
    void WriteAs(CFile* file, const CString& type) override;
    CktGraphicsImage* Clone() const override;
    void Decode(int32_t page) override;

    // The decoded pixels, decoding them now when they are not yet: whole, or for a picture that
    // cannot be decoded whole, scaled down to the most pixels a picture may have; null when they
    // cannot be decoded.
    CGImageRef GetImage() const;
    float GetHorizontalResolution() const { return m_horizontalResolution; }
    float GetVerticalResolution() const { return m_verticalResolution; }
    // The encoding in the type with the image's resolution; false when there is none.
    bool Encode(const CString& type, std::vector<uint8_t>& bytes) const;

private:
    // Decodes to width × height pixels (the picture's own size: whole) unless the pixels held
    // already are at least that many; false when nothing can be drawn.
    bool DecodeAtSize(size_t width, size_t height) const;
    void ReleasePixels() const;
    bool HoldsWhole() const;

    CktImageDecodeBudgetRef m_budget;
    // The size read from the bytes; the decoded pixels may be fewer.
    size_t m_pixelWidth = 0;
    size_t m_pixelHeight = 0;
    // The work any decode takes (pixels times scans).
    size_t m_decodeWork = 0;
    bool m_readable = false;
    bool m_decodesWhole = false;
    mutable CGImageRef m_image = nullptr;
    // What the pixels held took from the budget.
    mutable size_t m_charged = 0;
    mutable size_t m_chargedWork = 0;
    // Set when the bytes did not decode: they are not tried again.
    mutable bool m_decodeFailed = false;
    float m_horizontalResolution = 72.0f;
    float m_verticalResolution = 72.0f;
};
