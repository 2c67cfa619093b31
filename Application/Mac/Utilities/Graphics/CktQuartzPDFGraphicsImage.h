// A vector image: one page of a PDF document, drawn at any size and rasterised for the bitmap
// types.
#pragma once

#include "CktQuartzGraphicsImage.h"

#include <memory>

class CktCGImageGraphicsImage;
struct CGPDFDocument;
typedef CGPDFDocument* CGPDFDocumentRef;
struct CGPDFPage;
typedef CGPDFPage* CGPDFPageRef;

class CktQuartzPDFGraphicsImage : public CktQuartzGraphicsImage {
    DECLARE_RUNTIME_CLASS(CktQuartzPDFGraphicsImage)
public:
    // Page 0 means page 1.
    CktQuartzPDFGraphicsImage(const CktImageData& data, int32_t page);
    ~CktQuartzPDFGraphicsImage() override;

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

    // The page drawn into a bitmap of its box's size in points, transparent around it; none when
    // there is no page or no bitmap.
    std::unique_ptr<CktCGImageGraphicsImage> Rasterize();
    int32_t GetPageNumber() const { return m_pageNumber; }

private:
    CGPDFPageRef GetPage();

    CGPDFDocumentRef m_document = nullptr;
    CGPDFPageRef m_page = nullptr;
    int32_t m_pageNumber = 1;
};
