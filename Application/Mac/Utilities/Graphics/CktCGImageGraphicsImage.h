// A bitmap image: PNG, TIFF, JPEG, GIF, BMP or ICO bytes decoded with their resolution, or a
// Quartz image made by drawing. Bytes that do not decode keep their object and draw the
// placeholder.
//
// Small pictures decode when the image is made, unless the document's budget has them wait to be
// drawn. A larger one reads only its size and resolution
// then, and decodes when it is first drawn or its pixels are asked for: whole when the decoder and
// the document's budget allow, otherwise scaled down to the size it is drawn at (JPEG pictures too
// large to decode whole decode only scaled down). Drawn in the window, it decodes in the
// background and draws its frame until its pixels come; every other drawing decodes at once.
#pragma once

#include "CktImageDecodeBudget.h"
#include "CktQuartzGraphicsImage.h"

#include <memory>

struct CGImage;
typedef CGImage* CGImageRef;
struct CktCGImagePendingDecode;

class CktCGImageGraphicsImage : public CktQuartzGraphicsImage {
    DECLARE_RUNTIME_CLASS(CktCGImageGraphicsImage)
public:
    // Pictures of at most this many pixels, and this much decoding work (pixels times scans),
    // decode when the image is made (but for a budget that has them decode when drawn).
    static constexpr size_t kEagerDecodePixels = 4u * 1024u * 1024u;
    static constexpr size_t kEagerDecodeWork = 16u * 1024u * 1024u;
    // Decodes in the background running at one time; the others wait their turn.
    static constexpr int kMostBackgroundDecodes = 2;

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
    // Whether a decode in the background is under way (or waits its turn) for this picture.
    bool IsDecodingInBackground() const { return m_pending != nullptr; }
    // The decodes started in the background so far, and those run at once on the calling thread.
    static uint64_t GetBackgroundDecodeCount();
    static uint64_t GetImmediateDecodeCount();

private:
    // Decodes to width × height pixels (the picture's own size: whole) unless the pixels held
    // already are at least that many; false when nothing can be drawn.
    bool DecodeAtSize(size_t width, size_t height) const;
    // The same in the background when the pass allows it: true when the pixels are held or a
    // decode is under way, whose end asks for the device area to be drawn again.
    bool PrepareAtSize(size_t width, size_t height, CktGraphicsContext* context, const CktFloatRect& deviceArea);
    bool Holds(size_t width, size_t height) const;
    // Whether a decode to that size may run now, taking its share of the budget when it may.
    bool TakeShare(size_t width, size_t height) const;
    // Keeps the pixels decoded to that size, or gives the share back when there are none or the
    // pixels held serve already.
    void Accept(CGImageRef decoded, size_t width, size_t height, size_t work) const;
    void ReleasePixels() const;
    bool HoldsWhole() const;
    // The decode in the background is forgotten; its pixels, when they come, are let go.
    void CancelPending();
    static void StartPending(const std::shared_ptr<CktCGImagePendingDecode>& pending);
    static void FinishPending(const std::shared_ptr<CktCGImagePendingDecode>& pending);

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
    std::shared_ptr<CktCGImagePendingDecode> m_pending;
    float m_horizontalResolution = 72.0f;
    float m_verticalResolution = 72.0f;
};
