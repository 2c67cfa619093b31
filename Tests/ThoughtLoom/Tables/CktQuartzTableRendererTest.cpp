/*
 * Draws tables through Quartz and checks the result in two ways: by asking the renderer for its
 * layout edges, and by reading pixels from an offscreen canvas. Layout tests set a frame, call
 * Layout and then read rows, columns and edges, in that order. Picture tests go through Draw,
 * which makes a new canvas and renderer for each picture, so two pictures differ only by the
 * table, the clip or the overlay. Expected positions repeat the layout's own sum of header, cells
 * and grid lines.
 */
#include "TableDisplayTestSupport.h"

#include "CktCell.h"
#include "CktCellValue.h"
#include "CktGraphicsContext.h"
#include "CktMapViewTableManager.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzChartRenderer.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzTableRenderer.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktTopic.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <Quartz/CGContext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace ThoughtLoomTest {
namespace QuartzTableRendererTest {

// An extent of 0.125 millimetres is exactly one pixel, which lets the clips below be given on
// whole pixels.
constexpr float kTableScale = 8.0f;  // pixels per millimetre
constexpr float g = CktMapViewTableRenderer::kGridLine;

class CktQuartzTableRendererTest : public TableDisplayTest {
protected:
    std::unique_ptr<CktQuartzTableRenderer> Renderer()
    {
        // The caller owns the renderer. It is handed the address of m_manager and the fixture's
        // topic, so it must not outlive the fixture.
        return std::unique_ptr<CktQuartzTableRenderer>(CktQuartzTableRenderer::CreateRenderer(nullptr, &m_manager, m_pTopic));
    }

    // The table drawn into a frame at the origin, on a canvas of that size, inside the clip when
    // one is given.
    TestSupport::TestBitmap Draw(const CktFloatRect& frame, bool missingChart = false, const CktFloatRect* clip = nullptr)
    {
        // Rounding up keeps a last, partly covered pixel: a frame 10.1 wide gives 81 pixels and
        // not 80.
        const int w = int(std::ceil(frame.width * kTableScale)), h = int(std::ceil(frame.height * kTableScale));
        // The cast is unchecked and relies on Create returning a Quartz canvas.
        std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
            CktOffscreenBitmapCanvas::Create(w, h, 0, 0, w, h, frame, CktGraphicsContext::kExport)));
        canvas->BeginDrawing();
        // The clip is in the frame's millimetres, not in pixels. It has to be set before
        // DrawTable, and since Quartz only ever narrows a clip and none is restored here, it holds
        // for the overlay too.
        if (clip != nullptr)
            CGContextClipToRect(CktQuartzGraphicsContext::FromGraphicsContext(canvas->GetGraphicsContext())->GetCGContext(),
                                CGRectMake(clip->x, clip->y, clip->width, clip->height));
        std::unique_ptr<CktQuartzTableRenderer> renderer = Renderer();
        renderer->DrawTable(canvas->GetGraphicsContext(), frame);
        if (missingChart)
            renderer->DrawMissingChart(canvas->GetGraphicsContext(), frame);
        canvas->EndDrawing();
        // The canvas is destroyed on return, so the bitmap must hold its own copy of the pixels.
        return TestSupport::CopyBitmap(canvas->GetPixels(), w, h, canvas->GetBytesPerRow());
    }

    // 0xRRGGBB of the pixel at a point in millimetres.
    static uint32_t Rgb(const TestSupport::TestBitmap& bitmap, float x, float y)
    {
        // Truncation picks the pixel that contains the point, with y counted downwards from the
        // top row: 0.5 millimetres is pixel 4. The bytes are red, green, blue and alpha, and alpha
        // is left out of the result.
        const uint8_t* p = bitmap.At(int(x * kTableScale), int(y * kTableScale));
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

    // Three by three cells with headers, a fill, a border and a comment.
    void FillSample()
    {
        m_pTable->m_numberOfColumns.SetValue(3);
        m_pTable->m_numberOfRows.SetValue(3);
        Text("A1", "Item");
        Number("B1", 1234.5);
        Number("B2", -4);
        // The sum is 1234.5 - 4 = 1230.5. Number format, negative style and decimals are set for
        // all of B1:B3, so the formula's result is formatted like the plain numbers.
        Formula("B3", "=SUM(B1:B2)");
        Text("C2", "a text that runs long");
        m_pTable->SetCellFormat(0, 1, 2, 1, kTableDataValueFormatNumber);
        m_pTable->SetCellNegativeNumberRepresentation(0, 1, 2, 1, EktNegativeNumberRepresentation(4));
        m_pTable->SetCellDecimalPlaces(0, 1, 2, 1, 2);
        // Ranges are given as first row, first column, last row, last column, so this fills B2:C3.
        // The top byte of the colour is its alpha.
        m_pTable->SetCellFillColor(1, 1, 2, 2, 0xFF80C0FF);
        m_pTable->SetCellBottomBorder(0, 0, 0, 2, kCellBorderTypeSingleLine);
        m_pTable->SetCellFontBold(0, 0, 0, 0, true);
        Cell(0, 0)->SetComment(CString(u"check"));
    }

    // A member, so that it outlives the renderers that tests keep in local variables.
    CktMapViewTableManager m_manager;
};

TEST_F(CktQuartzTableRendererTest, LayoutShrinksToTheVisibleRowsAndColumnsAfterTheHeaders)
{
    m_pTable->m_numberOfColumns.SetValue(3);
    m_pTable->m_numberOfRows.SetValue(3);
    std::unique_ptr<CktQuartzTableRenderer> renderer = Renderer();
    // The frame starts away from the origin, so that a position mistaken for a size, or the
    // reverse, gives a wrong number. It has room for more than three rows and columns, so the
    // counts are what end the table.
    renderer->SetFrame(CktFloatRect(5, 7, 200, 100));
    renderer->Layout(true);
    EXPECT_EQ(0, renderer->GetFirstRow());
    EXPECT_EQ(2, renderer->GetLastRow());
    EXPECT_EQ(2, renderer->GetLastColumn());
    const float x0 = 5 + 10 + g, y0 = 7 + 4.75f + g;
    EXPECT_NEAR(x0, renderer->GetCellArea().x, 1e-4);
    EXPECT_NEAR(y0, renderer->GetCellArea().y, 1e-4);
    // An edge is the far side of its column or row, grid line included: column 2 ends after three
    // columns and row 1 after two rows.
    EXPECT_NEAR(x0 + 3 * (17 + g), renderer->GetColumnEdge(2), 1e-3);
    EXPECT_NEAR(y0 + 2 * (4.7f + g), renderer->GetRowEdge(1), 1e-3);
    // Edges are positions and the table rectangle holds sizes, hence the frame's 5 and 7 are taken
    // off again.
    EXPECT_NEAR(x0 + 3 * (17 + g) - 5, renderer->GetTableRect().width, 1e-3);
    EXPECT_NEAR(y0 + 3 * (4.7f + g) - 7, renderer->GetTableRect().height, 1e-3);
    // Column 3 was not laid out, and an index outside the layout answers 0.
    EXPECT_FLOAT_EQ(0.0f, renderer->GetColumnEdge(3));
}

TEST_F(CktQuartzTableRendererTest, AScrolledTableStartsAtItsFirstVisibleRowAndStopsAtTheFrame)
{
    CktTableBusinessViewDataProperty* view =
        m_pTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty()->GetTableBusinessViewDataProperty();
    view->m_firstVisibleRow.SetValue(5);
    std::unique_ptr<CktQuartzTableRenderer> renderer = Renderer();
    renderer->SetFrame(CktFloatRect(0, 0, 60, 20));
    renderer->Layout(true);
    EXPECT_EQ(5, renderer->GetFirstRow());
    // Row 4 lies above the first visible row, so it has no edge.
    EXPECT_FLOAT_EQ(0.0f, renderer->GetRowEdge(4));
    // Rows start while inside the frame: 4.75 + g, then rows of 4.7 + g.
    EXPECT_EQ(8, renderer->GetLastRow());
    // Columns start at 10 + g, 27 + 2g and 44 + 3g. The next would start at 61 + 4g, outside the
    // frame of 60, so column 2 is the last.
    EXPECT_EQ(2, renderer->GetLastColumn());
    EXPECT_EQ("6", CktMapViewTableManager::GetRowHeaderText(m_pTable, nullptr, 5).GetUTF8());

    // Scrolled far away, the table still only places what fits.
    view->m_firstVisibleRow.SetValue(0x7FFFFFF0);
    view->m_firstVisibleColumn.SetValue(0x7FFFFFF0);
    // The counts are set to their maximum so that only the frame can end the layout.
    m_pTable->m_numberOfRows.SetValue(0xFFFFFFFF);
    m_pTable->m_numberOfColumns.SetValue(0xFFFFFFFF);
    std::unique_ptr<CktQuartzTableRenderer> far = Renderer();
    far->SetFrame(CktFloatRect(0, 0, 60, 20));
    far->Layout(true);
    // The same four rows and three columns fit as near the start. A layout that walked through
    // every row before the first visible one would take far too long here.
    EXPECT_EQ(int64_t(0x7FFFFFF0) + 3, far->GetLastRow());
    EXPECT_EQ(int64_t(0x7FFFFFF0) + 2, far->GetLastColumn());
    const TestSupport::TestBitmap picture = Draw(CktFloatRect(0, 0, 60, 20));
    // 60 millimetres at 8 pixels each; getting here also shows that drawing finishes at such a
    // scroll position.
    EXPECT_EQ(480, picture.width);
}

TEST_F(CktQuartzTableRendererTest, ATableDrawsHeadersFillsBordersAndCommentMarkers)
{
    FillSample();
    const CktFloatRect frame(0, 0, 80, 24);
    const TestSupport::TestBitmap picture = Draw(frame);
    // x0 and y0 are the corner of A1 after the headers, and w and h step from one cell to the
    // next, grid line included. The points below are offsets from these, kept clear of texts and
    // edges.
    const float x0 = 10 + g, y0 = 4.75f + g, w = 17 + g, h = 4.7f + g;
    // The comment marker in the top-right millimetre of A1.
    EXPECT_EQ(0xFF0000u, Rgb(picture, x0 + w - g - 0.5f, y0 + 0.5f));
    // The fill of B2:C3 (C3 holds no text) and the white of A2.
    EXPECT_EQ(0x80C0FFu, Rgb(picture, x0 + 2 * w + 8, y0 + 2 * h + 2));
    // A2 is empty and lies outside the filled range, so it must show the plain background.
    EXPECT_EQ(0xFFFFFFu, Rgb(picture, x0 + 1, y0 + h + 1));
    // The header strip.
    EXPECT_EQ(CktQuartzTableRenderer::kHeaderFaceColor & 0xFFFFFF, Rgb(picture, 2, y0 + 2 * h + 1));
    // The border under row 1.
    EXPECT_EQ(0x000000u, Rgb(picture, x0 + 3, y0 + h - g / 2));
    // Beyond the table's last column the frame stays white.
    EXPECT_EQ(0xFFFFFFu, Rgb(picture, x0 + 3 * w + 5, y0 + 1));
    // An empty string means the picture matched. The last argument grows with the picture: 640 *
    // 192 / 500 allows 245 here.
    EXPECT_EQ(TestSupport::CompareWithGolden(picture, TestFixturesDir() + "/Images/TableSample.png", 8, picture.width * picture.height / 500),
              "");
}

TEST_F(CktQuartzTableRendererTest, AClippedDrawingShowsInsideItsClipWhatTheWholeDrawingShows)
{
    m_pTable->m_numberOfColumns.SetValue(6);
    m_pTable->m_numberOfRows.SetValue(14);
    // Numbers everywhere but under the two texts that spill, right and left.
    for (uint32_t row = 0; row < 14; ++row)
        for (uint32_t column = 1; column < 6; ++column)
            if (!(row == 2 && column < 3) && !(row == 6 && column == 4)) {
                CktCellValue* value = Cell(row, column)->GetCellValue();
                // Each cell gets a number of its own, such as 3002.75 for C4, so a clipped drawing
                // that picks the wrong row or column shows different digits.
                value->SetNumber(row * 1000.25 + column);
                value->SetType(kTableDataValueTypeNumber);
            }
    // B3 and C3 are left empty for this text and D3 holds a number that stops it. F7 likewise has
    // only E7 to spill into on its left.
    Text("A3", "a text that spills over two cells");
    Text("F7", "spills to the left");
    m_pTable->SetCellTextAlignment(6, 5, 6, 5, kTextAlignmentRight);
    // The fill of B5:D10 and the border grid of C9:E12 overlap, so their drawing order must also
    // be the same with and without a clip.
    m_pTable->SetCellFillColor(4, 1, 9, 3, 0xFF80C0FF);
    m_pTable->SetCellBorderGrid(8, 2, 11, 4);
    Cell(10, 3)->SetComment(CString(u"check"));
    const CktFloatRect frame(0, 0, 130, 80);
    const TestSupport::TestBitmap whole = Draw(frame);
    // Clips on whole pixels: a band of rows, a band of columns, the header corner, a window over
    // both spilling texts, and one pixel inside a cell.
    const CktFloatRect clips[] = {{0, 30, 130, 12.5f}, {47.125f, 0, 9, 80}, {0, 0, 14, 9}, {20, 12, 70, 25}, {60.5f, 40.25f, 0.125f, 0.125f}};
    // A clipped drawing may skip cells outside its clip, but not a cell outside whose text spills
    // into it. The window at 20, 12 starts to the right of A3, whose text must still show in it.
    for (const CktFloatRect& clip : clips) {
        const TestSupport::TestBitmap part = Draw(frame, false, &clip);
        int differing = 0, drawnOutside = 0;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                // The far edges are exclusive. The column band covers x from 377 up to but not
                // including 449, and the conversions lose nothing because all clips are multiples
                // of 0.125.
                const bool inside = x >= int(clip.x * kTableScale) && x < int(clip.GetMaxX() * kTableScale) && y >= int(clip.y * kTableScale) &&
                                    y < int(clip.GetMaxY() * kTableScale);
                // Inside, all four bytes must be equal, with no tolerance. Outside, even alpha
                // must be 0, so not so much as a white background may be painted there.
                const uint8_t* p = part.At(x, y);
                if (inside)
                    differing += std::memcmp(p, whole.At(x, y), 4) != 0 ? 1 : 0;
                else
                    drawnOutside += (p[0] | p[1] | p[2] | p[3]) != 0 ? 1 : 0;
            }
        EXPECT_EQ(0, differing) << clip.x << ", " << clip.y;
        EXPECT_EQ(0, drawnOutside) << clip.x << ", " << clip.y;
    }
}

TEST_F(CktQuartzTableRendererTest, CellTextsAreFormattedForDrawing)
{
    FillSample();
    EXPECT_EQ("1234.50", Shown("B1"));
    EXPECT_EQ("(4.00)", Shown("B2"));
    EXPECT_EQ("1230.50", Shown("B3"));
    std::unique_ptr<CktQuartzTableRenderer> renderer = Renderer();
    // Row 1, column 1 is B2. The renderer's text must be the formatted one, with the parentheses
    // and decimals, and not the stored -4.
    const TlAttributedString negative = renderer->CreateCellAttributedString(1, 1);
    EXPECT_EQ(u"(4.00)", negative.GetString());
}

TEST_F(CktQuartzTableRendererTest, AMissingChartShowsTheTableUnderTheOverlay)
{
    FillSample();
    // The table is in chart view from here on, yet Draw still paints its cells, because it calls
    // DrawTable directly.
    m_pTable->m_isTableChartView.SetValue(true);
    CktQuartzChartRenderer chart(nullptr, m_pTopic);
    const CktFloatRect frame(0, 0, 80, 24);
    const int w = int(frame.width * kTableScale), h = int(frame.height * kTableScale);
    std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(w, h, 0, 0, w, h, frame, CktGraphicsContext::kExport)));
    canvas->BeginDrawing();
    // False tells the caller that no chart was drawn, which is when the overlay is wanted.
    EXPECT_FALSE(chart.DrawChart(canvas->GetGraphicsContext(), frame));
    canvas->EndDrawing();
    const TestSupport::TestBitmap table = Draw(frame);
    const TestSupport::TestBitmap overlaid = Draw(frame, true);
    // Both pictures come from the same table and frame, so whatever differs is the overlay's.
    const TestSupport::PixelDifference difference = TestSupport::ComparePixels(table, overlaid, 8);
    EXPECT_GT(difference.differing, 100);
    // A frame of no size divides by nothing.
    std::unique_ptr<CktQuartzTableRenderer> renderer = Renderer();
    renderer->DrawMissingChart(canvas->GetGraphicsContext(), CktFloatRect(0, 0, 0, 0));
}

}  // namespace QuartzTableRendererTest
}  // namespace ThoughtLoomTest
