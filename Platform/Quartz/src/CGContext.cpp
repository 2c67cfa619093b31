/*
 * Drawing contexts on top of Cairo, for bitmap memory, PDF streams and existing Cairo contexts.
 * Path calls map their points at once to Cairo's device space and gather them in the context's own
 * path; painting or clipping with that path replays it into Cairo and then empties it. Colours,
 * alpha and interpolation live in the context's state, while transform, clip and pen live in
 * Cairo, so both state stacks must move in step. Drawing marks a bitmap's store dirty, and a flush
 * then brings the bitmap memory up to date. Bitmap contexts that describe the same memory in the
 * same way share one store, found through a registry under a mutex.
 */
#include "QuartzInternal.h"

#include <Quartz/QuartzCairo.h>

#include <algorithm>
#include <cairo-pdf.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/mman.h>

namespace QuartzContextDetail {

// The memory of a bitmap and the Cairo surface that draws it. Contexts over the same memory share
// one store. Unless the memory has Cairo's own layout, the surface keeps the pixels and writes them
// to the memory when they are asked for.
struct BitmapStore {
    // Counted by a plain int because it changes only with the registry mutex held.
    int refs = 1;
    uint8_t* data = nullptr;
    bool ownsData = false;
    // Set only for memory allocated here; FreePixels needs the same size again to choose between
    // free and munmap.
    size_t dataBytes = 0;
    size_t width = 0, height = 0, bytesPerRow = 0;
    CGBitmapInfo info = 0;
    QuartzInternal::PixelLayout layout;
    // True when the surface draws straight into data, so that a flush has nothing to convert.
    bool native = false;
    // Set by MarkDrawn and cleared by CGContextFlush. It belongs to the store, so drawing through
    // one context is seen by a flush of another that shares the store.
    bool dirty = false;
    cairo_surface_t* surface = nullptr;
};

// Pixels of large bitmaps come in whole huge pages, cleared by the system: a fresh window-sized
// bitmap then costs a couple of page faults instead of one per 4 KB. Smaller ones use the heap.
constexpr size_t HugePageBytes = 2 * 1024 * 1024;

// Rounds up to whole huge pages by adding one less than a page and masking the low bits: 3 MB
// becomes 4 MB, while exactly 2 MB stays 2 MB. Sizes below one huge page come back unchanged.
size_t PixelBytesRounded(size_t bytes)
{ return bytes >= HugePageBytes ? (bytes + HugePageBytes - 1) & ~(HugePageBytes - 1) : bytes; }

// Cleared memory for pixels; nullptr when there is none.
void* AllocatePixels(size_t bytes)
{
    // This threshold must be the same as the one in FreePixels, or heap memory would go to munmap
    // or the other way round.
    if (bytes < HugePageBytes)
        return std::calloc(bytes, 1);
    const size_t rounded = PixelBytesRounded(bytes);
    // mmap promises only small-page alignment, so one extra huge page is mapped to be sure that an
    // aligned block of the rounded size lies inside.
    void* mapped = mmap(nullptr, rounded + HugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    // With a mapping that starts 1 MB past a 2 MB boundary, aligned lies 1 MB further on; 1 MB is
    // then unmapped in front and 1 MB behind. A start that is already aligned loses nothing in
    // front and the whole extra 2 MB behind.
    const uintptr_t aligned = (start + HugePageBytes - 1) & ~static_cast<uintptr_t>(HugePageBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + rounded), start + HugePageBytes - aligned);
    // Only a hint to the kernel: the result is ignored, because the memory works just as well with
    // small pages.
    madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreePixels(void* pixels, size_t bytes)
{
    if (bytes < HugePageBytes)
        std::free(pixels);
    else if (pixels != nullptr)
        munmap(pixels, PixelBytesRounded(bytes));
}

// Kept as user data on a surface so that the pixels are freed with the right size when Cairo
// destroys the surface.
struct SurfacePixels {
    void* pixels;
    size_t bytes;
};
// Cairo identifies user data by the address of the key; its content plays no part.
const cairo_user_data_key_t g_surfacePixelsKey = {};

void DestroySurfacePixels(void* data)
{
    auto* held = static_cast<SurfacePixels*>(data);
    FreePixels(held->pixels, held->bytes);
    delete held;
}

// An ARGB image surface as cairo_image_surface_create makes it, its pixels from AllocatePixels.
cairo_surface_t* CreateImageSurface(size_t width, size_t height)
{
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    const size_t bytes = static_cast<size_t>(stride) * height;
    // Cairo reports a width it cannot handle as a stride of -1, which makes bytes meaningless, so
    // the stride is tested too. At four bytes a pixel, 1024 × 512 is exactly 2 MB and already
    // takes the huge-page way.
    if (stride <= 0 || bytes < HugePageBytes)
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* held = new SurfacePixels{AllocatePixels(bytes), bytes};
    if (held->pixels == nullptr) {
        delete held;
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(held->pixels), CAIRO_FORMAT_ARGB32, w, h, stride);
    // Once the user data is attached, Cairo calls DestroySurfacePixels with the last reference to
    // the surface, and the pixels must not be freed by hand any more.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(surface, &g_surfacePixelsKey, held, DestroySurfacePixels) == CAIRO_STATUS_SUCCESS)
        return surface;
    // The user data was not attached, so Cairo will not free the pixels. The surface goes first
    // because it still points at them; an ordinary Cairo surface then takes its place.
    cairo_surface_destroy(surface);
    DestroySurfacePixels(held);
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}
// Maps the address of the pixel memory to the store that was registered first for it. Both lookup
// and change need RegistryMutex.
std::map<uint8_t*, BitmapStore*>& Registry()
{
    static std::map<uint8_t*, BitmapStore*> registry;
    return registry;
}

// Cairo's ARGB32 is a 32-bit word in the machine's byte order with alpha in the top byte. On a
// little-endian machine this is the alpha-first, 32-bit little-endian layout, and the memory can
// then serve as the surface's own pixels.
bool IsNativeLayout(CGBitmapInfo info)
{
    const uint16_t probe = 1;
    bool littleEndian = *reinterpret_cast<const uint8_t*>(&probe) == 1;
    CGBitmapInfo alpha = info & kCGBitmapAlphaInfoMask;
    return littleEndian && (info & kCGBitmapByteOrderMask) == kCGBitmapByteOrder32Little &&
           (alpha == kCGImageAlphaPremultipliedFirst || alpha == kCGImageAlphaNoneSkipFirst);
}

void Import(BitmapStore* store)
{
    // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards;
    // without the latter it may go on using what it remembers of the old pixels.
    cairo_surface_flush(store->surface);
    uint8_t* pixels = cairo_image_surface_get_data(store->surface);
    int stride = cairo_image_surface_get_stride(store->surface);
    const QuartzInternal::PixelLayout& l = store->layout;
    for (size_t y = 0; y < store->height; ++y) {
        const uint8_t* in = store->data + y * store->bytesPerRow;
        uint32_t* out = reinterpret_cast<uint32_t*>(pixels + y * static_cast<size_t>(stride));
        for (size_t x = 0; x < store->width; ++x, in += 4) {
            uint32_t a = l.alpha >= 0 ? in[l.alpha] : 255;
            // In premultiplied pixels no component may exceed alpha, so larger values from the
            // caller's memory are cut down: alpha 100 with red 180 becomes red 100. Without an
            // alpha byte, alpha is 255 and nothing is cut.
            uint32_t r = std::min<uint32_t>(in[l.red], a), g = std::min<uint32_t>(in[l.green], a),
                     b = std::min<uint32_t>(in[l.blue], a);
            out[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(store->surface);
}

// The reverse of Import: takes Cairo's words apart into the bytes of the store's layout. It writes
// only the pixels, so padding at the end of each row keeps what the caller had there.
void Export(BitmapStore* store)
{
    cairo_surface_flush(store->surface);
    const uint8_t* pixels = cairo_image_surface_get_data(store->surface);
    int stride = cairo_image_surface_get_stride(store->surface);
    const QuartzInternal::PixelLayout& l = store->layout;
    int skipped = 0;
    // The four byte positions 0 to 3 add up to 6, so taking away the three colour positions leaves
    // the skipped one: red 1, green 2 and blue 3 give 0. That byte is written as 255.
    if (l.alpha < 0)
        skipped = 6 - l.red - l.green - l.blue;
    for (size_t y = 0; y < store->height; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(pixels + y * static_cast<size_t>(stride));
        uint8_t* out = store->data + y * store->bytesPerRow;
        for (size_t x = 0; x < store->width; ++x, out += 4) {
            uint32_t v = in[x];
            out[l.red] = static_cast<uint8_t>(v >> 16);
            out[l.green] = static_cast<uint8_t>(v >> 8);
            out[l.blue] = static_cast<uint8_t>(v);
            out[l.alpha >= 0 ? l.alpha : skipped] = l.alpha >= 0 ? static_cast<uint8_t>(v >> 24) : 255;
        }
    }
}

void ReleaseStore(BitmapStore* store)
{
    // The lock covers the count and the registry entry together; otherwise CGBitmapContextCreate
    // could find this store and add a reference while it is being deleted.
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (--store->refs > 0)
        return;
    auto found = Registry().find(store->data);
    // The entry may belong to another store: a second store over the same memory with a different
    // size or layout is never registered, and must not remove the first one's entry.
    if (found != Registry().end() && found->second == store)
        Registry().erase(found);
    // A native surface draws into data, so it is destroyed before the memory is freed.
    cairo_surface_destroy(store->surface);
    if (store->ownsData)
        FreePixels(store->data, store->dataBytes);
    delete store;
}

}  // namespace QuartzContextDetail

struct CGDataConsumer {
    std::atomic<int> refs{1};
    void* info = nullptr;
    CGDataConsumerCallbacks callbacks{};
};

struct CGContext {
    struct State {
        CGColorRef fill = nullptr;
        CGColorRef stroke = nullptr;
        CGFloat alpha = 1.0f;
        CGInterpolationQuality interpolation = kCGInterpolationDefault;
        // Part of the saved state, so restoring to a state from before the bad transform makes
        // drawing possible again.
        bool degenerate = false;  // the transform cannot be inverted: nothing is drawn
    };
    std::atomic<int> refs{1};
    cairo_t* cr = nullptr;
    // For a bitmap context the reference on this surface is held by the store; otherwise the
    // context holds its own and drops it on release.
    cairo_surface_t* surface = nullptr;
    CGAffineTransform base = CGAffineTransformIdentity;  // device space to Cairo's device space
    QuartzContextDetail::BitmapStore* store = nullptr;
    CGDataConsumerRef consumer = nullptr;
    bool pdf = false;
    bool closed = false;
    bool pageOpen = false;
    State state;
    // One entry for each cairo_save made by CGContextSaveGState, so popping here must go together
    // with a cairo_restore.
    std::vector<State> saved;
    // Not part of the saved state: saving and restoring leave the path being built as it is.
    CGMutablePathRef path = nullptr;  // in Cairo's device space
};

namespace QuartzContextDetail {

// Whether releasing the context drops the last hold on pixels the context allocated: nobody can
// read them afterwards.
bool HoldsLastOfOwnPixels(CGContextRef c)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    return c->store != nullptr && c->store->ownsData && c->store->refs == 1;
}

CGAffineTransform CairoMatrix(CGContextRef c)
{
    cairo_matrix_t m;
    cairo_get_matrix(c->cr, &m);
    return CGAffineTransformMake(static_cast<CGFloat>(m.xx), static_cast<CGFloat>(m.yx), static_cast<CGFloat>(m.xy),
                                 static_cast<CGFloat>(m.yy), static_cast<CGFloat>(m.x0), static_cast<CGFloat>(m.y0));
}

void SetCairoMatrix(cairo_t* cr, CGAffineTransform t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_set_matrix(cr, &m);
}

CGColorRef MakeColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    // Made once and kept for the life of the program; each colour takes a further reference on it.
    static CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    CGFloat components[4] = {r, g, b, a};
    return CGColorCreate(space, components);
}

// Puts the context back to its starting state: saved states unwound, black opaque colours, base
// transform, no clip, default pen and an empty path. Used for a new context and again at the start
// of each PDF page.
void ResetState(CGContextRef c)
{
    while (!c->saved.empty()) {
        CGColorRelease(c->state.fill);
        CGColorRelease(c->state.stroke);
        // The entry's colour references move into the current state, so they are released by the
        // next round or by the two calls after the loop, and not here.
        c->state = c->saved.back();
        c->saved.pop_back();
        cairo_restore(c->cr);
    }
    CGColorRelease(c->state.fill);
    CGColorRelease(c->state.stroke);
    c->state = CGContext::State{};
    c->state.fill = MakeColor(0, 0, 0, 1);
    c->state.stroke = MakeColor(0, 0, 0, 1);
    cairo_reset_clip(c->cr);
    SetCairoMatrix(c->cr, c->base);
    cairo_set_line_width(c->cr, 1.0);
    cairo_set_line_cap(c->cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(c->cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(c->cr, 10.0);
    cairo_set_dash(c->cr, nullptr, 0, 0.0);
    cairo_set_antialias(c->cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_operator(c->cr, CAIRO_OPERATOR_OVER);
    CGPathRelease(c->path);
    c->path = CGPathCreateMutable();
}

// Takes over the caller's reference on the surface. cairo_create adds one of its own, which
// cairo_destroy gives back later.
CGContextRef Make(cairo_surface_t* surface, CGAffineTransform base)
{
    CGContext* c = new CGContext;
    c->surface = surface;
    c->cr = cairo_create(surface);
    c->base = base;
    ResetState(c);
    return c;
}

// Cairo's errors stick: once the status is bad, later calls on it do nothing, so a failed context
// counts as unusable from then on.
bool Usable(CGContextRef c)
{
    return c != nullptr && !c->closed && cairo_status(c->cr) == CAIRO_STATUS_SUCCESS;
}

bool CanDraw(CGContextRef c) { return Usable(c) && !c->state.degenerate; }

// Applies a step before the current transform unless that leaves a transform that cannot be
// inverted; then nothing more is drawn until the state is restored.
void ApplyTransform(CGContextRef c, CGAffineTransform step)
{
    if (!Usable(c) || c->state.degenerate)
        return;
    // The result is worked out before Cairo sees the step, because Cairo goes into a lasting error
    // state on a matrix that cannot be inverted. Scaling by 0, for instance, gives determinant 0
    // and only sets the degenerate flag.
    CGAffineTransform next = CGAffineTransformConcat(step, CairoMatrix(c));
    double det = static_cast<double>(next.a) * next.d - static_cast<double>(next.b) * next.c;
    // The first test is written as a negation so that a NaN determinant fails it too.
    if (!(std::fabs(det) > 1e-30) || !std::isfinite(det) || !std::isfinite(next.tx) || !std::isfinite(next.ty)) {
        c->state.degenerate = true;
        return;
    }
    cairo_matrix_t m;
    cairo_matrix_init(&m, step.a, step.b, step.c, step.d, step.tx, step.ty);
    // Cairo multiplies the step into its own double matrix. Setting next instead would round the
    // transform to floats at each step and let the error grow.
    cairo_transform(c->cr, &m);
}

// User space to device space: Cairo's transform, then back out of Cairo's device space.
CGAffineTransform UserToDevice(CGContextRef c)
{
    // The base is Cairo's starting matrix, so this is the identity for a fresh context, and the
    // vertical flip inside Cairo stays hidden from callers.
    return CGAffineTransformConcat(CairoMatrix(c), CGAffineTransformInvert(c->base));
}

// Uses the transform in force now, so points already added to the path stay where they are when
// the transform changes later.
CGPoint ToCairoDevice(CGContextRef c, CGFloat x, CGFloat y)
{
    double dx = x, dy = y;
    cairo_user_to_device(c->cr, &dx, &dy);
    return CGPointMake(static_cast<CGFloat>(dx), static_cast<CGFloat>(dy));
}

// Hands the gathered path to Cairo. The points are already in Cairo's device space, so the matrix
// is the identity while they are added; it is put back at the end because Cairo takes the pen's
// shape from the matrix in force at the stroke.
void ReplayPath(CGContextRef c)
{
    cairo_matrix_t m;
    cairo_get_matrix(c->cr, &m);
    cairo_identity_matrix(c->cr);
    cairo_new_path(c->cr);
    struct Replay {
        cairo_t* cr;
        CGPoint current;
        CGPoint start;
    } replay{c->cr, {0, 0}, {0, 0}};
    CGPathApply(c->path, &replay, [](void* info, const CGPathElement* e) {
        Replay* r = static_cast<Replay*>(info);
        switch (e->type) {
        case kCGPathElementMoveToPoint:
            cairo_move_to(r->cr, e->points[0].x, e->points[0].y);
            r->current = r->start = e->points[0];
            break;
        case kCGPathElementAddLineToPoint:
            cairo_line_to(r->cr, e->points[0].x, e->points[0].y);
            r->current = e->points[0];
            break;
        case kCGPathElementAddQuadCurveToPoint: {
            CGPoint q = e->points[0], p = e->points[1];
            // Cairo has no quadratic curves, so each is raised to the equal cubic, with control
            // points one third of the way from the control point to either end. From (0,0) by way
            // of (3,6) to (6,0) they are (2,4) and (4,4).
            cairo_curve_to(r->cr, (r->current.x + 2.0 * q.x) / 3.0, (r->current.y + 2.0 * q.y) / 3.0,
                           (2.0 * q.x + p.x) / 3.0, (2.0 * q.y + p.y) / 3.0, p.x, p.y);
            r->current = p;
            break;
        }
        case kCGPathElementAddCurveToPoint:
            cairo_curve_to(r->cr, e->points[0].x, e->points[0].y, e->points[1].x, e->points[1].y, e->points[2].x,
                           e->points[2].y);
            r->current = e->points[2];
            break;
        case kCGPathElementCloseSubpath:
            cairo_close_path(r->cr);
            // Closing returns to the start of the subpath, and a quadratic curve that follows
            // without a move takes its first control point from there.
            r->current = r->start;
            break;
        }
    });
    cairo_set_matrix(c->cr, &m);
}

void ClearPath(CGContextRef c)
{
    CGPathRelease(c->path);
    c->path = CGPathCreateMutable();
}

void SetSource(CGContextRef c, CGColorRef color)
{
    const CGFloat* k = CGColorGetComponents(color);
    if (k == nullptr) {
        cairo_set_source_rgba(c->cr, 0, 0, 0, c->state.alpha);
        return;
    }
    cairo_set_source_rgba(c->cr, k[0], k[1], k[2], k[3] * c->state.alpha);
}

void Paint(CGContextRef c, CGPathDrawingMode mode)
{
    if (!CanDraw(c) || CGPathIsEmpty(c->path)) {
        // The path is used up even when nothing can be drawn, so it does not leak into the next
        // drawing.
        if (c != nullptr)
            ClearPath(c);
        return;
    }
    ReplayPath(c);
    // Every mode except the plain stroke fills. The combined modes fill first, so the stroke lies
    // over the edge of the fill.
    bool fill = mode != kCGPathStroke;
    bool stroke = mode == kCGPathStroke || mode == kCGPathFillStroke || mode == kCGPathEOFillStroke;
    if (fill) {
        cairo_set_fill_rule(c->cr, mode == kCGPathEOFill || mode == kCGPathEOFillStroke ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                          : CAIRO_FILL_RULE_WINDING);
        SetSource(c, c->state.fill);
        // cairo_fill would empty Cairo's path and leave nothing for the stroke; the preserving
        // form keeps it.
        if (stroke)
            cairo_fill_preserve(c->cr);
        else
            cairo_fill(c->cr);
    }
    if (stroke) {
        SetSource(c, c->state.stroke);
        cairo_stroke(c->cr);
    }
    cairo_new_path(c->cr);
    QuartzInternal::MarkDrawn(c);
    ClearPath(c);
}

// Builds the rectangle in Cairo's path directly, under the current transform. The context's own
// path is not touched, so rectangle calls do not disturb a path under construction.
void WithRectPath(CGContextRef c, CGRect rect)
{
    cairo_new_path(c->cr);
    cairo_rectangle(c->cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

size_t WriteToConsumer(void* closure, const unsigned char* data, unsigned int length)
{
    CGDataConsumerRef consumer = static_cast<CGDataConsumerRef>(closure);
    return consumer->callbacks.putBytes != nullptr ? consumer->callbacks.putBytes(consumer->info, data, length) : 0;
}

// A consumer that takes fewer bytes than offered is reported as a write error, which puts the PDF
// surface into an error state.
cairo_status_t CairoWrite(void* closure, const unsigned char* data, unsigned int length)
{
    return WriteToConsumer(closure, data, length) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace QuartzContextDetail

namespace QuartzInternal {

// Works out which byte of a pixel holds which component, and returns false for a layout without a
// fourth byte or with another byte order. The alpha info gives the positions in memory order, and
// little-endian then mirrors them with 3 - position: alpha first is red 1, green 2, blue 3, alpha
// 0 and becomes red 2, green 1, blue 0, alpha 3.
bool PixelLayoutFor(CGBitmapInfo info, PixelLayout& layout)
{
    CGBitmapInfo alpha = info & kCGBitmapAlphaInfoMask;
    CGBitmapInfo order = info & kCGBitmapByteOrderMask;
    if (order != kCGBitmapByteOrderDefault && order != kCGBitmapByteOrder32Little && order != kCGBitmapByteOrder32Big)
        return false;
    switch (alpha) {
    case kCGImageAlphaPremultipliedLast:
    case kCGImageAlphaLast:
    case kCGImageAlphaNoneSkipLast:
        layout = PixelLayout{0, 1, 2, 3, true};
        break;
    case kCGImageAlphaPremultipliedFirst:
    case kCGImageAlphaFirst:
    case kCGImageAlphaNoneSkipFirst:
        layout = PixelLayout{1, 2, 3, 0, true};
        break;
    default:
        return false;
    }
    layout.premultiplied = alpha == kCGImageAlphaPremultipliedLast || alpha == kCGImageAlphaPremultipliedFirst;
    // -1 stands for a fourth byte without meaning. It is set before the mirroring, which therefore
    // has to leave it alone.
    if (alpha == kCGImageAlphaNoneSkipLast || alpha == kCGImageAlphaNoneSkipFirst)
        layout.alpha = -1;
    if (order == kCGBitmapByteOrder32Little) {
        layout.red = 3 - layout.red;
        layout.green = 3 - layout.green;
        layout.blue = 3 - layout.blue;
        if (layout.alpha >= 0)
            layout.alpha = 3 - layout.alpha;
    }
    return true;
}

// Only sets a flag, so that many drawings cost a single conversion at the next flush. A context
// without a bitmap store ignores it.
void MarkDrawn(CGContextRef context)
{
    if (context != nullptr && context->store != nullptr)
        context->store->dirty = true;
}

cairo_t* Cairo(CGContextRef context) { return context != nullptr ? context->cr : nullptr; }

bool CanDraw(CGContextRef context) { return QuartzContextDetail::CanDraw(context); }

}  // namespace QuartzInternal

CGContextRef CGContextRetain(CGContextRef context)
{ return QuartzInternal::RetainObject(context); }

void CGContextRelease(CGContextRef context)
{
    if (!QuartzInternal::DropReference(context))
        return;
    // Closing writes the rest of the document through the consumer, so it comes before everything
    // is taken apart.
    if (context->pdf)
        CGPDFContextClose(context);
    // When these pixels are about to be freed with the store, converting them into memory would be
    // wasted work, so only Cairo is flushed. Shared memory or the caller's own must get the final
    // pixels.
    if (QuartzContextDetail::HoldsLastOfOwnPixels(context))
        cairo_surface_flush(context->surface);
    else
        CGContextFlush(context);
    while (!context->saved.empty()) {
        CGColorRelease(context->saved.back().fill);
        CGColorRelease(context->saved.back().stroke);
        context->saved.pop_back();
    }
    CGColorRelease(context->state.fill);
    CGColorRelease(context->state.stroke);
    CGPathRelease(context->path);
    // The Cairo context holds its own reference on the surface, so it goes before the store frees
    // the memory that the surface may draw into.
    cairo_destroy(context->cr);
    if (context->store != nullptr)
        QuartzContextDetail::ReleaseStore(context->store);
    else
        cairo_surface_destroy(context->surface);
    // After the surface, because Cairo holds the consumer as a bare pointer for its writes.
    CGDataConsumerRelease(context->consumer);
    delete context;
}

void CGContextSaveGState(CGContextRef c)
{
    if (!QuartzContextDetail::Usable(c))
        return;
    cairo_save(c->cr);
    CGContext::State copy = c->state;
    // The copy shares its colours with the current state, and both will release them, so each
    // colour needs one more reference.
    CGColorRetain(copy.fill);
    CGColorRetain(copy.stroke);
    c->saved.push_back(copy);
}

void CGContextRestoreGState(CGContextRef c)
{
    if (!QuartzContextDetail::Usable(c) || c->saved.empty())
        return;
    cairo_restore(c->cr);
    CGColorRelease(c->state.fill);
    CGColorRelease(c->state.stroke);
    // The saved entry's colour references pass to the current state, hence no retain. A restore
    // without a matching save has already been turned away above.
    c->state = c->saved.back();
    c->saved.pop_back();
}

// Like the other transform calls, puts the new step in front of the current transform: after a
// translation and then this scale, a point is scaled first and then moved.
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy)
{
    QuartzContextDetail::ApplyTransform(c, CGAffineTransformMakeScale(sx, sy));
}
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty)
{
    QuartzContextDetail::ApplyTransform(c, CGAffineTransformMakeTranslation(tx, ty));
}
void CGContextRotateCTM(CGContextRef c, CGFloat angle)
{
    QuartzContextDetail::ApplyTransform(c, CGAffineTransformMakeRotation(angle));
}
void CGContextConcatCTM(CGContextRef c, CGAffineTransform t) { QuartzContextDetail::ApplyTransform(c, t); }

CGAffineTransform CGContextGetCTM(CGContextRef c)
{
    return c != nullptr ? QuartzContextDetail::UserToDevice(c) : CGAffineTransformIdentity;
}

// This and the conversions below use the transform of the moment; those to user space invert it.
// Device space has y growing upwards in a bitmap or PDF context, whatever Cairo does inside.
CGPoint CGContextConvertPointToDeviceSpace(CGContextRef c, CGPoint point)
{
    return CGPointApplyAffineTransform(point, CGContextGetCTM(c));
}
CGPoint CGContextConvertPointToUserSpace(CGContextRef c, CGPoint point)
{
    return CGPointApplyAffineTransform(point, CGAffineTransformInvert(CGContextGetCTM(c)));
}
CGSize CGContextConvertSizeToDeviceSpace(CGContextRef c, CGSize size)
{
    return CGSizeApplyAffineTransform(size, CGContextGetCTM(c));
}
CGSize CGContextConvertSizeToUserSpace(CGContextRef c, CGSize size)
{
    return CGSizeApplyAffineTransform(size, CGAffineTransformInvert(CGContextGetCTM(c)));
}
CGRect CGContextConvertRectToDeviceSpace(CGContextRef c, CGRect rect)
{
    return CGRectApplyAffineTransform(rect, CGContextGetCTM(c));
}
CGRect CGContextConvertRectToUserSpace(CGContextRef c, CGRect rect)
{
    return CGRectApplyAffineTransform(rect, CGAffineTransformInvert(CGContextGetCTM(c)));
}

// The width is in user space, so the transform at the time of the stroke scales it. A negative,
// infinite or NaN width becomes 0.
void CGContextSetLineWidth(CGContextRef c, CGFloat width)
{
    if (QuartzContextDetail::Usable(c))
        cairo_set_line_width(c->cr, std::isfinite(width) && width > 0.0f ? width : 0.0);
}

void CGContextSetLineCap(CGContextRef c, CGLineCap cap)
{
    if (QuartzContextDetail::Usable(c))
        cairo_set_line_cap(c->cr, cap == kCGLineCapRound    ? CAIRO_LINE_CAP_ROUND
                                  : cap == kCGLineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                            : CAIRO_LINE_CAP_BUTT);
}

void CGContextSetLineJoin(CGContextRef c, CGLineJoin join)
{
    if (QuartzContextDetail::Usable(c))
        cairo_set_line_join(c->cr, join == kCGLineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                                   : join == kCGLineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                              : CAIRO_LINE_JOIN_MITER);
}

void CGContextSetMiterLimit(CGContextRef c, CGFloat limit)
{
    if (QuartzContextDetail::Usable(c) && std::isfinite(limit))
        cairo_set_miter_limit(c->cr, std::max(1.0f, limit));
}

void CGContextSetLineDash(CGContextRef c, CGFloat phase, const CGFloat* lengths, size_t count)
{
    if (!QuartzContextDetail::Usable(c))
        return;
    std::vector<double> dashes;
    double sum = 0.0;
    bool valid = lengths != nullptr && std::isfinite(phase);
    for (size_t i = 0; valid && i < count; ++i) {
        // The comparison is negated so that NaN is refused as well as negative lengths. Cairo
        // would answer a negative length, or a pattern of zeros alone, with an error that stops
        // all later drawing.
        if (!(lengths[i] >= 0.0f) || !std::isfinite(lengths[i]))
            valid = false;
        dashes.push_back(lengths[i]);
        sum += lengths[i];
    }
    // A pattern with nothing in it draws solid lines.
    if (!valid || count == 0 || !(sum > 0.0))
        cairo_set_dash(c->cr, nullptr, 0, 0.0);
    else
        cairo_set_dash(c->cr, dashes.data(), static_cast<int>(dashes.size()), phase);
}

void CGContextSetShouldAntialias(CGContextRef c, bool shouldAntialias)
{
    if (QuartzContextDetail::Usable(c))
        cairo_set_antialias(c->cr, shouldAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CGContextSetInterpolationQuality(CGContextRef c, CGInterpolationQuality quality)
{
    if (c != nullptr)
        c->state.interpolation = quality;
}

// Values outside 0 to 1 are clamped, while NaN and infinity leave the old alpha in place.
void CGContextSetAlpha(CGContextRef c, CGFloat alpha)
{
    if (c != nullptr && std::isfinite(alpha))
        c->state.alpha = std::clamp(alpha, 0.0f, 1.0f);
}

// Choosing a colour space resets the colour to opaque black; the space passed in is tested for
// null but not kept.
void CGContextSetFillColorSpace(CGContextRef c, CGColorSpaceRef space)
{
    if (c == nullptr || space == nullptr)
        return;
    CGColorRelease(c->state.fill);
    c->state.fill = QuartzContextDetail::MakeColor(0, 0, 0, 1);
}

void CGContextSetStrokeColorSpace(CGContextRef c, CGColorSpaceRef space)
{
    if (c == nullptr || space == nullptr)
        return;
    CGColorRelease(c->state.stroke);
    c->state.stroke = QuartzContextDetail::MakeColor(0, 0, 0, 1);
}

void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color)
{
    if (c == nullptr || color == nullptr)
        return;
    // Retained before the old colour is released: when both are the same object, releasing first
    // could delete it.
    CGColorRetain(color);
    CGColorRelease(c->state.fill);
    c->state.fill = color;
}

void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color)
{
    if (c == nullptr || color == nullptr)
        return;
    CGColorRetain(color);
    CGColorRelease(c->state.stroke);
    c->state.stroke = color;
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    if (c == nullptr)
        return;
    CGColorRef color = QuartzContextDetail::MakeColor(r, g, b, a);
    CGContextSetFillColorWithColor(c, color);
    // The state has taken its own reference, so the one from MakeColor is given back.
    CGColorRelease(color);
}

void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a)
{
    if (c == nullptr)
        return;
    CGColorRef color = QuartzContextDetail::MakeColor(r, g, b, a);
    CGContextSetStrokeColorWithColor(c, color);
    CGColorRelease(color);
}

void CGContextBeginPath(CGContextRef c)
{
    if (c != nullptr)
        QuartzContextDetail::ClearPath(c);
}

// Like the other calls that add to the path, does nothing while the transform is degenerate, since
// the path later has to be taken back to user space with the inverse.
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    CGPoint p = QuartzContextDetail::ToCairoDevice(c, x, y);
    CGPathMoveToPoint(c->path, nullptr, p.x, p.y);
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    CGPoint p = QuartzContextDetail::ToCairoDevice(c, x, y);
    CGPathAddLineToPoint(c->path, nullptr, p.x, p.y);
}

void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x,
                              CGFloat y)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    CGPoint a = QuartzContextDetail::ToCairoDevice(c, cp1x, cp1y);
    CGPoint b = QuartzContextDetail::ToCairoDevice(c, cp2x, cp2y);
    CGPoint p = QuartzContextDetail::ToCairoDevice(c, x, y);
    CGPathAddCurveToPoint(c->path, nullptr, a.x, a.y, b.x, b.y, p.x, p.y);
}

void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    CGPoint a = QuartzContextDetail::ToCairoDevice(c, cpx, cpy);
    CGPoint p = QuartzContextDetail::ToCairoDevice(c, x, y);
    CGPathAddQuadCurveToPoint(c->path, nullptr, a.x, a.y, p.x, p.y);
}

void CGContextClosePath(CGContextRef c)
{
    if (c != nullptr)
        CGPathCloseSubpath(c->path);
}

void CGContextAddPath(CGContextRef c, CGPathRef path)
{
    if (!QuartzContextDetail::CanDraw(c) || path == nullptr)
        return;
    // The matrix maps user space straight to Cairo's device space, where the context's path is
    // kept.
    CGAffineTransform m = QuartzContextDetail::CairoMatrix(c);
    CGPathAddPath(c->path, &m, path);
}

namespace QuartzContextDetail {

// Lets build add a shape in user space and then copies it, point by point through the transform,
// to the context's path. A circle is thus built as a circle and comes out as an ellipse under an
// uneven scale. The piece starts with a move to the current point, so that an arc can join it with
// a line. Since exactly one leading element is dropped afterwards, build must leave that move in
// place as the first element.
template <typename Build>
void AddBuilt(CGContextRef c, Build build)
{
    if (!CanDraw(c))
        return;
    CGMutablePathRef piece = CGPathCreateMutable();
    if (!CGPathIsEmpty(c->path)) {
        // Continue from the current point, taken back to user space.
        CGPoint current = CGPointApplyAffineTransform(CGPathGetCurrentPoint(c->path),
                                                      CGAffineTransformInvert(CairoMatrix(c)));
        CGPathMoveToPoint(piece, nullptr, current.x, current.y);
    }
    // True exactly when the helper move was added. It must be read before build puts elements of
    // its own into the piece.
    bool continued = !CGPathIsEmpty(piece);
    build(piece);
    CGAffineTransform m = CairoMatrix(c);
    // Skip the helper move that only carried the current point.
    struct Copy {
        CGMutablePathRef target;
        const CGAffineTransform* m;
        bool skipFirst;
    } copy{c->path, &m, continued};
    CGPathApply(piece, &copy, [](void* info, const CGPathElement* e) {
        Copy* k = static_cast<Copy*>(info);
        if (k->skipFirst) {
            k->skipFirst = false;
            return;
        }
        switch (e->type) {
        case kCGPathElementMoveToPoint:
            CGPathMoveToPoint(k->target, k->m, e->points[0].x, e->points[0].y);
            break;
        case kCGPathElementAddLineToPoint:
            CGPathAddLineToPoint(k->target, k->m, e->points[0].x, e->points[0].y);
            break;
        case kCGPathElementAddQuadCurveToPoint:
            CGPathAddQuadCurveToPoint(k->target, k->m, e->points[0].x, e->points[0].y, e->points[1].x, e->points[1].y);
            break;
        case kCGPathElementAddCurveToPoint:
            CGPathAddCurveToPoint(k->target, k->m, e->points[0].x, e->points[0].y, e->points[1].x, e->points[1].y,
                                  e->points[2].x, e->points[2].y);
            break;
        case kCGPathElementCloseSubpath:
            CGPathCloseSubpath(k->target);
            break;
        }
    });
    CGPathRelease(piece);
}

}  // namespace QuartzContextDetail

void CGContextAddRect(CGContextRef c, CGRect rect)
{
    QuartzContextDetail::AddBuilt(c, [&](CGMutablePathRef p) {
        // The rectangle is made in a path of its own and then appended behind the helper move, as
        // the lines and the ellipse are below.
        CGMutablePathRef fresh = CGPathCreateMutable();
        CGPathAddRect(fresh, nullptr, rect);
        CGPathAddPath(p, nullptr, fresh);
        CGPathRelease(fresh);
    });
}

void CGContextAddLines(CGContextRef c, const CGPoint* points, size_t count)
{
    if (points == nullptr || count == 0)
        return;
    QuartzContextDetail::AddBuilt(c, [&](CGMutablePathRef p) {
        CGMutablePathRef fresh = CGPathCreateMutable();
        CGPathAddLines(fresh, nullptr, points, count);
        CGPathAddPath(p, nullptr, fresh);
        CGPathRelease(fresh);
    });
}

void CGContextAddArc(CGContextRef c, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                     int clockwise)
{
    // Added to the piece directly, unlike the closed shapes, because the arc must see the current
    // point to draw its joining line.
    QuartzContextDetail::AddBuilt(c, [&](CGMutablePathRef p) {
        CGPathAddArc(p, nullptr, x, y, radius, startAngle, endAngle, clockwise != 0);
    });
}

void CGContextAddEllipseInRect(CGContextRef c, CGRect rect)
{
    QuartzContextDetail::AddBuilt(c, [&](CGMutablePathRef p) {
        CGMutablePathRef fresh = CGPathCreateMutable();
        CGPathAddEllipseInRect(fresh, nullptr, rect);
        CGPathAddPath(p, nullptr, fresh);
        CGPathRelease(fresh);
    });
}

bool CGContextIsPathEmpty(CGContextRef c) { return c == nullptr || CGPathIsEmpty(c->path); }

CGPoint CGContextGetPathCurrentPoint(CGContextRef c)
{
    if (CGContextIsPathEmpty(c))
        return CGPointZero;
    return CGPointApplyAffineTransform(CGPathGetCurrentPoint(c->path),
                                       CGAffineTransformInvert(QuartzContextDetail::CairoMatrix(c)));
}

CGRect CGContextGetPathBoundingBox(CGContextRef c)
{
    if (CGContextIsPathEmpty(c))
        return CGRectNull;
    // The path itself is taken back to user space and measured there. Transforming a box measured
    // in device space would give too large a result under a rotation.
    CGAffineTransform toUser = CGAffineTransformInvert(QuartzContextDetail::CairoMatrix(c));
    CGPathRef user = CGPathCreateCopyByTransformingPath(c->path, &toUser);
    CGRect box = CGPathGetBoundingBox(user);
    CGPathRelease(user);
    return box;
}

bool CGContextPathContainsPoint(CGContextRef c, CGPoint point, CGPathDrawingMode mode)
{
    if (CGContextIsPathEmpty(c) || !QuartzContextDetail::CanDraw(c))
        return false;
    // The test runs in user space because the point and the line width are given there; in device
    // space an uneven scale would distort the pen.
    CGAffineTransform toUser = CGAffineTransformInvert(QuartzContextDetail::CairoMatrix(c));
    CGPathRef user = CGPathCreateCopyByTransformingPath(c->path, &toUser);
    bool inside = false;
    if (mode != kCGPathStroke)
        inside = CGPathContainsPoint(user, nullptr, point, mode == kCGPathEOFill || mode == kCGPathEOFillStroke);
    // The outline is tested only when the fill has missed, since one hit is enough in the combined
    // modes. Pen settings are read back from Cairo, which is the only place that holds them.
    if (!inside && (mode == kCGPathStroke || mode == kCGPathFillStroke || mode == kCGPathEOFillStroke)) {
        cairo_line_cap_t cap = cairo_get_line_cap(c->cr);
        cairo_line_join_t join = cairo_get_line_join(c->cr);
        inside = CGPathStrokeContainsPoint(
            user, point, static_cast<CGFloat>(cairo_get_line_width(c->cr)),
            join == CAIRO_LINE_JOIN_ROUND ? kCGLineJoinRound : join == CAIRO_LINE_JOIN_BEVEL ? kCGLineJoinBevel
                                                                                             : kCGLineJoinMiter,
            cap == CAIRO_LINE_CAP_ROUND ? kCGLineCapRound : cap == CAIRO_LINE_CAP_SQUARE ? kCGLineCapSquare
                                                                                         : kCGLineCapButt,
            static_cast<CGFloat>(cairo_get_miter_limit(c->cr)));
    }
    CGPathRelease(user);
    return inside;
}

void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode) { QuartzContextDetail::Paint(c, mode); }
void CGContextFillPath(CGContextRef c) { QuartzContextDetail::Paint(c, kCGPathFill); }
void CGContextEOFillPath(CGContextRef c) { QuartzContextDetail::Paint(c, kCGPathEOFill); }
void CGContextStrokePath(CGContextRef c) { QuartzContextDetail::Paint(c, kCGPathStroke); }

void CGContextFillRect(CGContextRef c, CGRect rect)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    QuartzContextDetail::WithRectPath(c, rect);
    cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_WINDING);
    QuartzContextDetail::SetSource(c, c->state.fill);
    cairo_fill(c->cr);
    QuartzInternal::MarkDrawn(c);
}

void CGContextStrokeRect(CGContextRef c, CGRect rect)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    QuartzContextDetail::WithRectPath(c, rect);
    QuartzContextDetail::SetSource(c, c->state.stroke);
    cairo_stroke(c->cr);
    QuartzInternal::MarkDrawn(c);
}

void CGContextStrokeRectWithWidth(CGContextRef c, CGRect rect, CGFloat width)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    // The old width is put back through Cairo directly and so returns as the exact double it was.
    double old = cairo_get_line_width(c->cr);
    CGContextSetLineWidth(c, width);
    CGContextStrokeRect(c, rect);
    cairo_set_line_width(c->cr, old);
}

void CGContextClearRect(CGContextRef c, CGRect rect)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    cairo_save(c->cr);
    // The clear operator makes pixels transparent whatever the source colour is. The surrounding
    // save and restore bring the old operator back and are balanced here, so the context's own
    // stack needs no entry.
    cairo_set_operator(c->cr, CAIRO_OPERATOR_CLEAR);
    QuartzContextDetail::WithRectPath(c, rect);
    cairo_fill(c->cr);
    cairo_restore(c->cr);
    QuartzInternal::MarkDrawn(c);
}

void CGContextFillEllipseInRect(CGContextRef c, CGRect rect)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    // Painting empties the context's path, so the caller's unfinished path is set aside and put
    // back afterwards. It is cleared first, or it would be painted together with the ellipse.
    CGPathRef kept = CGPathCreateCopy(c->path);
    QuartzContextDetail::ClearPath(c);
    CGContextAddEllipseInRect(c, rect);
    QuartzContextDetail::Paint(c, kCGPathFill);
    CGPathRelease(c->path);
    c->path = CGPathCreateMutableCopy(kept);
    CGPathRelease(kept);
}

void CGContextStrokeEllipseInRect(CGContextRef c, CGRect rect)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    CGPathRef kept = CGPathCreateCopy(c->path);
    QuartzContextDetail::ClearPath(c);
    CGContextAddEllipseInRect(c, rect);
    QuartzContextDetail::Paint(c, kCGPathStroke);
    CGPathRelease(c->path);
    c->path = CGPathCreateMutableCopy(kept);
    CGPathRelease(kept);
}

namespace QuartzContextDetail {

// Narrows the clip to its overlap with the path. The clip can only grow again by restoring a state
// saved earlier, or on a new PDF page. As with painting, the path is used up even when the context
// cannot draw.
void ClipWith(CGContextRef c, cairo_fill_rule_t rule)
{
    if (!CanDraw(c)) {
        if (c != nullptr)
            ClearPath(c);
        return;
    }
    ReplayPath(c);
    cairo_set_fill_rule(c->cr, rule);
    // An empty path clips everything away.
    cairo_clip(c->cr);
    ClearPath(c);
}

}  // namespace QuartzContextDetail

void CGContextClip(CGContextRef c) { QuartzContextDetail::ClipWith(c, CAIRO_FILL_RULE_WINDING); }
void CGContextEOClip(CGContextRef c) { QuartzContextDetail::ClipWith(c, CAIRO_FILL_RULE_EVEN_ODD); }

void CGContextClipToRect(CGContextRef c, CGRect rect)
{
    if (!QuartzContextDetail::CanDraw(c))
        return;
    QuartzContextDetail::WithRectPath(c, rect);
    cairo_set_fill_rule(c->cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(c->cr);
}

CGRect CGContextGetClipBoundingBox(CGContextRef c)
{
    if (!QuartzContextDetail::CanDraw(c))
        return CGRectNull;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Cairo gives the extents in user space, so under a rotation this is a box around the clip and
    // may be larger than the clip itself.
    cairo_clip_extents(c->cr, &x1, &y1, &x2, &y2);
    if (!(x2 > x1) || !(y2 > y1))
        return CGRectNull;
    return CGRectMake(static_cast<CGFloat>(x1), static_cast<CGFloat>(y1), static_cast<CGFloat>(x2 - x1),
                      static_cast<CGFloat>(y2 - y1));
}

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image)
{
    if (!QuartzContextDetail::CanDraw(c) || image == nullptr)
        return;
    // A rectangle with negative width or height is turned into the same area with positive sizes,
    // so it does not mirror the image.
    rect = CGRectStandardize(rect);
    if (!(rect.size.width > 0.0f) || !(rect.size.height > 0.0f) || CGRectIsNull(rect))
        return;
    cairo_surface_t* surface = QuartzInternal::ImageSurface(image);
    if (surface == nullptr)
        return;
    double w = static_cast<double>(CGImageGetWidth(image)), h = static_cast<double>(CGImageGetHeight(image));
    cairo_save(c->cr);
    QuartzContextDetail::WithRectPath(c, rect);
    // The pad mode below extends the image's edge pixels without end, so this clip is what keeps
    // the painting inside the rectangle.
    cairo_clip(c->cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t m;
    double sx = w / rect.size.width, sy = h / rect.size.height;
    // A pattern matrix runs from user space to image pixels, with y flipped because the first
    // image row is the top. A 100 × 50 image in the rectangle (10, 20, 50, 25) has scales of 2 and
    // offsets -20 and 90: the top left corner (10, 45) maps to pixel (0, 0) and the bottom left
    // (10, 20) to (0, 50).
    cairo_matrix_init(&m, sx, 0.0, 0.0, -sy, -rect.origin.x * sx, (rect.origin.y + rect.size.height) * sy);
    cairo_pattern_set_matrix(pattern, &m);
    // Without it, smoothing at the border would mix in transparent pixels from outside the image
    // and leave soft edges.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    bool smooth = c->state.interpolation != kCGInterpolationNone && CGImageGetShouldInterpolate(image);
    cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(c->cr, pattern);
    cairo_paint_with_alpha(c->cr, c->state.alpha);
    cairo_pattern_destroy(pattern);
    cairo_restore(c->cr);
    QuartzInternal::MarkDrawn(c);
}

// Makes the bitmap memory agree with what was drawn. With Cairo's own layout the surface flush is
// enough; otherwise Export converts the pixels, and only when something was drawn since the last
// time.
void CGContextFlush(CGContextRef c)
{
    if (c == nullptr)
        return;
    cairo_surface_flush(c->surface);
    QuartzContextDetail::BitmapStore* store = c->store;
    if (store != nullptr && store->dirty) {
        if (!store->native)
            QuartzContextDetail::Export(store);
        store->dirty = false;
    }
}

cairo_t* CGContextGetCairoContext(CGContextRef c)
{
    if (!QuartzContextDetail::CanDraw(c))
        return nullptr;
    // Marked in advance, as drawing through Cairo cannot be noticed here. The next flush clears
    // the mark, so drawing through a pointer kept from before that flush would not reach the
    // memory of a converted bitmap.
    QuartzInternal::MarkDrawn(c);
    return c->cr;
}

CGContextRef CGContextCreateWithCairo(cairo_t* cr, CGFloat deviceScale)
{
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || !(deviceScale > 0.0f) || !std::isfinite(deviceScale))
        return nullptr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double s = deviceScale;
    // Device units are deviceScale times finer than the caller's units, so the linear part is
    // divided by it, while the offset is already in Cairo's device space and stays. With a caller
    // scale of 2 and a deviceScale of 2 the linear part becomes 1.
    const CGAffineTransform base = CGAffineTransformMake(static_cast<CGFloat>(m.xx / s), static_cast<CGFloat>(m.yx / s),
                                                         static_cast<CGFloat>(m.xy / s), static_cast<CGFloat>(m.yy / s),
                                                         static_cast<CGFloat>(m.x0), static_cast<CGFloat>(m.y0));
    // A new Cairo context on the same surface starts without the caller's clip, so it is copied
    // over by hand.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    // The group target is the surface the caller is drawing into at the moment, which differs from
    // its original target inside a pushed group. The added reference is the one Make takes over.
    CGContextRef c = QuartzContextDetail::Make(cairo_surface_reference(cairo_get_group_target(cr)), base);
    // The caller's clip, in its user space, holds below every saved state.
    if (clip != nullptr && clip->status == CAIRO_STATUS_SUCCESS) {
        // The rectangles are in the caller's user space, so its matrix is in force while they are
        // added. An empty list leaves an empty path, which clips everything away, as the caller's
        // clip did.
        cairo_set_matrix(c->cr, &m);
        for (int i = 0; i < clip->num_rectangles; ++i)
            cairo_rectangle(c->cr, clip->rectangles[i].x, clip->rectangles[i].y, clip->rectangles[i].width,
                            clip->rectangles[i].height);
        cairo_clip(c->cr);
        QuartzContextDetail::SetCairoMatrix(c->cr, base);
    }
    if (clip != nullptr)
        cairo_rectangle_list_destroy(clip);
    return c;
}

// Finds or makes the store for the memory and puts a new context on it. Straight alpha is refused
// because Cairo's surface holds premultiplied pixels. A row length of 0 means rows without
// padding; any other must hold the four-byte pixels and be a multiple of 4.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    QuartzInternal::PixelLayout layout;
    CGBitmapInfo alpha = bitmapInfo & kCGBitmapAlphaInfoMask;
    if (space == nullptr || bitsPerComponent != 8 || width == 0 || height == 0 ||
        width > kCGBitmapMaximumDimension || height > kCGBitmapMaximumDimension ||
        alpha == kCGImageAlphaLast || alpha == kCGImageAlphaFirst || !QuartzInternal::PixelLayoutFor(bitmapInfo, layout))
        return nullptr;
    if (bytesPerRow == 0)
        bytesPerRow = 4 * width;
    // The division tests whether bytesPerRow × height would overflow without doing the
    // multiplication itself.
    if (bytesPerRow < 4 * width || bytesPerRow % 4 != 0 || bytesPerRow > (SIZE_MAX / height))
        return nullptr;
    bool native = QuartzContextDetail::IsNativeLayout(bitmapInfo);

    // Held to the end, so that two threads cannot make separate stores for the same memory, and a
    // store found here cannot be deleted before its count goes up. The mutex is not recursive:
    // nothing called below may release a store.
    std::lock_guard<std::mutex> lock(QuartzContextDetail::RegistryMutex());
    QuartzContextDetail::BitmapStore* store = nullptr;
    if (data != nullptr) {
        auto found = QuartzContextDetail::Registry().find(static_cast<uint8_t*>(data));
        if (found != QuartzContextDetail::Registry().end()) {
            QuartzContextDetail::BitmapStore* shared = found->second;
            // Sharing needs the same size, row length and bitmap info. Otherwise the context gets
            // a store of its own, and the registry keeps the first one.
            if (shared->width == width && shared->height == height && shared->bytesPerRow == bytesPerRow &&
                shared->info == bitmapInfo) {
                store = shared;
                ++store->refs;
            }
        }
    }
    if (store == nullptr) {
        store = new QuartzContextDetail::BitmapStore;
        store->width = width;
        store->height = height;
        store->bytesPerRow = bytesPerRow;
        store->info = bitmapInfo;
        store->layout = layout;
        store->native = native;
        store->data = static_cast<uint8_t*>(data);
        if (store->data == nullptr) {
            store->dataBytes = height * bytesPerRow;
            store->data = static_cast<uint8_t*>(QuartzContextDetail::AllocatePixels(store->dataBytes));
            store->ownsData = true;
            if (store->data == nullptr) {
                delete store;
                return nullptr;
            }
        }
        if (native)
            store->surface = cairo_image_surface_create_for_data(store->data, CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                                 static_cast<int>(height), static_cast<int>(bytesPerRow));
        else
            store->surface = QuartzContextDetail::CreateImageSurface(width, height);
        if (cairo_surface_status(store->surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(store->surface);
            if (store->ownsData)
                QuartzContextDetail::FreePixels(store->data, store->dataBytes);
            delete store;
            return nullptr;
        }
        // The converted surface starts cleared, so it needs the caller's existing pixels first.
        // Memory allocated here is cleared too and has nothing to bring in.
        if (!native && !store->ownsData)
            QuartzContextDetail::Import(store);
        // Memory the context allocated is shared like the caller's: a context made over the
        // pointer CGBitmapContextGetData gave draws into the same pixels.
        if (QuartzContextDetail::Registry().count(store->data) == 0)
            QuartzContextDetail::Registry()[store->data] = store;
    }
    // The base flips y, as Cairo counts rows from the top: at height 100, device y 0 is Cairo's
    // 100 and device y 100 is Cairo's 0.
    CGContextRef c = QuartzContextDetail::Make(cairo_surface_reference(store->surface),
                                               CGAffineTransformMake(1, 0, 0, -1, 0, static_cast<CGFloat>(height)));
    // Gives back the reference added for Make. The pointer in the context stays valid because the
    // store outlives it.
    cairo_surface_destroy(c->surface);  // the store keeps the surface
    c->store = store;
    return c;
}

void* CGBitmapContextGetData(CGContextRef c)
{
    if (c == nullptr || c->store == nullptr)
        return nullptr;
    // Flushed first so that the caller reads finished pixels. After more drawing this must be
    // called again before reading, even though the pointer stays the same.
    CGContextFlush(c);
    return c->store->data;
}

size_t CGBitmapContextGetWidth(CGContextRef c) { return c != nullptr && c->store != nullptr ? c->store->width : 0; }
size_t CGBitmapContextGetHeight(CGContextRef c) { return c != nullptr && c->store != nullptr ? c->store->height : 0; }
size_t CGBitmapContextGetBytesPerRow(CGContextRef c)
{
    return c != nullptr && c->store != nullptr ? c->store->bytesPerRow : 0;
}
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c)
{
    return c != nullptr && c->store != nullptr ? c->store->info : 0;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef c)
{
    if (c == nullptr || c->store == nullptr)
        return nullptr;
    CGContextFlush(c);
    const QuartzContextDetail::BitmapStore* s = c->store;
    // The bytes are copied, so later drawing into the context does not change the image.
    CGDataProviderRef provider = CGDataProviderCreateWithBytes(s->data, s->bytesPerRow * s->height);
    if (provider == nullptr)
        return nullptr;
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    CGImageRef image = CGImageCreate(s->width, s->height, 8, 32, s->bytesPerRow, space, s->info, provider, nullptr,
                                     true, kCGRenderingIntentDefault);
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    return image;
}

CGDataConsumerRef CGDataConsumerCreate(void* info, const CGDataConsumerCallbacks* callbacks)
{
    if (callbacks == nullptr || callbacks->putBytes == nullptr)
        return nullptr;
    CGDataConsumer* consumer = new CGDataConsumer;
    consumer->info = info;
    // The callbacks are copied, so the caller's struct need not live on, but info is kept as a
    // bare pointer and must stay valid until releaseConsumer is called with it.
    consumer->callbacks = *callbacks;
    return consumer;
}

CGDataConsumerRef CGDataConsumerRetain(CGDataConsumerRef consumer)
{ return QuartzInternal::RetainObject(consumer); }

void CGDataConsumerRelease(CGDataConsumerRef consumer)
{
    if (!QuartzInternal::DropReference(consumer))
        return;
    if (consumer->callbacks.releaseConsumer != nullptr)
        consumer->callbacks.releaseConsumer(consumer->info);
    delete consumer;
}

// Makes a PDF context whose pages have the size of the box. Cairo's origin is the top left of the
// page, so the base moves the box there and flips y: for a box at (10, 20) of 200 × 300, the point
// (10, 20) goes to (0, 300) and (10, 320) to (0, 0).
CGContextRef CGPDFContextCreate(CGDataConsumerRef consumer, const CGRect* mediaBox, const void*)
{
    CGRect box = mediaBox != nullptr ? CGRectStandardize(*mediaBox) : CGRectMake(0, 0, 612, 792);
    if (consumer == nullptr || !(box.size.width > 0.0f) || !(box.size.height > 0.0f) || CGRectIsNull(box) ||
        CGRectIsInfinite(box))
        return nullptr;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(QuartzContextDetail::CairoWrite, consumer,
                                                                   box.size.width, box.size.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    CGContextRef c = QuartzContextDetail::Make(
        surface, CGAffineTransformMake(1, 0, 0, -1, -box.origin.x, box.origin.y + box.size.height));
    // Cairo was given only the bare pointer, so this reference keeps the consumer alive for as
    // long as the surface may write.
    c->consumer = CGDataConsumerRetain(consumer);
    c->pdf = true;
    return c;
}

void CGContextBeginPage(CGContextRef c, const CGRect* mediaBox)
{
    if (!QuartzContextDetail::Usable(c) || !c->pdf)
        return;
    // A page left open is finished first, or its drawing would run on into the new one.
    if (c->pageOpen)
        CGContextEndPage(c);
    if (mediaBox != nullptr) {
        CGRect box = CGRectStandardize(*mediaBox);
        if (box.size.width > 0.0f && box.size.height > 0.0f && !CGRectIsInfinite(box)) {
            // The size applies to the page about to be drawn, so it is set before any drawing on
            // it. Without a usable box, the size and base of the page before stay in force.
            cairo_pdf_surface_set_size(c->surface, box.size.width, box.size.height);
            c->base = CGAffineTransformMake(1, 0, 0, -1, -box.origin.x, box.origin.y + box.size.height);
        }
    }
    // Comes after the base has changed, since it makes the base the current transform. Saved
    // states, clip, colours and path do not carry over from one page to the next.
    QuartzContextDetail::ResetState(c);
    c->pageOpen = true;
}

void CGContextEndPage(CGContextRef c)
{
    if (!QuartzContextDetail::Usable(c) || !c->pdf || !c->pageOpen)
        return;
    // Writes the page out and leaves an empty one for what follows.
    cairo_show_page(c->cr);
    c->pageOpen = false;
}

void CGPDFContextSetDocumentInfo(CGContextRef c, const char* title, const char* author)
{
    if (c == nullptr || !c->pdf || c->closed)
        return;
    if (title != nullptr && title[0] != '\0')
        cairo_pdf_surface_set_metadata(c->surface, CAIRO_PDF_METADATA_TITLE, title);
    if (author != nullptr && author[0] != '\0')
        cairo_pdf_surface_set_metadata(c->surface, CAIRO_PDF_METADATA_AUTHOR, author);
}

// Safe to reach twice, as when the owner closes the context and then releases it: the second call
// returns at once.
void CGPDFContextClose(CGContextRef c)
{
    if (c == nullptr || !c->pdf || c->closed)
        return;
    if (c->pageOpen)
        CGContextEndPage(c);
    // Writes the rest of the document through the consumer. The open page has to be ended before
    // it, and closed is set only afterwards, because CGContextEndPage does nothing on a closed
    // context.
    cairo_surface_finish(c->surface);
    c->closed = true;
}
