// PDF documents of the Quartz stand-in: pages read from PDF bytes, their boxes, and drawing a page
// into a context.
#pragma once

#include <Quartz/CGContext.h>

struct CGPDFDocument;
typedef CGPDFDocument* CGPDFDocumentRef;
struct CGPDFPage;
typedef CGPDFPage* CGPDFPageRef;

enum CGPDFBox : int { kCGPDFMediaBox = 0, kCGPDFCropBox = 1, kCGPDFBleedBox = 2, kCGPDFTrimBox = 3, kCGPDFArtBox = 4 };

// Reads a copy of the bytes; null when they are not a PDF document or it is locked by a password.
// Starts with one reference.
CGPDFDocumentRef CGPDFDocumentCreateWithBytes(const void* bytes, size_t length);
CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document);
void CGPDFDocumentRelease(CGPDFDocumentRef document);
size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document);
// Pages count from 1; null outside. The page belongs to the document.
CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef document, size_t pageNumber);

// The page's box in the page's default space (points, y up). Every box is the page's crop box here.
CGRect CGPDFPageGetBoxRect(CGPDFPageRef page, CGPDFBox box);
// Maps the box into the rectangle, centred, never scaled up; with preserveAspectRatio one scale for
// both axes. The rotation is not applied.
CGAffineTransform CGPDFPageGetDrawingTransform(CGPDFPageRef page, CGPDFBox box, CGRect rect, int rotate,
                                               bool preserveAspectRatio);

// Draws the page in the context's user space taken as the page's default space.
void CGContextDrawPDFPage(CGContextRef context, CGPDFPageRef page);
