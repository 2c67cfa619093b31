/*
 * Opens PDF data through Poppler, hands out its pages and draws them into a Quartz context. A
 * document owns the bytes, the Poppler document and one wrapper per page; the Poppler page inside
 * a wrapper is loaded on first request. Pages carry no reference count, so they are valid only
 * while their document lives. CGPDFPageGetDrawingTransform computes a fit from the page box but
 * does not apply it, so the caller has to add it to the context before CGContextDrawPDFPage.
 */
#include "QuartzInternal.h"

#include <Quartz/CGPDFDocument.h>

#include <algorithm>
#include <memory>
#include <poppler.h>

struct CGPDFPage {
    PopplerPage* page = nullptr;
};

struct CGPDFDocument {
    std::atomic<int> refs{1};
    GBytes* bytes = nullptr;
    PopplerDocument* document = nullptr;
    // Wrappers are allocated separately, so a page pointer given to a caller stays the same for
    // the document's life.
    std::vector<std::unique_ptr<CGPDFPage>> pages;
};

CGPDFDocumentRef CGPDFDocumentCreateWithBytes(const void* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return nullptr;
    // g_bytes_new copies the data, so the caller's buffer is not needed after this call.
    GBytes* data = g_bytes_new(bytes, length);
    GError* error = nullptr;
    PopplerDocument* document = poppler_document_new_from_bytes(data, nullptr, &error);
    if (document == nullptr) {
        if (error != nullptr)
            g_error_free(error);
        g_bytes_unref(data);
        return nullptr;
    }
    CGPDFDocument* result = new CGPDFDocument;
    result->bytes = data;
    result->document = document;
    // Creates empty wrappers so the page count is known without loading a page.
    int count = poppler_document_get_n_pages(document);
    for (int i = 0; i < count; ++i)
        result->pages.push_back(std::make_unique<CGPDFPage>());
    return result;
}

CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document)
{ return QuartzInternal::RetainObject(document); }

void CGPDFDocumentRelease(CGPDFDocumentRef document)
{
    if (!QuartzInternal::DropReference(document))
        return;
    // Pages that were never requested have no Poppler object to release. The document goes after
    // its pages, and the bytes it reads from go last.
    for (auto& page : document->pages)
        if (page->page != nullptr)
            g_object_unref(page->page);
    g_object_unref(document->document);
    g_bytes_unref(document->bytes);
    delete document;
}

size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document)
{
    return document != nullptr ? document->pages.size() : 0;
}

// Page numbers start at 1 while the vector and Poppler count from 0, so page 1 is index 0 and 0 is
// refused. If Poppler cannot load the page, null is returned and the next call tries again.
CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef document, size_t pageNumber)
{
    if (document == nullptr || pageNumber == 0 || pageNumber > document->pages.size())
        return nullptr;
    CGPDFPage* page = document->pages[pageNumber - 1].get();
    if (page->page == nullptr)
        page->page = poppler_document_get_page(document->document, static_cast<int>(pageNumber - 1));
    return page->page != nullptr ? page : nullptr;
}

// The box argument is ignored and the crop box is used for each kind.
CGRect CGPDFPageGetBoxRect(CGPDFPageRef page, CGPDFBox)
{
    if (page == nullptr)
        return CGRectNull;
    PopplerRectangle box;
    poppler_page_get_crop_box(page->page, &box);
    // The corners may come in either order, so they are sorted to give a non-negative size.
    double x1 = std::min(box.x1, box.x2), x2 = std::max(box.x1, box.x2);
    double y1 = std::min(box.y1, box.y2), y2 = std::max(box.y1, box.y2);
    return CGRectMake(static_cast<CGFloat>(x1), static_cast<CGFloat>(y1), static_cast<CGFloat>(x2 - x1),
                      static_cast<CGFloat>(y2 - y1));
}

CGAffineTransform CGPDFPageGetDrawingTransform(CGPDFPageRef page, CGPDFBox box, CGRect rect, int,
                                               bool preserveAspectRatio)
{
    CGRect b = CGPDFPageGetBoxRect(page, box);
    rect = CGRectStandardize(rect);
    // Writing the size tests as negated comparisons also rejects NaN. The positive sizes make the
    // divisions below valid.
    if (CGRectIsNull(b) || !(b.size.width > 0.0f) || !(b.size.height > 0.0f) || CGRectIsNull(rect))
        return CGAffineTransformIdentity;
    // Scales are capped at 1, so a page is shrunk to fit but not enlarged.
    double sx = std::min(1.0, static_cast<double>(rect.size.width) / b.size.width);
    double sy = std::min(1.0, static_cast<double>(rect.size.height) / b.size.height);
    if (preserveAspectRatio)
        sx = sy = std::min(sx, sy);
    // Maps the centre of the box to the centre of the rectangle. A 200 by 100 box in a 100 by 100
    // rectangle, with the aspect ratio kept, scales by 0.5 and gets tx = 50 - 100 * 0.5 = 0 and ty
    // = 50 - 50 * 0.5 = 25.
    double tx = CGRectGetMidX(rect) - CGRectGetMidX(b) * sx;
    double ty = CGRectGetMidY(rect) - CGRectGetMidY(b) * sy;
    return CGAffineTransformMake(static_cast<CGFloat>(sx), 0, 0, static_cast<CGFloat>(sy), static_cast<CGFloat>(tx),
                                 static_cast<CGFloat>(ty));
}

void CGContextDrawPDFPage(CGContextRef context, CGPDFPageRef page)
{
    if (!QuartzInternal::CanDraw(context) || page == nullptr)
        return;
    cairo_t* cr = QuartzInternal::Cairo(context);
    PopplerRectangle box;
    poppler_page_get_crop_box(page->page, &box);
    cairo_save(cr);
    // Poppler draws the crop box from its top-left corner with y growing downwards.
    cairo_translate(cr, std::min(box.x1, box.x2), std::max(box.y1, box.y2));
    cairo_scale(cr, 1.0, -1.0);
    // Cairo's save and restore do not cover the current path, so a leftover path is cleared before
    // Poppler starts drawing.
    cairo_new_path(cr);
    poppler_page_render(page->page, cr);
    cairo_restore(cr);
    QuartzInternal::MarkDrawn(context);
}
