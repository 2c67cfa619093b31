// Draws a topic's table with Quartz: background, headers, grid, fills, cell texts in their
// fonts and colours, borders and comment markers; and the overlay over a table whose chart
// picture is missing.
#pragma once

#include "CString.h"
#include "CktMapViewTableRenderer.h"
#include <AppKit/TlAttributedString.h>
#include <AppKit/TlFont.h>
#include <AppKit/TlTextEngine.h>
#include <Quartz/CGColor.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class CktQuartzGraphicsContext;

class CktQuartzTableRenderer : public CktMapViewTableRenderer {
public:
    // The platform's theme colours the table uses: header face, dark and light shadow of the
    // header cells, header text.
    static constexpr uint32_t kHeaderFaceColor = 0xFFE6E6E6;
    static constexpr uint32_t kHeaderDarkShadowColor = 0xFF8C8C8C;
    static constexpr uint32_t kHeaderLightShadowColor = 0xFFFFFFFF;
    static constexpr uint32_t kHeaderTextColor = 0xFF000000;

    CktQuartzTableRenderer(CktMapViewRendererHost* controller, CktMapViewTableManager* manager, CktTopic* topic);
    ~CktQuartzTableRenderer() override;

    static CktQuartzTableRenderer* CreateRenderer(CktMapViewRendererHost* controller, CktMapViewTableManager* manager, CktTopic* topic);

    void Draw(CktGraphicsContext* context, const CktFloatRect& rect, bool full) override;
    void DrawMissingChartOverlay(CktGraphicsContext* context, const CktFloatRect& rect) override;
    void DrawCellText(CktGraphicsContext* context, const CktFloatRect& clip, const CktFloatRect& layout, uint32_t row,
                      uint32_t column) override;
    float MeasureCellTextWidth(uint32_t row, uint32_t column) override;

    virtual void DrawBackground(CktQuartzGraphicsContext* context, const CktFloatRect& rect);
    virtual void DrawHeaders(CktQuartzGraphicsContext* context);
    virtual void DrawGrid(CktQuartzGraphicsContext* context, bool full);
    virtual void DrawFills(CktQuartzGraphicsContext* context);
    virtual void DrawBorders(CktQuartzGraphicsContext* context);

    // The cell's formatted text in its font, colour, underline and strikethrough.
    TlAttributedString CreateCellAttributedString(uint32_t row, uint32_t column) const;

private:
    struct CellFontEntry {
        CString name;
        float size;
        bool bold;
        bool italic;
        TlFont font;
    };

    // What is kept of the cell to draw it: its string, and its layout once measured.
    struct DrawnCell;
    DrawnCell* Drawn(uint32_t row, uint32_t column);
    TlAttributedString MakeCellString(uint32_t row, uint32_t column, const CString& text) const;
    const void* GetMeasuring() const override;
    // The face of a cell's font, looked up once per drawing.
    const TlFont& CellFont(const CString& name, float size, bool bold, bool italic) const;
    float LineWidth(CktQuartzGraphicsContext* context) const;
    void DrawHeaderCellFrame(CktQuartzGraphicsContext* context, const CktFloatRect& rect);
    // The header's text, laid out once for its rectangle's size while the table stays as it is.
    void DrawHeaderText(CktQuartzGraphicsContext* context, bool column, uint32_t index, const CktFloatRect& rect);
    void DrawLine(CktQuartzGraphicsContext* context, uint32_t color, float width, float x0, float y0, float x1, float y1);
    // The colour of lines, made once for the table.
    CGColorRef LineColor(uint32_t color);
    // Narrows the drawn area to the clip of a context that draws pixels.
    void FindDrawnArea(CktQuartzGraphicsContext* context);

    mutable std::deque<CellFontEntry> m_cellFonts;
    std::vector<std::pair<uint32_t, CGColorRef>> m_lineColors;
};
