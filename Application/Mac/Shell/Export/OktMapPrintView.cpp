/*
 * Turns the map's printing bounds into printed pages. The bounds are read once at construction, so
 * the page count and each page drawn rest on the same size. A caller may first turn the paper,
 * then asks CountPages, then calls DrawPage with page numbers from 0 and the same area and fit.
 * DrawPage places and clips the page, and Draw paints the whole map through a Quartz context over
 * cairo.
 */
#include "OktMapPrintView.h"

#include "CktGraphicsContext.h"
#include "CktQuartzGraphicsContext.h"
#include "OktMapView.h"

#include <AppKit/TlPrintInfo.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace OktMapPrintViewDetail {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

}  // namespace OktMapPrintViewDetail

OktMapPrintView::OktMapPrintView(OktMapView* mapView)
    : m_mapView(mapView), m_bounds(mapView != nullptr ? mapView->GetPrintingBounds() : CktFloatRect())
{
}

double OktMapPrintView::GetFrameWidth() const
{
    return m_bounds.width * OktMapPrintViewDetail::kPointsPerMillimetre;
}

double OktMapPrintView::GetFrameHeight() const
{
    return m_bounds.height * OktMapPrintViewDetail::kPointsPerMillimetre;
}

// Compares how far the map could be scaled on the paper as it is and on the turned paper. If both
// factors reach 1, the paper turns only when its long side lies across the map's. A 200 × 100 map
// on 595 × 842 gives 2.98 and 4.21, and turns because the map is wide and the paper tall. A 900 ×
// 500 map gives 0.66 and 0.94, and turns for the larger factor.
bool OktMapPrintView::ShouldTurnPaper(float bw, float bh, float pw, float ph)
{
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    if (!(bw > 0.0f) || !(bh > 0.0f))
        return false;
    const float kept = std::min(pw / bw, ph / bh);
    const float turned = std::min(pw / bh, ph / bw);
    if (kept >= 1.0f && turned >= 1.0f)
        return (pw > ph && bh > bw) || (ph > pw && bw > bh);
    if (kept >= 1.0f)
        return false;
    if (turned >= 1.0f)
        return true;
    return turned > kept;
}

void OktMapPrintView::SetToBestFitOrientation(TlPrintInfo& info) const
{
    if (!ShouldTurnPaper(m_bounds.width, m_bounds.height, static_cast<float>(info.GetPaperWidth()),
                         static_cast<float>(info.GetPaperHeight())))
        return;
    info.SetOrientation(info.GetOrientation() == TlPrintInfo::kPortrait ? TlPrintInfo::kLandscape : TlPrintInfo::kPortrait);
}

int OktMapPrintView::CountPages(double width, double height, bool fit) const
{
    if (fit || width <= 0.0 || height <= 0.0)
        return 1;
    // The small amount taken off absorbs rounding: a quotient of 2.0000000001 would otherwise
    // become 3 columns, the last one blank.
    const double columns = std::max(1.0, std::ceil(GetFrameWidth() / width - 1e-6));
    const double rows = std::max(1.0, std::ceil(GetFrameHeight() / height - 1e-6));
    // A map too large for the printer's limits prints its first pages only.
    return static_cast<int>(std::min(columns * rows, 10000.0));
}

void OktMapPrintView::DrawPage(cairo_t* cr, int page, double width, double height, bool fit) const
{
    const double frameWidth = GetFrameWidth();
    const double frameHeight = GetFrameHeight();
    if (frameWidth <= 0.0 || frameHeight <= 0.0)
        return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    // Draw paints the whole map each time, so without this clip the neighbouring pieces would run
    // into the margins.
    cairo_clip(cr);
    if (fit) {
        // A frame of 1000 × 500 on an area of 500 × 500 gets scale 0.5 and is moved down by 125.
        const double scale = std::min({1.0, width / frameWidth, height / frameHeight});
        cairo_translate(cr, (width - frameWidth * scale) / 2.0, (height - frameHeight * scale) / 2.0);
        cairo_scale(cr, scale, scale);
    } else {
        // Must match the column count in CountPages, or pages would repeat or go missing. A frame
        // of 1200 × 900 on 500 × 700 has 3 columns and 2 rows; page 4 is column 1, row 1, and
        // shifts the map by -500 and -700.
        const int columns = static_cast<int>(std::max(1.0, std::ceil(frameWidth / width - 1e-6)));
        cairo_translate(cr, -(page % columns) * width, -(page / columns) * height);
    }
    Draw(cr);
    cairo_restore(cr);
}

void OktMapPrintView::Draw(cairo_t* cr) const
{
    if (m_mapView == nullptr || m_bounds.IsEmpty())
        return;
    CGContextRef cg = CGContextCreateWithCairo(cr, 1.0);
    if (cg == nullptr)
        return;
    const auto unit = static_cast<CGFloat>(OktMapPrintViewDetail::kPointsPerMillimetre);
    // Scaling comes first, so the shift after it is in millimetres and brings the bounds' corner
    // to the origin.
    CGContextScaleCTM(cg, unit, unit);
    CGContextTranslateCTM(cg, -m_bounds.x, -m_bounds.y);
    CktQuartzGraphicsContext context(cg, CktGraphicsContext::kPrinting);
    CGContextRelease(cg);
    context.ClearUpdateRects();
    context.AddUpdateRect(m_bounds);
    context.SetClipBounds(CGRectMake(m_bounds.x, m_bounds.y, m_bounds.width, m_bounds.height));
    m_mapView->DrawMapOnContext(&context);
}
