// The whole generated map drawn through the offscreen canvases: golden pictures of the PNG and
// the PDF output, and checks of what the pictures must show whatever the drawing details.
// TL_WRITE_GOLDEN_IMAGES=1 rewrites the pictures.
#include "WholeTestMap.h"

#include "CMemFile.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktMapViewCache.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktQuartzPDFCanvas.h"
#include "CktRGBAColor.h"
#include "CktRelationship.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <Quartz/CGPDFDocument.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace WholeMapRenderTests {

using TestSupport::TestBitmap;

class CktWholeMapRenderTest : public ::testing::Test {
protected:
    void SetUp() override { UpdateBounds(); }

    // The canvas area: the map bounds of the last layout and the margin.
    void UpdateBounds()
    {
        m_map.m_controller->GetMapBounds(m_mapBounds);
        m_bounds = CktFloatRect(m_mapBounds.x - kMargin, m_mapBounds.y - kMargin, m_mapBounds.width + 2 * kMargin,
                                m_mapBounds.height + 2 * kMargin);
    }

    int PixelWidth() const { return static_cast<int>(std::ceil(m_bounds.width * kScale)); }
    int PixelHeight() const { return static_cast<int>(std::ceil(m_bounds.height * kScale)); }

    std::unique_ptr<CktQuartzBitmapCanvas> DrawBitmap(int32_t kind, const CktFloatRect* update = nullptr)
    {
        std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(
            PixelWidth(), PixelHeight(), 0, 0, PixelWidth(), PixelHeight(), m_bounds, kind)));
        canvas->BeginDrawing();
        CktGraphicsContext* context = canvas->GetGraphicsContext();
        if (update != nullptr) {
            context->ClearUpdateRects();
            context->AddUpdateRect(*update);
        }
        m_map.m_controller->GetMapViewRenderer()->Draw(context, true);
        canvas->EndDrawing();
        return canvas;
    }

    // The map drawn into a bitmap canvas over the map bounds and the margin.
    TestBitmap Render(int32_t kind, const CktFloatRect* update = nullptr)
    {
        auto canvas = DrawBitmap(kind, update);
        return TestSupport::CopyBitmap(canvas->GetPixels(), PixelWidth(), PixelHeight(), canvas->GetBytesPerRow());
    }

    // The map as a one-page PDF the size of the map and the margin, as exported.
    std::vector<uint8_t> RenderPdf()
    {
        std::unique_ptr<CktQuartzPDFCanvas> canvas(static_cast<CktQuartzPDFCanvas*>(
            CktOffscreenMetafileCanvas::Create(m_bounds.width, m_bounds.height,
                                               CktFloatRect(kMargin, kMargin, m_mapBounds.width, m_mapBounds.height), m_mapBounds,
                                               CktGraphicsContext::kExport)));
        if (canvas == nullptr)
            return {};
        canvas->BeginDrawing();
        m_map.m_controller->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
        canvas->EndDrawing();
        return canvas->GetPDFData();
    }

    // The map pixel at a point, 0xRRGGBBAA premultiplied.
    uint32_t Pixel(const TestBitmap& bitmap, float x, float y) const
    {
        const int px = static_cast<int>((x - m_bounds.x) * PixelWidth() / m_bounds.width);
        const int py = static_cast<int>((y - m_bounds.y) * PixelHeight() / m_bounds.height);
        if (px < 0 || py < 0 || px >= bitmap.width || py >= bitmap.height)
            return 0;
        const uint8_t* p = bitmap.At(px, py);
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }

    // The part of a picture of the canvas that shows the map bounds.
    TestBitmap MapArea(const TestBitmap& bitmap) const
    {
        const int x0 = static_cast<int>(std::ceil(kMargin * kScale)), y0 = x0;
        TestBitmap area;
        area.width = std::max(0, std::min(bitmap.width, static_cast<int>(std::floor((kMargin + m_mapBounds.width) * kScale))) - x0);
        area.height = std::max(0, std::min(bitmap.height, static_cast<int>(std::floor((kMargin + m_mapBounds.height) * kScale))) - y0);
        for (int y = 0; y < area.height; ++y)
            area.rgba.insert(area.rgba.end(), bitmap.At(x0, y0 + y), bitmap.At(x0, y0 + y) + static_cast<size_t>(area.width) * 4);
        return area;
    }

    // A point inside every closed shape and clear of the topic's content: just below the middle
    // of the shape's top edge.
    CktFloatPoint ProbePoint(CktTopic* topic)
    {
        const CktFloatRect shape = m_map.m_controller->GetTopicManager()->GetTopicShapeBounds(topic);
        return {shape.GetMidX(), shape.y + 1.0f};
    }

    // Whether the pixel 0xRRGGBBAA is within the tolerance of the colour 0xAARRGGBB on every channel.
    static bool Near(uint32_t rgba, uint32_t argb, int tolerance)
    {
        const uint32_t want = (argb << 8) | (argb >> 24);
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(int((rgba >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance)
                return false;
        }
        return true;
    }

    std::vector<CktTopic*> ShownTopics()
    {
        std::vector<CktTopic*> shown;
        for (CktTopic* topic : m_map.m_order) {
            if (m_map.m_controller->IsTopicVisible(topic, false))
                shown.push_back(topic);
        }
        return shown;
    }

    CktTopicMapViewCache* Record(CktTopic* topic) { return m_map.m_controller->GetTopicViewCache(topic); }

    static std::string GoldenPath(const char* name) { return TestFixturesDir() + "/Images/" + name; }

    static constexpr float kScale = 3.0f;
    // The margin of a PDF export around the map.
    static constexpr float kMargin = 6.35f;
    CktWholeTestMap m_map;
    CktFloatRect m_mapBounds;
    CktFloatRect m_bounds;
};

// The exported PNG: the bitmap canvas's image encoded and read back matches its golden picture.
TEST_F(CktWholeMapRenderTest, PngExportMatchesGolden)
{
    auto canvas = DrawBitmap(CktGraphicsContext::kExport);
    std::unique_ptr<CktGraphicsImage> image(canvas->CreateImage());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->CanEncodeAs(CString(u"public.png")));
    CMemFile file;
    image->WriteAs(&file, CString(u"public.png"));
    std::vector<uint8_t> png(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    ASSERT_EQ(file.Read(png.data(), static_cast<unsigned>(png.size())), png.size());
    const TestBitmap picture = TestSupport::DecodePicture(png);
    ASSERT_EQ(picture.width, PixelWidth());
    ASSERT_EQ(picture.height, PixelHeight());
    // What was encoded is what was drawn.
    const TestBitmap drawn = TestSupport::CopyBitmap(canvas->GetPixels(), PixelWidth(), PixelHeight(), canvas->GetBytesPerRow());
    EXPECT_EQ(TestSupport::ComparePixels(picture, drawn, 1).differing, 0);
    EXPECT_EQ(TestSupport::CompareWithGolden(picture, GoldenPath("WholeMap.png"), 8, picture.width * picture.height / 2000), "");
}

// The exported PDF is one page of the map and its margin; rasterised at the bitmap's resolution
// it matches its own golden picture, and the bitmap canvas's drawing within the differences of a
// second rasteriser.
TEST_F(CktWholeMapRenderTest, PdfExportIsOnePageMatchingGolden)
{
    const std::vector<uint8_t> pdf = RenderPdf();
    ASSERT_FALSE(pdf.empty());
    CGPDFDocumentRef document = CGPDFDocumentCreateWithBytes(pdf.data(), pdf.size());
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(CGPDFDocumentGetNumberOfPages(document), 1u);
    const CGRect media = CGPDFPageGetBoxRect(CGPDFDocumentGetPage(document, 1), kCGPDFMediaBox);
    const double pointsPerMillimetre = 72.0 / 25.4;
    EXPECT_NEAR(media.size.width, m_bounds.width * pointsPerMillimetre, 0.5);
    EXPECT_NEAR(media.size.height, m_bounds.height * pointsPerMillimetre, 0.5);

    // The page at the bitmap canvas's resolution.
    TestBitmap bitmap;
    bitmap.width = PixelWidth();
    bitmap.height = PixelHeight();
    bitmap.rgba.assign(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 0);
    CGContextRef raster = CGBitmapContextCreate(bitmap.rgba.data(), bitmap.width, bitmap.height, 8, bitmap.width * 4u,
                                                CktRGBAColor::GetGenericRGBColorSpace(), kCGImageAlphaPremultipliedLast);
    ASSERT_NE(raster, nullptr);
    // The page fills the bitmap, as the map area fills the bitmap canvas.
    CGContextScaleCTM(raster, bitmap.width / media.size.width, bitmap.height / media.size.height);
    CGContextDrawPDFPage(raster, CGPDFDocumentGetPage(document, 1));
    CGContextRelease(raster);
    CGPDFDocumentRelease(document);
    const int pixels = bitmap.width * bitmap.height;
    EXPECT_EQ(TestSupport::CompareWithGolden(bitmap, GoldenPath("WholeMapPdf.png"), 8, pixels / 2000), "");
    // Over the map area (the PDF's margin only has the background's edge). The bitmap is drawn
    // here, so that writing the golden pictures needs no order.
    const TestBitmap drawn = Render(CktGraphicsContext::kExport);
    const TestSupport::PixelDifference difference = TestSupport::ComparePixels(MapArea(bitmap), MapArea(drawn), 64);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LT(difference.differing, pixels / 500) << "of " << pixels;
}

// Every shown topic with a closed shape is filled with its own colour where layout put it, over
// the boundaries, relationships, lines and background below it, and every text is drawn in its
// place.
TEST_F(CktWholeMapRenderTest, TopicShapesAndTextsAreWhereLayoutPutThem)
{
    const TestBitmap bitmap = Render(CktGraphicsContext::kExport);
    int probed = 0;
    for (CktTopic* topic : ShownTopics()) {
        const auto fill = m_map.m_fills.find(topic);
        if (fill == m_map.m_fills.end())
            continue;
        const CktFloatPoint p = ProbePoint(topic);
        EXPECT_TRUE(Near(Pixel(bitmap, p.x, p.y), fill->second, 2))
            << m_map.Name(topic) << ": " << std::hex << Pixel(bitmap, p.x, p.y) << " for " << fill->second;
        ++probed;
    }
    EXPECT_GE(probed, 35);

    // Every topic's text is drawn, black, in the rectangle layout gave it.
    for (CktTopic* topic : ShownTopics()) {
        const CktTopicMapViewCache* record = Record(topic);
        const CktFloatPoint origin = m_map.m_controller->GetTopicManager()->GetTextOrigin(topic);
        // The text position is its bottom-left corner.
        const float x0 = origin.x + record->m_textPosition.x, y0 = origin.y + record->m_textPosition.y - record->m_textSize.height;
        int dark = 0;
        for (float y = y0; y < y0 + record->m_textSize.height; y += 1.0f / kScale) {
            for (float x = x0; x < x0 + record->m_textSize.width; x += 1.0f / kScale) {
                const uint32_t pixel = Pixel(bitmap, x, y);
                if ((pixel & 0xFF) == 0xFF && (pixel >> 24) < 0x60 && ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60)
                    ++dark;
            }
        }
        EXPECT_GE(dark, 10) << m_map.Name(topic);
    }
}

// The background: the fill colour everywhere, under the image tiled over the map area at 70 %
// transparency, one image pixel a device pixel.
TEST_F(CktWholeMapRenderTest, BackgroundImageIsTiledTransparentlyOverTheFill)
{
    const TestBitmap bitmap = Render(CktGraphicsContext::kExport);
    const uint32_t fill = CktWholeTestMap::kBackgroundFill;
    // The margin outside the map area has the fill alone.
    EXPECT_TRUE(Near(Pixel(bitmap, m_bounds.x + 1.0f, m_bounds.y + 1.0f), fill, 1));
    EXPECT_TRUE(Near(Pixel(bitmap, m_bounds.GetMaxX() - 1.0f, m_bounds.GetMaxY() - 1.0f), fill, 1));

    // A square of the map area that nothing else covers.
    std::vector<CktFloatRect> taken;
    for (CktTopic* topic : ShownTopics()) {
        CktFloatRect shape = Record(topic)->m_topicRect;
        shape.Inflate(3.0f, shape.height);
        taken.push_back(shape);
        taken.push_back(Record(topic)->m_connectionRect);
    }
    for (CktBoundary* boundary : m_map.m_boundaries)
        taken.push_back(m_map.m_controller->GetBoundaryViewCache(boundary)->m_bounds);
    for (CktRelationship* relationship : m_map.m_relationships)
        taken.push_back(m_map.m_controller->GetRelationshipViewCache(relationship)->m_bounds);
    CktFloatRect clear;
    for (float y = m_mapBounds.y; clear.IsEmpty() && y + 8.0f < m_mapBounds.GetMaxY(); y += 2.0f) {
        for (float x = m_mapBounds.x; clear.IsEmpty() && x + 8.0f < m_mapBounds.GetMaxX(); x += 2.0f) {
            const CktFloatRect square(x, y, 8.0f, 8.0f);
            if (std::none_of(taken.begin(), taken.end(), [&square](const CktFloatRect& r) { return r.Intersects(square); }))
                clear = square;
        }
    }
    ASSERT_FALSE(clear.IsEmpty());

    // Every pixel lies among the fill and the tile's colours at 30 % over it (mixed, as the tiles
    // are anchored at the map's origin, which need not fall on a pixel edge), the diagonal shows
    // darker than the ground, and the pattern repeats every six pixels.
    const auto over = [fill](uint32_t rgb, int shift) { return 0.7 * ((fill >> shift) & 0xFF) + 0.3 * ((rgb >> shift) & 0xFF); };
    int darkest = 255, lightest = 0;
    const float step = m_bounds.width / PixelWidth();
    for (float y = clear.y; y < clear.GetMaxY() - 6 * step; y += step) {
        for (float x = clear.x; x < clear.GetMaxX() - 6 * step; x += step) {
            const uint32_t pixel = Pixel(bitmap, x, y);
            ASSERT_EQ(pixel & 0xFF, 0xFFu);
            for (int shift = 0; shift < 24; shift += 8) {
                const int channel = (pixel >> (shift + 8)) & 0xFF;
                const double ends[] = {double((fill >> shift) & 0xFF), over(0xD8E4F0u, shift), over(0x4060A0u, shift)};
                EXPECT_GE(channel, *std::min_element(std::begin(ends), std::end(ends)) - 2) << std::hex << pixel;
                EXPECT_LE(channel, *std::max_element(std::begin(ends), std::end(ends)) + 2) << std::hex << pixel;
            }
            darkest = std::min<int>(darkest, pixel >> 24);
            lightest = std::max<int>(lightest, pixel >> 24);
            const uint32_t argb = (pixel >> 8) | (pixel << 24);
            EXPECT_TRUE(Near(Pixel(bitmap, x + 6 * step, y), argb, 3));
            EXPECT_TRUE(Near(Pixel(bitmap, x, y + 6 * step), argb, 3));
        }
    }
    EXPECT_LT(darkest, over(0xD8E4F0u, 16) - 10);
    EXPECT_GT(lightest, over(0xD8E4F0u, 16) - 3);
}

// A topic lies over a relationship that crosses it: where the straight relationship passes the
// central topic's fill, the picture is the one without relationships, while elsewhere on its
// way the line shows. Boundaries lie under the topics they hold.
TEST_F(CktWholeMapRenderTest, LayersKeepTheirOrder)
{
    const TestBitmap with = Render(CktGraphicsContext::kExport);
    CktTopic* central = m_map.Topic("Launch");
    const CktFloatRect centralRect = Record(central)->m_topicRect;
    m_map.HideRelationships(true);
    m_map.Layout();
    const TestBitmap without = Render(CktGraphicsContext::kExport);
    ASSERT_TRUE(Record(central)->m_topicRect.IsEqual(centralRect));
    m_map.HideRelationships(false);
    m_map.Layout();

    const CktFloatPoint* curve = m_map.m_controller->GetRelationshipViewCache(m_map.m_pCrossing)->m_curvePoints;
    const CktFloatPoint a = curve[CktRelationshipMapViewCache::CurveStart], b = curve[CktRelationshipMapViewCache::CurveEnd];
    const std::vector<CktTopic*> shown = ShownTopics();
    const auto inAnyTopic = [&](float x, float y) {
        for (CktTopic* topic : shown) {
            CktFloatRect r = Record(topic)->m_topicRect;
            r.Inflate(1.0f, 1.0f);
            if (r.ContainsPoint(CktFloatPoint{x, y}))
                return true;
        }
        return false;
    };
    int under = 0, shows = 0;
    for (float t = 0.0f; t <= 1.0f; t += 0.002f) {
        const float x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
        if (Near(Pixel(without, x, y), m_map.m_fills.at(central), 2)) {
            EXPECT_EQ(Pixel(with, x, y), Pixel(without, x, y)) << "over the central topic at " << x << ", " << y;
            ++under;
        } else if (!inAnyTopic(x, y) && Pixel(with, x, y) != Pixel(without, x, y)) {
            ++shows;
        }
    }
    EXPECT_GE(under, 10);
    EXPECT_GE(shows, 50);

    // Every filled topic inside a boundary keeps its fill.
    int bounded = 0;
    for (CktBoundary* boundary : m_map.m_boundaries) {
        const CktFloatRect bounds = m_map.m_controller->GetBoundaryViewCache(boundary)->m_bounds;
        for (CktTopic* topic : shown) {
            const auto fill = m_map.m_fills.find(topic);
            const CktFloatPoint p = ProbePoint(topic);
            if (fill == m_map.m_fills.end() || !bounds.ContainsPoint(p))
                continue;
            EXPECT_TRUE(Near(Pixel(with, p.x, p.y), fill->second, 2)) << m_map.Name(topic);
            ++bounded;
        }
    }
    EXPECT_GE(bounded, 10);
}

// With an update rectangle, what reaches into it is drawn as in the whole picture, and every
// pixel that nothing reaching into it covers is left alone.
TEST_F(CktWholeMapRenderTest, DrawingIsCulledToTheUpdateRectangle)
{
    // The background image covers the whole map, and relationships are drawn whatever the area:
    // without them the rest of the map shows its culling.
    m_map.m_showBackgroundImage = false;
    m_map.HideRelationships(true);
    m_map.Layout();
    const TestBitmap whole = Render(CktGraphicsContext::kExport);
    for (const char* name : {"Budget", "Sales", "Launch"}) {
        SCOPED_TRACE(name);
        const CktFloatRect update = Record(m_map.Topic(name))->m_topicRect;
        const TestBitmap part = Render(CktGraphicsContext::kExport, &update);

        // The rectangles of everything the pass takes for reaching into the update rectangle.
        std::vector<CktFloatRect> reach{update};
        const std::vector<CktTopic*> shown = ShownTopics();
        for (CktTopic* topic : shown) {
            const CktTopicMapViewCache* record = Record(topic);
            if (record->m_outerRect.Intersects(update) || record->m_connectionRect.Intersects(update)) {
                // An oval reaches well above and below its topic's rectangle.
                CktFloatRect shape = record->m_topicRect;
                shape.Inflate(0.0f, shape.height);
                reach.push_back(shape);
                reach.push_back(record->m_connectionRect);
            }
        }
        for (CktBoundary* boundary : m_map.m_boundaries) {
            const CktFloatRect bounds = m_map.m_controller->GetBoundaryViewCache(boundary)->m_bounds;
            if (bounds.Intersects(update))
                reach.push_back(bounds);
        }
        // Lines, outlines and the background fill reach a little further.
        for (CktFloatRect& r : reach)
            r.Inflate(4.0f, 4.0f);

        int inside = 0, insideDiffering = 0, outside = 0, touched = 0;
        for (int py = 0; py < part.height; ++py) {
            for (int px = 0; px < part.width; ++px) {
                const CktFloatPoint p{m_bounds.x + (px + 0.5f) * m_bounds.width / part.width,
                                      m_bounds.y + (py + 0.5f) * m_bounds.height / part.height};
                const uint8_t* drawn = part.At(px, py);
                CktFloatRect core = update;
                core.Inflate(-0.5f, -0.5f);
                if (core.ContainsPoint(p)) {
                    ++inside;
                    const uint8_t* full = whole.At(px, py);
                    for (int c = 0; c < 4; ++c) {
                        if (std::abs(int(drawn[c]) - int(full[c])) > 2) {
                            ++insideDiffering;
                            break;
                        }
                    }
                } else if (std::none_of(reach.begin(), reach.end(), [&p](const CktFloatRect& r) { return r.ContainsPoint(p); })) {
                    ++outside;
                    if (drawn[3] != 0)
                        ++touched;
                }
            }
        }
        EXPECT_GT(inside, 100);
        EXPECT_EQ(insideDiffering, 0);
        EXPECT_GT(outside, part.width * part.height / 4);
        EXPECT_EQ(touched, 0);
    }
}

// On the screen, a strip across the map that crosses lines far from their topics (whose shapes,
// trunks and signs the pass leaves out there) shows within it what the whole picture shows.
TEST_F(CktWholeMapRenderTest, StripsOnTheScreenShowWhatTheWholeMapShows)
{
    m_map.m_showBackgroundImage = false;
    m_map.Layout();
    const TestBitmap whole = Render(CktGraphicsContext::kDisplay);
    int checked = 0, differing = 0;
    for (int strip = 0; strip < 12; ++strip) {
        for (const bool across : {false, true}) {
            SCOPED_TRACE(strip);
            // Thin strips, a pixel or so off the grid, in both directions.
            const float at = (strip + 0.37f) / 12.0f;
            const CktFloatRect update = across ? CktFloatRect(m_mapBounds.x + at * m_mapBounds.width, m_mapBounds.y, 2.3f, m_mapBounds.height)
                                               : CktFloatRect(m_mapBounds.x, m_mapBounds.y + at * m_mapBounds.height, m_mapBounds.width, 2.3f);
            const TestBitmap part = Render(CktGraphicsContext::kDisplay, &update);
            CktFloatRect core = update;
            core.Inflate(-0.5f, -0.5f);
            for (int py = 0; py < part.height; ++py) {
                for (int px = 0; px < part.width; ++px) {
                    const CktFloatPoint p{m_bounds.x + (px + 0.5f) * m_bounds.width / part.width,
                                          m_bounds.y + (py + 0.5f) * m_bounds.height / part.height};
                    if (!core.ContainsPoint(p))
                        continue;
                    ++checked;
                    const uint8_t* drawn = part.At(px, py);
                    const uint8_t* full = whole.At(px, py);
                    for (int c = 0; c < 4; ++c) {
                        if (std::abs(int(drawn[c]) - int(full[c])) > 2) {
                            ++differing;
                            break;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(differing, 0);
}

// Printing and exporting draw no overlay: with topics, a boundary and a relationship selected
// and a click point set, the picture is the one without them.
TEST_F(CktWholeMapRenderTest, PrintAndExportDrawNoOverlays)
{
    CktSelectionProperty* selection = m_map.m_controller->GetMapViewGroupProperty()->GetSelectionProperty();
    for (int32_t kind : {CktGraphicsContext::kPrinting, CktGraphicsContext::kExport}) {
        SCOPED_TRACE(kind);
        const TestBitmap plain = Render(kind);
        selection->AddDataModelObject(m_map.Topic("Research"));
        selection->AddDataModelObject(m_map.Topic("Goal"));
        selection->AddDataModelObject(m_map.Topic("Frontend"));
        selection->AddDataModelObject(m_map.m_boundaries.front());
        selection->AddDataModelObject(m_map.m_pCrossing);
        m_map.m_controller->GetMapViewCache()->SetClickPoint(m_mapBounds.x + 20.0f, m_mapBounds.GetMaxY() - 10.0f);
        const TestBitmap selected = Render(kind);
        selection->RemoveAllDataModelObjects();
        m_map.m_controller->GetMapViewCache()->ClearClickPoint();
        const TestSupport::PixelDifference difference = TestSupport::ComparePixels(plain, selected, 0);
        EXPECT_TRUE(difference.sameSize);
        EXPECT_EQ(difference.differing, 0);
    }
}

// The collapsed topic shows a plus sign, white with a dark bar; opened, its sub-topics are drawn
// in their fill colours.
TEST_F(CktWholeMapRenderTest, CollapsedTopicsShowTheirSign)
{
    CktTopic* collapsed = m_map.Topic("Design");
    const TestBitmap bitmap = Render(CktGraphicsContext::kExport);
    const CktFloatRect r = m_map.m_controller->GetStructureManager()->GetCollapseSignRect(collapsed);
    ASSERT_FALSE(r.IsEmpty());
    const float cx = r.GetMidX(), cy = r.GetMidY();
    const uint32_t body = Pixel(bitmap, cx + 0.8f, cy + 0.8f), bar = Pixel(bitmap, cx, cy + 0.5f);
    EXPECT_TRUE(Near(body, 0xFFFFFFFFu, 0x10)) << std::hex << body;
    EXPECT_TRUE((bar & 0xFF) == 0xFF && (bar >> 24) < 0xC0) << std::hex << bar;

    m_map.Collapse("Design", false);
    m_map.Layout();
    UpdateBounds();
    const TestBitmap opened = Render(CktGraphicsContext::kExport);
    for (const char* name : {"Sketches", "Prototype"}) {
        CktTopic* topic = m_map.Topic(name);
        ASSERT_TRUE(m_map.m_controller->IsTopicVisible(topic, false)) << name;
        const CktFloatPoint p = ProbePoint(topic);
        EXPECT_TRUE(Near(Pixel(opened, p.x, p.y), m_map.m_fills.at(topic), 2)) << name;
    }
}

// Each connection style draws its own lines: no two styles give the same picture of a branch.
TEST_F(CktWholeMapRenderTest, ConnectionStylesDrawAsSet)
{
    CktTopic* branch = m_map.Topic("Research");
    CktSubTopicsShapeProperty* shape = branch->GetSubTopicsShapeProperty();
    const EktSubTopicsConnectionStyle kept = shape->m_subTopicsConnectionStyle.Get();
    std::vector<TestBitmap> pictures;
    for (int32_t style = kSubTopicsConnectionStyleNone; style <= kSubTopicsConnectionStyleAngle; ++style) {
        shape->m_subTopicsConnectionStyle.SetValue(static_cast<EktSubTopicsConnectionStyle>(style));
        shape->m_verticalSubTopicsConnectionStyle.SetValue(static_cast<EktSubTopicsConnectionStyle>(style));
        m_map.Layout();
        const CktFloatRect outer = Record(branch)->m_outerRect;
        pictures.push_back(Render(CktGraphicsContext::kExport, &outer));
    }
    shape->m_subTopicsConnectionStyle.SetValue(kept);
    shape->m_verticalSubTopicsConnectionStyle.SetValue(kept);
    m_map.Layout();
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(TestSupport::ComparePixels(pictures[i], pictures[j], 32).differing, 10) << "styles " << i + 1 << " and " << j + 1;
    }
}

}  // namespace WholeMapRenderTests
}  // namespace ThoughtLoomTest
