// The canvas shows on the screen the pixels its delegate draws into an image, shapes that reach far
// past the window included (the lines of a main topic on a large map): the display server's own
// trapezoids cannot place points that far, and lost the shapes' tapers.
#include "QuietCanvasDelegate.h"
#include "ShellTestSupport.h"

#include <AppKit/TlCanvas.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace CanvasPixelsTests {

class FarShapesDelegate : public QuietCanvasDelegate {
public:
    // A wedge and a thin line from inside the canvas to points 400,000 points below it, and a
    // half-transparent box.
    static void DrawShapes(cairo_t* cr)
    {
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_move_to(cr, 60.5, 10.0);
        cairo_line_to(cr, 60.5 - 600.0, 400010.0);
        cairo_line_to(cr, 60.5 + 600.0, 400010.0);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 130.25, 10.0);
        cairo_line_to(cr, 190.25, 400010.0);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 0.5);
        cairo_rectangle(cr, 150.5, 20.25, 30.0, 40.0);
        cairo_fill(cr);
    }
    void DrawCanvas(cairo_t* cr, const std::vector<TlRect>&, int) override
    {
        DrawShapes(cr);
        ++frames;
    }

    int frames = 0;
};

// A window holding the canvas, with room around content of the given size, shown.
GtkWidget* ShowInWindow(TlCanvas& canvas, int width, int height)
{
    canvas.SetContentSize(width, height);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), width + 60, height + 60);
    gtk_container_add(GTK_CONTAINER(window), canvas.GetWidget());
    gtk_widget_show_all(window);
    return window;
}

TEST(CanvasPixelsTest, TheScreenShowsTheImageOfShapesReachingFarOutsideTheWindow)
{
    constexpr int kWidth = 200, kHeight = 150;
    FarShapesDelegate delegate;
    TlCanvas canvas(&delegate);
    GtkWidget* window = ShowInWindow(canvas, kWidth, kHeight);
    ASSERT_TRUE(ShellTest::WaitUntilShown(window));
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return delegate.frames > 0; }));
    ShellTest::Settle();
    GtkWidget* area = canvas.GetWidget();
    while (area != nullptr && !GTK_IS_DRAWING_AREA(area))
        area = GTK_IS_BIN(area) ? gtk_bin_get_child(GTK_BIN(area)) : nullptr;
    ASSERT_NE(nullptr, area);
    ASSERT_EQ(kWidth, gtk_widget_get_allocated_width(area));
    ASSERT_EQ(kHeight, gtk_widget_get_allocated_height(area));
    GdkPixbuf* shown = gdk_pixbuf_get_from_window(gtk_widget_get_window(area), 0, 0, kWidth, kHeight);
    ASSERT_NE(nullptr, shown);

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(image);
    FarShapesDelegate::DrawShapes(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);

    // Every pixel as the image has it, but for a level of rounding.
    int differing = 0, largest = 0;
    const guchar* pixels = gdk_pixbuf_get_pixels(shown);
    const int channels = gdk_pixbuf_get_n_channels(shown);
    const unsigned char* drawn = cairo_image_surface_get_data(image);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const guchar* on = pixels + y * gdk_pixbuf_get_rowstride(shown) + x * channels;
            const uint32_t want = *reinterpret_cast<const uint32_t*>(drawn + y * cairo_image_surface_get_stride(image) + x * 4);
            const int difference = std::max({std::abs(on[0] - static_cast<int>((want >> 16) & 0xff)),
                                             std::abs(on[1] - static_cast<int>((want >> 8) & 0xff)),
                                             std::abs(on[2] - static_cast<int>(want & 0xff))});
            largest = std::max(largest, difference);
            differing += difference > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(0, differing) << "the largest difference: " << largest;
    cairo_surface_destroy(image);
    g_object_unref(shown);
    gtk_widget_destroy(window);
    ShellTest::Settle();
}

// Paints one colour, or when it has none a gradient whose red is the x and whose green the y of
// each pixel, so that a pixel shown in a wrong place shows.
class FillDelegate : public QuietCanvasDelegate {
public:
    void DrawCanvas(cairo_t* cr, const std::vector<TlRect>&, int) override
    {
        if (colour == 0) {
            cairo_pattern_t* across = cairo_pattern_create_linear(0.0, 0.0, 255.0, 0.0);
            cairo_pattern_add_color_stop_rgb(across, 0.0, 0.0, 0.0, 0.0);
            cairo_pattern_add_color_stop_rgb(across, 1.0, 1.0, 0.0, 0.0);
            cairo_set_source(cr, across);
            cairo_paint(cr);
            cairo_pattern_destroy(across);
            cairo_pattern_t* down = cairo_pattern_create_linear(0.0, 0.0, 0.0, 255.0);
            cairo_pattern_add_color_stop_rgb(down, 0.0, 0.0, 0.0, 0.0);
            cairo_pattern_add_color_stop_rgb(down, 1.0, 0.0, 1.0, 0.0);
            cairo_set_source(cr, down);
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pattern_destroy(down);
        } else {
            cairo_set_source_rgb(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0, (colour & 0xff) / 255.0);
            cairo_paint(cr);
        }
        ++frames;
    }

    uint32_t colour = 0;
    int frames = 0;
};

// The colour the window shows at a point of the drawing area, as 0xRRGGBB.
uint32_t ShownAt(GtkWidget* area, int x, int y)
{
    GdkPixbuf* shown = gdk_pixbuf_get_from_window(gtk_widget_get_window(area), x, y, 1, 1);
    if (shown == nullptr)
        return 0xffffffffu;
    const guchar* pixel = gdk_pixbuf_get_pixels(shown);
    const uint32_t colour = (static_cast<uint32_t>(pixel[0]) << 16) | (static_cast<uint32_t>(pixel[1]) << 8) | pixel[2];
    g_object_unref(shown);
    return colour;
}

// Whether the window shows the gradient's own colour at a point, but for a level of rounding.
bool ShowsGradientAt(GtkWidget* area, int x, int y)
{
    const uint32_t shown = ShownAt(area, x, y);
    return std::abs(static_cast<int>((shown >> 16) & 0xff) - x) <= 1 && std::abs(static_cast<int>((shown >> 8) & 0xff) - y) <= 1 &&
           (shown & 0xff) == 0;
}

// Frames of every size draw into the same kept image: a frame of two small areas changes them
// alone, whatever the image held between them, and a frame larger than any before is whole.
TEST(CanvasPixelsTest, FramesOfEverySizeShowWhatTheyDrawAndNothingElse)
{
    FillDelegate delegate;
    TlCanvas canvas(&delegate);
    GtkWidget* window = ShowInWindow(canvas, 200, 150);
    ASSERT_TRUE(ShellTest::WaitUntilShown(window));
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return delegate.frames > 0; }));
    ShellTest::Settle();
    GtkWidget* area = canvas.GetDrawingArea();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 75}, std::pair{199, 149}})
        EXPECT_TRUE(ShowsGradientAt(area, x, y)) << x << ", " << y << ": " << std::hex << ShownAt(area, x, y);

    delegate.colour = 0x0000ff;
    int before = delegate.frames;
    gtk_widget_queue_draw_area(area, 10, 10, 30, 30);
    gtk_widget_queue_draw_area(area, 150, 100, 30, 30);
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return delegate.frames > before; }));
    ShellTest::Settle();
    EXPECT_EQ(0x0000ffu, ShownAt(area, 20, 20));
    EXPECT_EQ(0x0000ffu, ShownAt(area, 170, 120));
    for (const auto& [x, y] : {std::pair{100, 75}, std::pair{45, 110}, std::pair{160, 30}, std::pair{5, 5}, std::pair{120, 128}})
        EXPECT_TRUE(ShowsGradientAt(area, x, y)) << x << ", " << y << ": " << std::hex << ShownAt(area, x, y);

    delegate.colour = 0x00ff00;
    canvas.SetContentSize(420, 320);
    gtk_window_resize(GTK_WINDOW(window), 480, 380);
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return gtk_widget_get_allocated_width(area) >= 400; }));
    gtk_widget_queue_draw(area);
    before = delegate.frames;
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return delegate.frames > before; }));
    ShellTest::Settle();
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{200, 150}, std::pair{395, 295}})
        EXPECT_EQ(0x00ff00u, ShownAt(area, x, y)) << x << ", " << y;
    gtk_widget_destroy(window);
    ShellTest::Settle();
}

}  // namespace CanvasPixelsTests
