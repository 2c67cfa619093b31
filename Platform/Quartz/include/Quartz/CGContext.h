// Drawing contexts of the Quartz stand-in over Cairo: bitmap contexts over caller memory and
// one-page-at-a-time PDF contexts. The default user space of both has its origin at the bottom-left
// corner with y growing upwards, as has their device space (pixels of a bitmap, points of a page).
#pragma once

#include <Quartz/CGImage.h>
#include <Quartz/CGPath.h>

struct CGContext;
typedef CGContext* CGContextRef;

enum CGPathDrawingMode : int {
    kCGPathFill = 0,
    kCGPathEOFill = 1,
    kCGPathStroke = 2,
    kCGPathFillStroke = 3,
    kCGPathEOFillStroke = 4
};

enum CGInterpolationQuality : int {
    kCGInterpolationDefault = 0,
    kCGInterpolationNone = 1,
    kCGInterpolationLow = 2,
    kCGInterpolationHigh = 3
};

CGContextRef CGContextRetain(CGContextRef context);
// The last release of a bitmap context writes what was drawn to its memory; that of a PDF context
// finishes the document.
void CGContextRelease(CGContextRef context);

// The graphics state: transform, clip, colours, alpha, line settings, antialiasing, interpolation.
void CGContextSaveGState(CGContextRef context);
void CGContextRestoreGState(CGContextRef context);

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
void CGContextRotateCTM(CGContextRef context, CGFloat angle);
void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
// User space to device space.
CGAffineTransform CGContextGetCTM(CGContextRef context);
CGPoint CGContextConvertPointToDeviceSpace(CGContextRef context, CGPoint point);
CGPoint CGContextConvertPointToUserSpace(CGContextRef context, CGPoint point);
CGSize CGContextConvertSizeToDeviceSpace(CGContextRef context, CGSize size);
CGSize CGContextConvertSizeToUserSpace(CGContextRef context, CGSize size);
CGRect CGContextConvertRectToDeviceSpace(CGContextRef context, CGRect rect);
CGRect CGContextConvertRectToUserSpace(CGContextRef context, CGRect rect);

void CGContextSetLineWidth(CGContextRef context, CGFloat width);
void CGContextSetLineCap(CGContextRef context, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef context, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef context, CGFloat limit);
// lengths alternately painted and unpainted; a count of 0 (or no lengths) draws solid lines.
void CGContextSetLineDash(CGContextRef context, CGFloat phase, const CGFloat* lengths, size_t count);
void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias);
void CGContextSetInterpolationQuality(CGContextRef context, CGInterpolationQuality quality);
// Multiplies the alpha of everything drawn.
void CGContextSetAlpha(CGContextRef context, CGFloat alpha);

// Setting a colour space makes the colour opaque black in it.
void CGContextSetFillColorSpace(CGContextRef context, CGColorSpaceRef space);
void CGContextSetStrokeColorSpace(CGContextRef context, CGColorSpaceRef space);
void CGContextSetFillColorWithColor(CGContextRef context, CGColorRef color);
void CGContextSetStrokeColorWithColor(CGContextRef context, CGColorRef color);
void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);

// The current path is not part of the graphics state; points are taken through the transform that
// holds when they are added. Drawing or clipping with it empties it.
void CGContextBeginPath(CGContextRef context);
void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef context, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y,
                              CGFloat x, CGFloat y);
void CGContextAddQuadCurveToPoint(CGContextRef context, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
void CGContextClosePath(CGContextRef context);
void CGContextAddRect(CGContextRef context, CGRect rect);
void CGContextAddLines(CGContextRef context, const CGPoint* points, size_t count);
void CGContextAddArc(CGContextRef context, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise);
void CGContextAddEllipseInRect(CGContextRef context, CGRect rect);
void CGContextAddPath(CGContextRef context, CGPathRef path);
bool CGContextIsPathEmpty(CGContextRef context);
// In user space.
CGPoint CGContextGetPathCurrentPoint(CGContextRef context);
CGRect CGContextGetPathBoundingBox(CGContextRef context);
// Whether drawing the current path in that mode would paint the point (user space).
bool CGContextPathContainsPoint(CGContextRef context, CGPoint point, CGPathDrawingMode mode);

void CGContextDrawPath(CGContextRef context, CGPathDrawingMode mode);
void CGContextFillPath(CGContextRef context);
void CGContextEOFillPath(CGContextRef context);
void CGContextStrokePath(CGContextRef context);
void CGContextFillRect(CGContextRef context, CGRect rect);
void CGContextStrokeRect(CGContextRef context, CGRect rect);
void CGContextStrokeRectWithWidth(CGContextRef context, CGRect rect, CGFloat width);
// Makes the rectangle fully transparent, whatever the colours and alpha.
void CGContextClearRect(CGContextRef context, CGRect rect);
void CGContextFillEllipseInRect(CGContextRef context, CGRect rect);
void CGContextStrokeEllipseInRect(CGContextRef context, CGRect rect);

// The clip shrinks to its intersection with the current path's area (non-zero or even-odd rule).
void CGContextClip(CGContextRef context);
void CGContextEOClip(CGContextRef context);
void CGContextClipToRect(CGContextRef context, CGRect rect);
// The bounds of the clip in user space.
CGRect CGContextGetClipBoundingBox(CGContextRef context);

// The image fills the rectangle upright in y-up user space: its first row lies along the top edge
// (the larger y).
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);

// A bitmap context writes what was drawn to its memory now.
void CGContextFlush(CGContextRef context);

// Bitmap contexts: 8 bits per component, 32 bits per pixel, premultiplied alpha (first or last) or
// a skipped byte, in an RGB space. Without data the context allocates and owns the memory; with
// bytesPerRow 0 it takes 4 × width. Contexts made over the same memory draw into one surface.
// Null when the numbers do not describe such a bitmap, a dimension is 0 or above the maximum, or the
// memory cannot be had.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
// The memory with everything drawn so far; null for other contexts.
void* CGBitmapContextGetData(CGContextRef context);
size_t CGBitmapContextGetWidth(CGContextRef context);
size_t CGBitmapContextGetHeight(CGContextRef context);
size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context);
// A copy of the bitmap as an image; null for other contexts.
CGImageRef CGBitmapContextCreateImage(CGContextRef context);

// Where a PDF context writes its document.
struct CGDataConsumer;
typedef CGDataConsumer* CGDataConsumerRef;
typedef size_t (*CGDataConsumerPutBytesCallback)(void* info, const void* buffer, size_t count);
typedef void (*CGDataConsumerReleaseInfoCallback)(void* info);
struct CGDataConsumerCallbacks {
    CGDataConsumerPutBytesCallback putBytes;
    CGDataConsumerReleaseInfoCallback releaseConsumer;
};
CGDataConsumerRef CGDataConsumerCreate(void* info, const CGDataConsumerCallbacks* callbacks);
CGDataConsumerRef CGDataConsumerRetain(CGDataConsumerRef consumer);
void CGDataConsumerRelease(CGDataConsumerRef consumer);

// A PDF context whose pages have the media box (points; (0, 0, 612, 792) when none is given). Null
// without a consumer or for an empty media box.
CGContextRef CGPDFContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox, const void* auxiliaryInfo);
// Pages: drawing goes between a begin and an end; each page starts with a fresh graphics state.
void CGContextBeginPage(CGContextRef context, const CGRect* mediaBox);
void CGContextEndPage(CGContextRef context);
// Writes the rest of the document; drawing after it does nothing.
void CGPDFContextClose(CGContextRef context);

