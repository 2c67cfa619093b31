/*
 * Turns a table, its scroll position and a frame into edge positions, then walks the cells that
 * fall inside. DrawTable drives one pass: it stores the frame, lets Layout fill the edge lists and
 * the last visible row and column, and hands over to the derived class's Draw. DrawCells depends
 * on those results, so Layout has to run first. Cell contents come from a cache obtained once per
 * pass, while text measuring and text drawing are left to virtual methods.
 */
#include "CktMapViewTableRenderer.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktRGBAColor.h"
#include "CktTableFormatResolver.h"
#include "CktGraphicsContext.h"
#include "CktMapViewTableManager.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktTopic.h"

// The scroll position is read once here, so a renderer made before a scroll keeps showing the old
// position. Topic, manager, table and definition are held as plain pointers and must outlive the
// renderer.
CktMapViewTableRenderer::CktMapViewTableRenderer(CktMapViewRendererHost* controller, CktMapViewTableManager* manager, CktTopic* topic)
    : m_pController(controller), m_pTableManager(manager), m_pTopic(topic), m_pTable(CktMapViewTableManager::GetTopicTable(topic)),
      m_pDefinition(CktMapViewTableManager::GetTopicTableDefinition(topic))
{
    // Where the table is scrolled to.
    CktBusinessDataGroupProperty* data = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    const CktTableBusinessDataGroupProperty* group = data != nullptr ? data->FindTableBusinessDataGroupProperty() : nullptr;
    const CktTableBusinessViewDataProperty* view = group != nullptr ? group->FindTableBusinessViewDataProperty() : nullptr;
    // If any link in the chain from topic to view is missing, both first indexes stay 0 and the
    // table shows from its top left.
    if (view != nullptr) {
        m_firstRow = view->m_firstVisibleRow.IsNull() ? 0 : view->m_firstVisibleRow.GetValue();
        m_firstColumn = view->m_firstVisibleColumn.IsNull() ? 0 : view->m_firstVisibleColumn.GetValue();
    }
}

CktMapViewTableRenderer::~CktMapViewTableRenderer() = default;

// Layout may shrink m_tableRect to the table's content but leaves m_frame alone, so both are reset
// before each new layout.
void CktMapViewTableRenderer::SetFrame(const CktFloatRect& rect)
{
    m_frame = rect;
    m_tableRect = rect;
}

CktTableCellCache::Table& CktMapViewTableRenderer::Cells()
{
    // Fetched on first use because GetMeasuring is virtual and would not reach the derived class
    // from the constructor. BeginDrawing then runs once per pass, however often Cells is called.
    if (m_pCells == nullptr) {
        if (m_pTableManager == nullptr && m_ownCells == nullptr)
            m_ownCells = std::make_unique<CktTableCellCache>();
        CktTableCellCache& cache = m_pTableManager != nullptr ? m_pTableManager->GetCellCache() : *m_ownCells;
        m_pCells = &cache.BeginDrawing(m_pTable, m_pDefinition, GetMeasuring());
    }
    return *m_pCells;
}

bool CktMapViewTableRenderer::DrawTable(CktGraphicsContext* context, const CktFloatRect& rect)
{
    // Dropping the pointer makes the next Cells call begin a new drawing on the cache instead of
    // reusing the previous pass's table.
    m_pCells = nullptr;
    SetFrame(rect);
    context->SaveState();
    Layout(true);
    Draw(context, rect, m_fullDrawing);
    context->RestoreState();
    return true;
}

void CktMapViewTableRenderer::DrawMissingChart(CktGraphicsContext* context, const CktFloatRect& rect)
{
    context->SaveState();
    DrawMissingChartOverlay(context, rect);
    context->RestoreState();
}

namespace {

float PlacedEdge(const std::vector<float>& edges, int64_t first, int64_t index)
{
    // Edge lists start at the first visible index: with first 3 and two edges, index 4 reads
    // edges[1], while 2 and 5 give 0.
    const int64_t at = index - first;
    return at >= 0 && at < int64_t(edges.size()) ? edges[size_t(at)] : 0.0f;
}

}  // namespace

float CktMapViewTableRenderer::GetColumnEdge(int64_t column) const { return PlacedEdge(m_columnEdges, m_firstColumn, column); }

float CktMapViewTableRenderer::GetRowEdge(int64_t row) const { return PlacedEdge(m_rowEdges, m_firstRow, row); }

void CktMapViewTableRenderer::Layout(bool withHeaders)
{
    using Manager = CktMapViewTableManager;
    m_columnEdges.clear();
    m_rowEdges.clear();
    // -1 means not counted yet. Once set, the value is narrowed to what was placed, so a second
    // Layout on the same renderer starts from that narrowed end.
    if (m_lastRow == -1)
        m_lastRow = int64_t(Manager::GetRowCount(m_pTable, m_pDefinition, true)) - 1;
    if (m_lastColumn == -1)
        m_lastColumn = int64_t(Manager::GetColumnCount(m_pTable, m_pDefinition, true)) - 1;
    const bool rowHeaders = withHeaders && Manager::IsRowHeaderEnabled(m_pTable, m_pDefinition);
    const bool columnHeaders = withHeaders && Manager::IsColumnHeaderEnabled(m_pTable, m_pDefinition);

    float y0 = m_tableRect.y, hh = 0.0f;
    m_columnHeaderRect = CktFloatRect();
    if (columnHeaders) {
        m_columnHeaderRect = CktFloatRect(m_tableRect.x, m_tableRect.y, m_tableRect.width, Manager::kColumnHeaderHeight);
        y0 = m_tableRect.y + Manager::kColumnHeaderHeight + kGridLine;
        hh = Manager::kColumnHeaderHeight + kGridLine;
    }
    float x0 = m_tableRect.x, hw = 0.0f;
    m_rowHeaderRect = CktFloatRect();
    if (rowHeaders) {
        const float width = Manager::GetRowHeadersWidth(m_pTable, m_pDefinition, true);
        m_rowHeaderRect = CktFloatRect(m_tableRect.x, m_tableRect.y, width, m_tableRect.height);
        x0 = m_tableRect.x + width + kGridLine;
        hw = width + kGridLine;
    }

    // A row or column that starts inside the frame is placed even when it ends outside.
    const auto place = [](int64_t first, int64_t& last, float start, float limit, std::vector<float>& edges, const auto& extent) {
        // With start 0, limit 40 and widths of 17, the edges are about 17.26, 34.53 and 51.79: the
        // third column starts at 34.53 and is placed, a fourth would start past 40 and is not.
        float at = start;
        int64_t placed = first - 1;
        for (int64_t index = first; index <= last && at <= limit; ++index) {
            at += extent(uint32_t(index)) + kGridLine;
            edges.push_back(at);
            placed = index;
        }
        // When nothing fits or the table is empty, last becomes first - 1, which DrawCells takes
        // as nothing to draw.
        last = placed;
        return at;
    };
    const float y = place(m_firstRow, m_lastRow, y0, m_frame.GetMaxY(), m_rowEdges,
                          [this](uint32_t row) { return Manager::GetRowHeight(m_pTable, m_pDefinition, row, true); });
    const float x = place(m_firstColumn, m_lastColumn, x0, m_frame.GetMaxX(), m_columnEdges,
                          [this](uint32_t column) { return Manager::GetColumnWidth(m_pTable, m_pDefinition, column, true); });

    // Shrinks only when the content ends before the frame does; a larger table keeps the frame's
    // size.
    if (x - m_frame.x < m_frame.width)
        m_tableRect.width = x - m_frame.x;
    if (y - m_frame.y < m_frame.height)
        m_tableRect.height = y - m_frame.y;
    m_cellArea = CktFloatRect(x0, y0, m_tableRect.width - hw, m_tableRect.height - hh);
}

CktFloatRect CktMapViewTableRenderer::GetCellRect(int64_t row, int64_t column) const
{
    // The first visible row has no stored edge before it, and GetRowEdge would answer 0, so its
    // top comes from the cell area; the first column works alike.
    const float top = row == m_firstRow ? m_cellArea.y : GetRowEdge(row - 1);
    const float left = column == m_firstColumn ? m_cellArea.x : GetColumnEdge(column - 1);
    return CktFloatRect(left, top, GetColumnEdge(column) - left - kGridLine, GetRowEdge(row) - top - kGridLine);
}

void CktMapViewTableRenderer::DrawCells(CktGraphicsContext* context, bool)
{
    if (m_lastRow < m_firstRow || m_lastColumn < m_firstColumn)
        return;
    const CktTableFormatResolver resolver(m_pTable, m_pDefinition);
    const uint32_t tableFill = resolver.GetTableFillColor() | 0xFF000000u;
    CktTableCellCache::Table& cells = Cells();
    for (int64_t row = m_firstRow; row <= m_lastRow; ++row) {
        // What a row draws stays inside its band, the grid line below it included.
        if (!ShowsRows(row == m_firstRow ? m_cellArea.y : GetRowEdge(row - 1), GetRowEdge(row)))
            continue;
        const CktMapViewTableManager::EmptyCellTest isEmpty = [&cells, row](uint32_t column) {
            return cells.Get(uint32_t(row), column).text.IsEmpty();
        };
        int64_t next = m_firstColumn;
        for (int64_t column = m_firstColumn; column <= m_lastColumn; ++column) {
            const CktFloatRect cell = GetCellRect(row, column);
            // This reference is read again after the overflow test has fetched other cells, so it
            // relies on Get leaving earlier references valid.
            const CktTableCellCache::Cell& kept = cells.Get(uint32_t(row), uint32_t(column));
            // A cell under a neighbour's spilling text is empty: nothing of it to measure.
            const bool starts = column >= next;
            CktFloatRect clip = cell, layout = cell;
            uint32_t covered = uint32_t(column);
            // A wrapping cell keeps its own rectangle and is never measured here.
            if (starts && !kept.wrap)
                CktMapViewTableManager::SpreadTextOverflow(m_pTable, m_pDefinition, uint32_t(column), cell,
                                                           MeasureCellTextWidth(uint32_t(row), uint32_t(column)), kept.alignment, isEmpty,
                                                           clip, layout, covered);
            // A spilling text paints its cell's fill under the neighbours it covers, over their
            // grid lines too when that fill is not the table's.
            if (clip.width > cell.width && starts) {
                // Both fills are made opaque before they are compared, so a difference in alpha
                // alone does not count.
                const uint32_t fill = resolver.GetCellFillColor(uint32_t(row), uint32_t(column)) | 0xFF000000u;
                CktFloatRect painted = clip;
                if (fill != tableFill) {
                    painted.width += kGridLine;
                    painted.height += kGridLine;
                }
                context->FillRect(CktRGBAColor(fill), painted);
            }
            // Drawn for covered cells too, and after the spilling text from their left, so the
            // marker stays visible on top of it.
            if (kept.comment)
                context->FillRect(CktRGBAColor(kCommentMarkerColor), CktFloatRect(cell.GetMaxX() - 1.0f, cell.y, 1.0f, 1.0f));
            if (starts) {
                // Tests the clip, not the cell, so text spilling into the drawn area appears even
                // when its own cell lies outside.
                if (ShowsColumns(clip.GetMinX(), clip.GetMaxX()))
                    DrawCellText(context, clip, layout, uint32_t(row), uint32_t(column));
                // Text from column 2 covering up to 4 sets this to 5, so 3 and 4 draw no text. It
                // advances even when the text itself was skipped.
                next = int64_t(covered) + 1;
            }
        }
    }
}
