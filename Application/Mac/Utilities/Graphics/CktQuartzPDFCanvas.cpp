/*
 * Records drawing commands as a one-page PDF held in memory. Create checks the sizes, turns page
 * millimetres into points and calls Initialize, which opens the page and sets up the mapping from
 * source to page coordinates. Quartz then appends its output to m_data through a callback.
 * EndDrawing and CreateImage both go through ClosePage, which completes the document before its
 * bytes are used.
 */
#include "CktQuartzPDFCanvas.h"

#include "CktGeometryUnits.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzPDFGraphicsImage.h"

#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>
#include <cmath>

namespace CktQuartzPDFCanvasDetail {

bool IsUsableSize(float value) { return std::isfinite(value) && value > 0.0f; }

// Quartz calls this with the vector given as info, so the vector must outlive the context.
// Returning count reports that the whole piece was taken.
size_t AppendBytes(void* info, const void* buffer, size_t count)
{
    std::vector<uint8_t>* data = static_cast<std::vector<uint8_t>*>(info);
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    data->insert(data->end(), bytes, bytes + count);
    return count;
}

}  // namespace CktQuartzPDFCanvasDetail

CktOffscreenMetafileCanvas* CktOffscreenMetafileCanvas::Create(float width, float height, const CktFloatRect& pageRect,
                                                               const CktFloatRect& source, int32_t kind)
{
    using CktQuartzPDFCanvasDetail::IsUsableSize;
    // The page and the source are divided by: both must have an area.
    if (!IsUsableSize(width) || !IsUsableSize(height) || !IsUsableSize(pageRect.width) ||
        !IsUsableSize(pageRect.height) || !IsUsableSize(source.width) || !IsUsableSize(source.height) ||
        !std::isfinite(pageRect.x) || !std::isfinite(pageRect.y) || !std::isfinite(source.x) || !std::isfinite(source.y))
        return nullptr;
    // The source rectangle keeps its own units; Initialize derives the scale from the two.
    CktFloatRect page(pageRect.x * c_pointsPerMillimeter, pageRect.y * c_pointsPerMillimeter,
                      pageRect.width * c_pointsPerMillimeter, pageRect.height * c_pointsPerMillimeter);
    CktQuartzPDFCanvas* canvas =
        new CktQuartzPDFCanvas(width * c_pointsPerMillimeter, height * c_pointsPerMillimeter, page, source, kind);
    if (!canvas->Initialize()) {
        delete canvas;
        return nullptr;
    }
    return canvas;
}

CktQuartzPDFCanvas::CktQuartzPDFCanvas(float width, float height, const CktFloatRect& pageRect,
                                       const CktFloatRect& source, int32_t kind)
    : CktOffscreenMetafileCanvas(width, height, pageRect, source, kind)
{
}

CktQuartzPDFCanvas::~CktQuartzPDFCanvas()
{
    // The wrapper refers to m_context, so it goes first. m_data is destroyed after this body, so
    // bytes flushed by the release still have somewhere to go.
    SetGraphicsContext(nullptr);
    CGContextRelease(m_context);
}

bool CktQuartzPDFCanvas::Initialize()
{
    m_data.clear();
    CGDataConsumerCallbacks callbacks{CktQuartzPDFCanvasDetail::AppendBytes, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&m_data, &callbacks);
    CGRect mediaBox = CGRectMake(0.0f, 0.0f, m_width, m_height);
    m_context = consumer != nullptr ? CGPDFContextCreate(consumer, &mediaBox, nullptr) : nullptr;
    // The PDF context holds its own reference to the consumer, so this one can go at once.
    CGDataConsumerRelease(consumer);
    if (m_context == nullptr)
        return false;
    CGContextBeginPage(m_context, &mediaBox);
    // ClosePage undoes this save before it ends the page.
    CGContextSaveGState(m_context);
    CGContextClipToRect(m_context, mediaBox);
    // PDF space grows upwards from the bottom; moving by the height and negating y puts the origin
    // at the top left, growing downwards.
    CGContextTranslateCTM(m_context, 0.0f, m_height);
    CGContextScaleCTM(m_context, 1.0f, -1.0f);
    float scaleX = m_pageRect.width / m_source.width;
    float scaleY = m_pageRect.height / m_source.height;
    CGContextScaleCTM(m_context, scaleX, scaleY);
    // The offset is applied in scaled space, hence the division. With source x 10 and width 200,
    // and page x 50 and width 100, the scale is 0.5 and the offset 50 / 0.5 - 10 = 90, so source
    // 10 lands on (10 + 90) * 0.5 = 50 and source 210 on 150.
    CGContextTranslateCTM(m_context, m_pageRect.x / scaleX - m_source.x, m_pageRect.y / scaleY - m_source.y);

    CktQuartzGraphicsContext* context = new CktQuartzGraphicsContext(m_context, m_kind);
    // The mapping is already in place, so these bounds are in source coordinates.
    context->SetClipBounds(CGRectMake(m_source.x, m_source.y, m_source.width, m_source.height));
    context->AddUpdateRect(m_source);
    SetGraphicsContext(context);
    m_pageOpen = true;
    return true;
}

void CktQuartzPDFCanvas::SetDocumentInfo(const CString& title, const CString& author)
{
    // Once the page is closed m_context is null and the call does nothing.
    if (m_context != nullptr)
        CGPDFContextSetDocumentInfo(m_context, title.GetUTF8().c_str(), author.GetUTF8().c_str());
}

void CktQuartzPDFCanvas::EndDrawing()
{
    ClosePage();
    CktOffscreenCanvas::EndDrawing();
}

void CktQuartzPDFCanvas::ClosePage()
{
    // Makes a second call harmless, as when CreateImage follows EndDrawing.
    if (!m_pageOpen)
        return;
    CktQuartzGraphicsContext* context = CktQuartzGraphicsContext::FromGraphicsContext(m_pGraphicsContext);
    if (context != nullptr) {
        CGContextRestoreGState(context->GetCGContext());
        CGContextEndPage(context->GetCGContext());
    }
    m_pageOpen = false;
    SetGraphicsContext(nullptr);
    // Closed here, not by the release: the context may still be current while drawing.
    CGPDFContextClose(m_context);
    CGContextRelease(m_context);
    m_context = nullptr;
}

CktGraphicsImage* CktQuartzPDFCanvas::CreateImage()
{
    ClosePage();
    if (m_data.empty())
        return nullptr;
    // The bytes are copied, so the image does not depend on the canvas.
    return new CktQuartzPDFGraphicsImage(std::make_shared<const std::vector<uint8_t>>(m_data), 1);
}
