// Lays a topic's table out inside the rectangle its container gives it (which rows and columns
// are visible, where each ends) and walks its cells; the platform side draws. Made for one
// drawing of one table.
#pragma once

#include "CktFloatRect.h"
#include "CktTableCellCache.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktGraphicsContext;
class CktMapViewRendererHost;
class CktMapViewTableManager;
class CktTableBusinessDataProperty;
class CktTableDataContainerDefinition;
class CktTopic;

class CktMapViewTableRenderer {
public:
    static constexpr float kGridLine = 0.2645833f;
    static constexpr uint32_t kCommentMarkerColor = 0xFFFF0000;

    CktMapViewTableRenderer(CktMapViewRendererHost* controller, CktMapViewTableManager* manager, CktTopic* topic);
    virtual ~CktMapViewTableRenderer();
    CktMapViewTableRenderer(const CktMapViewTableRenderer&) = delete;
    CktMapViewTableRenderer& operator=(const CktMapViewTableRenderer&) = delete;

    bool DrawTable(CktGraphicsContext* context, const CktFloatRect& rect);
    void DrawMissingChart(CktGraphicsContext* context, const CktFloatRect& rect);
    // Places the visible rows and columns in the table rectangle.
    void Layout(bool withHeaders);

    virtual void Draw(CktGraphicsContext* context, const CktFloatRect& rect, bool full) = 0;
    virtual void DrawMissingChartOverlay(CktGraphicsContext* context, const CktFloatRect& rect) = 0;
    virtual void DrawCells(CktGraphicsContext* context, bool full);
    virtual void DrawCellText(CktGraphicsContext* context, const CktFloatRect& clip, const CktFloatRect& layout, uint32_t row,
                              uint32_t column) = 0;
    // The width in points of the cell's text laid out without limits.
    virtual float MeasureCellTextWidth(uint32_t row, uint32_t column) = 0;

    // The right (bottom) edge of a placed column (row), its grid line included; 0 when not placed.
    float GetColumnEdge(int64_t column) const;
    float GetRowEdge(int64_t row) const;
    const CktFloatRect& GetTableRect() const { return m_tableRect; }
    const CktFloatRect& GetCellArea() const { return m_cellArea; }
    const CktFloatRect& GetRowHeaderRect() const { return m_rowHeaderRect; }
    const CktFloatRect& GetColumnHeaderRect() const { return m_columnHeaderRect; }
    int64_t GetFirstRow() const { return m_firstRow; }
    int64_t GetLastRow() const { return m_lastRow; }
    int64_t GetFirstColumn() const { return m_firstColumn; }
    int64_t GetLastColumn() const { return m_lastColumn; }
    // The rectangle of a visible cell, less the grid line at its right and bottom.
    CktFloatRect GetCellRect(int64_t row, int64_t column) const;

    // The frame the next layout places the table in.
    void SetFrame(const CktFloatRect& rect);

protected:
    // The table's kept cells for this drawing: the view's when there is a table manager, else
    // the renderer's own.
    CktTableCellCache::Table& Cells();
    // What the platform measures cell texts with: kept measures of another are not used.
    virtual const void* GetMeasuring() const { return nullptr; }
    // Whether a band of rows (columns) reaches into the area the drawing can change.
    bool ShowsRows(float top, float bottom) const { return bottom >= m_drawnArea.y && top <= m_drawnArea.GetMaxY(); }
    bool ShowsColumns(float left, float right) const { return right >= m_drawnArea.x && left <= m_drawnArea.GetMaxX(); }

    // The edges of the placed columns (rows), from the first visible one on.
    std::vector<float> m_columnEdges;
    std::vector<float> m_rowEdges;
    CktFloatRect m_frame;
    CktFloatRect m_tableRect;
    CktFloatRect m_rowHeaderRect;
    CktFloatRect m_columnHeaderRect;
    CktFloatRect m_cellArea;
    int64_t m_firstRow = 0;
    int64_t m_lastRow = -1;
    int64_t m_firstColumn = 0;
    int64_t m_lastColumn = -1;
    CktMapViewRendererHost* m_pController;
    CktMapViewTableManager* m_pTableManager;
    CktTopic* m_pTopic;
    bool m_fullDrawing = true;
    // Where the drawing can change pixels; the platform narrows it to its clip, less what
    // lies too far to touch a pixel of it.
    CktFloatRect m_drawnArea{-1.0e30f, -1.0e30f, 2.0e30f, 2.0e30f};
    CktTableBusinessDataProperty* m_pTable;
    CktTableDataContainerDefinition* m_pDefinition;

private:
    std::unique_ptr<CktTableCellCache> m_ownCells;
    CktTableCellCache::Table* m_pCells = nullptr;
};
