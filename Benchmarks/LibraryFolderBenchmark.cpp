// A library folder of 2,000 pictures in the library panel: listing the folder, laying out the
// thumbnail grid (pictures are read later, while the window is idle), reading one thumbnail, the
// slice the idle loader reads at a time, and drawing the visible part of the grid while scrolling.
#include "CString.h"
#include "CktCGImageGraphicsImage.h"
#include "CktGraphicsImage.h"
#include "FileSystemItem.h"
#include "ThumbnailMatrix.h"

#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace LibraryFolderBenchmark {

// Times the library panel's work on one generated folder, each stage in its own benchmark.
// Folder() makes the files on its first call and hands the same path to the listing, reading and
// scrolling runs. The layout run touches no files: PanelGrid feeds the matrix from a source that
// answers null pictures. ReadThumbnail() serves both the reading run, where it is timed, and the
// scrolling run, where it is called before the loop.
constexpr int kPictures = 2000;

// A folder of 2,000 small PNG pictures (and a few other files), made once.
const std::string& Folder()
{
    // The initializer of a static local runs once, so later calls return the same path without
    // writing any files.
    static const std::string folder = [] {
        char pattern[] = "/tmp/tllibraryXXXXXX";
        const std::string made = mkdtemp(pattern);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.9, 0.6, 0.1);
        cairo_arc(cr, 48, 48, 40, 0, 6.283);
        cairo_fill(cr);
        cairo_destroy(cr);
        const std::string first = made + "/picture0000.png";
        cairo_surface_write_to_png(surface, first.c_str());
        cairo_surface_destroy(surface);
        // Starts at 1 because cairo has already written picture0000.png; the copies run from 0001
        // to 1999, which makes 2,000 pictures with only one PNG encoding.
        for (int i = 1; i < kPictures; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/picture%04d.png", i);
            std::filesystem::copy_file(first, made + name);
        }
        // These raise the folder to 2,020 entries, so the listing has 20 files to filter out and
        // must still return 2,000.
        for (int i = 0; i < 20; ++i)
            std::ofstream(made + "/notes" + std::to_string(i) + ".txt") << "x";
        return made;
    }();
    return folder;
}

std::vector<CString> ListPictures()
{
    FileSystemItem folder{CString(Folder().c_str())};
    std::vector<CString> paths;
    // A null child list gives an empty result, which the listing benchmark then reports as a wrong
    // count.
    if (const auto* children = folder.GetChildren()) {
        for (const auto& child : *children) {
            if (child->IsImageFile())
                paths.push_back(child->GetPath());
        }
    }
    return paths;
}

ThumbnailImage ReadThumbnail(const CString& path)
{
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromPath(path));
    // The cast gives null both when no image was created and when it is of another kind; either
    // way the caller gets a null thumbnail.
    auto* bitmap = dynamic_cast<CktCGImageGraphicsImage*>(image.get());
    CGImageRef picture = bitmap != nullptr ? bitmap->GetImage() : nullptr;
    // The retain happens before the unique_ptr destroys the image object on return, so the picture
    // does not depend on that object's own reference.
    return picture != nullptr ? MakeThumbnailImage(CGImageRetain(picture)) : nullptr;
}

// Cells without pictures, as the panel answers them first.
class DeferredSource : public ThumbnailMatrixDataSource {
public:
    explicit DeferredSource(int count) : m_count(count) {}
    int NumberOfCells(ThumbnailMatrix*) override { return m_count; }
    ThumbnailImage ImageForCell(ThumbnailMatrix*, ImagePreviewCell&, int) override { return nullptr; }

private:
    int m_count;
};

// The panel's grid of 96-point thumbnails in a 300 × 420 point view.
struct PanelGrid {
    PanelGrid() : source(kPictures)
    {
        matrix.SetDataSource(&source);
        matrix.SetMinimumCellSize(CGSizeMake(96, 96));
        matrix.SetCellSize(CGSizeMake(96, 96));
        matrix.SetVisibleSize(CGSizeMake(300, 420));
    }
    // Declared before the matrix, which holds its address: members are destroyed in reverse order,
    // so the source outlives the matrix.
    DeferredSource source;
    ThumbnailMatrix matrix;
};

void BM_ListFolderOf2000Pictures(benchmark::State& state)
{
    // Makes the files before the loop, so that their creation is not timed.
    Folder();
    for (auto _ : state) {
        const std::vector<CString> paths = ListPictures();
        if (paths.size() != kPictures)
            state.SkipWithError("the folder lists the wrong count");
        benchmark::DoNotOptimize(paths.data());
    }
}
BENCHMARK(BM_ListFolderOf2000Pictures)->Unit(benchmark::kMillisecond);

void BM_LayOutGridOf2000Thumbnails(benchmark::State& state)
{
    PanelGrid grid;
    ThumbnailMatrix& matrix = grid.matrix;
    for (auto _ : state) {
        matrix.ReloadData();
        benchmark::DoNotOptimize(matrix.GetCellCount());
    }
}
BENCHMARK(BM_LayOutGridOf2000Thumbnails)->Unit(benchmark::kMillisecond);

void BM_ReadOneThumbnail(benchmark::State& state)
{
    const CString path((Folder() + "/picture0001.png").c_str());
    for (auto _ : state) {
        ThumbnailImage image = ReadThumbnail(path);
        if (image == nullptr)
            state.SkipWithError("the picture was not read");
    }
}
BENCHMARK(BM_ReadOneThumbnail)->Unit(benchmark::kMicrosecond);

// Each step scrolls the 300 × 420 point grid by 40 points and draws what shows.
void BM_ScrollGridOf2000Thumbnails(benchmark::State& state)
{
    PanelGrid grid;
    ThumbnailMatrix& matrix = grid.matrix;
    matrix.ReloadData();
    // One thumbnail, read before timing, is given to every cell, so the loop measures drawing
    // without file reads.
    const ThumbnailImage picture = ReadThumbnail(CString((Folder() + "/picture0000.png").c_str()));
    for (int i = 0; i < matrix.GetCellCount(); ++i)
        matrix.GetCell(i).SetImage(picture);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 420);
    const double height = matrix.GetFrameSize().height;
    double top = 0;
    for (auto _ : state) {
        // Goes back to the top when the next step would pass the last full view. With a height of
        // 1000 the limit is 580: top runs 40, 80, up to 560, then 600 is too far and it becomes 0.
        top = top + 40 > height - 420 ? 0 : top + 40;
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The surface is reused, so white must cover the previous step's drawing. This comes
        // before the translation.
        cairo_paint(cr);
        cairo_translate(cr, 0, -top);
        CGContextRef cg = CGContextCreateWithCairo(cr, 1);
        for (int i = 0; i < matrix.GetCellCount(); ++i) {
            const CGRect frame = matrix.GetCellFrame(i);
            // Keeps cells that overlap or touch the view. At top 400, a 96-high cell at 300 ends
            // at 396 and is skipped, while one starting at 820 is still drawn.
            if (frame.origin.y + frame.size.height >= top && frame.origin.y <= top + 420)
                matrix.GetCell(i).Draw(cg, frame, false);
        }
        // The CG context draws through cr, so it is released first.
        CGContextRelease(cg);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_ScrollGridOf2000Thumbnails)->Unit(benchmark::kMillisecond);

}  // namespace LibraryFolderBenchmark
