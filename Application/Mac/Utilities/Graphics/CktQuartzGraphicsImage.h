// An image over encoded bytes: the bytes, the type identifier they have, the place they were
// read from and their signature.
#pragma once

#include "CktGraphicsImage.h"

class CktQuartzGraphicsImage : public CktGraphicsImage {
    DECLARE_RUNTIME_CLASS(CktQuartzGraphicsImage)
public:
    explicit CktQuartzGraphicsImage(const CktImageData& data);
    ~CktQuartzGraphicsImage() override;

    void Draw(CktGraphicsContext* context, const CktFloatRect& rect) override;
    void DrawAtPoint(CktGraphicsContext* context, const CktFloatPoint& point) override;
    bool IsValid() const override;
    bool HasData() const override;
    uint32_t GetDataLength() const override;
    bool WriteData(CFile* file) override;
    bool IsNativeFormat() const override;
    CktGraphicsImage* Clone() const override;
    const SktImageSignature& GetSignature() const override;

    // Computes the signature from the bytes.
    virtual void Decode(int32_t page);

    const CktImageData& GetData() const { return m_data; }
    const CString& GetSourceURL() const { return m_sourceURL; }
    void SetSourceURL(const CString& url) { m_sourceURL = url; }

    // The mark of an image with nothing to draw: a dark veil with a dashed white cross.
    static void DrawPlaceholder(CktGraphicsContext* context, const CktFloatRect& rect);

protected:
    // Writes bytes to the file; false when the write fails.
    static bool WriteBytes(CFile* file, const std::vector<uint8_t>& bytes);

    SktImageSignature m_signature;
    CString m_sourceURL;
    CktImageData m_data;
    CString m_typeIdentifier;
};
