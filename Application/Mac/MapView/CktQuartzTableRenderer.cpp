/*
 * Draws a topic's table in map millimetres: background, headers, grid, fills, cell texts and
 * borders, painted over one another in that order. Draw first clips to the given rectangle and
 * works out which area can show, so that the later steps can leave out rows, columns and texts
 * beyond it. Text is laid out in points and scaled when drawn. Header layouts and cell strings
 * stay in the cell cache, so measuring a cell and drawing it can share one layout, and line
 * colours and fonts are kept by the renderer. A separate method lays a faint picture and a
 * diagonal text over a table whose chart is missing.
 */
#include "CktQuartzTableRenderer.h"

#include "CString.h"
#include "CktCellFillColorRange.h"
#include "CktCellRange.h"
#include "CktGraphicsImage.h"
#include "CktMapViewTableManager.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableFormatResolver.h"
#include "EktCellBorderType.h"

#include <AppKit/TlFont.h>
#include <AppKit/TlTextEngine.h>
#include <CoreFoundation/CFString.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace {

// A point is 1/72 inch, about 0.353 mm, so a 10-point font takes about 3.53 mm on the map.
constexpr float kTablePointsToMillimeters = 25.4f / 72.0f;
constexpr float kTableMillimetersToPoints = 72.0f / 25.4f;
// A box in points, large enough that ordinary text is not wrapped or cut when its natural size is
// wanted.
constexpr double kTableUnlimitedText = 100000.0;

// The colour's alpha is used too, so callers that need an opaque fill set the top byte themselves.
void SetTableFill(CGContextRef context, uint32_t color)
{
    const CktRGBAColor rgba(color);
    CGContextSetRGBFillColor(context, rgba.GetRed(), rgba.GetGreen(), rgba.GetBlue(), rgba.GetAlpha());
}

// Copies by length and does not look for a terminator.
std::u16string TableTextUnits(const CString& text)
{
    return std::u16string(text.GetUTF16Ptr(), size_t(text.GetLength()));
}

TlTextColor TableTextColor(uint32_t color)
{
    const CktRGBAColor rgba(color);
    return TlTextColor{rgba.GetRed(), rgba.GetGreen(), rgba.GetBlue(), rgba.GetAlpha()};
}

// Draws a laid-out text with its top-left at (x, y) millimetres, in points, inside the clip
// when one is given.
void DrawTableTextLayout(CGContextRef context, const TlTextLayout& layout, float x, float y, const CktFloatRect* clip = nullptr)
{
    CGContextSaveGState(context);
    if (clip != nullptr)
        CGContextClipToRect(context, CGRectMake(clip->x, clip->y, clip->width, clip->height));
    // The clip above is in millimetres and has to be set before this scale; afterwards one unit is
    // a point, which is why x and y are converted back for the layout.
    CGContextScaleCTM(context, kTablePointsToMillimeters, kTablePointsToMillimeters);
    if (cairo_t* cairo = CGContextGetCairoContext(context))
        layout.Draw(cairo, x * kTableMillimetersToPoints, y * kTableMillimetersToPoints);
    CGContextRestoreGState(context);
}

}  // namespace

CktQuartzTableRenderer::CktQuartzTableRenderer(CktMapViewRendererHost* controller, CktMapViewTableManager* manager, CktTopic* topic)
    : CktMapViewTableRenderer(controller, manager, topic)
{
}

// The colours come from CGColorCreate, so the renderer owns them and releases them here.
CktQuartzTableRenderer::~CktQuartzTableRenderer()
{
    for (const auto& [value, color] : m_lineColors)
        CGColorRelease(color);
}

CktQuartzTableRenderer* CktQuartzTableRenderer::CreateRenderer(CktMapViewRendererHost* controller, CktMapViewTableManager* manager,
                                                               CktTopic* topic)
{
    return new CktQuartzTableRenderer(controller, manager, topic);
}

// On a zoomed-out map a grid line can be thinner than a pixel; the larger value keeps it visible.
float CktQuartzTableRenderer::LineWidth(CktQuartzGraphicsContext* context) const
{
    return std::max(context->GetDevicePixelLength(), kGridLine);
}

// Makes a colour at its first use and finds it again by value afterwards. The renderer keeps
// ownership, so callers must not release the result.
CGColorRef CktQuartzTableRenderer::LineColor(uint32_t color)
{
    for (const auto& [value, made] : m_lineColors)
        if (value == color)
            return made;
    // One colour space serves all renderers and is kept for the life of the process.
    static CGColorSpaceRef const space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    const CktRGBAColor rgba(color);
    const CGFloat components[4] = {rgba.GetRed(), rgba.GetGreen(), rgba.GetBlue(), rgba.GetAlpha()};
    m_lineColors.emplace_back(color, CGColorCreate(space, components));
    return m_lineColors.back().second;
}

// A width of zero or less leaves the context's line width as it is, which the grid relies on.
void CktQuartzTableRenderer::DrawLine(CktQuartzGraphicsContext* context, uint32_t color, float width, float x0, float y0, float x1,
                                      float y1)
{
    CGContextRef cg = context->GetCGContext();
    CGContextSetStrokeColorWithColor(cg, LineColor(color));
    if (width > 0.0f)
        CGContextSetLineWidth(cg, width);
    // Drops a path left over from earlier drawing, which would otherwise be stroked along with
    // this line.
    if (!CGContextIsPathEmpty(cg))
        CGContextBeginPath(cg);
    CGContextMoveToPoint(cg, x0, y0);
    CGContextAddLineToPoint(cg, x1, y1);
    CGContextStrokePath(cg);
}

// The steps depend on their order: the grid covers the cell area with the table colour, the fills
// go over it, and texts and borders must come after both. Without full, the grid lines and borders
// are left out.
void CktQuartzTableRenderer::Draw(CktGraphicsContext* context, const CktFloatRect& rect, bool full)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr)
        return;
    CGContextRef cg = quartz->GetCGContext();
    CGContextSaveGState(cg);
    CGContextClipToRect(cg, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    // Must follow the clip, whose extents it reads, and come before the steps that test what can
    // show.
    FindDrawnArea(quartz);
    DrawBackground(quartz, rect);
    DrawHeaders(quartz);
    DrawGrid(quartz, full);
    DrawFills(quartz);
    DrawCells(context, full);
    if (full)
        DrawBorders(quartz);
    CGContextRestoreGState(cg);
}

// Sets m_drawnArea from the current clip. On the early returns the member stays as it was.
void CktQuartzTableRenderer::FindDrawnArea(CktQuartzGraphicsContext* context)
{
    cairo_t* cairo = CGContextGetCairoContext(context->GetCGContext());
    if (cairo == nullptr)
        return;
    // Only where pixels are drawn: a vector file keeps what it is given.
    switch (cairo_surface_get_type(cairo_get_target(cairo))) {
    case CAIRO_SURFACE_TYPE_IMAGE:
    case CAIRO_SURFACE_TYPE_XLIB:
    case CAIRO_SURFACE_TYPE_XCB:
        break;
    default:
        return;
    }
    // The clip's extents are whole device pixels: what lies more than two line widths and two
    // pixels outside them touches none of them.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    cairo_clip_extents(cairo, &left, &top, &right, &bottom);
    const float margin = 2.0f * LineWidth(context) + 2.0f * context->GetDevicePixelLength();
    // Grown by the margin on all four sides: a clip from 10 to 50 with a margin of 0.5 gives a
    // start of 9.5 and a width of 41.
    m_drawnArea = CktFloatRect(float(left) - margin, float(top) - margin, float(right - left) + 2.0f * margin,
                               float(bottom - top) + 2.0f * margin);
}

void CktQuartzTableRenderer::DrawBackground(CktQuartzGraphicsContext* context, const CktFloatRect& rect)
{
    CGContextRef cg = context->GetCGContext();
    // This width stays in the graphics state, and DrawGrid depends on it. The header lines drawn
    // in between set the same value.
    CGContextSetLineWidth(cg, LineWidth(context));
    SetTableFill(cg, 0xFFFFFFFF);
    CGContextBeginPath(cg);
    CGContextAddRect(cg, CGRectMake(rect.x, rect.y, rect.width, rect.height));
    CGContextDrawPath(cg, kCGPathFillStroke);
}

// The light lines run just inside the top and left edges, the dark ones just outside the bottom
// and right edges. Callers therefore pass a rectangle that ends one grid line before the row or
// column edge, which puts the dark line half a grid line before that edge, where DrawGrid has its
// lines as well. The extra grid line of length closes the lower right corner.
void CktQuartzTableRenderer::DrawHeaderCellFrame(CktQuartzGraphicsContext* context, const CktFloatRect& rect)
{
    const float h = kGridLine / 2.0f, width = LineWidth(context);
    const float minX = rect.GetMinX(), minY = rect.GetMinY(), maxX = rect.GetMaxX(), maxY = rect.GetMaxY();
    DrawLine(context, kHeaderLightShadowColor, width, minX, minY + h, maxX, minY + h);
    DrawLine(context, kHeaderLightShadowColor, width, minX + h, minY, minX + h, maxY);
    DrawLine(context, kHeaderDarkShadowColor, width, minX, maxY + h, maxX + kGridLine, maxY + h);
    DrawLine(context, kHeaderDarkShadowColor, width, maxX + h, minY, maxX + h, maxY + kGridLine);
}

namespace {

// A header's layout together with the size it was made for, so that a later drawing can tell
// whether it still fits.
struct QuartzTableHeaderLayout : CktTableCellCache::CktDrawnCell {
    std::unique_ptr<TlTextLayout> layout;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace

void CktQuartzTableRenderer::DrawHeaderText(CktQuartzGraphicsContext* context, bool column, uint32_t index, const CktFloatRect& rect)
{
    // Built once, at the first header drawn; the system font steps in when the named one is not
    // found.
    static const TlTextAttributes attributes = [] {
        TlTextAttributes made;
        made.font = TlFont::WithName("Arial", 10.0f).value_or(TlFont::SystemFont(10.0f));
        made.foregroundColor = TableTextColor(kHeaderTextColor);
        TlParagraphStyle centred;
        centred.alignment = TlTextAlignment::Center;
        made.paragraphStyle = centred;
        return made;
    }();
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    // A reference to the cache's own slot, so the assignment below stores the new layout there.
    // The cast relies on header slots holding this type alone.
    std::unique_ptr<CktTableCellCache::CktDrawnCell>& kept = Cells().Header(column, index);
    auto* header = static_cast<QuartzTableHeaderLayout*>(kept.get());
    // The test compares sizes only; a different header text at the same size does not by itself
    // lead to a new layout.
    if (header == nullptr || header->width != rect.width || header->height != rect.height) {
        const CString text = column ? CktMapViewTableManager::GetColumnHeaderText(m_pTable, m_pDefinition, index)
                                    : CktMapViewTableManager::GetRowHeaderText(m_pTable, m_pDefinition, index);
        auto made = std::make_unique<QuartzTableHeaderLayout>();
        made->layout = TlTextEngine::GetDefault().CreateLayout(TlAttributedString(TableTextUnits(text), attributes),
                                                               rect.width * kTableMillimetersToPoints, rect.height * kTableMillimetersToPoints);
        made->width = rect.width;
        made->height = rect.height;
        // Taken before the move, which empties made; the object itself stays where it is.
        header = made.get();
        kept = std::move(made);
    }
    const TlTextRect used = header->layout->GetUsedRect();
    // Centres the lines vertically, while the paragraph style centres them across. Text taller
    // than the cell starts above it by half the excess.
    const float y = rect.y + (rect.height - float(used.height) * kTablePointsToMillimeters) / 2.0f;
    // The glyphs stay within an em of the lines' rectangle.
    const double em = 10.0;
    // The margin on both sides equals the font size: lines from 20 to 50 points are tested as 10
    // to 60, so that a glyph reaching past its line is not lost at the border of the drawn area.
    const float left = rect.x + float(used.x - em) * kTablePointsToMillimeters;
    const float top = y + float(used.y - em) * kTablePointsToMillimeters;
    if (!ShowsColumns(left, left + float(used.width + 2.0 * em) * kTablePointsToMillimeters) ||
        !ShowsRows(top, top + float(used.height + 2.0 * em) * kTablePointsToMillimeters))
        return;
    DrawTableTextLayout(context->GetCGContext(), *header->layout, rect.x, y);
}

// A table without a header strip gets a single dark line on that side instead. The fill colour set
// at the top holds for both strips, since DrawLine changes the stroke colour only.
void CktQuartzTableRenderer::DrawHeaders(CktQuartzGraphicsContext* context)
{
    using Manager = CktMapViewTableManager;
    CGContextRef cg = context->GetCGContext();
    const bool rowHeaders = m_rowHeaderRect.width > 0.0f;
    const bool columnHeaders = m_columnHeaderRect.height > 0.0f;
    const float width = LineWidth(context);
    SetTableFill(cg, kHeaderFaceColor);
    if (!columnHeaders)
        DrawLine(context, kHeaderDarkShadowColor, width, m_tableRect.GetMinX(), m_tableRect.GetMinY(), m_tableRect.GetMaxX(),
                 m_tableRect.GetMinY());
    else
        CGContextFillRect(cg, CGRectMake(m_columnHeaderRect.x, m_columnHeaderRect.y, m_columnHeaderRect.width, m_columnHeaderRect.height));
    if (!rowHeaders)
        DrawLine(context, kHeaderDarkShadowColor, width, m_tableRect.GetMinX(), m_tableRect.GetMinY(), m_tableRect.GetMinX(),
                 m_tableRect.GetMaxY());
    else
        CGContextFillRect(cg, CGRectMake(m_rowHeaderRect.x, m_rowHeaderRect.y, m_rowHeaderRect.width, m_rowHeaderRect.height));
    // The corner where both strips meet belongs to no row or column and gets its own frame.
    if (rowHeaders && columnHeaders)
        DrawHeaderCellFrame(context, CktFloatRect(m_tableRect.x, m_tableRect.y, m_rowHeaderRect.width, Manager::kColumnHeaderHeight));

    if (columnHeaders && m_lastColumn >= m_firstColumn) {
        float x = m_tableRect.x + m_rowHeaderRect.width + kGridLine;
        for (int64_t column = m_firstColumn; column <= m_lastColumn; ++column) {
            // The cell stops one grid line short of the column's edge, which leaves room for the
            // dark line, and the next cell starts at the edge itself.
            const CktFloatRect cell(x, m_tableRect.y, GetColumnEdge(column) - x - kGridLine, Manager::kColumnHeaderHeight);
            if (ShowsColumns(cell.GetMinX(), cell.GetMaxX() + kGridLine))
                DrawHeaderCellFrame(context, cell);
            // Called even when the frame is left out, because the text does its own test with its
            // own extent.
            DrawHeaderText(context, true, uint32_t(column), cell);
            x = GetColumnEdge(column);
        }
    }
    if (rowHeaders && m_lastRow >= m_firstRow) {
        float y = m_tableRect.y + m_columnHeaderRect.height + kGridLine;
        for (int64_t row = m_firstRow; row <= m_lastRow; ++row) {
            const CktFloatRect cell(m_tableRect.x, y, m_rowHeaderRect.width, GetRowEdge(row) - y - kGridLine);
            if (ShowsRows(cell.GetMinY(), cell.GetMaxY() + kGridLine))
                DrawHeaderCellFrame(context, cell);
            DrawHeaderText(context, false, uint32_t(row), cell);
            y = GetRowEdge(row);
        }
    }
}

// Fills the cell area and, when full, draws one line half a grid line before each row and column
// edge. Inner lines are light and the table's last row and column end in a dark one.
void CktQuartzTableRenderer::DrawGrid(CktQuartzGraphicsContext* context, bool full)
{
    using Manager = CktMapViewTableManager;
    const CktTableFormatResolver resolver(m_pTable, m_pDefinition);
    CGContextRef cg = context->GetCGContext();
    SetTableFill(cg, resolver.GetTableFillColor());
    CGContextFillRect(cg, CGRectMake(m_cellArea.x, m_cellArea.y, m_cellArea.width, m_cellArea.height));
    if (!full)
        return;
    // The grid keeps the line width the context has.
    const float h = kGridLine / 2.0f;
    const int64_t rows = Manager::GetRowCount(m_pTable, m_pDefinition, true);
    const int64_t columns = Manager::GetColumnCount(m_pTable, m_pDefinition, true);
    // The light lines stop before the table's last row. With 10 rows and rows 3 to 9 shown, 3 to 8
    // get a light line and 9 the dark one below; if the view ends at row 7, no dark line is drawn.
    // Columns follow the same rule.
    for (int64_t row = m_firstRow; row <= m_lastRow && row < rows - 1; ++row)
        if (ShowsRows(GetRowEdge(row) - h, GetRowEdge(row) - h))
            DrawLine(context, kHeaderFaceColor, 0.0f, m_cellArea.GetMinX(), GetRowEdge(row) - h, m_cellArea.GetMaxX(),
                     GetRowEdge(row) - h);
    if (m_lastRow >= m_firstRow && m_lastRow == rows - 1)
        DrawLine(context, kHeaderDarkShadowColor, 0.0f, m_cellArea.GetMinX(), GetRowEdge(m_lastRow) - h, m_cellArea.GetMaxX(),
                 GetRowEdge(m_lastRow) - h);
    for (int64_t column = m_firstColumn; column <= m_lastColumn && column < columns - 1; ++column)
        if (ShowsColumns(GetColumnEdge(column) - h, GetColumnEdge(column) - h))
            DrawLine(context, kHeaderFaceColor, 0.0f, GetColumnEdge(column) - h, m_cellArea.GetMinY(), GetColumnEdge(column) - h,
                     m_cellArea.GetMaxY());
    if (m_lastColumn >= m_firstColumn && m_lastColumn == columns - 1)
        DrawLine(context, kHeaderDarkShadowColor, 0.0f, GetColumnEdge(m_lastColumn) - h, m_cellArea.GetMinY(),
                 GetColumnEdge(m_lastColumn) - h, m_cellArea.GetMaxY());
}

// Paints the alternate row colour first and the coloured cell ranges over it, both limited to the
// rows and columns shown.
void CktQuartzTableRenderer::DrawFills(CktQuartzGraphicsContext* context)
{
    using Manager = CktMapViewTableManager;
    if (m_lastRow < m_firstRow || m_lastColumn < m_firstColumn || m_pTable == nullptr)
        return;
    CGContextRef cg = context->GetCGContext();
    const CktTableFormatResolver resolver(m_pTable, m_pDefinition);
    const uint32_t alternate = resolver.GetAlternateRowColor();
    if (resolver.GetTableFillColor() != alternate) {
        SetTableFill(cg, alternate);
        for (int64_t row = m_firstRow; row <= m_lastRow; ++row) {
            const float top = row == m_firstRow ? m_cellArea.y : GetRowEdge(row - 1);
            // Parity comes from the row's index in the table, not its place in the view, so the
            // stripes stay with their rows when the first shown row changes. One grid line is left
            // free on the right for the line at the end of the table.
            if (row % 2 == 0)
                CGContextFillRect(cg, CGRectMake(m_cellArea.x, top, m_cellArea.width - kGridLine, GetRowEdge(row) - top));
        }
    }
    const int64_t lastTableRow = int64_t(Manager::GetRowCount(m_pTable, m_pDefinition, true)) - 1;
    const int64_t lastTableColumn = int64_t(Manager::GetColumnCount(m_pTable, m_pDefinition, true)) - 1;
    // Runs from the tail of the list to its head, so where ranges overlap the one nearer the head
    // is painted last and shows. The call in the loop moves the position on, so the loop needs no
    // step of its own and can skip a range freely.
    for (POSITION position = m_pTable->GetCellFillColorRangesTailPosition(); position != nullptr;) {
        CktCellFillColorRange* range = m_pTable->GetPreviousCellFillColorRange(position);
        CktCellRange* cells = range->GetCellRange();
        if (range->m_color.IsNull() || cells->IsRangeNull() || cells->EqualsRange(0, 0, 65536, 256))
            continue;
        // Past this test the range shares at least one cell with the view, so the limits below
        // cannot cross over.
        if (!cells->OverlapsRange(uint32_t(m_firstRow), uint32_t(m_firstColumn), uint32_t(m_lastRow), uint32_t(m_lastColumn)))
            continue;
        uint32_t top = 0, left = 0, bottom = 0, right = 0;
        cells->GetRange(top, left, bottom, right);
        // Cuts the range to the view: rows 2 to 9 with rows 5 to 7 shown give 5 to 7.
        const int64_t T = std::max<int64_t>(top, m_firstRow), L = std::max<int64_t>(left, m_firstColumn);
        const int64_t B = std::min<int64_t>(bottom, m_lastRow), R = std::min<int64_t>(right, m_lastColumn);
        // At the first shown column there is no previous edge to use, so the fill starts one grid
        // line inside the cell area; the same goes for the first row. At the table's last row and
        // column it stops one grid line early to keep the dark closing line visible.
        const float x0 = L == m_firstColumn ? m_cellArea.x + kGridLine : GetColumnEdge(L - 1);
        const float y0 = T == m_firstRow ? m_cellArea.y + kGridLine : GetRowEdge(T - 1);
        const float x1 = GetColumnEdge(R) - (R == lastTableColumn ? kGridLine : 0.0f);
        const float y1 = GetRowEdge(B) - (B == lastTableRow ? kGridLine : 0.0f);
        // Forces full opacity, whatever the stored value has in its top byte.
        SetTableFill(cg, range->m_color.GetValue() | 0xFF000000u);
        CGContextFillRect(cg, CGRectMake(x0, y0, x1 - x0, y1 - y0));
    }
}

// Draws the right and bottom borders that cells have as single lines; other border types are
// passed over. It runs after the texts, so a border lies on top of them.
void CktQuartzTableRenderer::DrawBorders(CktQuartzGraphicsContext* context)
{
    if (m_lastRow < m_firstRow || m_lastColumn < m_firstColumn || m_pTable == nullptr)
        return;
    const float h = kGridLine / 2.0f, width = LineWidth(context);
    for (int64_t row = m_firstRow; row <= m_lastRow; ++row) {
        // A row's borders reach a grid line above and below its band.
        if (!ShowsRows((row == m_firstRow ? m_cellArea.y : GetRowEdge(row - 1)) - kGridLine, GetRowEdge(row) + kGridLine))
            continue;
        for (int64_t column = m_firstColumn; column <= m_lastColumn; ++column) {
            EktCellBorderType right = EktCellBorderType(0), bottom = EktCellBorderType(0);
            const bool hasRight = m_pTable->GetCellRightBorder(uint32_t(row), uint32_t(column), right) && right == kCellBorderTypeSingleLine;
            const bool hasBottom =
                m_pTable->GetCellBottomBorder(uint32_t(row), uint32_t(column), bottom) && bottom == kCellBorderTypeSingleLine;
            // Cells without a border are left before their rectangle is worked out.
            if (!hasRight && !hasBottom)
                continue;
            const CktFloatRect cell = GetCellRect(row, column);
            if (hasBottom)
                DrawLine(context, 0xFF000000, width, column == 0 ? cell.GetMinX() : cell.GetMinX() - kGridLine, cell.GetMaxY() + h,
                         cell.GetMaxX() + kGridLine, cell.GetMaxY() + h);
            if (hasRight)
                DrawLine(context, 0xFF000000, width, cell.GetMaxX() + h, row == 0 ? cell.GetMinY() : cell.GetMinY() - kGridLine,
                         cell.GetMaxX() + h, cell.GetMaxY() + kGridLine);
        }
    }
}

// Reads the text from the table at the time of the call, unlike Drawn, which uses the text kept in
// the cache.
TlAttributedString CktQuartzTableRenderer::CreateCellAttributedString(uint32_t row, uint32_t column) const
{
    return MakeCellString(row, column, CktMapViewTableManager::GetCellText(m_pTable, row, column));
}

// Gives the whole text one set of attributes, resolved for this cell. Alignment is left out;
// DrawCellText applies it when drawing.
TlAttributedString CktQuartzTableRenderer::MakeCellString(uint32_t row, uint32_t column, const CString& text) const
{
    const CktTableFormatResolver resolver(m_pTable, m_pDefinition);
    TlTextAttributes attributes;
    attributes.font = CellFont(resolver.GetFontName(row, column), resolver.GetFontSize(row, column), resolver.GetFontBold(row, column),
                               resolver.GetFontItalic(row, column));
    attributes.foregroundColor = TableTextColor(resolver.GetTextColor(row, column) | 0xFF000000u);
    if (resolver.GetFontUnderline(row, column))
        attributes.underlineStyle = 1;
    if (resolver.GetFontStrikethrough(row, column))
        attributes.strikethroughStyle = 1;
    return TlAttributedString(TableTextUnits(text), attributes);
}

// Looks for a font made earlier with the same name, size and traits. The requested name is stored
// even when the system font took its place, so a missing font is looked up once per combination.
// The reference leads into m_cellFonts, and the caller copies the font at once, before another
// call can add an entry.
const TlFont& CktQuartzTableRenderer::CellFont(const CString& name, float size, bool bold, bool italic) const
{
    for (const CellFontEntry& entry : m_cellFonts)
        if (entry.size == size && entry.bold == bold && entry.italic == italic && entry.name == name)
            return entry.font;
    std::optional<TlFont> named = TlFont::WithName(name.GetUTF8(), size);
    TlFont font = named.has_value() ? *named : TlFont::SystemFont(size);
    // The traits are applied one after the other, so a cell that is both bold and italic gets the
    // italic form of the bold font.
    if (bold)
        font = font.ConvertToHaveTrait(TlFont::kBoldTrait);
    if (italic)
        font = font.ConvertToHaveTrait(TlFont::kItalicTrait);
    m_cellFonts.push_back(CellFontEntry{name, size, bold, italic, font});
    return m_cellFonts.back().font;
}

// What the cache keeps for a cell with text: the attributed string from the start, and its natural
// size once MeasureCellTextWidth has asked for it. The size and the line count mean nothing while
// the layout is null.
struct CktQuartzTableRenderer::DrawnCell : CktTableCellCache::CktDrawnCell {
    explicit DrawnCell(TlAttributedString text) : string(std::move(text)) {}
    TlAttributedString string;
    // Laid out without limits to measure it; drawn as it is when it fits.
    std::unique_ptr<TlTextLayout> measured;
    TlTextRect used;
    size_t lines = 0;
};

// The address of the text engine that MeasureCellTextWidth lays out with.
const void* CktQuartzTableRenderer::GetMeasuring() const
{
    return &TlTextEngine::GetDefault();
}

// Null for an empty cell.
CktQuartzTableRenderer::DrawnCell* CktQuartzTableRenderer::Drawn(uint32_t row, uint32_t column)
{
    CktTableCellCache::Cell& kept = Cells().Get(row, column);
    if (kept.text.IsEmpty())
        return nullptr;
    // Built at the first request from the kept text. A slot that is already filled is taken to
    // hold this type, as the cast below requires.
    if (kept.drawn == nullptr)
        kept.drawn = std::make_unique<DrawnCell>(MakeCellString(row, column, kept.text));
    return static_cast<DrawnCell*>(kept.drawn.get());
}

// Gives the width in points, not millimetres, and 0 for an empty cell. The layout is made on the
// first call and stays with the cell for later measuring and drawing.
float CktQuartzTableRenderer::MeasureCellTextWidth(uint32_t row, uint32_t column)
{
    DrawnCell* drawn = Drawn(row, column);
    if (drawn == nullptr)
        return 0.0f;
    if (drawn->measured == nullptr) {
        drawn->measured = TlTextEngine::GetDefault().CreateLayout(drawn->string, kTableUnlimitedText, kTableUnlimitedText);
        drawn->used = drawn->measured->GetUsedRect();
        drawn->lines = drawn->measured->GetLineFragments().size();
    }
    return float(drawn->used.width);
}

// The text is placed within layout but shows only inside clip, so the two rectangles can differ.
// An empty layout or an empty text draws nothing.
void CktQuartzTableRenderer::DrawCellText(CktGraphicsContext* context, const CktFloatRect& clip, const CktFloatRect& layout, uint32_t row,
                                          uint32_t column)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    if (quartz == nullptr || layout.width <= 0.0f || layout.height <= 0.0f)
        return;
    DrawnCell* drawn = Drawn(row, column);
    if (drawn == nullptr || drawn->string.GetLength() == 0)
        return;
    const EktTextAlignment alignment = Cells().Get(row, column).alignment;
    // A one-line text measured for its overflow and fitting its layout is drawn as measured,
    // moved by its alignment.
    if (drawn->measured != nullptr) {
        const TlTextRect& used = drawn->used;
        const float width = layout.width * kTableMillimetersToPoints;
        // The measured layout has no width limit, so it can stand in only when nothing would wrap
        // and there is just one line to align.
        if (used.width <= width && drawn->lines == 1) {
            // A text 10 mm wide in a layout of 30 mm moves right by 20 mm when aligned right and
            // by 10 mm when centred; otherwise it stays at the left.
            float x = layout.x;
            if (alignment == kTextAlignmentRight)
                x += float(width - used.width) * kTablePointsToMillimeters;
            else if (alignment == kTextAlignmentCenter)
                x += float(width - used.width) / 2.0f * kTablePointsToMillimeters;
            float y = layout.y;
            const float height = float(used.height) * kTablePointsToMillimeters;
            // A text that is too tall starts at the top of the layout, so its beginning remains
            // visible and the clip takes its end.
            if (height <= layout.height)
                y += (layout.height - height) / 2.0f;
            DrawTableTextLayout(quartz->GetCGContext(), *drawn->measured, x, y, &clip);
            return;
        }
    }
    // A copy, so the alignment added below does not get into the string kept for measuring.
    TlAttributedString text = drawn->string;
    TlParagraphStyle paragraph;
    switch (alignment) {
    case kTextAlignmentLeft:
        paragraph.alignment = TlTextAlignment::Left;
        break;
    case kTextAlignmentRight:
        paragraph.alignment = TlTextAlignment::Right;
        break;
    case kTextAlignmentCenter:
        paragraph.alignment = TlTextAlignment::Center;
        break;
    // Other alignment values keep the default of the paragraph style.
    default:
        break;
    }
    text.AddParagraphStyle(TlTextRange{0, text.GetLength()}, paragraph);
    // Wrapped to the layout's size. This layout is not kept, so such a cell is laid out anew each
    // time it is drawn.
    const std::unique_ptr<TlTextLayout> laidOut =
        TlTextEngine::GetDefault().CreateLayout(text, layout.width * kTableMillimetersToPoints, layout.height * kTableMillimetersToPoints);
    CktFloatRect at = layout;
    const float used = float(laidOut->GetUsedRect().height) * kTablePointsToMillimeters;
    if (used <= at.height)
        at.y += (at.height - used) / 2.0f;
    DrawTableTextLayout(quartz->GetCGContext(), *laidOut, at.x, at.y, &clip);
}

void CktQuartzTableRenderer::DrawMissingChartOverlay(CktGraphicsContext* context, const CktFloatRect& rect)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    // Written as negated comparisons so that a size that is not a number is turned away too.
    if (quartz == nullptr || !(rect.width > 0.0f) || !(rect.height > 0.0f))
        return;
    CGContextRef cg = quartz->GetCGContext();
    // The chart picture, faint, where the table has drawn.
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBundleImage(CString(u"chart")));
    if (image != nullptr) {
        const CktFloatSize size = image->GetSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            // The largest scale that keeps the picture within three quarters of both sides without
            // distorting it. A 50 by 50 picture in a 100 by 40 rectangle gets min(1.5, 0.6) = 0.6,
            // and so is 30 by 30, placed 35 from the left and 5 from the top.
            const float s = std::min(0.75f * rect.width / size.width, 0.75f * rect.height / size.height);
            const CktFloatRect placed(rect.x + (rect.width - size.width * s) / 2.0f, rect.y + (rect.height - size.height * s) / 2.0f,
                                      size.width * s, size.height * s);
            if (cairo_t* cairo = CGContextGetCairoContext(cg)) {
                cairo_save(cairo);
                cairo_set_operator(cairo, CAIRO_OPERATOR_ATOP);
                // The picture is collected in a group and painted once at a quarter of its
                // opacity, so that parts of it lying over each other do not add up.
                cairo_push_group(cairo);
                image->Draw(context, placed);
                cairo_pop_group_to_source(cairo);
                cairo_paint_with_alpha(cairo, 0.25);
                cairo_restore(cairo);
            }
        }
    }
    // The text, diagonally from the lower left to the upper right, as large as the height allows.
    TlTextAttributes attributes;
    attributes.font = TlFont::SystemFont(12.0f).ConvertToHaveTrait(TlFont::kBoldTrait);
    attributes.foregroundColor = TlTextColor{1.0, 0.0, 0.0, 0.5};
    const TlAttributedString text(TableTextUnits(CString::StringFromResource(CFSTR("IDS_MISSING_CHART_OVERLAY"))), attributes);
    const std::unique_ptr<TlTextLayout> layout = TlTextEngine::GetDefault().CreateLayout(text, kTableUnlimitedText, kTableUnlimitedText);
    const TlTextRect used = layout->GetUsedRect();
    // The slope of the rectangle's diagonal, which the text follows.
    const float angle = std::atan2(rect.height, rect.width);
    const float px = float(used.width) / 2.0f * kTablePointsToMillimeters, py = float(used.height) / 2.0f * kTablePointsToMillimeters;
    // Half the height of the text's box once it is turned. In a 40 by 30 rectangle the sine is 0.6
    // and the cosine 0.8; half sizes of 20 and 2 give 12 + 1.6 = 13.6, and the scale k below
    // becomes 15 / 13.6, about 1.10, so that the turned box is as high as the rectangle.
    const float rotatedY = px * std::sin(angle) + py * std::cos(angle);
    // Text without any extent would lead to a division by zero below.
    if (!(rotatedY > 0.0f))
        return;
    const float k = (rect.height / 2.0f) / rotatedY;
    CGContextSaveGState(cg);
    // The origin moves to the middle first, so that scaling and turning happen about it. The
    // negative angle makes the text rise to the right, as y grows downwards. The scale to points
    // comes last, and the layout is then drawn half its size back from the origin.
    CGContextTranslateCTM(cg, rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
    CGContextScaleCTM(cg, k, k);
    CGContextRotateCTM(cg, -angle);
    CGContextScaleCTM(cg, kTablePointsToMillimeters, kTablePointsToMillimeters);
    if (cairo_t* cairo = CGContextGetCairoContext(cg))
        layout->Draw(cairo, -used.width / 2.0, -used.height / 2.0);
    CGContextRestoreGState(cg);
}
