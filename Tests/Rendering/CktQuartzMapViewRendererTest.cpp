#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktRGBAColor.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CktQuartzMapViewRendererTests {

// A bitmap canvas of the map area (0, 0, w, h) at `scale` pixels a map unit.
std::unique_ptr<CktQuartzBitmapCanvas> MakeCanvas(float w, float h, int scale)
{
    const int pw = static_cast<int>(w * scale), ph = static_cast<int>(h * scale);
    return std::unique_ptr<CktQuartzBitmapCanvas>(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, CktFloatRect(0, 0, w, h), CktGraphicsContext::kExport)));
}

// The pixel (device coordinates), 0xRRGGBBAA premultiplied.
uint32_t Pixel(CktQuartzBitmapCanvas& canvas, int x, int y)
{
    const uint8_t* p = canvas.GetPixels() + static_cast<size_t>(y) * canvas.GetBytesPerRow() + static_cast<size_t>(x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool Blank(CktQuartzBitmapCanvas& canvas)
{
    int32_t w = 0, h = 0;
    canvas.GetPixelSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Pixel(canvas, x, y) != 0)
                return false;
    return true;
}

// A 4 × 2 picture: a red top row, a blue bottom row, the last column green.
std::unique_ptr<CktGraphicsImage> MakeTile()
{
    const uint32_t r = 0xFF0000FF, b = 0x0000FFFF, g = 0x00FF00FF;
    const std::vector<uint8_t> png = TestSupport::MakePng(4, 2, {r, r, r, g, b, b, b, g});
    return std::unique_ptr<CktGraphicsImage>(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
}

TEST(CktQuartzMapViewRendererTest, NoFillAndNoImageDrawNothing)
{
    CktQuartzMapViewRenderer renderer(nullptr);
    auto canvas = MakeCanvas(20, 10, 2);
    renderer.DrawBackground(canvas->GetGraphicsContext(), CktFloatRect(0, 0, 20, 10), CktFloatRect(0, 0, 20, 10));
    EXPECT_TRUE(Blank(*canvas));
}

// The fill covers the update rectangle and three device pixels around it, no more.
TEST(CktQuartzMapViewRendererTest, FillCoversTheUpdateRectangleAndThreePixels)
{
    CktQuartzMapViewRenderer renderer(nullptr);
    CktQuartzMapViewRenderer::SktBackground background;
    background.hasFillColor = true;
    background.fillColor = 0xFF00FF00;
    renderer.LoadBackground(background);
    auto canvas = MakeCanvas(40, 20, 2);
    renderer.DrawBackground(canvas->GetGraphicsContext(), CktFloatRect(10, 5, 10, 5), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(Pixel(*canvas, 30, 15), 0x00FF00FFu);
    EXPECT_EQ(Pixel(*canvas, 17, 7), 0x00FF00FFu);   // 3 pixels left and above
    EXPECT_EQ(Pixel(*canvas, 16, 7), 0u);
    EXPECT_EQ(Pixel(*canvas, 42, 22), 0x00FF00FFu);  // 3 pixels right and below
    EXPECT_EQ(Pixel(*canvas, 43, 23), 0u);
}

// Tiles are anchored at the map's origin, upright, one image pixel a device pixel at any scale,
// with the transparency as alpha.
TEST(CktQuartzMapViewRendererTest, ImageTilesKeepTheirPixelSize)
{
    auto tile = MakeTile();
    ASSERT_NE(tile, nullptr);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        CktQuartzMapViewRenderer renderer(nullptr);
        CktQuartzMapViewRenderer::SktBackground background;
        background.image = tile.get();
        renderer.LoadBackground(background);
        auto canvas = MakeCanvas(20, 10, scale);
        renderer.DrawBackground(canvas->GetGraphicsContext(), CktFloatRect(0, 0, 20, 10), CktFloatRect(0, 0, 20, 10));
        for (int x0 : {0, 4, 8}) {
            EXPECT_EQ(Pixel(*canvas, x0, 0), 0xFF0000FFu) << x0;
            EXPECT_EQ(Pixel(*canvas, x0 + 3, 0), 0x00FF00FFu) << x0;
            EXPECT_EQ(Pixel(*canvas, x0 + 1, 1), 0x0000FFFFu) << x0;
            EXPECT_EQ(Pixel(*canvas, x0 + 1, 2), 0xFF0000FFu) << x0;
        }
    }
    // Fully transparent, half and opaque.
    struct Case {
        uint32_t transparency;
        uint32_t alpha;
    };
    for (const Case& c : {Case{100, 0}, Case{50, 0x80}, Case{0, 0xFF}}) {
        CktQuartzMapViewRenderer renderer(nullptr);
        CktQuartzMapViewRenderer::SktBackground background;
        background.image = tile.get();
        background.transparency = c.transparency;
        renderer.LoadBackground(background);
        auto canvas = MakeCanvas(8, 4, 1);
        renderer.DrawBackground(canvas->GetGraphicsContext(), CktFloatRect(0, 0, 8, 4), CktFloatRect(0, 0, 8, 4));
        EXPECT_NEAR(Pixel(*canvas, 1, 1) & 0xFF, c.alpha, 1) << c.transparency;
    }
}

// Only the map area is tiled, and a new image replaces the old at the next drawing.
TEST(CktQuartzMapViewRendererTest, TilesStayInTheMapAreaAndFollowANewImage)
{
    auto tile = MakeTile();
    const uint32_t w = 0xFFFFFFFF;
    const std::vector<uint8_t> png = TestSupport::MakePng(2, 2, {w, w, w, w});
    std::unique_ptr<CktGraphicsImage> white(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    CktQuartzMapViewRenderer renderer(nullptr);
    CktQuartzMapViewRenderer::SktBackground background;
    background.image = tile.get();
    renderer.LoadBackground(background);
    auto canvas = MakeCanvas(20, 10, 1);
    renderer.DrawBackgroundImage(canvas->GetGraphicsContext(), CktFloatRect(2, 2, 6, 4));
    EXPECT_EQ(Pixel(*canvas, 1, 1), 0u);
    EXPECT_EQ(Pixel(*canvas, 9, 3), 0u);
    // Anchored at the origin, not at the area: (2, 2) is a red pixel of the second tile row.
    EXPECT_EQ(Pixel(*canvas, 2, 2), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*canvas, 3, 3), 0x00FF00FFu);

    background.image = white.get();
    renderer.LoadBackground(background);
    renderer.DrawBackgroundImage(canvas->GetGraphicsContext(), CktFloatRect(2, 2, 6, 4));
    EXPECT_EQ(Pixel(*canvas, 2, 2), 0xFFFFFFFFu);
}

// The placeholder box's contrast: the light box on a dark fill that shows through, the dark one
// otherwise.
TEST(CktQuartzMapViewRendererTest, PlaceholderContrast)
{
    auto tile = MakeTile();
    struct Case {
        const char* what;
        bool hasFill;
        uint32_t fill;
        bool image;
        uint32_t transparency;
        bool light;
    };
    const Case cases[] = {
        {"no background", false, 0, false, 0, false},
        {"black fill, no image", true, 0xFF000000, false, 0, true},
        {"black fill, opaque image", true, 0xFF000000, true, 0, false},
        {"black fill, image 10 % transparent", true, 0xFF000000, true, 10, false},
        {"black fill, image 20 % transparent", true, 0xFF000000, true, 20, true},
        {"dark blue fill, no image", true, 0xFF101060, false, 0, true},
        {"bright blue fill, no image", true, 0xFF2020C0, false, 0, false},
        {"grey fill, no image", true, 0xFF808080, false, 0, false},
        {"white fill, no image", true, 0xFFFFFFFF, false, 0, false},
        {"black image only", false, 0, true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CktQuartzMapViewRenderer renderer(nullptr);
        CktQuartzMapViewRenderer::SktBackground background;
        background.hasFillColor = c.hasFill;
        background.fillColor = c.fill;
        background.image = c.image ? tile.get() : nullptr;
        background.transparency = c.transparency;
        renderer.LoadBackground(background);
        EXPECT_EQ(renderer.UsesLightPlaceholder(), c.light);

        // Drawn on a clear canvas: the light box leaves white, the dark one black.
        auto canvas = MakeCanvas(40, 20, 4);
        const CktFloatPoint point{20, 15};
        renderer.DrawInsertionMarker(canvas->GetGraphicsContext(), point, CktRGBAColor(1, 0, 0, 1), 1.0f, false, 10.0f);
        const CktFloatRect box = CktQuartzMapViewRenderer::GetPlaceholderRect(point, 1.0f, 10.0f);
        const uint32_t inBox = Pixel(*canvas, static_cast<int>((box.GetMaxX() - 1) * 4), static_cast<int>(box.GetMidY() * 4));
        EXPECT_EQ(inBox, c.light ? 0x40404040u : 0x00000020u) << std::hex << inBox;
    }
}

// The marker's geometry, at two zoom factors; while editing inline only the arrow is drawn.
TEST(CktQuartzMapViewRendererTest, InsertionMarker)
{
    const CktFloatRect arrow = CktQuartzMapViewRenderer::GetInsertionArrowRect({50, 50}, 1.0f);
    const float u = 0.352778f;
    EXPECT_NEAR(arrow.x, 50 - 14 * u, 1e-4);
    EXPECT_NEAR(arrow.y, 50 - 15.6f * u, 1e-4);
    EXPECT_NEAR(arrow.width, 12 * u, 1e-4);
    EXPECT_NEAR(arrow.height, 12 * u, 1e-4);
    const CktFloatRect zoomed = CktQuartzMapViewRenderer::GetInsertionArrowRect({50, 50}, 2.0f);
    EXPECT_NEAR(zoomed.width, 6 * u, 1e-4);
    const CktFloatRect box = CktQuartzMapViewRenderer::GetPlaceholderRect({50, 50}, 1.0f, 10.0f);
    const float h = 12 * u + 12 * u;
    EXPECT_NEAR(box.height, h, 1e-4);
    EXPECT_NEAR(box.width, 3.3f * h, 1e-4);
    EXPECT_NEAR(box.x, arrow.x - 6 * u, 1e-4);
    EXPECT_NEAR(box.GetMaxY(), arrow.GetMaxY() + 6 * u, 1e-4);

    const int scale = 4;
    for (bool editing : {false, true}) {
        CktQuartzMapViewRenderer renderer(nullptr);
        auto canvas = MakeCanvas(100, 60, scale);
        renderer.DrawInsertionMarker(canvas->GetGraphicsContext(), {50, 50}, CktRGBAColor(1, 0, 0, 1), 1.0f, editing, 10.0f);
        // The arrow's middle is filled in the line colour.
        EXPECT_EQ(Pixel(*canvas, static_cast<int>((arrow.x + 1) * scale), static_cast<int>(arrow.GetMidY() * scale)),
                  0xFF0000FFu);
        const uint32_t inBox = Pixel(*canvas, static_cast<int>((box.GetMaxX() - 1) * scale), static_cast<int>(box.GetMidY() * scale));
        EXPECT_EQ(inBox != 0, !editing);
    }
}

}  // namespace CktQuartzMapViewRendererTests
