// A bitmap image: PNG, TIFF, JPEG, GIF, BMP or ICO bytes decoded with their resolution, or a
// Quartz image made by drawing. Bytes that do not decode keep their object and draw the
// placeholder.
#pragma once

#include "CktQuartzGraphicsImage.h"

struct CGImage;
typedef CGImage* CGImageRef;

class CktCGImageGraphicsImage : public CktQuartzGraphicsImage {
    DECLARE_RUNTIME_CLASS(CktCGImageGraphicsImage)
public:
    explicit CktCGImageGraphicsImage(const CktImageData& data);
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
    void Decode(int32_t page) override;

    CGImageRef GetImage() const { return m_image; }
    float GetHorizontalResolution() const { return m_horizontalResolution; }
    float GetVerticalResolution() const { return m_verticalResolution; }
    // The encoding in the type with the image's resolution; false when there is none.
    bool Encode(const CString& type, std::vector<uint8_t>& bytes) const;

private:
    CGImageRef m_image = nullptr;
    float m_horizontalResolution = 72.0f;
    float m_verticalResolution = 72.0f;
};
