/*
 * Turns encoded picture bytes into pixels and draws them, decoding no sooner or larger than
 * needed. Decode reads the header, and Draw asks PrepareAtSize for pixels, which come at once or,
 * when the context defers drawing, from a background decode that calls for a redraw when it ends.
 * TakeShare charges the optional budget before a decode. That share has to be given back exactly
 * once: by Accept when the result is not kept, by ReleasePixels when kept pixels go, or by
 * CancelPending or FinishPending when the picture no longer waits.
 */
#include "CktCGImageGraphicsImage.h"

#include "CktDeferredDrawing.h"
#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"

#include <Foundation/CktWorker.h>
#include <ImageIO/CGImageDestination.h>
#include <ImageIO/CGImageSource.h>
#include <Quartz/CGContext.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktCGImageGraphicsImage, CktQuartzGraphicsImage)

// A decode in the background. Only the main thread touches it, but for the result, which the
// worker writes before its completion runs there.
struct CktCGImagePendingDecode {
    // Null once the picture has gone or no longer waits for it.
    CktCGImageGraphicsImage* owner = nullptr;
    // The decode has its own handles on the bytes and the budget, because the worker and
    // FinishPending use them even after the picture has gone.
    CktImageData data;
    CktImageDecodeBudgetRef budget;
    // The size and work charged to the budget. The same amounts are given back, so they must not
    // change while the decode is pending.
    size_t width = 0;
    size_t height = 0;
    size_t work = 0;
    bool whole = false;
    // Decides who returns the share of a cancelled decode: CancelPending while this is false,
    // FinishPending once it is true.
    bool started = false;
    // One for each draw that found the pixels still missing.
    std::vector<std::function<void()>> redraws;
    CGImageRef result = nullptr;
};

namespace CktCGImageDecodeDetail {

// The background decodes running, and those waiting their turn (on the main thread only).
int g_running = 0;
uint64_t g_started = 0;
uint64_t g_immediate = 0;
// Cancelled decodes stay in here with a null owner until FinishPending passes them over.
std::deque<std::shared_ptr<CktCGImagePendingDecode>> g_waiting;

// Runs on the worker as well as on the main thread, so it works on its arguments alone. The caller
// owns the image returned, which is null when the bytes do not decode. For a whole decode the
// width and height are not used.
CGImageRef DecodeBytes(const std::vector<uint8_t>& bytes, size_t width, size_t height, bool whole)
{
    CGImageRef decoded = nullptr;
    if (CGImageSourceRef source = CGImageSourceCreateWithBytes(bytes.data(), bytes.size())) {
        decoded = whole ? CGImageSourceCreateImageAtIndex(source, 0) : CGImageSourceCreateScaledImageAtIndex(source, 0, width, height);
        CGImageSourceRelease(source);
    }
    return decoded;
}

// What a picture still decoding shows: a pale veil in a thin frame, over the area it will cover.
void DrawFrame(CktGraphicsContext* graphicsContext, const CktFloatRect& rect)
{
    // Needs a Quartz context; Draw has checked for one before it calls this.
    CGContextRef context = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext)->GetCGContext();
    const CGFloat p = graphicsContext->GetDevicePixelLength();
    CGContextSaveGState(context);
    CGContextSetRGBFillColor(context, 0, 0, 0, 0.06);
    CGContextFillRect(context, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    CGContextSetRGBStrokeColor(context, 0, 0, 0, 0.33);
    CGContextSetLineWidth(context, p);
    // Moved in by half a line so that the stroke stays inside the area: with p = 0.5 and x = 10 it
    // runs along 10.25 and covers 10 to 10.5.
    CGContextStrokeRect(context, CGRectMake(rect.x + p / 2, rect.y + p / 2, rect.width - p, rect.height - p));
    CGContextRestoreGState(context);
}

}  // namespace CktCGImageDecodeDetail

CktCGImageGraphicsImage::CktCGImageGraphicsImage(const CktImageData& data, const CktImageDecodeBudgetRef& budget)
    : CktQuartzGraphicsImage(data), m_budget(budget)
{
    if (m_data)
        Decode(0);
}

// A picture made from finished pixels has no bytes, so TakeShare refuses any further decode and
// Clone returns null. The image is retained here and released by ReleasePixels.
CktCGImageGraphicsImage::CktCGImageGraphicsImage(CGImageRef image)
    : CktQuartzGraphicsImage(nullptr), m_pixelWidth(CGImageGetWidth(image)), m_pixelHeight(CGImageGetHeight(image)),
      m_readable(image != nullptr), m_decodesWhole(image != nullptr), m_image(CGImageRetain(image))
{
}

CktCGImageGraphicsImage::~CktCGImageGraphicsImage()
{
    // Comes first, so that a decode still running finds no owner when it ends.
    CancelPending();
    ReleasePixels();
}

void CktCGImageGraphicsImage::ReleasePixels() const
{
    CGImageRelease(m_image);
    m_image = nullptr;
    if (m_budget)
        m_budget->Give(m_charged, m_chargedWork);
    // Zeroed so that a second call gives nothing back twice.
    m_charged = 0;
    m_chargedWork = 0;
}

void CktCGImageGraphicsImage::Decode(int32_t page)
{
    CktQuartzGraphicsImage::Decode(page);
    // The old decode and pixels go before the fields are reset, so that their shares return to the
    // budget and no late result for the old state arrives.
    CancelPending();
    ReleasePixels();
    m_readable = false;
    m_decodesWhole = false;
    m_decodeFailed = false;
    m_pixelWidth = m_pixelHeight = 0;
    // The page number goes to the base class alone; the header read below is that of the first
    // image.
    m_decodeWork = 0;
    if (!m_data)
        return;
    CGImageSourceRef source = CGImageSourceCreateWithBytes(m_data->data(), m_data->size());
    if (source == nullptr)
        return;
    if (const char* type = CGImageSourceGetType(source))
        m_typeIdentifier = CString(type);
    CGImageSourceProperties properties;
    if (CGImageSourceCopyHeaderPropertiesAtIndex(source, 0, &properties)) {
        m_readable = true;
        m_decodesWhole = properties.decodesWhole;
        m_pixelWidth = properties.pixelWidth;
        m_pixelHeight = properties.pixelHeight;
        m_decodeWork = properties.decodeWork;
        if (properties.hasResolution) {
            m_horizontalResolution = properties.dpiWidth;
            m_verticalResolution = properties.dpiHeight;
        }
    }
    CGImageSourceRelease(source);
    // A small picture decodes now, so that bytes that do not decode make no valid image; in a
    // window's document it waits to be drawn, and its header alone tells that it is a picture.
    const bool whenDrawn = m_budget && m_budget->DecodesWhenDrawn();
    // DecodeAtSize also fails when the budget refuses, which says nothing about the bytes. Only
    // with m_decodeFailed set as well is the picture declared unreadable.
    if (m_readable && m_decodesWhole && !whenDrawn && m_pixelWidth * m_pixelHeight <= kEagerDecodePixels && m_decodeWork <= kEagerDecodeWork &&
        !DecodeAtSize(m_pixelWidth, m_pixelHeight) && m_decodeFailed) {
        m_readable = false;
        m_pixelWidth = m_pixelHeight = 0;
    }
}

bool CktCGImageGraphicsImage::Holds(size_t width, size_t height) const
{
    // Larger pixels serve a smaller request too, as they are scaled when drawn.
    return m_image != nullptr && CGImageGetWidth(m_image) >= width && CGImageGetHeight(m_image) >= height;
}

bool CktCGImageGraphicsImage::TakeShare(size_t width, size_t height) const
{
    const bool whole = width == m_pixelWidth && height == m_pixelHeight;
    // After a failed decode nothing is tried again until Decode resets the flag. A picture that
    // cannot be decoded whole is refused at its full size but may still be asked for at a smaller
    // one.
    if (!m_data || !m_readable || m_decodeFailed || width == 0 || height == 0 || (whole && !m_decodesWhole))
        return false;
    // On true the caller owes the budget this share: 400 by 300 takes 120000 pixels and the
    // picture's decode work. Without a budget there is no limit.
    return !m_budget || m_budget->Take(width * height, m_decodeWork);
}

void CktCGImageGraphicsImage::Accept(CGImageRef decoded, size_t width, size_t height, size_t work) const
{
    // Takes over both the image and the share taken for it, whatever the outcome. A failure leaves
    // the pixels held so far in place.
    if (decoded == nullptr || Holds(width, height)) {
        // Failed, or pixels decoded meanwhile serve already.
        m_decodeFailed = m_decodeFailed || decoded == nullptr;
        CGImageRelease(decoded);
        if (m_budget)
            m_budget->Give(width * height, work);
        return;
    }
    // Gives back the share of the old pixels before the new amounts are recorded; the other way
    // round, the new share would be returned.
    ReleasePixels();
    m_image = decoded;
    m_charged = width * height;
    m_chargedWork = work;
}

bool CktCGImageGraphicsImage::DecodeAtSize(size_t width, size_t height) const
{
    if (Holds(width, height))
        return true;
    // True can mean older, smaller pixels, so callers that need the size asked for check it with
    // Holds or HoldsWhole.
    if (!TakeShare(width, height))
        return m_image != nullptr;
    ++CktCGImageDecodeDetail::g_immediate;
    Accept(CktCGImageDecodeDetail::DecodeBytes(*m_data, width, height, width == m_pixelWidth && height == m_pixelHeight),
           width, height, m_decodeWork);
    return m_image != nullptr;
}

// True means that the pixels are there or on their way; false lets Draw try a smaller size.
bool CktCGImageGraphicsImage::PrepareAtSize(size_t width, size_t height, CktGraphicsContext* context, const CktFloatRect& deviceArea)
{
    CktDeferredDrawing* later = context->m_deferredDrawing;
    if (later == nullptr)
        return DecodeAtSize(width, height) && Holds(width, height);
    if (Holds(width, height))
        return true;
    // A picture has one pending decode at a time. If 200 by 100 is under way and 400 by 200 is
    // asked for, the draw merely joins the wait; when it is drawn again, Holds fails and the
    // larger decode starts.
    if (m_pending == nullptr) {
        if (!TakeShare(width, height))
            return false;
        auto pending = std::make_shared<CktCGImagePendingDecode>();
        pending->owner = this;
        pending->data = m_data;
        pending->budget = m_budget;
        pending->width = width;
        pending->height = height;
        pending->work = m_decodeWork;
        pending->whole = width == m_pixelWidth && height == m_pixelHeight;
        m_pending = pending;
        StartPending(pending);
    }
    m_pending->redraws.push_back(later->RedrawLater(deviceArea));
    return true;
}

void CktCGImageGraphicsImage::CancelPending()
{
    if (m_pending == nullptr)
        return;
    // The null owner marks the decode as cancelled, both for the queue and for FinishPending.
    m_pending->owner = nullptr;
    m_pending->redraws.clear();
    // A decode still waiting never runs; one running lets its pixels go when it ends.
    if (!m_pending->started && m_budget)
        m_budget->Give(m_pending->width * m_pending->height, m_pending->work);
    m_pending.reset();
}

void CktCGImageGraphicsImage::StartPending(const std::shared_ptr<CktCGImagePendingDecode>& pending)
{
    using namespace CktCGImageDecodeDetail;
    // At the limit the decode waits with its share already taken and started still false.
    if (g_running >= kMostBackgroundDecodes) {
        g_waiting.push_back(pending);
        return;
    }
    ++g_running;
    ++g_started;
    pending->started = true;
    // Both closures hold the decode, so it survives the picture's letting go of it in the
    // meantime.
    CktWorker::Run([pending] { pending->result = DecodeBytes(*pending->data, pending->width, pending->height, pending->whole); },
                   [pending] { FinishPending(pending); });
}

uint64_t CktCGImageGraphicsImage::GetBackgroundDecodeCount()
{
    // Counts decodes handed to the worker, not those that were still waiting when cancelled.
    return CktCGImageDecodeDetail::g_started;
}

uint64_t CktCGImageGraphicsImage::GetImmediateDecodeCount()
{
    return CktCGImageDecodeDetail::g_immediate;
}

void CktCGImageGraphicsImage::FinishPending(const std::shared_ptr<CktCGImagePendingDecode>& pending)
{
    using namespace CktCGImageDecodeDetail;
    // Frees the place first, so that the loop at the end can give it to a waiting decode.
    --g_running;
    CGImageRef result = std::exchange(pending->result, nullptr);
    if (CktCGImageGraphicsImage* owner = pending->owner) {
        pending->owner = nullptr;
        // Done before the redraws, so that one that draws at once can start a new decode. The
        // picture is not touched after Accept, and the redraws are read from the pending decode.
        owner->m_pending.reset();
        owner->Accept(result, pending->width, pending->height, pending->work);
        for (const std::function<void()>& redraw : pending->redraws)
            if (redraw)
                redraw();
    } else {
        // Nobody wants the pixels any more: they are released, and the share that CancelPending
        // left alone for a started decode goes back.
        CGImageRelease(result);
        if (pending->budget)
            pending->budget->Give(pending->width * pending->height, pending->work);
    }
    while (g_running < kMostBackgroundDecodes && !g_waiting.empty()) {
        std::shared_ptr<CktCGImagePendingDecode> next = std::move(g_waiting.front());
        g_waiting.pop_front();
        // A cancelled decode is dropped without touching the budget, as CancelPending has already
        // returned its share. Starting one raises g_running, which ends the loop once the places
        // are full.
        if (next->owner != nullptr)
            StartPending(next);
    }
}

bool CktCGImageGraphicsImage::HoldsWhole() const
{
    return m_image != nullptr && CGImageGetWidth(m_image) == m_pixelWidth && CGImageGetHeight(m_image) == m_pixelHeight;
}

CGImageRef CktCGImageGraphicsImage::GetImage() const
{
    // Decodes at once, never in the background, and returns an image that the picture keeps
    // owning; callers must not release it.
    if ((DecodeAtSize(m_pixelWidth, m_pixelHeight) && HoldsWhole()) || !m_readable || m_pixelWidth == 0 || m_pixelHeight == 0)
        return m_image;
    // Too large to decode whole: the most pixels a picture may have, in its proportions.
    const double scale = std::min(1.0, std::sqrt(static_cast<double>(kCGImageSourceMaximumPixels) /
                                                 (static_cast<double>(m_pixelWidth) * static_cast<double>(m_pixelHeight))));
    // The scale is a square root because it applies to both sides: with four times the pixels
    // allowed it is 0.5, and 4000 by 2000 becomes 2000 by 1000. The lower bound of 1 keeps a very
    // narrow picture from losing a side.
    DecodeAtSize(std::max<size_t>(1, static_cast<size_t>(m_pixelWidth * scale)),
                 std::max<size_t>(1, static_cast<size_t>(m_pixelHeight * scale)));
    return m_image;
}

CktFloatSize CktCGImageGraphicsImage::GetPixelSize() const
{
    if (!m_readable)
        return CktFloatSize{};
    return CktFloatSize{static_cast<float>(m_pixelWidth), static_cast<float>(m_pixelHeight)};
}

CktFloatSize CktCGImageGraphicsImage::GetSize() const
{
    const CktFloatSize pixels = GetPixelSize();
    // Pixels over dots per inch, times 25.4, gives millimetres: 300 pixels at 150 dpi are 50.8 mm.
    return CktFloatSize{pixels.width * 25.4f / m_horizontalResolution, pixels.height * 25.4f / m_verticalResolution};
}

int32_t CktCGImageGraphicsImage::GetKind() const
{
    return m_typeIdentifier == CString(kUTTypePDF) ? kKindVector : kKindBitmap;
}

CString CktCGImageGraphicsImage::GetTypeIdentifier() const { return m_typeIdentifier; }

bool CktCGImageGraphicsImage::IsValid() const { return m_readable; }

CktGraphicsImage* CktCGImageGraphicsImage::Clone() const
{
    // The copy gets the bytes and the budget, not the pixels, and reads the header anew.
    return m_data ? new CktCGImageGraphicsImage(m_data, m_budget) : nullptr;
}

void CktCGImageGraphicsImage::Draw(CktGraphicsContext* graphicsContext, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    // Whole when it can be; else at the size it covers on the device, no larger than the picture.
    if (m_readable && !HoldsWhole()) {
        const CktFloatRect device = graphicsContext->ConvertRectToDevice(rect);
        if (!PrepareAtSize(m_pixelWidth, m_pixelHeight, graphicsContext, device)) {
            // A picture of 4000 by 3000 shown on 500.2 by 375 device pixels is asked for at 501 by
            // 375. The absolute value is taken because a flipped transform can give negative
            // sizes.
            double width = std::min<double>(std::ceil(std::fabs(device.width)), static_cast<double>(m_pixelWidth));
            double height = std::min<double>(std::ceil(std::fabs(device.height)), static_cast<double>(m_pixelHeight));
            if (width * height > static_cast<double>(kCGImageSourceMaximumPixels)) {
                // Both sides shrink by the same factor, and rounding down keeps their product
                // within the limit.
                const double scale = std::sqrt(static_cast<double>(kCGImageSourceMaximumPixels) / (width * height));
                width = std::floor(width * scale);
                height = std::floor(height * scale);
            }
            // An area of less than one pixel asks for no decode.
            if (width >= 1.0 && height >= 1.0)
                PrepareAtSize(static_cast<size_t>(width), static_cast<size_t>(height), graphicsContext, device);
        }
    }
    // Pixels too small for the area are still drawn, stretched, until better ones arrive; the
    // frame or the placeholder appears only when there are none.
    if (m_image == nullptr) {
        if (m_pending != nullptr)
            CktCGImageDecodeDetail::DrawFrame(graphicsContext, rect);
        else
            DrawPlaceholder(graphicsContext, rect);
        return;
    }
    // The map grows downwards; the flip keeps the picture upright.
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    // With y = 10 and a height of 50 the origin moves to 60, and after the flip the picture's
    // upper edge lands at 60 - 50 = 10.
    CGContextTranslateCTM(context, rect.x, rect.y + rect.height);
    CGContextScaleCTM(context, 1, -1);
    CGContextDrawImage(context, CGRectMake(0, 0, rect.width, rect.height), m_image);
    CGContextRestoreGState(context);
}

bool CktCGImageGraphicsImage::Encode(const CString& type, std::vector<uint8_t>& bytes) const
{
    // A picture too large to decode whole is encoded from the reduced pixels that GetImage falls
    // back to.
    CGImageRef image = GetImage();
    return image != nullptr &&
           CGImageDestinationEncode(image, type.GetUTF8().c_str(), m_horizontalResolution, m_verticalResolution, bytes);
}

void CktCGImageGraphicsImage::Write(CFile* file)
{
    if (!m_readable)
        return;
    // A native format needs no decode here; other pictures are decoded and written as PNG. When
    // encoding fails, nothing is written.
    if (IsNativeFormat()) {
        WriteData(file);
        return;
    }
    std::vector<uint8_t> bytes;
    if (Encode(CString(kUTTypePNG), bytes))
        WriteBytes(file, bytes);
}

bool CktCGImageGraphicsImage::CanEncodeAs(const CString& type)
{
    const std::string name = type.GetUTF8();
    for (const std::string& writable : CGImageDestinationCopyTypeIdentifiers())
        if (writable == name)
            return true;
    return false;
}

void CktCGImageGraphicsImage::WriteAs(CFile* file, const CString& type)
{
    std::vector<uint8_t> bytes;
    // Leaves the file untouched when the type cannot be encoded or there are no pixels; the caller
    // is not told.
    if (Encode(type, bytes))
        WriteBytes(file, bytes);
}
